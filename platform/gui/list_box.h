// ListBox: a list of text lines, one of them selected. Standard lists draw
// each line themselves (TAB characters move to the tab stops when useTabStops
// is on); owner-drawn lists call onDrawItem for every visible line with the
// canvas prepared: the list's font and colour, or the highlight colours for
// the selected line. Fixed owner-drawn lists use itemHeight; variable ones
// ask onMeasureItem.
#pragma once

#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/item_list.h"
#include "platform/sys/export.h"

namespace zp {

enum class ListBoxStyle : uint8_t { Standard, OwnerDrawFixed, OwnerDrawVariable };

using OwnerDrawState = uint8_t;
constexpr OwnerDrawState odSelected = 1;
constexpr OwnerDrawState odFocused = 2;
constexpr OwnerDrawState odDisabled = 4;

class ListBox;
using DrawItemEvent =
    std::function<void(ListBox& list, Canvas& canvas, int index, Rect rect, OwnerDrawState state)>;
using MeasureItemEvent = std::function<void(ListBox& list, int index, int& height)>;

class ZEL_EXPORT ListBox : public Control {
 public:
  explicit ListBox(WinControl* parent);
  const char* className() const override { return "TListBox"; }

  // The entries; the list follows every change made through them.
  ItemList& items() { return items_; }
  const ItemList& items() const { return items_; }
  int count() const { return items_.count(); }
  void addItem(std::string line, intptr_t object = 0) { items_.add(std::move(line), object); }
  void deleteItem(int index);
  void clear() { items_.clear(); }
  bool sorted() const { return items_.sorted(); }
  void setSorted(bool on) { items_.setSorted(on); }
  // The entry at a point of the list, or -1.
  int itemAtPos(Point p, bool existingOnly = true) const;

  int itemIndex() const { return itemIndex_; }
  // -1 for none; the line is scrolled into view.
  void setItemIndex(int index);
  int topIndex() const { return topIndex_; }
  void setTopIndex(int index);
  ListBoxStyle style() const { return style_; }
  void setStyle(ListBoxStyle style) { style_ = style; invalidate(); }
  int itemHeight() const;
  void setItemHeight(int height) { itemHeight_ = std::max(height, 1); invalidate(); }
  bool flat() const { return flat_; }
  void setFlat(bool on) { flat_ = on; invalidate(); }

  bool useTabStops() const { return useTabStops_; }
  void setUseTabStops(bool on) { useTabStops_ = on; invalidate(); }
  // Tab stops in dialog units (a quarter of the font's average character width).
  void setTabStops(std::vector<int> dialogUnits) { tabStops_ = std::move(dialogUnits); invalidate(); }
  const std::vector<int>& tabStops() const { return tabStops_; }
  std::vector<int> tabStopPixels() const;

  // The line's rectangle in the list's coordinates (empty when not in view).
  Rect itemRect(int index) const;
  int visibleItemCount() const;

  DrawItemEvent onDrawItem;
  MeasureItemEvent onMeasureItem;
  // The selection moved by the user's keys or mouse (after onClick).
  NotifyEvent onSelect;

  bool focusable() const override { return true; }
  void keyDown(KeyCode& key, ShiftState shift) override;
  void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void paint(Canvas& canvas) override;

 protected:
  // Draws one entry: onDrawItem for owner-drawn lists, else the text.
  virtual void drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state);
  // The room the entries are drawn in, inside the frame.
  Rect itemsArea() const;
  // The user moved the selection there.
  void moveSelection(int index);
  void paintStandardItem(Canvas& canvas, int index, const Rect& r);

 private:
  int heightOf(int index) const;
  void itemsChanged(ItemChange change, int index);

  ItemList items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int itemHeight_ = 0;  // 0: the font's line height
  ListBoxStyle style_ = ListBoxStyle::Standard;
  bool flat_ = false;
  bool useTabStops_ = false;
  std::vector<int> tabStops_;
};

}  // namespace zp
