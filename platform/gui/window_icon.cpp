#include "platform/gui/window_icon.h"

#include "platform/gui/application.h"
#include "platform/gui/canvas.h"
#include "platform/gui/form.h"

namespace zp {
namespace {

// The icon's background: a colour it does not use, left out when drawn.
constexpr Color iconKey = rgb(255, 0, 255);
constexpr Color sheetEdge = rgb(64, 64, 64);
constexpr Color foldGrey = rgb(200, 200, 200);
constexpr Color headerBlue = rgb(0, 64, 160);
constexpr Color ruleBlue = rgb(150, 176, 216);
constexpr Color barColours[] = {rgb(0, 150, 70), rgb(230, 120, 0), rgb(30, 90, 200)};

uint64_t iconGeneration_ = 1;

void paintProductIcon(Canvas& c) {
  c.pen() = {sheetEdge, 1, PenStyle::Solid, PenMode::Copy};
  c.brush() = {clWhite, BrushStyle::Solid};
  Point sheet[] = {{5, 1}, {21, 1}, {26, 6}, {26, 30}, {5, 30}};
  c.polygon(sheet);
  c.brush() = {foldGrey, BrushStyle::Solid};
  Point fold[] = {{21, 1}, {21, 6}, {26, 6}};
  c.polygon(fold);
  c.brush() = {headerBlue, BrushStyle::Solid};
  c.fillRect({8, 4, 19, 7});
  c.pen() = {ruleBlue, 1, PenStyle::Solid, PenMode::Copy};
  for (int y : {10, 13, 16}) {
    c.moveTo(8, y);
    c.lineTo(24, y);
  }
  // Bars standing on the sheet's last rule.
  const int tops[] = {23, 20, 18};
  for (int i = 0; i < 3; ++i) {
    c.brush() = {barColours[i], BrushStyle::Solid};
    c.fillRect({9 + i * 5, tops[i], 13 + i * 5, 27});
  }
  c.pen() = {sheetEdge, 1, PenStyle::Solid, PenMode::Copy};
  c.moveTo(8, 27);
  c.lineTo(24, 27);
}

// The same at half the size, drawn for it: a header, one rule and the bars.
void paintSmallProductIcon(Canvas& c) {
  c.pen() = {sheetEdge, 1, PenStyle::Solid, PenMode::Copy};
  c.brush() = {clWhite, BrushStyle::Solid};
  Point sheet[] = {{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}};
  c.polygon(sheet);
  c.brush() = {foldGrey, BrushStyle::Solid};
  Point fold[] = {{10, 0}, {10, 3}, {13, 3}};
  c.polygon(fold);
  c.brush() = {headerBlue, BrushStyle::Solid};
  c.fillRect({4, 2, 9, 4});
  c.pen() = {ruleBlue, 1, PenStyle::Solid, PenMode::Copy};
  c.moveTo(4, 6);
  c.lineTo(12, 6);
  const int tops[] = {11, 9, 8};
  for (int i = 0; i < 3; ++i) {
    c.brush() = {barColours[i], BrushStyle::Solid};
    c.fillRect({4 + i * 3, tops[i], 6 + i * 3, 14});
  }
}

}  // namespace

const Picture& productIcon() {
  static const Picture icon = [] {
    Picture p;
    p.setBitmap(paintKeyedBitmap(productIconSide, productIconSide, iconKey, paintProductIcon));
    return p;
  }();
  return icon;
}

const Picture& windowIcon(const Form& form) { return form.icon().empty() ? application().icon() : form.icon(); }

std::vector<const Bitmap*> iconSizes(const Picture& icon) {
  static const Bitmap small =
      paintKeyedBitmap(smallProductIconSide, smallProductIconSide, iconKey, paintSmallProductIcon);
  if (&icon == &productIcon()) return {&icon.bitmap(), &small};
  if (icon.empty() || icon.bitmap().empty()) return {};
  return {&icon.bitmap()};
}

uint64_t iconGeneration() { return iconGeneration_; }

void iconChanged() { ++iconGeneration_; }

}  // namespace zp

namespace zp {

// Application's icon lives here, with the pictures, rather than in
// application.cpp: the application's queue and threads belong to libzelcore,
// which draws nothing.
const Picture& Application::icon() const { return icon_ && !icon_->empty() ? *icon_ : productIcon(); }

void Application::setIcon(const Picture& icon) {
  icon_ = std::make_shared<const Picture>(icon);
  iconChanged();
}

}  // namespace zp
