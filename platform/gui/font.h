// Font: the value a Canvas draws text with. Its size is kept as a character
// height in pixels (the em height, as a negative "height" means on the classic
// desktop); a positive height asks for that cell height (ascent + descent)
// instead. Points convert at the screen's 96 pixels per inch.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/color.h"
#include "platform/gui/system_colors.h"
#include "platform/sys/export.h"

namespace zp {

constexpr int screenPixelsPerInch = 96;
constexpr int pointsPerInch = 72;

// Style bits, as the report model stores them.
enum FontStyleBits : uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

// Character sets of the classic desktop the Parts name.
constexpr uint8_t ansiCharset = 0;
constexpr uint8_t defaultCharset = 1;
constexpr uint8_t symbolCharset = 2;
constexpr uint8_t gb2312Charset = 134;
constexpr uint8_t oemCharset = 255;

enum class FontPitch : uint8_t { Default, Variable, Fixed };

class ZEL_EXPORT Font {
 public:
  // The classic dialog font: "MS Sans Serif", 8 points, window text colour.
  Font();
  Font(std::string name, int height, uint8_t styles = 0);

  const std::string& name() const { return name_; }  // GBK face name
  void setName(std::string name) { name_ = std::move(name); }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  int size() const;           // points, rounded
  void setSize(int points);   // stores the matching negative height
  uint8_t styles() const { return styles_; }
  void setStyles(uint8_t styles) { styles_ = styles & (fsBold | fsItalic | fsUnderline | fsStrikeOut); }
  bool hasStyle(FontStyleBits bit) const { return (styles_ & bit) != 0; }
  uint8_t charset() const { return charset_; }
  void setCharset(uint8_t charset) { charset_ = charset; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  FontPitch pitch() const { return pitch_; }
  void setPitch(FontPitch pitch) { pitch_ = pitch; }

  bool operator==(const Font&) const = default;

 private:
  std::string name_;
  int height_;
  uint8_t styles_ = 0;
  uint8_t charset_ = defaultCharset;
  Color color_ = clWindowText;
  FontPitch pitch_ = FontPitch::Default;
};

}  // namespace zp
