/*
 * Keeps a one-line field's text, selection flag and height in step, and paints them. Keys go to
 * the base class first, then become a new text passed to setText; textChanged drops the selection,
 * enforces the byte limit and calls onChange. Read-only blocks the keyboard, not setText from
 * code.
 */
#include "platform/gui/edit.h"

#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"
#include "platform/gui/line_typing.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

constexpr int textIndent = 1;      // from the inside of the frame to the first character
constexpr int frameAndMargin = 8;  // an auto-sized field is the line height plus this

}  // namespace

Edit::Edit(WinControl* parent) : Control(parent) {
  setTabStop(true);
  setColor(clWindow);
  setBounds(0, 0, defaultWidth, defaultHeight);
}

void Edit::setMaxLength(int bytes) {
  // Negative limits become 0, which means no limit.
  maxLength_ = std::max(bytes, 0);
  if (maxLength_ > 0 && text().size() > size_t(maxLength_))
    setText(text().substr(0, gbkFittingLength(text(), size_t(maxLength_))));
}

void Edit::setAutoSize(bool on) {
  autoSize_ = on;
  adjustHeight();
}

void Edit::adjustHeight() {
  // A line height of 13 gives 13 + 8 = 21.
  if (autoSize_) setHeight(fontMetrics().height + frameAndMargin);
}

void Edit::textChanged() {
  allSelected_ = false;
  if (maxLength_ > 0 && text().size() > size_t(maxLength_)) {
    setText(text().substr(0, gbkFittingLength(text(), size_t(maxLength_))));
    return;  // the shortened text reports the change
  }
  if (onChange) onChange(*this);
}

std::string Edit::displayText() const {
  if (!passwordChar_) return text();
  std::string shown;
  // Steps by whole characters: one single-byte and one two-byte character are three bytes but show
  // two password characters.
  for (size_t i = 0; i < text().size(); i += gbkCharLength(text(), i)) shown.push_back(passwordChar_);
  return shown;
}

void Edit::keyDown(KeyCode& key, ShiftState shift) {
  Control::keyDown(key, shift);
  if (readOnly_) return;
  if (key == vkDelete && allSelected_) {
    setText({});
    // Clearing the key marks it as used for whoever reads it after this call.
    key = 0;
  }
}

void Edit::keyPress(char& key) {
  Control::keyPress(key);
  // A key the base call left at 0 was consumed there and must not be typed.
  if (key == 0) return;
  unsigned char c = uint8_t(key);
  key = 0;  // the field takes every character it is given
  if (readOnly_) return;
  if (std::optional<std::string> next = typing_.type(c, text(), allSelected_, maxLength_)) {
    allSelected_ = false;
    setText(std::move(*next));
  }
}

void Edit::paint(Canvas& canvas) {
  Rect r = clientRect();
  Rect inside = drawEdge(canvas, r, Edge3D::Sunken);
  canvas.brush() = {enabledUpToForm() ? color() : clBtnFace, BrushStyle::Solid};
  canvas.fillRect(inside);
  std::string shown = displayText();
  Rect textArea = inside.inflate(-textIndent, 0);
  // With the indent, text starts 2 pixels inside the frame on the left but ends 1 pixel short on
  // the right.
  textArea.left += 1;
  bool highlighted = allSelected_ && focused();
  if (highlighted) {
    canvas.brush() = {clHighlight, BrushStyle::Solid};
    canvas.font().setColor(clHighlightText);
  } else {
    canvas.brush().style = BrushStyle::Clear;
    if (!enabledUpToForm()) canvas.font().setColor(clGrayText);
  }
  canvas.drawText(shown, textArea, dtSingleLine | dtVCenter | dtNoPrefix);
  if (focused() && !highlighted) {
    // Measures the displayed string, so with a password character the caret follows what is seen.
    // It stands at the end, where typing appends.
    int caretX = textArea.left + canvas.textExtent(shown).cx;
    canvas.pen() = {clWindowText, 1, PenStyle::Solid, PenMode::Copy};
    canvas.moveTo(caretX, inside.top + 1);
    canvas.lineTo(caretX, inside.bottom - 1);
  }
}

}  // namespace zp
