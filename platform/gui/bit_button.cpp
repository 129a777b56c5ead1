/*
 * Fills in a button from a table of standard kinds and paints its glyph and caption as one centred
 * group. setKind copies a table row into the Button properties and takes the stock glyph; a later
 * setter call can still change each value. Button::paint draws the frame and then calls paintFace
 * here.
 */
#include "platform/gui/bit_button.h"

#include <algorithm>

namespace zp {
namespace {

struct KindInfo {
  const char* caption;
  ModalResult result;
  bool isDefault;
  bool isCancel;
};

// ORDER BITBTNKIND: Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All.
constexpr KindInfo kindTable[] = {
    {"", mrNone, false, false},         {"OK", mrOk, true, false},
    {"Cancel", mrCancel, false, true},  {"&Help", mrNone, false, false},
    {"&Yes", mrYes, true, false},       {"&No", mrNo, false, true},
    {"&Close", mrNone, false, false},   {"Abort", mrAbort, false, false},
    {"&Retry", mrRetry, false, false},  {"&Ignore", mrIgnore, false, false},
    {"&All", mrAll, false, false},
};

// The kind's number is the row index, so the table needs one row per enumerator in the same order:
// Yes is 4 and finds "&Yes" with mrYes.
const KindInfo& infoOf(BitBtnKind kind) { return kindTable[size_t(kind)]; }

}  // namespace

BitBtn::BitBtn(WinControl* parent) : Button(parent) {}

const char* BitBtn::standardCaption(BitBtnKind kind) { return infoOf(kind).caption; }
ModalResult BitBtn::standardModalResult(BitBtnKind kind) { return infoOf(kind).result; }

void BitBtn::setKind(BitBtnKind kind) {
  kind_ = kind;
  if (kind == BitBtnKind::Custom) return;
  const KindInfo& info = infoOf(kind);
  setDefault(info.isDefault);
  setCancel(info.isCancel);
  setCaption(info.caption);
  setModalResult(info.result);
  glyph_ = stockGlyph(kind);
  invalidate();
}

void BitBtn::setGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  invalidate();
}

void BitBtn::paintFace(Canvas& canvas, const Rect& face) {
  if (glyph_.empty()) {
    paintCaption(canvas, face, dtCenter);
    return;
  }
  // Without a caption both the text size and the gap are zero, so the glyph alone is centred.
  Size text = caption().empty() ? Size{} : canvas.textExtent(caption());
  int gap = caption().empty() ? 0 : spacing_;
  bool horizontal = layout_ == ButtonLayout::GlyphLeft || layout_ == ButtonLayout::GlyphRight;
  int totalW = horizontal ? glyph_.width() + gap + text.cx : std::max(glyph_.width(), text.cx);
  int totalH = horizontal ? std::max(glyph_.height(), text.cy) : glyph_.height() + gap + text.cy;
  // With a face 75 wide, a glyph of 16, a gap of 4 and text of 30, totalW is 50 and x is 12 from
  // the left; GlyphLeft then starts its text at 32, GlyphRight its glyph at 46.
  int x = face.left + (face.width() - totalW) / 2, y = face.top + (face.height() - totalH) / 2;
  Point glyphAt{x, face.top + (face.height() - glyph_.height()) / 2};
  Rect textArea{x + glyph_.width() + gap, face.top, face.right, face.bottom};
  switch (layout_) {
    case ButtonLayout::GlyphLeft: break;
    case ButtonLayout::GlyphRight:
      glyphAt.x = x + text.cx + gap;
      textArea = {x, face.top, glyphAt.x, face.bottom};
      break;
    case ButtonLayout::GlyphTop:
      glyphAt = {face.left + (face.width() - glyph_.width()) / 2, y};
      textArea = {face.left, y + glyph_.height() + gap, face.right, y + totalH};
      break;
    case ButtonLayout::GlyphBottom:
      glyphAt = {face.left + (face.width() - glyph_.width()) / 2, y + text.cy + gap};
      textArea = {face.left, y, face.right, y + text.cy};
      break;
  }
  canvas.draw(glyphAt.x, glyphAt.y, glyph_);
  bool vertical = !horizontal;
  // Beside a glyph the text must start exactly at the edge worked out above, so it is
  // left-aligned; above or below one it is centred across the face.
  paintCaption(canvas, textArea, vertical ? dtCenter : dtLeft);
}

}  // namespace zp
