// Character classes and the scanners that the lexer and the compile
// pre-pass share, so both see numbers, words and literals alike. Positions
// are 1-based indexes into the working text, as the cursor is.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/sys/export.h"
#include "zelrun/parser/word_hash.h"

namespace zel::scan {

constexpr int32_t kWordMax = 61;  // a first character and up to 60 more

constexpr bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; }
constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Letters, and the GBK lead bytes of the Chinese keywords.
constexpr bool isWordStart(unsigned char c) { return isAsciiLetter(c) || (c >= 0xA1 && c <= 0xFE); }
// Letters, digits and every byte from 0x5F ('_') upwards: the GBK bytes
// of Chinese words among them.
constexpr bool isWordPart(unsigned char c) { return isAsciiLetter(c) || isDigit(c) || c >= 0x5F; }
constexpr bool isNumberStart(unsigned char c) { return isDigit(c) || c == '.'; }
// How a token starts, by its first byte: one table lookup instead of a chain
// of tests on the lexer's hottest path.
enum class Start : uint8_t { Other, Quote, Number, Word };
inline Start startOf(unsigned char c) {
  static constexpr auto kTable = [] {
    std::array<Start, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const auto u = static_cast<unsigned char>(i);
      t[i] = u == '"' || u == '\'' ? Start::Quote
             : isNumberStart(u)      ? Start::Number
             : isWordStart(u)        ? Start::Word
                                     : Start::Other;
    }
    return t;
  }();
  return kTable[c];
}

constexpr unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

inline unsigned char at(std::string_view text, int32_t pos) {
  return static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]);
}

// The blank run that starts at index i (past its first two blanks): spaces
// 32, then eight at a time. The working text ends in 256 of them, which
// every run crosses twice (pre-pass and lexer). Out of line, so that the
// short path below stays small where it is inlined.
[[gnu::noinline]] inline int32_t skipBlankRun(std::string_view text, size_t i) {
  const size_t n = text.size();
  constexpr uint64_t kEightSpaces = 0x2020202020202020ull;
  while (n - i >= 32) {
    uint64_t w[4];
    std::memcpy(w, text.data() + i, sizeof w);
    if (((w[0] ^ kEightSpaces) | (w[1] ^ kEightSpaces) | (w[2] ^ kEightSpaces) | (w[3] ^ kEightSpaces)) != 0) break;
    i += 32;
  }
  while (n - i >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word != kEightSpaces) break;
    i += 8;
  }
  while (i < n && isBlank(static_cast<unsigned char>(text[i]))) ++i;
  return static_cast<int32_t>(i) + 1;
}

// The first position from pos on that is not a blank (tab, CR or space),
// or length + 1.
inline int32_t skipBlanks(std::string_view text, int32_t pos) {
  const size_t n = text.size();
  size_t i = static_cast<size_t>(pos - 1);
  // Most tokens are preceded by no blank or by one.
  if (i >= n || !isBlank(static_cast<unsigned char>(text[i]))) return pos;
  if (++i < n && !isBlank(static_cast<unsigned char>(text[i]))) return pos + 1;
  return skipBlankRun(text, i);
}

// "(*", "//" or "/*": the opener of a remark.
constexpr bool isRemarkOpener(unsigned char c, unsigned char next) {
  return (c == '(' && next == '*') || (c == '/' && (next == '/' || next == '*'));
}

// The number that starts at pos: digits with at most one point (a trailing
// point counts). Returns the position of its last character, or pos - 1 when
// there is none (a point not followed by a digit).
ZEL_EXPORT int32_t numberEnd(std::string_view text, int32_t pos);
// The value of text[pos..end] scanned by numberEnd.
ZEL_EXPORT double numberValue(std::string_view text, int32_t pos, int32_t end);

// The last position of the word that starts at pos (at most kWordMax bytes).
ZEL_EXPORT int32_t wordEnd(std::string_view text, int32_t pos);

// The word that starts at pos, in one pass: its upper-cased form goes to
// out (room for kWordMax bytes) and its wordHash to hash; returns the
// position of its last character, as wordEnd.
inline int32_t scanWord(std::string_view text, int32_t pos, char* out, uint64_t& hash) {
  static constexpr auto kWordPart = [] {
    std::array<bool, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = isWordPart(static_cast<unsigned char>(i));
    return t;
  }();
  const char* p = text.data() + (pos - 1);
  const size_t room = text.size() - static_cast<size_t>(pos - 1);
  const size_t max = room < static_cast<size_t>(kWordMax) ? room : static_cast<size_t>(kWordMax);
  uint64_t h = kWordHashBasis;
  size_t n = 0;
  do {
    const unsigned char c = upper(static_cast<unsigned char>(p[n]));
    out[n] = static_cast<char>(c);
    h = (h ^ c) * kWordHashPrime;
  } while (++n < max && kWordPart[static_cast<unsigned char>(p[n])]);
  hash = h;
  return pos + static_cast<int32_t>(n) - 1;
}

// The position of the quote that closes the literal opened at pos, or 0 when
// a character below 32 comes first (there is then no literal).
ZEL_EXPORT int32_t literalEnd(std::string_view text, int32_t pos);

}  // namespace zel::scan
