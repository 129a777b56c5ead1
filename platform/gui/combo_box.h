// ComboBox: an edit field (or a selection field) with a list of entries.
// Three kinds, as the desktop has them: drop-down (an edit field and a list
// that drops down), simple (an edit field over a list that is always shown)
// and drop-down list (no edit field: only entries can be picked). The
// owner-draw styles are drop-down lists whose entries onDrawItem paints.
//
// The combo box has a window, as the desktop's does: it is created when
// first needed (painting, input, handleNeeded) from the style word that
// createParams fills, and rebuilt by recreateWnd when the style, sorting or
// item height change. A subclass hooks into the window's life by overriding
// createParams, createWnd and recreateWnd. The entries outlive the window.
//
// Events: a user's pick of an entry (mouse, keys, a search by typed letters)
// sets the text to the entry's, then fires onClick (click) and onChange
// (change), then onSelect; typing into the edit field fires onChange and
// leaves no entry selected. Setting itemIndex or text from code fires nothing.
#pragma once

#include <functional>
#include <memory>

#include "platform/gui/control.h"
#include "platform/gui/item_list.h"
#include "platform/gui/line_typing.h"
#include "platform/gui/list_box.h"
#include "platform/sys/export.h"

namespace zp {

class ComboDropDown;

enum class ComboBoxStyle : uint8_t { DropDown, Simple, DropDownList, OwnerDrawFixed, OwnerDrawVariable };

// The combo box window's style word, with the desktop's values.
using ComboWindowStyle = uint32_t;
constexpr ComboWindowStyle cbsSimple = 0x1;
constexpr ComboWindowStyle cbsDropDown = 0x2;
constexpr ComboWindowStyle cbsDropDownList = 0x3;
constexpr ComboWindowStyle cbsTypeMask = 0x3;  // the two combo-type bits
constexpr ComboWindowStyle cbsOwnerDrawFixed = 0x10;
constexpr ComboWindowStyle cbsOwnerDrawVariable = 0x20;
constexpr ComboWindowStyle cbsSort = 0x100;

// Drawing the selection field of a drop-down list rather than a list entry.
constexpr OwnerDrawState odComboBoxEdit = 8;

struct ZEL_EXPORT ComboCreateParams {
  ComboWindowStyle style = 0;
};

class ComboBox;
using ComboDrawItemEvent =
    std::function<void(ComboBox& combo, Canvas& canvas, int index, Rect rect, OwnerDrawState state)>;
using ComboMeasureItemEvent = std::function<void(ComboBox& combo, int index, int& height)>;

class ZEL_EXPORT ComboBox : public Control {
 public:
  static constexpr int defaultWidth = 145;
  static constexpr int buttonWidth = 17;
  static constexpr int defaultDropDownCount = 8;

  explicit ComboBox(WinControl* parent);
  ~ComboBox() override;
  const char* className() const override { return "TComboBox"; }

  // --- entries ------------------------------------------------------------------
  ItemList& items() { return items_; }
  const ItemList& items() const { return items_; }
  int count() const { return items_.count(); }
  int addItem(std::string text, intptr_t object = 0) { return items_.add(std::move(text), object); }
  void clear() { items_.clear(); }
  int itemIndex() const { return itemIndex_; }
  // -1 for none; the text becomes the entry's (empty for none in a drop-down list).
  void setItemIndex(int index);
  bool sorted() const { return sorted_; }
  void setSorted(bool on);

  // --- style and window -------------------------------------------------------------
  ComboBoxStyle style() const { return style_; }
  void setStyle(ComboBoxStyle style);
  // The style word the window was created with (or would be now).
  ComboWindowStyle windowStyle() const;
  bool editable() const { return (windowStyle() & cbsTypeMask) != cbsDropDownList; }
  bool ownerDrawn() const { return (windowStyle() & (cbsOwnerDrawFixed | cbsOwnerDrawVariable)) != 0; }
  bool handleAllocated() const { return handle_; }
  void handleNeeded();
  // Rebuilds a window that exists (the desktop's re-creation request).
  virtual void recreateWnd();

  // The list entries' height asked for (0: the font's line height); a change rebuilds the window.
  int itemHeight() const;
  void setItemHeight(int height);
  // The window's item-height messages: the list entries' height and the
  // selection field's height in the window as it is, without rebuilding it.
  void setListItemHeight(int height);
  int listItemHeight() const;
  void setEditHeight(int height);
  int editHeight() const;

  int dropDownCount() const { return dropDownCount_; }
  void setDropDownCount(int n) { dropDownCount_ = std::max(n, 1); }
  int maxLength() const { return maxLength_; }
  void setMaxLength(int bytes) { maxLength_ = std::max(bytes, 0); }

  // --- the list -----------------------------------------------------------------------
  bool droppedDown() const;
  void setDroppedDown(bool down);
  // The dropped-down list while it shows, or nullptr.
  ComboDropDown* dropDownWindow() const { return dropDown_.get(); }
  // The entry the dropped or simple list highlights (what Enter would pick).
  int highlighted() const { return highlighted_; }
  // The list's rectangle: in the control for the simple style, on the
  // drop-down window for the others.
  Rect listRect() const;
  // The entry at a point of the list (in listRect's coordinates), or -1.
  int itemAtListPos(Point p) const;
  // The selection field (or edit field) inside the frame.
  Rect fieldRect() const;
  Rect buttonRect() const;
  bool allSelected() const { return allSelected_; }
  // Selects the edit field's whole text, which typing then replaces.
  void selectAll();

  ComboDrawItemEvent onDrawItem;
  ComboMeasureItemEvent onMeasureItem;
  NotifyEvent onChange;
  NotifyEvent onSelect;
  NotifyEvent onDropDown;
  NotifyEvent onCloseUp;

  bool focusable() const override { return true; }
  void enter() override;
  void exit() override;
  void keyDown(KeyCode& key, ShiftState shift) override;
  void keyPress(char& key) override;
  void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void paint(Canvas& canvas) override;

  // Internal, for the drop-down window: paints the list and takes a pick.
  void paintList(Canvas& canvas, const Rect& area, int topIndex);
  void highlight(int index);
  void pickHighlighted();
  int listTopIndex() const { return listTop_; }
  void setListTopIndex(int index);
  int listRows() const;

 protected:
  virtual void createParams(ComboCreateParams& params);
  virtual void createWnd();
  virtual void destroyWnd();
  // The edit text changed by typing, or an entry was picked.
  virtual void change();
  virtual void dropDown();
  virtual void closeUp();
  // Paints one entry (or the selection field with odComboBoxEdit): onDrawItem
  // in owner-drawn boxes, else the entry's text.
  virtual void drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state);
  int measureItem(int index) const;
  void fontChanged() override;
  void boundsChanged() override;
  void textChanged() override;

 private:
  void itemsChanged(ItemChange change, int index);
  void userPick(int index);
  void typeIntoList(char c);
  void moveSelection(KeyCode key);
  int listStep(KeyCode key, int from) const;
  void closeList(bool pick);
  void adjustHeight();
  void paintField(Canvas& canvas, const Rect& field);
  void paintButton(Canvas& canvas, const Rect& button);
  int naturalEditHeight() const;

  ItemList items_;
  int itemIndex_ = -1;
  ComboBoxStyle style_ = ComboBoxStyle::DropDown;
  bool sorted_ = false;
  int itemHeight_ = 0;
  int listItemHeight_ = 0;  // the window's; 0: from itemHeight
  int editHeight_ = 0;      // the window's; 0: from the font
  int dropDownCount_ = defaultDropDownCount;
  int maxLength_ = 0;
  bool handle_ = false;
  ComboWindowStyle windowStyle_ = 0;
  std::unique_ptr<ComboDropDown> dropDown_;
  int highlighted_ = -1;
  int listTop_ = 0;
  bool allSelected_ = false;
  bool settingText_ = false;
  std::string search_;  // letters typed into a drop-down list so far
  LineTyping typing_;
  LineTyping searchTyping_;
};

}  // namespace zp
