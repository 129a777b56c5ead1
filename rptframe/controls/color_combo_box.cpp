/*
 * Fills an owner-drawn combo box from a fixed colour table and keeps the chosen colour in
 * FColorValue. createWnd builds the entries, each carrying its colour as the item object, and then
 * selects the current colour. Changed ColorNames rebuild the window so that the entry texts are
 * made again. A clicked entry goes to SetColorValue, while typed text is picked up by change
 * through GetColorValue.
 */
#include "rptframe/controls/color_combo_box.h"

#include <cstdlib>

#include "platform/gui/system_colors.h"

namespace rpt {
namespace {

struct ColorEntry {
  zp::Color color;
  const char* drawnName;
};

// ORDER COLOURS: the sixteen entries of the list.
constexpr ColorEntry colorEntries[TColorComboBox::ColorCount] = {
    {zp::clBlack, "黑色"},   {zp::clMaroon, "深红色"}, {zp::clGreen, "绿色"},  {zp::clOlive, "橄榄色"},
    {zp::clNavy, "藏青色"},  {zp::clPurple, "紫色"},   {zp::clTeal, "青色"},   {zp::clGray, "灰色"},
    {zp::clSilver, "银色"},  {zp::clRed, "红色"},      {zp::clLime, "浅绿色"}, {zp::clYellow, "黄色"},
    {zp::clBlue, "蓝色"},    {zp::clFuchsia, "紫红色"}, {zp::clAqua, "浅蓝色"}, {zp::clWhite, "白色"},
};

constexpr int swatchInset = 2;
// Counted from the row's left edge plus ColorWidth: at width 60 the swatch ends at 62 and the name
// starts at 66, leaving four pixels between them.
constexpr int nameGap = 6;

}  // namespace

std::string ColorIdentText(zp::Color c) {
  std::string text = zp::colorToString(c);
  if (text.size() >= 2 && text[0] == 'c' && text[1] == 'l') text.erase(0, 2);
  return text;
}

// The sign comes before the $, so "-$1F" gives -31. A sign or $ without a digit after it fails,
// and value stays untouched on failure.
bool ReadWholeNumber(std::string_view text, int64_t& value) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = text[0] == '-';
  if (negative || text[0] == '+') ++i;
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9' ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    v = v * base + digit;
    // Checked after each digit, so v stays small enough that the next multiplication cannot
    // overflow 64 bits.
    if (v > 0xFFFFFFFFLL) return false;  // beyond a 32-bit colour
  }
  value = negative ? -v : v;
  return true;
}

zp::Color TColorComboBox::EntryColor(int index) { return colorEntries[index].color; }
const char* TColorComboBox::DrawnName(int index) { return colorEntries[index].drawnName; }

TColorComboBox::TColorComboBox(zp::WinControl* owner)
    : TOwnerDrawComboBox(owner), FColorNames(std::make_unique<TNotifyStringList>()) {
  FColorNames->OnChange = [this] { ColorNamesChanged(); };
}

TColorComboBox::~TColorComboBox() { FColorNames->OnChange = nullptr; }

void TColorComboBox::createWnd() {
  TOwnerDrawComboBox::createWnd();
  PopulateList();
  SetColorValue(FColorValue);
}

// With three filled lines in ColorNames, entries 0 to 2 use them and entries 3 to 15 fall back to
// the colour's word.
std::string TColorComboBox::EntryText(int index) const {
  if (index < FColorNames->Count() && !(*FColorNames)[index].empty()) return (*FColorNames)[index];
  return ColorIdentText(colorEntries[index].color);
}

void TColorComboBox::PopulateList() {
  ListUpdateScope updating(items());
  clear();
  for (int i = 0; i < ColorCount; ++i) items().add(EntryText(i), intptr_t(colorEntries[i].color));
}

void TColorComboBox::ColorNamesChanged() {
  if (!handleAllocated()) return;
  // Typed text has to be read while the old entries are still there to match it.
  FColorValue = GetColorValue();
  recreateWnd();
}

void TColorComboBox::SetColorNames(const zp::StringList& value) { FColorNames->Assign(value); }

void TColorComboBox::SetColorWidth(int value) {
  if (value == FColorWidth) return;
  FColorWidth = value;
  invalidate();
}

void TColorComboBox::SetDisplayNames(bool value) {
  if (value == FDisplayNames) return;
  FDisplayNames = value;
  invalidate();
}

zp::Color TColorComboBox::GetColorValue() const {
  // Text is interpreted only in an editable box with no entry selected; otherwise FColorValue
  // already holds the answer. Text that is neither an entry nor a number leaves the colour as it
  // was.
  if (!editable() || itemIndex() >= 0) return FColorValue;
  int found = items().indexOf(text());
  if (found >= 0) return zp::Color(items().object(found));
  int64_t number = 0;
  if (ReadWholeNumber(text(), number)) return zp::Color(uint32_t(number));
  return FColorValue;
}

void TColorComboBox::SetColorValue(zp::Color value) {
  // An unchanged value is skipped only while an entry is selected, so createWnd can pass
  // FColorValue again to select it in the refilled list.
  if (itemIndex() >= 0 && value == FColorValue) return;
  FColorValue = value;
  if (!SelectEntryOf(intptr_t(value))) {
    if (!editable()) setItemIndex(-1);
    else setText(ColorIdentText(value));
  }
  DoChange();
}

void TColorComboBox::drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState) {
  canvas.fillRect(rect);
  zp::Rect swatch{rect.left + swatchInset, rect.top + swatchInset,
                  FDisplayNames ? rect.left + swatchInset + FColorWidth : rect.right - 3,
                  rect.bottom - swatchInset};
  canvas.pen() = {zp::clWindowText, 1, zp::PenStyle::Solid, zp::PenMode::Copy};
  canvas.rectangle(swatch);
  zp::Color brush = canvas.brush().color;
  canvas.brush().color = zp::Color(items().object(index));
  canvas.fillRect(swatch.inflate(-1, -1));
  // Restored before the text is drawn, so the name does not get the swatch's colour behind it.
  canvas.brush().color = brush;
  if (!FDisplayNames) return;
  zp::Rect name = rect;
  name.left = rect.left + FColorWidth + nameGap;
  // The name comes from the table by row number but the swatch from the item object, so the
  // entries must stay in table order.
  canvas.drawText(colorEntries[index].drawnName, name, zp::dtSingleLine | zp::dtVCenter | zp::dtLeft | zp::dtNoPrefix);
}

void TColorComboBox::change() {
  TOwnerDrawComboBox::change();
  zp::Color now = GetColorValue();
  if (now == FColorValue) return;
  FColorValue = now;
  DoChange();
}

StoredProperties TColorComboBox::Store() const {
  StoredProperties out;
  if (FColorWidth != StoredColorWidthDefault) out.Write("ColorWidth", std::to_string(FColorWidth));
  if (FColorValue != 0) out.Write("ColorValue", std::to_string(FColorValue));
  if (FColorNames->Count() > 0) out.Write("ColorNames", FColorNames->Text());
  if (!FDisplayNames) out.Write("DisplayNames", StoredBool(false));
  return out;
}

void TColorComboBox::Load(const StoredProperties& stored) {
  BeginLoading();
  if (const std::string* v = stored.Find("ColorWidth")) SetColorWidth(std::atoi(v->c_str()));
  if (const std::string* v = stored.Find("ColorValue")) SetColorValue(zp::Color(std::strtoul(v->c_str(), nullptr, 10)));
  if (const std::string* v = stored.Find("ColorNames")) FColorNames->SetText(*v);
  if (const std::string* v = stored.Find("DisplayNames")) SetDisplayNames(*v == StoredBool(true));
  Loaded();
}

}  // namespace rpt
