// TOwnerDrawComboBox: the base of the pickers — a combo box that is always
// owner-drawn with a fixed item height following its font. Style is one of
// the three combo kinds; the window is made with the owner-draw-fixed bit
// whatever the kind.
//
// Loading and reading: while a form stored by the designer is being loaded
// (Loading) the pickers take values without looking them up, and while its
// properties are being read (Reading) they fire no OnChange.
#pragma once

#include "platform/gui/combo_box.h"
#include "platform/sys/export.h"

namespace rpt {

// The first three values of the toolkit's combo style, in its order.
enum class TOwnerDrawComboStyle : uint8_t { csDropDown, csSimple, csDropDownList };

class ZEL_EXPORT TOwnerDrawComboBox : public zp::ComboBox {
 public:
  explicit TOwnerDrawComboBox(zp::WinControl* owner);
  const char* className() const override { return "TOwnerDrawComboBox"; }

  TOwnerDrawComboStyle Style() const { return FStyle; }
  void SetComboStyle(TOwnerDrawComboStyle value);

  // The font's character-cell height on the screen plus 1, never below 9.
  virtual int MinItemHeight() const;
  void ResetItemHeight();
  // Ignored while ResetItemHeight sets the item height; otherwise the toolkit's.
  void recreateWnd() override;

  bool Loading() const { return FLoading; }
  bool Reading() const { return FReading; }
  // A stored form's loader brackets its work with these.
  void BeginLoading(bool reading = true) { FLoading = true; FReading = reading; }
  void EndReading() { FReading = false; }
  void Loaded() { FLoading = false; FReading = false; }

  zp::NotifyEvent OnChange;

 protected:
  void createParams(zp::ComboCreateParams& params) override;
  // A click on an entry takes the value in its item object, then the toolkit's click follows.
  void click() override;
  virtual void TakeClickedEntry(intptr_t /*object*/) {}
  // Fires OnChange, except while a stored form's properties are read.
  virtual void DoChange();
  // Selects the entry whose item object is `object`; false when none is.
  bool SelectEntryOf(intptr_t object);
  void createWnd() override;
  void fontChanged() override;

 private:
  TOwnerDrawComboStyle FStyle = TOwnerDrawComboStyle::csDropDownList;
  bool FItemHeightChanging = false;
  bool FLoading = false;
  bool FReading = false;
};

// Suspends a list's updates while it is refilled, and resumes them however
// the filling ends, so a refill repaints once.
class ZEL_EXPORT ListUpdateScope {
 public:
  explicit ListUpdateScope(zp::ItemList& items) : FItems(items) { FItems.beginUpdate(); }
  ~ListUpdateScope() { FItems.endUpdate(); }
  ListUpdateScope(const ListUpdateScope&) = delete;
  ListUpdateScope& operator=(const ListUpdateScope&) = delete;

 private:
  zp::ItemList& FItems;
};

}  // namespace rpt
