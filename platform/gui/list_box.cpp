/*
 * Shows the entries of an ItemList as rows, and keeps one selected row and the first row in view.
 * Each change of the entries comes back through itemsChanged, which moves the selection along and
 * keeps the scroll position in range. Row positions are added up from topIndex_ with heightOf, so
 * hit testing, scrolling and painting agree even when row heights differ. Keys and clicks go
 * through moveSelection, which raises the events; setItemIndex called from code raises none.
 */
#include "platform/gui/list_box.h"

#include <algorithm>

#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int defaultListWidth = 121;
constexpr int defaultListHeight = 97;
constexpr int textIndent = 2;
constexpr int dialogUnitsPerAverageChar = 4;

}  // namespace

ListBox::ListBox(WinControl* parent) : Control(parent) {
  setTabStop(true);
  setColor(clWindow);
  setBounds(0, 0, defaultListWidth, defaultListHeight);
  // The list follows its entries through this callback; replacing it would leave itemIndex_ and
  // topIndex_ behind after a change.
  items_.onChange = [this](ItemChange change, int index) { itemsChanged(change, index); };
}

void ListBox::itemsChanged(ItemChange change, int index) {
  itemIndex_ = selectionAfter(change, index, itemIndex_, count());
  if (change == ItemChange::Cleared) topIndex_ = 0;
  // Clamps the old top row again, as entries may have gone from the end.
  setTopIndex(topIndex_);
  invalidate();
}

void ListBox::deleteItem(int index) {
  if (index >= 0 && index < count()) items_.erase(index);
}

// Adds up row heights until one ends below the point. With rows of 16 from y 2, a point at y 20 is
// past the first row's end at 18 and falls in the second. Below the last row the answer is -1, or
// count() when existingOnly is false.
int ListBox::itemAtPos(Point p, bool existingOnly) const {
  Rect area = itemsArea();
  if (!area.contains(p)) return -1;
  int y = area.top;
  for (int i = topIndex_; i < count(); ++i) {
    y += heightOf(i);
    if (p.y < y) return i;
  }
  return existingOnly ? -1 : count();
}

int ListBox::itemHeight() const {
  return itemHeight_ > 0 ? itemHeight_ : fontMetrics().height;
}

// The measuring handler starts from the common height and may change it; at least 1 is kept so
// that every row takes up room.
int ListBox::heightOf(int index) const {
  int h = itemHeight();
  if (style_ == ListBoxStyle::OwnerDrawVariable && onMeasureItem)
    onMeasureItem(const_cast<ListBox&>(*this), index, h);
  return std::max(h, 1);
}

Rect ListBox::itemsArea() const {
  int edge = flat_ ? 1 : 2;
  return clientRect().inflate(-edge, -edge);
}

// Counts rows wholly in view, but at least 1, so that Page Up and Page Down still move in a very
// low list.
int ListBox::visibleItemCount() const {
  int room = itemsArea().height(), shown = 0;
  for (int i = topIndex_; i < count() && room >= heightOf(i); ++i, ++shown) room -= heightOf(i);
  return std::max(shown, 1);
}

Rect ListBox::itemRect(int index) const {
  if (index < topIndex_ || index >= count()) return {};
  Rect area = itemsArea();
  int y = area.top;
  for (int i = topIndex_; i < index; ++i) y += heightOf(i);
  // A row starting below the area gives an empty rectangle, which ends the loop in paint. A row
  // that is partly in view keeps its full height.
  if (y >= area.bottom) return {};
  return {area.left, y, area.right, y + heightOf(index)};
}

void ListBox::setTopIndex(int index) {
  topIndex_ = std::clamp(index, 0, std::max(count() - 1, 0));
  invalidate();
}

// An index out of range clears the selection. Scrolling down in a room of 93 with rows of 16, from
// top row 0 to row 7: rows 7 back to 3 use 80, row 2 would make 96, so row 3 becomes the top.
void ListBox::setItemIndex(int index) {
  itemIndex_ = (index >= 0 && index < count()) ? index : -1;
  if (itemIndex_ >= 0 && itemIndex_ < topIndex_) {
    topIndex_ = itemIndex_;
  } else if (itemIndex_ >= 0 && itemIndex_ >= topIndex_ + visibleItemCount()) {
    // Scroll until the selected line is the last one wholly in view.
    int room = itemsArea().height(), first = itemIndex_, used = heightOf(first);
    while (first > 0 && used + heightOf(first - 1) <= room) used += heightOf(--first);
    topIndex_ = first;
  }
  invalidate();
}

std::vector<int> ListBox::tabStopPixels() const {
  int unit = fontMetrics().averageCharWidth;
  std::vector<int> pixels;
  // Multiplied before dividing to keep the fraction: 10 units at an average width of 6 give 15
  // pixels.
  for (int du : tabStops_) pixels.push_back(du * unit / dialogUnitsPerAverageChar);
  return pixels;
}

void ListBox::moveSelection(int index) {
  if (count() == 0) return;
  // With nothing selected (-1), both Up and Down land on row 0. At either end the clamped row
  // equals the current one, and no event is raised.
  int next = std::clamp(index, 0, count() - 1);
  if (next == itemIndex_) return;
  setItemIndex(next);
  Control::click();
  if (onSelect) onSelect(*this);
}

void ListBox::keyDown(KeyCode& key, ShiftState shift) {
  // The base class goes first and takes the key by reference, so the switch sees whatever it
  // leaves there.
  Control::keyDown(key, shift);
  int page = visibleItemCount();
  switch (key) {
    case vkUp: moveSelection(itemIndex_ - 1); break;
    case vkDown: moveSelection(itemIndex_ + 1); break;
    case vkHome: moveSelection(0); break;
    case vkEnd: moveSelection(count() - 1); break;
    case vkPrior: moveSelection(itemIndex_ - page); break;
    case vkNext: moveSelection(itemIndex_ + page); break;
    default: return;
  }
  // Marks the key as used, even when the selection could not move.
  key = 0;
}

void ListBox::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  Control::mouseDown(button, shift, x, y);
  if (button != MouseButton::Left) return;
  int hit = itemAtPos({x, y});
  if (hit >= 0) moveSelection(hit);
}

void ListBox::drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state) {
  if (style_ != ListBoxStyle::Standard && onDrawItem) {
    onDrawItem(*this, canvas, index, rect, state);
  } else {
    paintStandardItem(canvas, index, rect);
  }
}

void ListBox::paintStandardItem(Canvas& canvas, int index, const Rect& r) {
  canvas.fillRect(r);
  // The row is filled by now; a clear brush keeps the text from painting a background of its own.
  canvas.brush().style = BrushStyle::Clear;
  const std::string& line = items_[index];
  if (useTabStops_) {
    std::vector<int> stops = tabStopPixels();
    canvas.tabbedTextOut(r.left + textIndent, r.top, line, stops);
  } else {
    canvas.textOut(r.left + textIndent, r.top, line);
  }
}

void ListBox::paint(Canvas& canvas) {
  Rect r = clientRect();
  if (flat_) {
    canvas.brush() = {clWindowFrame, BrushStyle::Solid};
    canvas.frameRect(r);
  } else {
    drawEdge(canvas, r, Edge3D::Sunken);
  }
  Rect area = itemsArea();
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(area);
  CanvasStateGuard guard(canvas);
  canvas.intersectClipRect(area);
  // Kept to start each row afresh: the highlight colour or a draw handler may have changed the
  // font for the row before.
  Font base = canvas.font();
  for (int i = topIndex_; i < count(); ++i) {
    Rect item = itemRect(i);
    if (item.isEmpty()) break;
    bool selected = i == itemIndex_;
    OwnerDrawState state = (selected ? odSelected : 0) | (focused() ? odFocused : 0) |
                           (enabledUpToForm() ? 0 : odDisabled);
    canvas.font() = base;
    canvas.brush() = {selected ? clHighlight : color(), BrushStyle::Solid};
    if (selected) canvas.font().setColor(clHighlightText);
    canvas.pen() = {clBlack, 1, PenStyle::Solid, PenMode::Copy};
    drawItem(canvas, i, item, state);
    if (selected && focused()) canvas.drawFocusRect(item);
  }
}

}  // namespace zp
