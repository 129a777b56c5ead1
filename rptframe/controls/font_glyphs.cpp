// The bitmap resources of the font box: two 20 x 12 glyphs in the sixteen
// basic colours on a magenta background, their transparent colour.
#include <cstring>
#include <stdexcept>
#include <string>

#include "rptframe/controls/font_combo_box.h"

namespace rpt {
namespace {

// Two overlapping letters T: a grey one behind, a navy one in front.
constexpr const char* trueTypeRows[TFontComboBox::GlyphHeight] = {
    "gggggggg............",
    "gg.gg.gg............",
    "g..gg..g............",
    "...gg..bbbbbbbb.....",
    "...gg..bb.bb.bb.....",
    "...gg..b..bb..b.....",
    "...gg.....bb........",
    "..gggg....bb........",
    "..........bb........",
    "..........bb........",
    ".........bbbb.......",
    "....................",
};

// A small printer: paper standing out of the top, the body with a green
// light, the paper coming out below.
constexpr const char* deviceRows[TFontComboBox::GlyphHeight] = {
    ".....kkkkkkkk.......",
    ".....kwwwwwwk.......",
    ".....kwkkkkwk.......",
    "...kkkkkkkkkkkk.....",
    "..ksssssssssssk.....",
    "..ksssssssssllk.....",
    "..kwwwwwwwwwwwk.....",
    "..kgggggggggggk.....",
    "..kkkkkkkkkkkkk.....",
    "...kwwwwwwwwwk......",
    "...kkkkkkkkkkk......",
    "....................",
};

zp::Color colourOf(char code) {
  switch (code) {
    case 'k': return zp::clBlack;
    case 'g': return zp::clGray;
    case 's': return zp::clSilver;
    case 'w': return zp::clWhite;
    case 'b': return zp::clNavy;
    case 'l': return zp::clLime;
    default: return TFontComboBox::GlyphTransparent;
  }
}

zp::Bitmap fromRows(const char* const* rows) {
  zp::Bitmap glyph(TFontComboBox::GlyphWidth, TFontComboBox::GlyphHeight, TFontComboBox::GlyphTransparent);
  for (int y = 0; y < TFontComboBox::GlyphHeight; ++y)
    for (int x = 0; x < TFontComboBox::GlyphWidth; ++x) glyph.setPixel(x, y, colourOf(rows[y][x]));
  glyph.setTransparentColor(TFontComboBox::GlyphTransparent);
  glyph.setTransparent(true);
  return glyph;
}

}  // namespace

zp::Bitmap LoadFontGlyph(const char* resourceName) {
  if (std::strcmp(resourceName, "TRUETYPE_FNT") == 0) return fromRows(trueTypeRows);
  if (std::strcmp(resourceName, "DEVICE_FNT") == 0) return fromRows(deviceRows);
  throw std::invalid_argument(std::string("no bitmap resource \"") + resourceName + "\"");
}

}  // namespace rpt
