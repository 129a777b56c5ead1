// TColorComboBox: picks one of the sixteen basic colours. Each entry shows a
// swatch and (DisplayNames) the colour's Chinese name; the entry texts, which
// an editable box shows and matches typed text against, are the lines of
// ColorNames where given and the colour's English word otherwise.
//
// ColorWidth is 60 from the constructor but declared with the stored default
// 50: a stored form leaves 50 out, so it reads back as 60.
#pragma once

#include <cstdint>

#include "platform/gui/color.h"
#include "platform/sys/export.h"
#include "rptframe/controls/notify_string_list.h"
#include "rptframe/controls/owner_draw_combo_box.h"
#include "rptframe/controls/stored_properties.h"

namespace rpt {

class ZEL_EXPORT TColorComboBox : public TOwnerDrawComboBox {
 public:
  static constexpr int ColorCount = 16;
  static constexpr int StoredColorWidthDefault = 50;

  explicit TColorComboBox(zp::WinControl* owner);
  ~TColorComboBox() override;
  const char* className() const override { return "TColorComboBox"; }

  // The colour of entry i and the Chinese name drawn for it.
  static zp::Color EntryColor(int index);
  static const char* DrawnName(int index);

  int ColorWidth() const { return FColorWidth; }
  void SetColorWidth(int value);
  zp::Color GetColorValue() const;
  void SetColorValue(zp::Color value);
  zp::Color ColorValue() const { return GetColorValue(); }
  const TNotifyStringList& ColorNames() const { return *FColorNames; }
  TNotifyStringList& ColorNamesList() { return *FColorNames; }
  void SetColorNames(const zp::StringList& value);
  bool DisplayNames() const { return FDisplayNames; }
  void SetDisplayNames(bool value);

  // What a stored form holds of the control, and reading it back.
  StoredProperties Store() const;
  void Load(const StoredProperties& stored);

  virtual void PopulateList();

 protected:
  void createWnd() override;
  void drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState state) override;
  void change() override;
  void TakeClickedEntry(intptr_t object) override { SetColorValue(zp::Color(object)); }

 private:
  void ColorNamesChanged();
  std::string EntryText(int index) const;

  zp::Color FColorValue = 0;
  std::unique_ptr<TNotifyStringList> FColorNames;
  int FColorWidth = 60;
  bool FDisplayNames = true;
};

// The toolkit's text of a colour without its "cl" ("Red", "BtnFace", "$00123456").
ZEL_EXPORT std::string ColorIdentText(zp::Color c);
// A whole number in decimal or, after "$", hexadecimal; false otherwise.
ZEL_EXPORT bool ReadWholeNumber(std::string_view text, int64_t& value);

}  // namespace rpt
