// TLinesComboBox: picks one of the seven line styles; each entry shows a
// sample line drawn in merge-pen-not mode (the inverse of what lies below)
// and, with DisplayNames, the style's Chinese name. Typing into an editable
// box does not change PenStyle; only a pick does.
#pragma once

#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"
#include "rptframe/controls/owner_draw_combo_box.h"
#include "rptframe/controls/stored_properties.h"

namespace rpt {

class ZEL_EXPORT TLinesComboBox : public TOwnerDrawComboBox {
 public:
  static constexpr int StyleCount = 7;

  explicit TLinesComboBox(zp::WinControl* owner);
  const char* className() const override { return "TLinesComboBox"; }

  static const char* EntryText(int index);

  int LinesWidth() const { return FLinesWidth; }
  void SetLinesWidth(int value);
  zp::PenStyle GetPenStyle() const { return FPenStyle; }
  zp::PenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(zp::PenStyle value);
  bool DisplayNames() const { return FDisplayNames; }
  void SetDisplayNames(bool value);

  int MinItemHeight() const override { return TOwnerDrawComboBox::MinItemHeight(); }
  virtual void PopulateList();

  StoredProperties Store() const;
  void Load(const StoredProperties& stored);

 protected:
  void createWnd() override;
  void drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState state) override;
  void change() override { TOwnerDrawComboBox::change(); }
  void TakeClickedEntry(intptr_t object) override { SetPenStyle(zp::PenStyle(object)); }

 private:
  zp::PenStyle FPenStyle = zp::PenStyle::Solid;
  int FLinesWidth = 80;
  bool FDisplayNames = true;
};

}  // namespace rpt
