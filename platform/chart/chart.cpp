/*
 * Paints a chart as a series of cuts from one shrinking rectangle: background and frame first,
 * then title, footer and legend each take their strip, and the pie or the axes plot gets what is
 * left. That order fixes the layout, so moving a step changes the room of all later ones. Settings
 * are read afresh on every draw, and the stored width and height matter just to toBitmap, which
 * checks them before it makes the bitmap.
 */
#include "platform/chart/chart.h"

#include <algorithm>

#include "platform/chart/chart_paint.h"

namespace zp {

namespace {

constexpr const char* kDefaultFace = "宋体";
constexpr int kDefaultPoints = 9;
constexpr int kTitleGap = 4;

// Distinct colours for series that have none of their own, in the order
// they are handed out.
constexpr Color kAutomaticColors[] = {
    rgb(0xD0, 0x20, 0x20), rgb(0x20, 0x60, 0xC0), rgb(0x20, 0x90, 0x30), rgb(0xE0, 0xA0, 0x00),
    rgb(0x80, 0x30, 0xA0), rgb(0x00, 0x90, 0x90), rgb(0xA0, 0x50, 0x20), rgb(0x60, 0x60, 0x60),
};

Font defaultFont() {
  Font font(kDefaultFace, 0);
  font.setSize(kDefaultPoints);
  font.setColor(clBlack);
  return font;
}

}  // namespace

void Chart::checkSize(int width, int height) {
  // The product is taken in long long so that two large sides cannot overflow int before the
  // comparison.
  if (width < 1 || height < 1 || width > Bitmap::maxSide || height > Bitmap::maxSide ||
      (long long)width * height > maxPixels) {
    throw ChartError("a chart of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels cannot be drawn");
  }
}

namespace {

bool hasText(const std::string& text) { return text.find_first_not_of(" \r\n") != std::string::npos; }

// Draws a title centred in a band at the top (or bottom) of area and takes the band.
void drawTitle(Canvas& canvas, const ChartTitle& title, Rect& area, bool atBottom) {
  if (!title.visible || title.text.empty()) return;
  Size block = chartpaint::textBlock(canvas, title.font, title.text);
  int band = block.cy + kTitleGap;
  int top = atBottom ? area.bottom - block.cy - kTitleGap / 2 : area.top + kTitleGap / 2;
  // Text of blanks and line breaks alone draws nothing but still takes its band, so a caller can
  // reserve room with it.
  if (hasText(title.text)) chartpaint::drawCentredLines(canvas, title.font, title.text, (area.left + area.right) / 2, top);
  if (atBottom)
    area.bottom -= band;
  else
    area.top += band;
}

}  // namespace

Chart::Chart(int width, int height, Color background) : background(background), width_(width), height_(height) {
  title.font = defaultFont();
  title.font.setSize(12);
  footer.font = defaultFont();
  footer.visible = false;
  legend.font = defaultFont();
  axisFont = defaultFont();
}

void Chart::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

ChartSeries& Chart::addSeries(SeriesKind kind) {
  // The range test relies on Pie being the last kind; it catches numbers cast to SeriesKind.
  if (uint8_t(kind) > uint8_t(SeriesKind::Pie)) throw ChartError("unknown series kind " + std::to_string(int(kind)));
  return series_.emplace_back(kind);
}

// Colours repeat after the eighth: i = 9 gives the second one again.
Color Chart::automaticColor(size_t i) { return kAutomaticColors[i % std::size(kAutomaticColors)]; }

Color Chart::seriesColor(size_t i) const {
  Color c = series_.at(i).color;
  return colorToRgb(c == clDefault ? automaticColor(i) : c);
}

void Chart::draw(Canvas& canvas, const Rect& r) const {
  CanvasStateGuard guard(canvas);
  canvas.intersectClipRect(r);
  canvas.setBrush({background, BrushStyle::Solid});
  canvas.fillRect(r);
  if (border) {
    canvas.setBrush({clBlack, BrushStyle::Solid});
    canvas.frameRect(r);
  }
  // Whole-number percentages: a width of 400 with a left margin of 3 moves the edge in by 12
  // pixels.
  Rect area{r.left + r.width() * margins.left / 100, r.top + r.height() * margins.top / 100,
            r.right - r.width() * margins.right / 100, r.bottom - r.height() * margins.bottom / 100};
  if (border) area = area.inflate(-1, -1);
  drawTitle(canvas, title, area, false);
  drawTitle(canvas, footer, area, true);
  if (legend.visible) {
    chartpaint::LegendPainter painter(*this, canvas);
    if (!painter.empty()) painter.drawAndShrink(area, r);
  }
  if (area.isEmpty() || series_.empty()) return;
  // The first series alone decides between pie and axes.
  if (series_.front().kind == SeriesKind::Pie)
    chartpaint::drawPie(*this, canvas, area);
  else
    chartpaint::drawCartesian(*this, canvas, area);
}

Bitmap Chart::toBitmap() const {
  // setSize stores whatever it is given, so the size is tested here, before any pixels are
  // allocated.
  checkSize(width_, height_);
  Bitmap bitmap(width_, height_, background);
  Canvas canvas(bitmap);
  draw(canvas, bitmap.bounds());
  return bitmap;
}

}  // namespace zp
