/*
 * Parses JSON text by recursive descent: parseValue looks at the next character and hands over to
 * the object, array, string or number routine, which call back into it for nested values. All
 * routines share one cursor, pos_, which moves forward over the text and supplies the offset in
 * error messages. The first error throws, so a caller gets either the whole tree or an exception.
 * The finished tree is searched with JsonValue::find.
 */
#include "tools/rptframe/json_reader.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "tools/rptframe/cli.h"

namespace rpttool {

namespace {

// Bounds the recursion, so deeply nested input ends in an error rather than a stack overflow. The
// outermost value has depth 0: a value at depth 64 is accepted, one at 65 is not.
constexpr int kMaxDepth = 64;

// Picks the shortest UTF-8 form by range. For example 0x20AC takes the three-byte branch and gives
// E2 82 AC.
void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Only blanks may follow the value: "1 2" fails at byte 2.
  JsonValue document() {
    JsonValue value = parseValue(0);
    skipBlanks();
    if (pos_ != text_.size()) fail("text after the JSON value");
    return value;
  }

 private:
  // Reports pos_ as it stands, so a routine that wants the start of a bad token named must not
  // have moved past it.
  [[noreturn]] void fail(const std::string& what) const {
    throw UsageError("JSON: " + what + " at byte " + std::to_string(pos_));
  }
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  // Skips blanks even when it then returns false. It suits the punctuation between values, not the
  // inside of a string, where blanks count.
  bool take(char c) {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("'") + c + "' expected");
  }
  // Skips no blanks, which lets parseString use it for the second half of a surrogate pair. Near
  // the end of the text substr returns a shorter piece, which simply compares unequal.
  bool takeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  JsonValue parseValue(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    skipBlanks();
    if (pos_ >= text_.size()) fail("value expected");
    char c = text_[pos_];
    if (c == '{') return parseObject(depth);
    if (c == '[') return parseArray(depth);
    if (c == '"') return JsonValue(parseString());
    if (takeWord("true")) return JsonValue(true);
    if (takeWord("false")) return JsonValue(false);
    if (takeWord("null")) return JsonValue();
    // Any other first character lands here too, so a stray letter is reported by parseNumber as
    // "value expected".
    return JsonValue(parseNumber());
  }

  JsonValue parseObject(int depth) {
    expect('{');
    JsonValue::Object members;
    // The empty object is handled first because the loop demands a member after each pass of its
    // start; a trailing comma therefore fails.
    if (take('}')) return JsonValue(std::move(members));
    do {
      skipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != '"') fail("member name expected");
      std::string key = parseString();
      expect(':');
      // A repeated name overwrites the earlier value: {"a":1,"a":2} keeps 2.
      members[key] = parseValue(depth + 1);
    } while (take(','));
    expect('}');
    return JsonValue(std::move(members));
  }

  JsonValue parseArray(int depth) {
    expect('[');
    JsonValue::Array items;
    if (take(']')) return JsonValue(std::move(items));
    do {
      items.push_back(parseValue(depth + 1));
    } while (take(','));
    expect(']');
    return JsonValue(std::move(items));
  }

  uint32_t hex4() {
    if (pos_ + 4 > text_.size()) fail("four hexadecimal digits expected");
    uint32_t code = 0;
    auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
    // from_chars stops at the first non-digit without an error, so the end check is what rejects
    // "12G4". pos_ moves only after success.
    if (error != std::errc() || end != text_.data() + pos_ + 4) fail("four hexadecimal digits expected");
    pos_ += 4;
    return code;
  }

  // Must be called with pos_ on the opening quote; it returns with pos_ just behind the closing
  // one.
  std::string parseString() {
    ++pos_;  // the opening quote
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) fail("unterminated string");
      char c = text_[pos_++];
      if (c == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) fail("unterminated string");
      char e = text_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t code = hex4();
          if (code >= 0xD800 && code < 0xDC00 && takeWord("\\u")) {
            uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("bad surrogate pair");
            // Each half carries ten bits. For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        default: fail("unknown escape");
      }
    }
  }

  double parseNumber() {
    size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    // Collects characters loosely and leaves the grammar to from_chars, which must use up all of
    // them: "1-2" is collected whole, but conversion stops after the 1 and the number is refused.
    // A value too large for a double, such as 1e999, fails as well.
    while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                                   text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-'))
      ++pos_;
    double value = 0;
    auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (start == pos_ || error != std::errc() || end != text_.data() + pos_) {
      // Goes back so the message names the start of the number.
      pos_ = start;
      fail("value expected");
    }
    return value;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

// Gives nullptr both for a missing key and for a value that is not an object, so callers need no
// isObject test first. The pointer refers into this value and must not outlive it.
const JsonValue* JsonValue::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  const Object& members = asObject();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

JsonValue parseJson(std::string_view text) { return Parser(text).document(); }

}  // namespace rpttool
