/*
 * Offers the seven pen styles as sample lines. Each item object holds the style's number, and
 * drawing, clicking and selecting all work from it rather than from the name. FPenStyle is the
 * lasting value: createWnd rebuilds the list and then selects the entry from that field, so a
 * choice made before the window exists is kept.
 */
#include "rptframe/controls/lines_combo_box.h"

#include <cstdlib>

namespace rpt {
namespace {

// ORDER PENSTYLE: solid, dashed, dotted, dash-dot, dash-dot-dot, clear, inside frame.
constexpr const char* styleNames[TLinesComboBox::StyleCount] = {"实线",     "虚线",     "点线", "点划线",
                                                                  "双点划线", "不可视线", "内框"};
constexpr int lineStart = 2;
constexpr int lineRow = 7;  // the sample line's row below the entry's top
constexpr int nameGap = 6;

}  // namespace

// The index is not checked; it must lie between 0 and StyleCount - 1.
const char* TLinesComboBox::EntryText(int index) { return styleNames[index]; }

TLinesComboBox::TLinesComboBox(zp::WinControl* owner) : TOwnerDrawComboBox(owner) {
  setItemHeight(MinItemHeight());
}

void TLinesComboBox::createWnd() {
  TOwnerDrawComboBox::createWnd();
  PopulateList();
  SetPenStyle(FPenStyle);
}

void TLinesComboBox::PopulateList() {
  ListUpdateScope updating(items());
  clear();
  for (int i = 0; i < StyleCount; ++i) items().add(styleNames[i], i);
}

void TLinesComboBox::SetLinesWidth(int value) {
  if (value == FLinesWidth) return;
  FLinesWidth = value;
  invalidate();
}

void TLinesComboBox::SetDisplayNames(bool value) {
  if (value == FDisplayNames) return;
  FDisplayNames = value;
  invalidate();
}

void TLinesComboBox::SetPenStyle(zp::PenStyle value) {
  // An unchanged value is skipped only while an entry is selected; otherwise it goes on, which
  // lets createWnd restore the selection after a refill.
  if (itemIndex() >= 0 && value == FPenStyle) return;
  FPenStyle = value;
  if (!SelectEntryOf(intptr_t(value))) {
    // Only while the list is still empty: an editable box shows the style's name meanwhile.
    if (!editable()) setItemIndex(-1);
    else if (size_t(value) < StyleCount) setText(styleNames[size_t(value)]);
  }
  DoChange();
}

void TLinesComboBox::drawItem(zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState) {
  canvas.fillRect(rect);
  canvas.pen().mode = zp::PenMode::MergePenNot;
  canvas.pen().style = zp::PenStyle(items().object(index));
  // Row 7 fits even the smallest item height of 9. At the default width of 80 the line runs from 2
  // to 80 and the name starts at 86.
  canvas.moveTo(rect.left + lineStart, rect.top + lineRow);
  canvas.lineTo(rect.left + FLinesWidth, rect.top + lineRow);
  if (!FDisplayNames) return;
  zp::Rect name = rect;
  name.left = rect.left + FLinesWidth + nameGap;
  canvas.drawText(items()[index], name, zp::dtSingleLine | zp::dtVCenter | zp::dtLeft | zp::dtNoPrefix);
}

StoredProperties TLinesComboBox::Store() const {
  StoredProperties out;
  // This 80 must match the initialiser of FLinesWidth, since a width left out here reads back as
  // the constructor's value.
  if (FLinesWidth != 80) out.Write("LinesWidth", std::to_string(FLinesWidth));
  if (FPenStyle != zp::PenStyle::Solid) out.Write("PenStyle", std::to_string(int(FPenStyle)));
  if (!FDisplayNames) out.Write("DisplayNames", StoredBool(false));
  return out;
}

void TLinesComboBox::Load(const StoredProperties& stored) {
  // Marks the box as reading, so SetPenStyle fires no OnChange until Loaded. Properties not found
  // keep their current values.
  BeginLoading();
  if (const std::string* v = stored.Find("LinesWidth")) SetLinesWidth(std::atoi(v->c_str()));
  if (const std::string* v = stored.Find("PenStyle")) SetPenStyle(zp::PenStyle(std::atoi(v->c_str())));
  if (const std::string* v = stored.Find("DisplayNames")) SetDisplayNames(*v == StoredBool(true));
  Loaded();
}

}  // namespace rpt
