// Colours: 32-bit values with red in the low byte, then green, then blue.
// A value with the top bit set names a system colour (system_colors.h); its
// low byte is the index into the system colour table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

using Color = uint32_t;

constexpr Color rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}
constexpr uint8_t redOf(Color c) { return uint8_t(c & 0xFF); }
constexpr uint8_t greenOf(Color c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t blueOf(Color c) { return uint8_t((c >> 16) & 0xFF); }

constexpr Color clBlack = rgb(0, 0, 0);
constexpr Color clMaroon = rgb(128, 0, 0);
constexpr Color clGreen = rgb(0, 128, 0);
constexpr Color clOlive = rgb(128, 128, 0);
constexpr Color clNavy = rgb(0, 0, 128);
constexpr Color clPurple = rgb(128, 0, 128);
constexpr Color clTeal = rgb(0, 128, 128);
constexpr Color clGray = rgb(128, 128, 128);
constexpr Color clSilver = rgb(192, 192, 192);
constexpr Color clRed = rgb(255, 0, 0);
constexpr Color clLime = rgb(0, 255, 0);
constexpr Color clYellow = rgb(255, 255, 0);
constexpr Color clBlue = rgb(0, 0, 255);
constexpr Color clFuchsia = rgb(255, 0, 255);
constexpr Color clAqua = rgb(0, 255, 255);
constexpr Color clWhite = rgb(255, 255, 255);
// Markers rather than colours: "no colour" and "the control's default".
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;

// The plain red-green-blue value of c: system colours resolved through the
// system colour table; clNone and clDefault resolve to white and black.
ZEL_EXPORT Color colorToRgb(Color c);

// The desktop's text form: the colour's name ("clRed", "clBtnFace") when it
// has one, otherwise "$" and eight hexadecimal digits ("$00FF8000").
ZEL_EXPORT std::string colorToString(Color c);
// The colour a name stands for (letter case ignored), or nothing.
ZEL_EXPORT std::optional<Color> identToColor(std::string_view name);
// A name, a decimal number or "$" and hexadecimal digits; nothing otherwise.
ZEL_EXPORT std::optional<Color> stringToColor(std::string_view text);

}  // namespace zp
