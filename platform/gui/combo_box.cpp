/*
 * Keeps a combo box's selection, text, highlight and scroll position in step while keys, mouse and
 * code change them. Picks by key, search or mouse end in userPick(), which updates the state
 * through setItemIndex() and then fires the events. Layout and input depend on windowStyle(),
 * which works the style out afresh until handleNeeded() has created the window and stored it.
 * settingText_ marks text the box sets itself, so that textChanged() leaves the selection alone.
 * The dropped list is a separate popup that reads and moves highlighted_ and listTop_ here.
 */
#include "platform/gui/combo_box.h"

#include <algorithm>

#include "platform/gui/combo_drop_down.h"
#include "platform/gui/form.h"
#include "platform/gui/frame3d.h"
#include "platform/gui/screen.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int frameAndMargin = 6;  // sunken edge and a pixel of margin, above and below the field
constexpr int fieldMargin = 1;
constexpr int textIndent = 2;
constexpr int editLineExtra = 2;   // the field is the font's line height plus this

// These keys move through the entries: keyDown applies them to the highlight while the list is
// down and to the selection otherwise.
bool isListKey(KeyCode key) {
  return key == vkUp || key == vkDown || key == vkHome || key == vkEnd || key == vkPrior || key == vkNext;
}

}  // namespace

ComboBox::ComboBox(WinControl* parent) : Control(parent) {
  setTabStop(true);
  setColor(clWindow);
  // Entries can be changed directly through items(), so the list reports back here to keep the
  // selection, highlight and scroll position valid.
  items_.onChange = [this](ItemChange change, int index) { itemsChanged(change, index); };
  setBounds(0, 0, defaultWidth, naturalEditHeight() + frameAndMargin);
}

// The popup holds a reference to this box, so it goes first, while the box's members still exist.
ComboBox::~ComboBox() { dropDown_.reset(); }

// --- window -------------------------------------------------------------------

void ComboBox::createParams(ComboCreateParams& params) {
  ComboWindowStyle type = cbsDropDown;
  switch (style_) {
    case ComboBoxStyle::DropDown: type = cbsDropDown; break;
    case ComboBoxStyle::Simple: type = cbsSimple; break;
    // The owner-draw styles share the drop-down list type: a sorted OwnerDrawFixed box ends with
    // 0x3 | 0x10 | 0x100 = 0x113.
    default: type = cbsDropDownList; break;
  }
  params.style = type;
  if (style_ == ComboBoxStyle::OwnerDrawFixed) params.style |= cbsOwnerDrawFixed;
  if (style_ == ComboBoxStyle::OwnerDrawVariable) params.style |= cbsOwnerDrawVariable;
  if (sorted_) params.style |= cbsSort;
}

// With a window, the answer is the word it was created with, even if style_ has changed since.
// Without one, createParams is asked each time, so a subclass's override counts here too.
ComboWindowStyle ComboBox::windowStyle() const {
  if (handle_) return windowStyle_;
  ComboCreateParams params;
  const_cast<ComboBox*>(this)->createParams(params);
  return params.style;
}

void ComboBox::handleNeeded() {
  if (handle_) return;
  // Set before createWnd() so that windowStyle() returns the stored word during creation and a
  // nested handleNeeded() returns at once.
  handle_ = true;
  createWnd();
}

void ComboBox::createWnd() {
  ComboCreateParams params;
  createParams(params);
  windowStyle_ = params.style;
  // Sorting follows the final style word rather than sorted_, so a createParams override that
  // changes cbsSort takes effect.
  items_.setSorted((windowStyle_ & cbsSort) != 0);
  // Heights set through setListItemHeight and setEditHeight belong to one window and are lost when
  // it is rebuilt.
  listItemHeight_ = 0;
  editHeight_ = 0;
  if (!editable()) {
    // A drop-down list shows the entry of a text given before its window existed.
    if (itemIndex_ < 0 && !text().empty()) itemIndex_ = items_.indexOf(text());
    // Brings the text into line with the entry, or empties it when no entry matched.
    setItemIndex(itemIndex_);
  }
  adjustHeight();
  invalidate();
}

void ComboBox::destroyWnd() {
  // The list closes while the window still counts as existing, so onCloseUp handlers see the old
  // style.
  closeList(false);
  handle_ = false;
}

void ComboBox::recreateWnd() {
  if (!handle_) return;
  destroyWnd();
  handleNeeded();
}

void ComboBox::setStyle(ComboBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  recreateWnd();
  // recreateWnd() does nothing without a window, so the height is adjusted here for that case too.
  adjustHeight();
  invalidate();
}

void ComboBox::setSorted(bool on) {
  if (on == sorted_) return;
  sorted_ = on;
  // Sorts at once even when there is no window; createWnd() later applies the flag again from the
  // style word.
  items_.setSorted(on);
  recreateWnd();
}

int ComboBox::naturalEditHeight() const { return fontMetrics().height + editLineExtra; }

int ComboBox::itemHeight() const { return itemHeight_ > 0 ? itemHeight_ : fontMetrics().height; }

void ComboBox::setItemHeight(int height) {
  // Zero and negative heights are ignored, so the last height set stays in force.
  if (height <= 0) return;
  itemHeight_ = height;
  recreateWnd();
  invalidate();
}

void ComboBox::setListItemHeight(int height) {
  if (height > 0) listItemHeight_ = height;
  invalidate();
}

int ComboBox::listItemHeight() const { return listItemHeight_ > 0 ? listItemHeight_ : itemHeight(); }

void ComboBox::setEditHeight(int height) {
  if (height > 0) editHeight_ = height;
  adjustHeight();
}

int ComboBox::editHeight() const { return editHeight_ > 0 ? editHeight_ : naturalEditHeight(); }

void ComboBox::adjustHeight() {
  // A simple box's height includes its visible list, so the caller's height is kept.
  if ((windowStyle() & cbsTypeMask) == cbsSimple) return;
  setHeight(editHeight() + frameAndMargin);
}

void ComboBox::fontChanged() {
  adjustHeight();
  invalidate();
}

// Forces a box with a drop-down back to the height of its field whatever height was asked for. The
// nested bounds change finds the wanted height in place and goes no further.
void ComboBox::boundsChanged() {
  int wanted = editHeight() + frameAndMargin;
  if ((windowStyle() & cbsTypeMask) != cbsSimple && height() != wanted) setHeight(wanted);
}

int ComboBox::measureItem(int index) const {
  int h = listItemHeight();
  if ((windowStyle() & cbsOwnerDrawVariable) && onMeasureItem) onMeasureItem(const_cast<ComboBox&>(*this), index, h);
  // At least one pixel, whatever the handler answers, so that the loops adding up row heights move
  // on with each entry.
  return std::max(h, 1);
}

// --- entries and text -----------------------------------------------------------

void ComboBox::itemsChanged(ItemChange change, int index) {
  // The selection is worked out first, because the highlight and scroll limits below are then
  // clamped to the new count.
  itemIndex_ = selectionAfter(change, index, itemIndex_, count());
  if (change == ItemChange::Cleared) {
    // Emptying the list empties the edit field too, as the desktop's box does.
    settingText_ = true;
    setText({});
    settingText_ = false;
  }
  // An empty list gives a limit of -1, which is also the value for no highlight.
  highlighted_ = std::min(highlighted_, count() - 1);
  setListTopIndex(listTop_);
  invalidate();
}

// An index out of range means no selection. An editable box then keeps its text, while a drop-down
// list is emptied. No event fires from here; userPick() adds those.
void ComboBox::setItemIndex(int index) {
  itemIndex_ = (index >= 0 && index < count()) ? index : -1;
  highlighted_ = itemIndex_;
  settingText_ = true;
  if (itemIndex_ >= 0) setText(items_[itemIndex_]);
  else if (!editable()) setText({});
  settingText_ = false;
  allSelected_ = false;
  invalidate();
}

void ComboBox::selectAll() {
  allSelected_ = editable() && !text().empty();
  invalidate();
}

void ComboBox::textChanged() {
  if (settingText_) return;
  // Text set from code: a drop-down list shows the entry of that text, or
  // none; before its window exists it keeps the text for the window to find.
  if (!editable() && handle_) {
    int found = items_.indexOf(text());
    itemIndex_ = found;
    highlighted_ = found;
    if (found < 0 && !text().empty()) setText({});
  } else if (itemIndex_ >= 0 && !sameItemText(items_[itemIndex_], text())) {
    itemIndex_ = -1;
  }
}

void ComboBox::change() {
  if (onChange) onChange(*this);
}

void ComboBox::userPick(int index) {
  if (index < 0 || index >= count()) return;
  // Picking the current entry again fires nothing, unless the field's text no longer equals the
  // entry's exactly.
  bool same = index == itemIndex_ && text() == items_[index];
  if (same) return;
  setItemIndex(index);
  click();
  change();
  if (onSelect) onSelect(*this);
}

// --- the list -------------------------------------------------------------------

bool ComboBox::droppedDown() const { return dropDown_ && dropDown_->visible(); }

void ComboBox::setDroppedDown(bool down) {
  if (down == droppedDown()) return;
  if (down) {
    handleNeeded();
    dropDown();
  } else {
    closeList(false);
  }
}

int ComboBox::listRows() const {
  if ((windowStyle() & cbsTypeMask) == cbsSimple) {
    Rect r = listRect();
    // The 4 is the two-pixel edge above and below: a list 100 pixels high with entries of 16 shows
    // 96 / 16 = 6 rows. At least one row is reported, which paging and scrolling rely on.
    return std::max((r.height() - 4) / std::max(listItemHeight(), 1), 1);
  }
  // An empty list still drops down one row high.
  return std::clamp(count(), 1, dropDownCount_);
}

void ComboBox::dropDown() {
  // Fired before the count is read, so a handler can fill the list just in time.
  if (onDropDown) onDropDown(*this);
  highlighted_ = itemIndex_;
  // Text typed without a matching selection highlights the first entry that starts with it.
  if (highlighted_ < 0 && editable() && !text().empty()) highlighted_ = items_.indexOfPrefix(text());
  if (!dropDown_) {
    dropDown_ = std::make_unique<ComboDropDown>(*this);
    // Runs when the popup is dismissed by itself; closeList() is the path for closing from the
    // box. Both report through closeUp().
    dropDown_->onCancel = [this](Control&) { closeUp(); };
  }
  int rows = listRows();
  // The extra 2 is the popup's one-pixel frame, above and below.
  dropDown_->setBounds(0, 0, width(), rows * listItemHeight() + 2);
  // Puts a far entry on the last row: entry 10 with 8 rows gives a top of 3, showing entries 3 to
  // 10.
  setListTopIndex(highlighted_ >= rows ? highlighted_ - rows + 1 : 0);
  // Where the box is on the real screen (its window manager may have moved the form).
  Point at = screen().clientToScreen(*this, {0, 0});
  Rect onScreen = Rect::ofSize(at.x, at.y, width(), height());
  dropDown_->popupBelow(onScreen);
  invalidate();
}

void ComboBox::closeUp() {
  invalidate();
  if (onCloseUp) onCloseUp(*this);
}

void ComboBox::closeList(bool pick) {
  if (!droppedDown()) return;
  // Read before hiding, because an onCloseUp handler may move the highlight. The pick comes last,
  // so onChange and onSelect run with the list already closed, and userPick() checks the range
  // again in case the handler removed entries.
  int chosen = highlighted_;
  dropDown_->hide();
  closeUp();
  if (pick && chosen >= 0) userPick(chosen);
}

// Takes -1 to clear the highlight and ignores other indexes out of range. It scrolls only as far
// as needed: with 8 rows from top 0, entry 9 moves the top to 2.
void ComboBox::highlight(int index) {
  if (index < -1 || index >= count()) return;
  highlighted_ = index;
  int rows = listRows();
  if (index >= 0 && index < listTop_) setListTopIndex(index);
  if (index >= listTop_ + rows) setListTopIndex(index - rows + 1);
  invalidate();
  if (dropDown_) dropDown_->invalidate();
}

void ComboBox::pickHighlighted() {
  if (droppedDown()) closeList(true);
  else userPick(highlighted_);
}

void ComboBox::setListTopIndex(int index) {
  // The last page stays full: 20 entries in 8 rows allow a top of at most 12, and a list that fits
  // stays at 0.
  listTop_ = std::clamp(index, 0, std::max(count() - listRows(), 0));
  if (dropDown_) dropDown_->invalidate();
}

Rect ComboBox::listRect() const {
  if ((windowStyle() & cbsTypeMask) == cbsSimple) {
    int top = editHeight() + frameAndMargin;
    // A control shorter than its field gives an empty rectangle here, which paint() skips.
    return {0, top, width(), std::max(height(), top)};
  }
  if (!dropDown_) return {};
  return dropDown_->clientRect();
}

int ComboBox::itemAtListPos(Point p) const {
  Rect r = listRect();
  // A simple list has a two-pixel sunken edge, the popup a one-pixel frame; points on either hit
  // no entry.
  int edge = (windowStyle() & cbsTypeMask) == cbsSimple ? 2 : 1;
  Rect inner = r.inflate(-edge, -edge);
  if (!inner.contains(p)) return -1;
  int y = inner.top;
  // Adds up measured heights from the first visible entry, as paintList does, so hits match what
  // is drawn even when rows differ in height.
  for (int i = listTop_; i < count(); ++i) {
    y += measureItem(i);
    if (p.y < y) return i;
  }
  return -1;
}

void ComboBox::paintList(Canvas& canvas, const Rect& area, int topIndex) {
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(area);
  CanvasStateGuard guard(canvas);
  canvas.intersectClipRect(area);
  Font base = font();
  int y = area.top;
  for (int i = topIndex; i < count() && y < area.bottom; ++i) {
    int h = measureItem(i);
    Rect item{area.left, y, area.right, y + h};
    bool hot = i == highlighted_;
    // Font, brush and pen are set anew for each entry, because drawItem or an onDrawItem handler
    // may leave them changed.
    canvas.font() = base;
    canvas.brush() = {hot ? clHighlight : color(), BrushStyle::Solid};
    if (hot) canvas.font().setColor(clHighlightText);
    canvas.pen() = {clBlack, 1, PenStyle::Solid, PenMode::Copy};
    OwnerDrawState state = hot ? (odSelected | odFocused) : 0;
    if (!enabledUpToForm()) state |= odDisabled;
    drawItem(canvas, i, item, state);
    if (hot) canvas.drawFocusRect(item);
    y += h;
  }
}

// --- input ----------------------------------------------------------------------

void ComboBox::enter() {
  handleNeeded();
  allSelected_ = editable() && !text().empty();
  search_.clear();
  invalidate();
}

void ComboBox::exit() {
  closeList(false);
  allSelected_ = false;
  invalidate();
}

// Returns the raw target, which may lie outside the list, so callers clamp it. Paging moves one
// less than a full page to keep an entry in view: with 8 rows, vkNext goes from 5 to 12.
int ComboBox::listStep(KeyCode key, int from) const {
  int page = listRows();
  switch (key) {
    case vkUp: return from < 0 ? 0 : from - 1;
    case vkDown: return from + 1;
    case vkHome: return 0;
    case vkEnd: return count() - 1;
    case vkPrior: return from - page + 1;
    case vkNext: return from + page - 1;
    default: return from;
  }
}

void ComboBox::moveSelection(KeyCode key) {
  if (count() == 0) return;
  int from = itemIndex_;
  // Typed text without a selection moves from the entry it begins: if that is entry 3, vkDown
  // picks entry 4.
  if (from < 0 && editable() && !text().empty()) from = items_.indexOfPrefix(text());
  int next = std::clamp(listStep(key, from), 0, count() - 1);
  if (next == itemIndex_) return;
  userPick(next);
}

void ComboBox::keyDown(KeyCode& key, ShiftState shift) {
  Control::keyDown(key, shift);
  // An onKeyDown handler swallows a key by setting it to 0.
  if (key == 0) return;
  handleNeeded();
  bool toggle = key == vkF4 || ((shift & ssAlt) && (key == vkDown || key == vkUp));
  if ((windowStyle() & cbsTypeMask) != cbsSimple && toggle) {
    // Closing with the toggle keys takes the highlighted entry, unlike a click on the button,
    // which drops it.
    if (droppedDown()) closeList(true);
    else setDroppedDown(true);
    key = 0;
    return;
  }
  if (droppedDown()) {
    if (isListKey(key)) {
      if (count() > 0) highlight(std::clamp(listStep(key, highlighted_), 0, count() - 1));
      key = 0;
    } else if (key == vkReturn) {
      closeList(true);
      key = 0;
    } else if (key == vkEscape) {
      closeList(false);
      key = 0;
    } else if (key == vkTab) {
      // The key is left set, unlike the others here, so that the caller can still use it to move
      // the focus.
      closeList(true);
    }
    return;
  }
  if (isListKey(key)) {
    search_.clear();
    moveSelection(key);
    key = 0;
  } else if (key == vkDelete && editable() && allSelected_) {
    allSelected_ = false;
    // Set without settingText_, so textChanged() can drop a selected entry that no longer matches.
    setText({});
    change();
    key = 0;
  }
}

void ComboBox::typeIntoList(char c) {
  std::optional<std::string> grown = searchTyping_.type(uint8_t(c), search_, false, 0);
  if (!grown) return;  // the first byte of a Chinese character: wait for the second
  int from = droppedDown() ? highlighted_ : itemIndex_;
  std::string attempt = *grown;
  // A longer search begins at the current entry, which therefore stays when it still matches.
  int found = search_.empty() ? -1 : items_.indexOfPrefix(attempt, std::max(from, 0));
  if (found < 0) {
    // A new search with what was just typed, from the entry after the current one.
    attempt = grown->substr(search_.size());
    found = items_.indexOfPrefix(attempt, from + 1 < count() ? from + 1 : 0);
  }
  // A failed search is forgotten, so the next letter starts a new one.
  search_ = found >= 0 ? attempt : std::string();
  if (found < 0) return;
  if (droppedDown()) highlight(found);
  else userPick(found);
}

void ComboBox::keyPress(char& key) {
  Control::keyPress(key);
  if (key == 0) return;
  handleNeeded();
  char c = key;
  key = 0;  // the box takes every character it is given
  if (!editable()) {
    // Control characters don't search. The cast keeps bytes from 0x80 up, which are negative where
    // char is signed, above the limit.
    if (uint8_t(c) >= 0x20) typeIntoList(c);
    return;
  }
  std::optional<std::string> next = typing_.type(uint8_t(c), text(), allSelected_, maxLength_);
  if (!next) return;
  allSelected_ = false;
  // textChanged() is muted below, so the selection is dropped here, even when the typed text
  // equals an entry.
  itemIndex_ = -1;
  settingText_ = true;
  setText(std::move(*next));
  settingText_ = false;
  if (droppedDown()) highlight(text().empty() ? -1 : items_.indexOfPrefix(text()));
  change();
}

void ComboBox::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // Comes first because it moves the focus, and gaining it marks the whole text through enter(); a
  // click in the edit field then takes that mark off.
  Control::mouseDown(button, shift, x, y);
  if (button != MouseButton::Left) return;
  handleNeeded();
  search_.clear();
  if ((windowStyle() & cbsTypeMask) == cbsSimple) {
    int hit = itemAtListPos({x, y});
    if (hit >= 0) {
      highlight(hit);
      userPick(hit);
    } else {
      allSelected_ = false;
    }
    invalidate();
    return;
  }
  bool onButton = buttonRect().contains({x, y});
  // In an editable box only the button opens the list; a drop-down list opens from a click
  // anywhere.
  if (editable() && !onButton) {
    allSelected_ = false;
    invalidate();
    return;
  }
  if (droppedDown()) closeList(false);
  else setDroppedDown(true);
}

// --- painting -------------------------------------------------------------------

Rect ComboBox::fieldRect() const {
  Rect inner = Rect{0, 0, width(), editHeight() + frameAndMargin}.inflate(-2, -2);
  if ((windowStyle() & cbsTypeMask) != cbsSimple) inner.right -= buttonWidth;
  return inner.inflate(-fieldMargin, -fieldMargin);
}

Rect ComboBox::buttonRect() const {
  if ((windowStyle() & cbsTypeMask) == cbsSimple) return {};
  Rect inner = clientRect().inflate(-2, -2);
  return {inner.right - buttonWidth, inner.top, inner.right, inner.bottom};
}

void ComboBox::drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state) {
  if (ownerDrawn() && onDrawItem) {
    onDrawItem(*this, canvas, index, rect, state);
    return;
  }
  // Fills with the brush the caller chose, highlight or plain, then clears the brush style so the
  // text doesn't paint its own background.
  canvas.fillRect(rect);
  canvas.brush().style = BrushStyle::Clear;
  Rect text = rect;
  text.left += textIndent;
  canvas.drawText(items_[index], text, dtSingleLine | dtVCenter | dtNoPrefix);
}

void ComboBox::paintButton(Canvas& canvas, const Rect& button) {
  canvas.brush() = {clBtnFace, BrushStyle::Solid};
  canvas.fillRect(button);
  Rect inside = drawEdge(canvas, button, droppedDown() ? Edge3D::SunkenOuter : Edge3D::Raised);
  Color ink = enabledUpToForm() ? clBtnText : clGrayText;
  int cx = (inside.left + inside.right) / 2 + (droppedDown() ? 1 : 0);
  int cy = (inside.top + inside.bottom) / 2 - 1 + (droppedDown() ? 1 : 0);
  canvas.pen() = {ink, 1, PenStyle::Solid, PenMode::Copy};
  for (int row = 0; row < 4; ++row) {  // a down arrow of 7, 5, 3 and 1 pixels
    // The line stops short of its end point, so cx - 3 to cx + 4 covers 7 pixels, and each row
    // loses one at both ends.
    canvas.moveTo(cx - 3 + row, cy + row);
    canvas.lineTo(cx + 4 - row, cy + row);
  }
}

void ComboBox::paintField(Canvas& canvas, const Rect& field) {
  bool live = enabledUpToForm();
  if (!editable()) {
    // While the list is down the highlight shows there instead, so the field is drawn plain.
    bool marked = focused() && !droppedDown();
    canvas.brush() = {marked ? clHighlight : (live ? color() : clBtnFace), BrushStyle::Solid};
    if (marked) canvas.font().setColor(clHighlightText);
    if (!live) canvas.font().setColor(clGrayText);
    OwnerDrawState state = odComboBoxEdit | (marked ? odSelected | odFocused : 0) | (live ? 0 : odDisabled);
    if (itemIndex_ >= 0) drawItem(canvas, itemIndex_, field, state);
    else canvas.fillRect(field);
    if (marked) canvas.drawFocusRect(field);
    return;
  }
  canvas.brush() = {live ? color() : clBtnFace, BrushStyle::Solid};
  canvas.fillRect(field);
  bool highlightedText = allSelected_ && focused();
  Rect text = field;
  text.left += 1;
  if (highlightedText) {
    Rect mark = text;
    // The mark covers the text but stops at the field's edge when the text is longer.
    mark.right = std::min(text.left + canvas.textExtent(this->text()).cx, text.right);
    canvas.brush() = {clHighlight, BrushStyle::Solid};
    canvas.fillRect(mark);
    canvas.font().setColor(clHighlightText);
  }
  canvas.brush().style = BrushStyle::Clear;
  if (!live) canvas.font().setColor(clGrayText);
  canvas.drawText(this->text(), text, dtSingleLine | dtVCenter | dtNoPrefix);
  if (focused() && !highlightedText) {
    // The caret stands at the end of the text, where typing adds, and is hidden while the whole
    // text is marked.
    int caretX = text.left + canvas.textExtent(this->text()).cx;
    canvas.pen() = {clWindowText, 1, PenStyle::Solid, PenMode::Copy};
    canvas.moveTo(caretX, field.top + 1);
    canvas.lineTo(caretX, field.bottom - 1);
  }
}

void ComboBox::paint(Canvas& canvas) {
  // Creating the window can change the text and height, so it must happen before anything is
  // measured.
  handleNeeded();
  Rect box{0, 0, width(), editHeight() + frameAndMargin};
  Rect inner = drawEdge(canvas, box, Edge3D::Sunken);
  canvas.brush() = {enabledUpToForm() ? color() : clBtnFace, BrushStyle::Solid};
  canvas.fillRect(inner);
  {
    // Undoes the font colours paintField sets, so they don't carry over to the button and list.
    CanvasStateGuard guard(canvas);
    paintField(canvas, fieldRect());
  }
  if ((windowStyle() & cbsTypeMask) != cbsSimple) {
    paintButton(canvas, buttonRect());
    return;
  }
  Rect list = listRect();
  if (list.isEmpty()) return;
  Rect listInner = drawEdge(canvas, list, Edge3D::Sunken);
  paintList(canvas, listInner, listTop_);
}

}  // namespace zp
