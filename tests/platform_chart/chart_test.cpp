// The chart engine's scales, number texts, mark placement, errors, and what
// its drawings hold.
#include <gtest/gtest.h>

#include "platform/chart/chart.h"
#include "platform/chart/chart_paint.h"

namespace {

using namespace zp;
namespace cp = zp::chartpaint;

// Counts exact matches only; a pixel blended with its neighbour's colour is left out.
int countColour(const Bitmap& b, Color c) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
  return n;
}

// Rows in which colour c appears.
int rowsWith(const Bitmap& b, Color c) {
  int rows = 0;
  for (int y = 0; y < b.height(); ++y) {
    bool found = false;
    // Stops at the first match, so a row counts once however wide the coloured area is.
    for (int x = 0; x < b.width() && !found; ++x) found = b.pixel(x, y) == c;
    rows += found;
  }
  return rows;
}

// In these cases the step is 1, 2 or 5 times a power of ten, and the ends move outward to
// multiples of it: -35 to 80 in 6 steps needs at least 19.2 a step, so 20, and the scale runs from
// -40 to 80. A range of zero width is widened first, 5 to 4.5 and 5.5, since it would otherwise
// give no step at all.
TEST(ChartScale, RoundStepsOverTheRange) {
  const struct {
    double lo, hi;
    int steps;
    double min, max, step;
    int decimals;
  } cases[] = {
      {0, 97, 5, 0, 100, 20, 0},   {-35, 80, 6, -40, 80, 20, 0}, {7.1, 7.95, 10, 7.1, 8.0, 0.1, 1},
      {0, 0, 4, -1, 1, 0.5, 1},    {5, 5, 4, 4.5, 5.5, 0.5, 1},  {0, 1234567, 5, 0, 1500000, 500000, 0},
  };
  for (const auto& c : cases) {
    cp::Scale s = cp::niceScale(c.lo, c.hi, c.steps);
    EXPECT_NEAR(s.min, c.min, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.max, c.max, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.step, c.step, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_EQ(s.decimals, c.decimals) << c.lo << ".." << c.hi;
  }
}

// formatValue groups thousands and drops trailing zeros, while formatFixed keeps the requested
// decimals. A zero total gives 0% instead of a division by zero, and a negative number that rounds
// to zero loses its minus sign.
TEST(ChartText, ValuesPercentagesAndFixedLabels) {
  EXPECT_EQ(cp::formatValue(1234567.891), "1,234,567.891");
  EXPECT_EQ(cp::formatValue(-1200.5), "-1,200.5");
  EXPECT_EQ(cp::formatValue(0.00001), "0");
  EXPECT_EQ(cp::formatValue(999), "999");
  EXPECT_EQ(cp::formatPercent(1, 3), "33.33%");
  EXPECT_EQ(cp::formatPercent(1, 4), "25%");
  EXPECT_EQ(cp::formatPercent(1, 0), "0%");
  EXPECT_EQ(cp::formatFixed(-0.0001, 1), "0.0");
  EXPECT_EQ(cp::formatFixed(12500, 0), "12,500");
}

// The placer remembers every rectangle it hands out, so the order of calls matters: the first mark
// stays put and later ones give way. The flag picks the direction, false for up and true for down.
TEST(ChartMarks, APlacedMarkMovesClearOfTheOnesBefore) {
  cp::MarkPlacer placer({0, 0, 200, 200});
  Rect first = placer.place({50, 100, 80, 114}, false);
  Rect second = placer.place({60, 105, 90, 119}, false);
  EXPECT_EQ(first, (Rect{50, 100, 80, 114}));
  EXPECT_TRUE(second.intersect(first).isEmpty());
  EXPECT_LT(second.top, first.top) << "moved up, away from its anchor";
  Rect below = placer.place({55, 102, 85, 116}, true);
  EXPECT_TRUE(below.intersect(first).isEmpty() && below.intersect(second).isEmpty());
  EXPECT_GT(below.top, first.top);
}

TEST(ChartErrors, UnknownKindsAndSizesThatCannotBeDrawn) {
  Chart chart(100, 100);
  EXPECT_THROW(chart.addSeries(SeriesKind(7)), ChartError);
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {40000, 10}, {20000, 20000}}) {
    // Setting an impossible size is accepted; the error comes on drawing. 40000 x 10 is only
    // 400,000 pixels, so it fails for its long side, not its area.
    chart.setSize(w, h);
    EXPECT_THROW(chart.toBitmap(), ChartError) << w << " x " << h;
  }
}

TEST(ChartDrawing, BarHeightsFollowTheirValues) {
  Chart chart(300, 240);
  // Depth, legend and title are off so that red and blue come from the bars' fronts alone.
  chart.view3d.on = false;
  chart.legend.visible = false;
  chart.title.visible = false;
  ChartSeries& s = chart.addSeries(SeriesKind::Bar);
  s.addValue(10, "a", clRed);
  s.addValue(20, "b", clBlue);
  Bitmap b = chart.toBitmap();
  int low = rowsWith(b, clRed), high = rowsWith(b, clBlue);
  // Rules out a zero divisor below and keeps a one-row rounding error small against the bar's
  // height.
  ASSERT_GT(low, 10);
  EXPECT_NEAR(double(high) / low, 2.0, 0.1);
}

TEST(ChartDrawing, PieSlicesShareThePieByValue) {
  Chart chart(300, 300);
  chart.view3d.on = false;
  chart.legend.visible = false;
  chart.title.visible = false;
  ChartSeries& s = chart.addSeries(SeriesKind::Pie);
  s.circled = true;
  s.addValue(75, "a", clRed);
  s.addValue(25, "b", clBlue);
  Bitmap b = chart.toBitmap();
  // Pixel counts stand for slice areas: 75 to 25 is 3 to 1. The cast keeps the division from
  // truncating.
  EXPECT_NEAR(double(countColour(b, clRed)) / countColour(b, clBlue), 3.0, 0.15);
}

TEST(ChartDrawing, LegendListsSeriesWithTheirHatchesAndSymbolWidths) {
  Chart chart(400, 200);
  chart.view3d.on = false;
  chart.title.visible = false;
  for (int i = 0; i < 2; ++i) {
    ChartSeries& s = chart.addSeries(SeriesKind::Bar);
    s.title = i == 0 ? "收入" : "支出";
    s.color = i == 0 ? clLime : clFuchsia;
    s.addValue(0);  // no bar, only the legend shows the colour
  }
  chart.series()[1].hatch = BrushStyle::Cross;
  chart.legend.symbolWidth = 30;
  Bitmap b = chart.toBitmap();
  int solid = countColour(b, clLime), hatched = countColour(b, clFuchsia);
  // At a symbol width of 30 this asks for a swatch more than six rows high.
  EXPECT_GT(solid, 30 * 6);
  EXPECT_GT(hatched, 0);
  EXPECT_LT(hatched, solid) << "black hatch lines cover part of the swatch";
  // With no swatch the colour must vanish entirely, which also confirms that the zero values drew
  // no bars in the counts above.
  chart.legend.symbolWidth = 0;
  EXPECT_EQ(countColour(chart.toBitmap(), clLime), 0);
}

TEST(ChartDrawing, DrawsIntoARectangleOfAnyCanvasAndPutsItsStateBack) {
  Chart chart(10, 10);
  chart.addSeries(SeriesKind::Line).addValue(1);
  Bitmap b(200, 150, clAqua);
  Canvas canvas(b);
  canvas.setPen({clRed, 3, PenStyle::Dash});
  // The rectangle, not the chart's own 10 x 10 size, sets the drawn area. The pixels checked next
  // lie outside it, at (5, 5) and one row below its bottom, and on its top left corner.
  chart.draw(canvas, {20, 10, 180, 140});
  EXPECT_EQ(b.pixel(5, 5), clAqua);
  EXPECT_EQ(b.pixel(100, 141), clAqua);
  EXPECT_EQ(b.pixel(20, 10), clBlack) << "the chart's border";
  EXPECT_EQ(canvas.pen().color, clRed);
  EXPECT_EQ(canvas.pen().width, 3);
}

}  // namespace
