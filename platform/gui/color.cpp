/*
 * Converts colours between their 32-bit values, plain RGB and text. Names are looked up in
 * namedColors first and then in the system colour table, in both directions. Text that is not a
 * name falls back to parseNumber, which also reads the hexadecimal form colorToString writes for
 * unnamed values.
 */
#include "platform/gui/color.h"

#include <charconv>
#include <cstdio>
#include <strings.h>

#include "platform/gui/system_colors.h"

namespace zp {
namespace {

struct NamedColor {
  const char* name;
  Color value;
};

constexpr NamedColor namedColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon}, {"clGreen", clGreen},   {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple}, {"clTeal", clTeal},     {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},       {"clLime", clLime},     {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
    {"clNone", clNone},     {"clDefault", clDefault},
};

constexpr Color systemIndexMask = 0xFF;

bool sameName(std::string_view a, const char* b) {
  std::string_view bv(b);
  // The sizes are compared first because a string_view need not end in a zero byte, and so that a
  // mere prefix doesn't match.
  return a.size() == bv.size() && strncasecmp(a.data(), b, a.size()) == 0;
}

std::optional<Color> parseNumber(std::string_view text) {
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Only decimal text may carry a minus sign; from_chars rejects one for an unsigned value, so
  // "$-1" gives nothing.
  bool negative = base == 10 && text.front() == '-';
  if (negative) text.remove_prefix(1);
  uint64_t value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Trailing characters, as in "12x", and values beyond 32 bits are refused.
  if (err != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull)
    return std::nullopt;
  // A negative number wraps to its 32-bit pattern: "-2147483643" becomes 0x80000005, the system
  // colour with index 5.
  return Color(negative ? uint32_t(-int64_t(value)) : uint32_t(value));
}

}  // namespace

Color colorToRgb(Color c) {
  if (c == clNone) return clWhite;
  if (c == clDefault) return clBlack;
  if (isSystemColor(c)) return systemColorValue(int(c & systemIndexMask));
  return c & 0xFFFFFF;
}

std::string colorToString(Color c) {
  for (const auto& named : namedColors)
    if (named.value == c) return named.name;
  // Bits set between the flag and the index would be lost in a name, so such a value is written in
  // hexadecimal.
  if (isSystemColor(c) && (c & ~systemIndexMask) == systemColorFlag) {
    if (const char* name = systemColorName(int(c & systemIndexMask))) return name;
  }
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", c);
  return text;
}

std::optional<Color> identToColor(std::string_view name) {
  for (const auto& named : namedColors)
    if (sameName(name, named.name)) return named.value;
  for (int i = 0; i < systemColorCount; ++i) {
    const char* sysName = systemColorName(i);
    if (sysName && sameName(name, sysName)) return systemColor(uint8_t(i));
  }
  return std::nullopt;
}

std::optional<Color> stringToColor(std::string_view text) {
  if (auto named = identToColor(text)) return named;
  return parseNumber(text);
}

}  // namespace zp
