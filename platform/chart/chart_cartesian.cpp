// The plot of bar, horizontal-bar, area, line, fast-line and point series:
// walls, grid, axes with round steps, the series back to front, and their
// marks last so that no series covers them.
//
// Depth: the front plane is where the axes are; the depth of the 3D box goes
// up and to the right at 45 degrees, so a point (x, y) at depth z shows at
// (x + z, y - z). The box is cut into rows, one per series, unless bars
// stand side by side in one row.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/chart/chart_paint.h"

namespace zp::chartpaint {

namespace {

constexpr int kTick = 4;
constexpr int kLabelGap = 3;
constexpr double kBarGroupShare = 0.7;  // of a category's slot
constexpr double kTopShade = 0.86;

Point at(Point p, int z) { return {p.x + z, p.y - z}; }

// A mark noted while its series is drawn and painted later by drawMarks. The anchor is a screen
// position with the depth shift already applied. The series pointer refers into the chart's own
// list, so the chart must not change while a Plot is at work.
struct MarkRequest {
  const ChartSeries* series;
  std::string text;
  Point anchor;
  enum Side { Above, Below, Right } side;
};

// One drawing of one chart, used once through draw(). collect() finds the value range and the
// number of categories, and layout() turns them into the scale, the depth and the front rectangle.
// Every later step converts values and categories to pixels through valuePos and categoryCentre,
// which read those results, so neither may be called before layout() has set front_ and scale_.
// The series steps also fill marks_, which drawMarks empties onto the canvas at the end.
class Plot {
 public:
  Plot(const Chart& chart, Canvas& canvas, const Rect& area) : chart_(chart), canvas_(canvas), area_(area) {}
  void draw();

 private:
  void collect();
  void layout();
  void capBarDepth();
  int valuePos(double v) const;
  int categoryCentre(size_t j) const;
  double slotWidth() const;
  int baseValuePos() const;

  void drawWalls();
  void drawGrid();
  void drawAxes();
  void drawValueLabels();
  void drawCategoryLabels();
  void drawSeries();
  void drawBar(size_t s, size_t j, int z0, int z1, int groupIndex, int groupCount);
  void drawBarRow(const std::vector<size_t>& series, int z0, int z1, bool side);
  void drawArea(size_t s, int z0, int z1);
  void drawLine(size_t s, int z0, int z1);
  void drawPoints(size_t s, int z0, int z1);
  void drawMarks();
  std::vector<Point> seriesPoints(const ChartSeries& s) const;

  const Chart& chart_;
  Canvas& canvas_;
  Rect area_;
  bool horizontal_ = false;
  bool anyMarks_ = false;
  size_t categories_ = 0;
  double lo_ = 0, hi_ = 0;
  Scale scale_;
  int depth_ = 0;
  // The plot's front plane in pixels, right and bottom exclusive; the back plane is this rectangle
  // moved by (depth_, -depth_).
  Rect front_;
  int markRoom_ = 0;  // kept free beyond the largest value for its marks
  int lowRoom_ = 0;   // and below the smallest, when marks hang under negative bars
  int lineHeight_ = 0;
  std::vector<MarkRequest> marks_;
};

void Plot::collect() {
  const auto& all = chart_.series();
  // The first series sets the direction of the axes for the whole plot.
  horizontal_ = all.front().kind == SeriesKind::HorizBar;
  bool fromZero = false;
  bool any = false;
  for (const ChartSeries& s : all) {
    categories_ = std::max(categories_, s.points.size());
    anyMarks_ = anyMarks_ || (s.marks.visible && !s.points.empty());
    fromZero = fromZero || s.kind == SeriesKind::Bar || s.kind == SeriesKind::HorizBar || s.kind == SeriesKind::Area;
    for (const ChartPoint& p : s.points) {
      // Infinite and NaN values are kept out of the range, since one of them would spoil the scale
      // for all the others. Their places still count as categories.
      if (!std::isfinite(p.value)) continue;
      lo_ = any ? std::min(lo_, p.value) : p.value;
      hi_ = any ? std::max(hi_, p.value) : p.value;
      any = true;
    }
  }
  // With no finite value at all the axis runs from 0 to 1, so there is still a range to scale.
  if (!any) lo_ = 0, hi_ = 1;
  // Bars and areas grow from zero, so one such series is enough to pull zero into the range:
  // values from 30 to 80 give 0 to 80, and values from -50 to -20 give -50 to 0.
  if (fromZero) lo_ = std::min(lo_, 0.0), hi_ = std::max(hi_, 0.0);
}

void Plot::layout() {
  lineHeight_ = lineHeight(canvas_, chart_.axisFont);
  // With a smaller side of 300 pixels and the default 15 percent the depth is 300 * 15 / 100 / 2 =
  // 22 pixels, rounded down at each division.
  depth_ = chart_.view3d.on ? std::min(area_.width(), area_.height()) * chart_.view3d.depthPercent / 100 / 2 : 0;
  int bottomBand = lineHeight_ + kTick + 2 * kLabelGap;
  if (anyMarks_) markRoom_ = lineHeight_ + 10;
  // Marks hang below the bar just for negative values on a vertical axis, so room at the low end
  // is set aside in that case alone.
  if (anyMarks_ && lo_ < 0 && !horizontal_) lowRoom_ = markRoom_;
  canvas_.setFont(chart_.axisFont);
  int leftBand = 0;
  if (!horizontal_) {
    int length = area_.height() - bottomBand - depth_ - markRoom_ - lowRoom_;
    // The last argument grows with the axis length, one for every two text lines of height, and is
    // held at 1 or more so that a tiny plot still asks for a valid scale.
    scale_ = niceScale(lo_, hi_, std::max(1, length / (lineHeight_ * 2)));
    // The half step of slack lets the last label through although v gathers rounding errors: 0.1
    // added up three times gives slightly more than 0.3. The loops over the grid and the labels
    // use the same bound, so all three visit the same values. The step must be above zero or they
    // would not end.
    for (double v = scale_.min; v <= scale_.max + scale_.step / 2; v += scale_.step)
      leftBand = std::max(leftBand, canvas_.textWidth(formatFixed(v, scale_.decimals)));
  } else {
    for (const ChartSeries& s : chart_.series())
      for (const ChartPoint& p : s.points)
        if (!p.label.empty()) leftBand = std::max(leftBand, textBlock(canvas_, chart_.axisFont, p.label).cx);
    // On a horizontal axis marks stand beside the bars, so the room needed is a text width and
    // replaces the line height set above.
    if (anyMarks_) markRoom_ = canvas_.textWidth(formatValue(hi_)) + 12;
    int length = area_.width() - leftBand - depth_ - markRoom_;
    int labelWidth = std::max(canvas_.textWidth(formatValue(hi_)), canvas_.textWidth(formatValue(lo_)));
    scale_ = niceScale(lo_, hi_, std::max(1, length / (labelWidth * 2 + 12)));
  }
  leftBand += kTick + 2 * kLabelGap;
  // The top and right edges give up the depth, because the back plane sticks out by that much up
  // and to the right. The bottom band holds the ticks and one line of labels.
  front_ = {area_.left + leftBand, area_.top + depth_ + 2, area_.right - depth_ - 2, area_.bottom - bottomBand};
  // The label of the largest value is centred on its tick, so half of it would otherwise reach
  // past the right edge.
  if (horizontal_) front_.right -= canvas_.textWidth(formatFixed(scale_.max, scale_.decimals)) / 2;
  // This has to come last: it measures the slots from front_ and then widens front_.
  capBarDepth();
}

// Bars are never deeper than they are thick: a deep box over thin bars
// would show little but their top faces.
void Plot::capBarDepth() {
  const auto& all = chart_.series();
  bool bars = std::ranges::all_of(all, [](const ChartSeries& s) {
    return s.kind == SeriesKind::Bar || s.kind == SeriesKind::HorizBar;
  });
  // One series of another kind is enough to leave the depth as it is, since thin bars are then not
  // the whole picture.
  if (!bars || depth_ == 0) return;
  bool side = all.front().multiBar == MultiBar::Side;
  double thickness = slotWidth() * kBarGroupShare / (side ? double(all.size()) : 1.0);
  // Side by side, all bars share one row and the cap is one thickness; otherwise each series has
  // its own row and the cap is one thickness per row. With slots of 40 pixels and two series, that
  // is 40 * 0.7 / 2 = 14 for the first case and 28 * 2 = 56 for the second.
  int cap = int(thickness) * (side ? 1 : int(all.size()));
  if (depth_ <= cap) return;
  // The depth saved goes back to the front plane, so the back plane keeps its top and right edges.
  // The scale is not worked out again and its steps just spread over the larger plane.
  int spare = depth_ - cap;
  depth_ = cap;
  front_.top -= spare;
  front_.right += spare;
}

int Plot::valuePos(double v) const {
  // The scale must have max above min, as the share is divided by their distance.
  double share = (v - scale_.min) / (scale_.max - scale_.min);
  if (horizontal_) return front_.left + int(std::lround(share * (front_.width() - 1 - markRoom_)));
  // The smallest scale value lands lowRoom_ above the last row of pixels and the largest markRoom_
  // below the top. Without mark room, a front plane from 20 to 221 and a scale of 0 to 100 put the
  // value 25 at 220 - 50 = 170.
  return front_.bottom - 1 - lowRoom_ - int(std::lround(share * (front_.height() - 1 - markRoom_ - lowRoom_)));
}

// Where bars and areas start. If the scale does not reach zero, the end nearest to zero takes its
// place, so the base stays on the axis.
int Plot::baseValuePos() const { return valuePos(std::clamp(0.0, scale_.min, scale_.max)); }

double Plot::slotWidth() const {
  double length = horizontal_ ? front_.height() : front_.width();
  // Counting at least one category avoids a division by zero when the series have no points.
  return length / double(std::max<size_t>(categories_, 1));
}

int Plot::categoryCentre(size_t j) const {
  // Half a slot in from the slot's edge: with slots of 40 pixels, category 2 is centred 100 pixels
  // from the left. For horizontal bars the count runs down from the top.
  double offset = (double(j) + 0.5) * slotWidth();
  return int(std::lround((horizontal_ ? front_.top : front_.left) + offset));
}

void Plot::drawWalls() {
  const ChartView3D& v = chart_.view3d;
  Pen frame{clBlack, 1, PenStyle::Solid};
  int l = front_.left, t = front_.top, r = front_.right - 1, b = front_.bottom - 1, d = depth_;
  // Without depth or walls just the back plane is painted. It is still moved by the depth, so
  // series drawn in depth keep their background.
  if (d == 0 || !v.walls) {
    fillBox(canvas_, front_.offset(d, -d), v.backWall, BrushStyle::Solid, frame);
    return;
  }
  fillBox(canvas_, front_.offset(d, -d), v.backWall, BrushStyle::Solid, frame);
  Point left[] = {{l, t}, {l + d, t - d}, {l + d, b - d}, {l, b}};
  fillPolygon(canvas_, left, v.leftWall, BrushStyle::Solid, frame);
  Point bottom[] = {{l, b}, {l + d, b - d}, {r + d, b - d}, {r, b}};
  fillPolygon(canvas_, bottom, v.bottomWall, BrushStyle::Solid, frame);
}

void Plot::drawGrid() {
  int d = depth_;
  for (double v = scale_.min; v <= scale_.max + scale_.step / 2; v += scale_.step) {
    int p = valuePos(v);
    // The zero line is drawn solid when the scale goes below zero. The comparison allows half a
    // step, because the summed v may miss zero by a rounding error.
    bool zero = std::fabs(v) < scale_.step / 2 && scale_.min < 0;
    Pen pen = zero ? Pen{clBlack, 1, PenStyle::Solid} : chart_.gridPen;
    if (v == scale_.min && !zero) continue;  // the wall's own edge
    canvas_.setPen(pen);
    if (!horizontal_) {
      canvas_.moveTo(front_.left + d + 1, p - d);
      canvas_.lineTo(front_.right - 1 + d, p - d);
      // The line runs on across the side wall, from the tick at the front up to where it meets the
      // back wall. For horizontal bars it crosses the bottom wall instead.
      if (d > 0) {
        canvas_.moveTo(front_.left + 1, p - 1);
        canvas_.lineTo(front_.left + d, p - d);
      }
    } else {
      canvas_.moveTo(p + d, front_.top - d + 1);
      canvas_.lineTo(p + d, front_.bottom - 1 - d);
      if (d > 0) {
        canvas_.moveTo(p + 1, front_.bottom - 2);
        canvas_.lineTo(p + d, front_.bottom - 1 - d);
      }
    }
  }
}

void Plot::drawValueLabels() {
  canvas_.setFont(chart_.axisFont);
  // A clear brush keeps the text from painting a box behind itself.
  canvas_.setBrush({clWhite, BrushStyle::Clear});
  canvas_.setPen({clBlack, 1, PenStyle::Solid});
  for (double v = scale_.min; v <= scale_.max + scale_.step / 2; v += scale_.step) {
    std::string text = formatFixed(v, scale_.decimals);
    int p = valuePos(v);
    int w = canvas_.textWidth(text);
    if (!horizontal_) {
      canvas_.moveTo(front_.left - kTick, p);
      canvas_.lineTo(front_.left, p);
      canvas_.textOut(front_.left - kTick - kLabelGap - w, p - lineHeight_ / 2, text);
    } else {
      canvas_.moveTo(p, front_.bottom);
      canvas_.lineTo(p, front_.bottom + kTick);
      canvas_.textOut(p - w / 2, front_.bottom + kTick + kLabelGap, text);
    }
  }
}

void Plot::drawCategoryLabels() {
  // Each category takes the first label that is not empty, going through the series in order, so a
  // later series can fill gaps left by an earlier one.
  std::vector<std::string> labels(categories_);
  for (const ChartSeries& s : chart_.series())
    for (size_t j = 0; j < s.points.size(); ++j)
      if (labels[j].empty()) labels[j] = s.points[j].label;
  canvas_.setFont(chart_.axisFont);
  int widest = 0;
  for (const std::string& l : labels)
    if (!l.empty()) widest = std::max(widest, horizontal_ ? lineHeight_ : textBlock(canvas_, chart_.axisFont, l).cx);
  // Labels are thinned out evenly so that they do not run into each other: with a widest label of
  // 50 pixels and slots of 20, (50 + 8) / 20 rounds up to 3 and every third category is labelled.
  // Skipped categories lose their tick too. Horizontal bars stack their labels, so there the line
  // height counts instead of the width.
  size_t every = std::max<size_t>(1, size_t(std::ceil((widest + 8) / std::max(slotWidth(), 1.0))));
  canvas_.setPen({clBlack, 1, PenStyle::Solid});
  for (size_t j = 0; j < categories_; j += every) {
    int c = categoryCentre(j);
    if (!horizontal_) {
      canvas_.moveTo(c, front_.bottom);
      canvas_.lineTo(c, front_.bottom + kTick);
      drawCentredLines(canvas_, chart_.axisFont, labels[j], c, front_.bottom + kTick + kLabelGap);
    } else {
      canvas_.moveTo(front_.left - kTick, c);
      canvas_.lineTo(front_.left, c);
      canvas_.setBrush({clWhite, BrushStyle::Clear});
      int w = labels[j].empty() ? 0 : canvas_.textWidth(labels[j]);
      canvas_.textOut(front_.left - kTick - kLabelGap - w, c - lineHeight_ / 2, labels[j]);
    }
  }
}

void Plot::drawAxes() {
  drawValueLabels();
  drawCategoryLabels();
}

std::vector<Point> Plot::seriesPoints(const ChartSeries& s) const {
  std::vector<Point> points;
  for (size_t j = 0; j < s.points.size(); ++j) {
    // A value that is not finite stands at zero instead of being left out, so that index j means
    // the same point here and in s.points. The callers depend on that when they look up colours
    // and mark texts.
    double v = std::isfinite(s.points[j].value) ? s.points[j].value : 0;
    points.push_back({categoryCentre(j), valuePos(v)});
  }
  return points;
}

void Plot::drawBar(size_t si, size_t j, int z0, int z1, int groupIndex, int groupCount) {
  const ChartSeries& s = chart_.series()[si];
  // Series may have fewer points than there are categories; the missing bars leave their places
  // empty.
  if (j >= s.points.size()) return;
  double group = slotWidth() * kBarGroupShare;
  int base = baseValuePos();
  int dz = z1 - z0;
  double v = std::isfinite(s.points[j].value) ? s.points[j].value : 0;
  Color fill = colorToRgb(s.pointColor(j, chart_.seriesColor(si)));
  Pen pen{outlineOf(s, fill), 1, PenStyle::Solid};
  // Both edges are rounded from the same formula, so the end of one bar is exactly the start of
  // the next. With the centre at 100 and a group 28 wide, two bars take 86 to 100 and 100 to 114.
  int from = int(std::lround(categoryCentre(j) - group / 2 + group * groupIndex / groupCount));
  int to = int(std::lround(categoryCentre(j) - group / 2 + group * (groupIndex + 1) / groupCount));
  // Very narrow slots could round a bar down to nothing, so it keeps a thickness of two pixels.
  to = std::max(to, from + 2);
  int end = valuePos(v);
  // The smaller edge comes first because a negative value ends on the other side of the base. The
  // extra pixel makes the exclusive edge take in the last position, so a bar of value zero still
  // shows as a thin line.
  Rect face = horizontal_ ? Rect{std::min(base, end), from, std::max(base, end) + 1, to}
                          : Rect{from, std::min(base, end), to, std::max(base, end) + 1};
  face = face.offset(z0, -z0);
  // The top and right faces go first and the front face last, so the front's outline lies over the
  // edges they share.
  if (dz > 0) {
    Color top = s.darken3D ? shade(fill, kTopShade) : fill;
    Point t[] = {{face.left, face.top}, {face.left + dz, face.top - dz}, {face.right - 1 + dz, face.top - dz},
                 {face.right - 1, face.top}};
    fillPolygon(canvas_, t, top, s.hatch, pen);
    Point r[] = {{face.right - 1, face.top}, {face.right - 1 + dz, face.top - dz},
                 {face.right - 1 + dz, face.bottom - 1 - dz}, {face.right - 1, face.bottom - 1}};
    fillPolygon(canvas_, r, sideShade(fill, s.darken3D), s.hatch, pen);
  }
  fillBox(canvas_, face, fill, s.hatch, pen);
  if (!s.marks.visible) return;
  // Above the whole top face (or beside the whole end face).
  int zm = dz / 2;
  if (!horizontal_) {
    // The anchor sits over the middle of the depth, half of dz to the right. Above a bar it also
    // clears the back edge of the top face, while under a negative bar it starts at the front
    // face.
    Point a{(face.left + face.right) / 2 + zm, v < 0 ? face.bottom : face.top - dz};
    marks_.push_back({&s, markText(s, j), a, v < 0 ? MarkRequest::Below : MarkRequest::Above});
  } else {
    Point a{(v < 0 ? face.left : face.right) + dz + 2, (face.top + face.bottom) / 2 - zm};
    marks_.push_back({&s, markText(s, j), a, MarkRequest::Right});
  }
}

// One row of bars: category by category (left to right, or bottom to top
// for horizontal bars), and within a category the series of the group in
// the same direction, so a nearer bar covers the faces of the one before it.
void Plot::drawBarRow(const std::vector<size_t>& series, int z0, int z1, bool side) {
  // When bars do not stand side by side, drawSeries passes one series per row, so a group count of
  // 1 gives it the full group width.
  int count = side ? int(series.size()) : 1;
  for (size_t k = 0; k < categories_; ++k) {
    size_t j = horizontal_ ? categories_ - 1 - k : k;
    for (size_t g = 0; g < series.size(); ++g) {
      size_t place = horizontal_ ? series.size() - 1 - g : g;
      drawBar(series[place], j, z0, z1, side ? int(place) : 0, count);
    }
  }
}

void Plot::drawArea(size_t si, int z0, int z1) {
  const ChartSeries& s = chart_.series()[si];
  std::vector<Point> p = seriesPoints(s);
  if (p.empty()) return;
  Color fill = chart_.seriesColor(si);
  Pen pen{outlineOf(s, fill), 1, PenStyle::Solid};
  int base = baseValuePos();
  int dz = z1 - z0;
  for (Point& q : p) q = at(q, z0);
  // The points already carry the shift for z0, but the base still refers to the front plane and
  // has to be raised by the same amount.
  int baseY = base - z0;
  if (dz > 0) {
    for (size_t j = 0; j + 1 < p.size(); ++j) {
      Color piece = colorToRgb(s.pointColor(j, fill));
      Point quad[] = {p[j], p[j + 1], at(p[j + 1], dz), at(p[j], dz)};
      fillPolygon(canvas_, quad, s.darken3D ? shade(piece, kTopShade) : piece, s.hatch, {outlineOf(s, piece), 1, PenStyle::Solid});
    }
    Point last = p.back();
    // The end face continues the last segment, which has the colour of the point it starts at:
    // with four points that is point 2, not point 3. A lone point uses its own colour.
    Color lastPiece = colorToRgb(s.pointColor(p.size() > 1 ? p.size() - 2 : 0, fill));
    Point end[] = {last, {last.x, baseY}, at({last.x, baseY}, dz), at(last, dz)};
    fillPolygon(canvas_, end, sideShade(lastPiece, s.darken3D), s.hatch, {outlineOf(s, lastPiece), 1, PenStyle::Solid});
  }
  // The front, one piece per segment in the colour of the point it starts at.
  if (p.size() == 1) {
    // One point spans no segment, so it shows as an upright line down to the base.
    Point single[] = {p[0], {p[0].x, baseY}};
    canvas_.setPen(pen);
    canvas_.polyline(single);
  }
  for (size_t j = 0; j + 1 < p.size(); ++j) {
    Color piece = colorToRgb(s.pointColor(j, fill));
    Point quad[] = {p[j], p[j + 1], {p[j + 1].x, baseY}, {p[j].x, baseY}};
    fillPolygon(canvas_, quad, piece, s.hatch, {outlineOf(s, piece), 1, PenStyle::Solid});
  }
  if (s.marks.visible)
    for (size_t j = 0; j < p.size(); ++j) marks_.push_back({&s, markText(s, j), at(p[j], dz / 2), MarkRequest::Above});
}

// The corners a line passes: with stairs a level run, then the rise (or,
// inverted, the rise first).
std::vector<Point> stairsOf(const ChartSeries& s, const std::vector<Point>& p) {
  // From (0, 50) to (10, 20) the added corner is (10, 50), or (0, 20) when inverted. A path of n
  // points becomes 2n - 1, which drawLine counts on when it picks colours.
  if (!s.stairs || p.size() < 2) return p;
  std::vector<Point> out{p.front()};
  for (size_t j = 1; j < p.size(); ++j) {
    out.push_back(s.invertedStairs ? Point{p[j - 1].x, p[j].y} : Point{p[j].x, p[j - 1].y});
    out.push_back(p[j]);
  }
  return out;
}

void Plot::drawLine(size_t si, int z0, int z1) {
  const ChartSeries& s = chart_.series()[si];
  std::vector<Point> p = seriesPoints(s);
  if (p.empty()) return;
  Color colour = chart_.seriesColor(si);
  std::vector<Point> path = stairsOf(s, p);
  for (Point& q : path) q = at(q, z0);
  int dz = z1 - z0;
  if (dz == 0 || s.kind == SeriesKind::FastLine) {
    Color pen = s.linePen.color == clDefault ? colour : colorToRgb(s.linePen.color);
    canvas_.setPen({pen, s.linePen.width, s.linePen.style});
    // A single point is stretched by one pixel so that the polyline has something to draw.
    if (path.size() == 1) path.push_back({path[0].x + 1, path[0].y});
    canvas_.polyline(path);
  } else {
    Color edge = s.linePen.color == clDefault ? outlineOf(s, colour) : colorToRgb(s.linePen.color);
    Pen pen{edge, 1, s.linePen.style};
    for (size_t j = 0; j + 1 < path.size(); ++j) {
      Point a = path[j], b = path[j + 1];
      // Seen from above and to the right, a ribbon rising steeper than the
      // depth direction shows its underside.
      bool underside = (b.x - a.x) + (b.y - a.y) < 0;
      Point quad[] = {a, b, at(b, dz), at(a, dz)};
      // With stairs every point owns two path segments, the level run and the rise, so segments 4
      // and 5 both belong to point 2.
      Color piece = colorToRgb(s.pointColor(s.stairs ? j / 2 : j, colour));
      fillPolygon(canvas_, quad, underside ? sideShade(piece, s.darken3D) : piece, BrushStyle::Solid, pen);
    }
  }
  if (s.marks.visible)
    for (size_t j = 0; j < p.size(); ++j)
      marks_.push_back({&s, markText(s, j), at(at(p[j], z0), dz / 2), MarkRequest::Above});
}

void Plot::drawPoints(size_t si, int z0, int z1) {
  const ChartSeries& s = chart_.series()[si];
  std::vector<Point> p = seriesPoints(s);
  Color colour = chart_.seriesColor(si);
  int dz = z1 - z0;
  int boxDepth = dz > 0 ? std::min(dz / 2, s.pointSize) : 0;
  for (size_t j = 0; j < p.size(); ++j) {
    Color fill = colorToRgb(s.pointColor(j, colour));
    // The shape is centred in the depth of its row: with dz = 20 and a point size of 4 the box is
    // 4 deep and starts at z0 + 10 - 2 = z0 + 8.
    Point c = at(p[j], z0 + dz / 2 - boxDepth / 2);
    drawPointShape(canvas_, s.pointShape, c, s.pointSize, fill, outlineOf(s, fill), boxDepth, s.pointDarken3D);
    if (s.marks.visible) marks_.push_back({&s, markText(s, j), {c.x, c.y - s.pointSize}, MarkRequest::Above});
  }
}

void Plot::drawSeries() {
  const auto& all = chart_.series();
  bool side = all.front().kind == SeriesKind::Bar || all.front().kind == SeriesKind::HorizBar;
  // The setting of the first series applies to all bars, and just when that series is itself a
  // bar.
  side = side && all.front().multiBar == MultiBar::Side;
  size_t rows = 0;
  std::optional<size_t> barRow;
  std::vector<size_t> rowOf(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    bool bar = all[i].kind == SeriesKind::Bar || all[i].kind == SeriesKind::HorizBar;
    if (side && bar) {
      // The first bar series opens the shared row and the later ones join it, while any other kind
      // gets a row to itself. Two bar series and a line therefore make two rows.
      if (!barRow) barRow = rows++;
      rowOf[i] = *barRow;
    } else {
      rowOf[i] = rows++;
    }
  }
  int rowDepth = depth_ / int(std::max<size_t>(rows, 1));
  // The highest row lies deepest and is drawn first, so nearer rows cover it and the first series
  // ends up in front. Testing before the decrement lets the unsigned counter stop cleanly at zero.
  for (size_t r = rows; r-- > 0;) {
    int z0 = int(r) * rowDepth, z1 = z0 + rowDepth;
    std::vector<size_t> bars;
    for (size_t i = 0; i < all.size(); ++i) {
      if (rowOf[i] != r) continue;
      switch (all[i].kind) {
        case SeriesKind::Bar:
        case SeriesKind::HorizBar: bars.push_back(i); break;
        case SeriesKind::Area: drawArea(i, z0, z1); break;
        case SeriesKind::Line:
        case SeriesKind::FastLine: drawLine(i, z0, z1); break;
        case SeriesKind::Point: drawPoints(i, z0, z1); break;
        case SeriesKind::Pie: break;  // a pie has no place on axes
      }
    }
    if (!bars.empty()) drawBarRow(bars, z0, z1, side);
  }
}

void Plot::drawMarks() {
  // One placer handles all marks of the plot, and the box it returns is the one drawn, not the one
  // proposed. Requests come in drawing order, so marks of the rows at the back are placed first.
  MarkPlacer placer(area_);
  for (const MarkRequest& m : marks_) {
    Size size = markSize(canvas_, m.series->marks, chart_.axisFont, m.text);
    Rect box;
    switch (m.side) {
      case MarkRequest::Above: box = Rect::ofSize(m.anchor.x - size.cx / 2, m.anchor.y - 4 - size.cy, size.cx, size.cy); break;
      case MarkRequest::Below: box = Rect::ofSize(m.anchor.x - size.cx / 2, m.anchor.y + 4, size.cx, size.cy); break;
      case MarkRequest::Right: box = Rect::ofSize(m.anchor.x + 4, m.anchor.y - size.cy / 2, size.cx, size.cy); break;
    }
    box = placer.place(box, m.side == MarkRequest::Below);
    drawMark(canvas_, m.series->marks, chart_.axisFont, box, m.text);
  }
}

void Plot::draw() {
  collect();
  layout();
  // After the bands for labels, depth and marks are set aside, a small area may have no usable
  // plane left; under 8 pixels either way nothing is drawn.
  if (front_.width() < 8 || front_.height() < 8) return;
  drawWalls();
  drawGrid();
  drawAxes();
  drawSeries();
  drawMarks();
}

}  // namespace

void drawCartesian(const Chart& chart, Canvas& canvas, const Rect& area) { Plot(chart, canvas, area).draw(); }

}  // namespace zp::chartpaint
