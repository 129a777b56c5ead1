/*
 * Sizes and paints a text label. Changes of text, font, bounds, wrapping or accelerator display
 * all lead to adjustSize, which measures the text on a scratch canvas and resizes the label while
 * autoSize is on. Measuring and painting share measuredText and drawFlags, so the size found is
 * the size drawn.
 */
#include "platform/gui/label.h"

#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int defaultLabelWidth = 65;
constexpr int defaultLabelHeight = 13;

}  // namespace

Label::Label(WinControl* parent) : Control(parent) {
  setBounds(0, 0, defaultLabelWidth, defaultLabelHeight);
  adjustSize();
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  adjustSize();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  adjustSize();
}

void Label::setShowAccelChar(bool on) {
  showAccelChar_ = on;
  adjustSize();
}

unsigned Label::drawFlags() const {
  // Indexed by TextAlignment, so the entries must keep its order: Left, Right, Center.
  static constexpr unsigned alignFlags[] = {dtLeft, dtRight, dtCenter};  // ORDER TEXTALIGNMENT
  unsigned flags = alignFlags[size_t(alignment_)] | dtExpandTabs;
  if (wordWrap_) flags |= dtWordBreak;
  if (!showAccelChar_) flags |= dtNoPrefix;
  return flags;
}

// An empty caption still measures one line, as the desktop's labels do.
std::string Label::measuredText() const {
  const std::string& t = text();
  if (t.empty() || (showAccelChar_ && t == "&")) return t + " ";
  return t;
}

Size Label::textSize() const {
  Bitmap scratch(1, 1);
  Canvas canvas(scratch);
  canvas.setFont(font());
  // Only a wrapped text has a width to keep to; otherwise dtCalcRect widens the rectangle to the
  // longest line.
  Rect r{0, 0, wordWrap_ ? width() : 0, 0};
  canvas.drawText(measuredText(), r, drawFlags() | dtCalcRect);
  return {r.width(), r.height()};
}

void Label::adjustSize() {
  invalidate();
  // setBounds can lead back here through boundsChanged; adjusting_ stops that second round.
  if (!autoSize_ || adjusting_) return;
  adjusting_ = true;
  Size need = textSize();
  setBounds(left(), top(), wordWrap_ ? width() : need.cx, need.cy);
  adjusting_ = false;
}

void Label::paint(Canvas& canvas) {
  Rect r = clientRect();
  if (!transparent_) {
    canvas.brush() = {color(), BrushStyle::Solid};
    canvas.fillRect(r);
  }
  canvas.brush().style = BrushStyle::Clear;
  if (layout_ != TextLayout::Top) {
    Size need = textSize();
    int spare = r.height() - need.cy;
    // With a height of 40 and text 13 high, 27 pixels are spare: centred text starts 13 down,
    // bottom text 27 down.
    r.top += layout_ == TextLayout::Center ? spare / 2 : spare;
  }
  if (!enabledUpToForm()) {
    // The highlight copy goes one pixel right and down, and first, so that the grey text lies over
    // it.
    Rect shadow = r.offset(1, 1);
    canvas.font().setColor(clBtnHighlight);
    canvas.drawText(measuredText(), shadow, drawFlags());
    canvas.font().setColor(clGrayText);
  }
  canvas.drawText(measuredText(), r, drawFlags());
}

}  // namespace zp
