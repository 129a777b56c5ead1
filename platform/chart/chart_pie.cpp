// The pie of the first series: an ellipse filling its room (a circle when
// circled), with depth seen from above at a slant unless the view is
// orthogonal, the biggest slice moved out when asked, and marks round it
// joined to their slices, stacked so that none covers another.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/chart/chart_paint.h"

namespace zp::chartpaint {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSlant = 0.6;      // height over width of a pie seen at a slant
constexpr int kMarkGapX = 16;       // from the rim to a mark
constexpr int kMarkGapY = 10;
constexpr double kArcStep = kPi / 90;

struct Slice {
  size_t point;
  double from;  // radians, anticlockwise from 3 o'clock
  double to;
  Color colour;
  Point offset;  // how far the slice is moved out
};

struct Ellipse {
  double cx, cy, rx, ry;
  int thickness;
  Point at(double a, Point offset, int down = 0) const {
    return {int(std::lround(cx + rx * std::cos(a))) + offset.x, int(std::lround(cy - ry * std::sin(a))) + offset.y + down};
  }
};

std::vector<double> arcAngles(double from, double to) {
  std::vector<double> angles;
  int steps = std::max(1, int(std::ceil((to - from) / kArcStep)));
  for (int i = 0; i <= steps; ++i) angles.push_back(from + (to - from) * i / steps);
  return angles;
}

class PiePainter {
 public:
  PiePainter(const Chart& chart, Canvas& canvas, const Rect& area)
      : chart_(chart), canvas_(canvas), area_(area), s_(chart.series().front()) {}
  void draw();

 private:
  bool makeSlices();
  void layout();
  void drawTop(const Slice& slice);
  void drawCuts(const Slice& slice);
  void drawWall(const Slice& slice);
  Point centre(const Slice& slice) const {
    return {int(std::lround(e_.cx)) + slice.offset.x, int(std::lround(e_.cy)) + slice.offset.y};
  }
  void drawMarks();

  const Chart& chart_;
  Canvas& canvas_;
  Rect area_;
  const ChartSeries& s_;
  std::vector<Slice> slices_;
  Ellipse e_{};
  Pen outline_{clBlack, 1, PenStyle::Solid};
};

bool PiePainter::makeSlices() {
  double total = 0;
  for (const ChartPoint& p : s_.points) total += std::isfinite(p.value) ? std::fabs(p.value) : 0;
  if (total <= 0) return false;
  std::vector<size_t> order(s_.points.size());
  std::iota(order.begin(), order.end(), 0);
  auto valueOf = [&](size_t i) { return std::fabs(s_.points[i].value); };
  if (s_.valueOrder == ValueOrder::Ascending)
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return valueOf(a) < valueOf(b); });
  if (s_.valueOrder == ValueOrder::Descending)
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return valueOf(a) > valueOf(b); });
  double angle = s_.rotation * kPi / 180;
  Color seriesColour = chart_.seriesColor(0);
  for (size_t i : order) {
    double v = std::isfinite(s_.points[i].value) ? std::fabs(s_.points[i].value) : 0;
    double sweep = v / total * 2 * kPi;
    slices_.push_back({i, angle, angle + sweep, colorToRgb(s_.pointColor(i, seriesColour)), {}});
    angle += sweep;
  }
  return true;
}

void PiePainter::layout() {
  Rect box = area_;
  if (s_.marks.visible) {
    int widest = 0, tallest = 0;
    for (size_t i = 0; i < s_.points.size(); ++i) {
      Size m = markSize(canvas_, s_.marks, chart_.legend.font, markText(s_, i));
      widest = std::max(widest, m.cx);
      tallest = std::max(tallest, m.cy);
    }
    box = box.inflate(-(widest + kMarkGapX + 4), -(tallest + kMarkGapY + 2));
  }
  if (s_.circled) {
    int side = std::min(box.width(), box.height());
    box = Rect::ofSize((box.left + box.right - side) / 2, (box.top + box.bottom - side) / 2, side, side);
  }
  int thickness = chart_.view3d.on ? box.height() * chart_.view3d.depthPercent / 200 : 0;
  double grow = 1 + s_.explodeBiggest / 100.0;
  e_.rx = std::max(1.0, box.width() / 2.0 / grow);
  e_.ry = std::max(1.0, (box.height() - thickness) / 2.0 / grow);
  if (chart_.view3d.on && !chart_.view3d.orthogonal) e_.ry = std::min(e_.ry, e_.rx * kSlant);
  e_.cx = (box.left + box.right) / 2.0;
  e_.cy = (box.top + box.bottom) / 2.0 - thickness / 2.0;
  e_.thickness = thickness;
  if (s_.explodeBiggest > 0) {
    auto biggest = std::ranges::max_element(slices_, [&](const Slice& a, const Slice& b) { return a.to - a.from < b.to - b.from; });
    double mid = (biggest->from + biggest->to) / 2;
    double share = s_.explodeBiggest / 100.0;
    biggest->offset = {int(std::lround(e_.rx * share * std::cos(mid))), int(std::lround(-e_.ry * share * std::sin(mid)))};
  }
}

// The faces along the slice's two radii, seen where the slice stands apart.
void PiePainter::drawCuts(const Slice& slice) {
  auto moved = [](const Slice& other) { return other.offset.x != 0 || other.offset.y != 0; };
  size_t i = size_t(&slice - slices_.data()), n = slices_.size();
  const Slice& before = slices_[(i + n - 1) % n];
  const Slice& after = slices_[(i + 1) % n];
  int t = e_.thickness;
  Color side = sideShade(slice.colour, s_.darkenPie);
  Point c = centre(slice);
  for (double a : {slice.from, slice.to}) {
    // Elsewhere the neighbour's side hides it.
    if (!moved(slice) && !moved(a == slice.from ? before : after)) continue;
    Point rim = e_.at(a, slice.offset);
    Point quad[] = {c, rim, {rim.x, rim.y + t}, {c.x, c.y + t}};
    fillPolygon(canvas_, quad, side, BrushStyle::Solid, outline_);
  }
}

// The curved side shows where the rim faces the viewer: angles pi to 2 pi, turn after turn.
void PiePainter::drawWall(const Slice& slice) {
  Color side = sideShade(slice.colour, s_.darkenPie);
  double first = kPi + 2 * kPi * std::floor((slice.from - kPi) / (2 * kPi));
  for (double start = first; start < slice.to; start += 2 * kPi) {
    double from = std::max(slice.from, start), to = std::min(slice.to, start + kPi);
    if (to - from <= 1e-9) continue;
    std::vector<Point> wall;
    std::vector<double> angles = arcAngles(from, to);
    for (double a : angles) wall.push_back(e_.at(a, slice.offset));
    for (auto it = angles.rbegin(); it != angles.rend(); ++it) wall.push_back(e_.at(*it, slice.offset, e_.thickness));
    fillPolygon(canvas_, wall, side, BrushStyle::Solid, outline_);
  }
}

void PiePainter::drawTop(const Slice& slice) {
  std::vector<Point> top{centre(slice)};
  for (double a : arcAngles(slice.from, slice.to)) top.push_back(e_.at(a, slice.offset));
  fillPolygon(canvas_, top, slice.colour, BrushStyle::Solid, outline_);
}

void PiePainter::drawMarks() {
  struct Placed {
    Rect box;
    Point rim;
    std::string text;
    bool right;
  };
  std::vector<Placed> marks;
  for (const Slice& slice : slices_) {
    double mid = (slice.from + slice.to) / 2;
    std::string text = markText(s_, slice.point);
    Size size = markSize(canvas_, s_.marks, chart_.legend.font, text);
    double c = std::cos(mid), sn = std::sin(mid);
    int below = sn < 0 ? e_.thickness : 0;
    Point rim = e_.at(mid, slice.offset, below / 2);
    Point out{int(std::lround(e_.cx + (e_.rx + kMarkGapX) * c)) + slice.offset.x,
              int(std::lround(e_.cy - (e_.ry + kMarkGapY) * sn)) + slice.offset.y + below};
    bool right = c >= 0;
    Rect box = Rect::ofSize(right ? out.x : out.x - size.cx, out.y - size.cy / 2, size.cx, size.cy);
    marks.push_back({box, rim, text, right});
  }
  // Per side, top to bottom: each box starts below the one above it; then,
  // from the bottom up, none reaches past the room.
  for (bool right : {true, false}) {
    std::vector<Placed*> column;
    for (Placed& m : marks)
      if (m.right == right) column.push_back(&m);
    std::ranges::sort(column, [](const Placed* a, const Placed* b) { return a->box.top < b->box.top; });
    for (size_t i = 1; i < column.size(); ++i) {
      int overlap = column[i - 1]->box.bottom + 1 - column[i]->box.top;
      if (overlap > 0) column[i]->box = column[i]->box.offset(0, overlap);
    }
    int limit = area_.bottom;
    for (auto it = column.rbegin(); it != column.rend(); ++it) {
      if ((*it)->box.bottom > limit) (*it)->box = (*it)->box.offset(0, limit - (*it)->box.bottom);
      limit = (*it)->box.top - 1;
    }
  }
  for (const Placed& m : marks) {
    if (s_.leaderLines) {
      canvas_.setPen(s_.marks.leader);
      canvas_.moveTo(m.rim.x, m.rim.y);
      canvas_.lineTo(m.right ? m.box.left : m.box.right - 1, (m.box.top + m.box.bottom) / 2);
    }
    drawMark(canvas_, s_.marks, chart_.legend.font, m.box, m.text);
  }
}

void PiePainter::draw() {
  if (!makeSlices()) return;
  layout();
  std::vector<const Slice*> order;
  for (const Slice& slice : slices_) order.push_back(&slice);
  // Back to front: the slices whose middle is farthest up are drawn first.
  std::ranges::stable_sort(order, [](const Slice* a, const Slice* b) {
    return std::sin((a->from + a->to) / 2) > std::sin((b->from + b->to) / 2);
  });
  // Cut faces first, then the curved sides, then the tops, which hide what
  // of the faces below them lies inside the pie.
  if (e_.thickness > 0) {
    for (const Slice* slice : order) drawCuts(*slice);
    for (const Slice* slice : order) drawWall(*slice);
  }
  for (const Slice* slice : order) drawTop(*slice);
  if (s_.marks.visible) drawMarks();
}

}  // namespace

void drawPie(const Chart& chart, Canvas& canvas, const Rect& area) { PiePainter(chart, canvas, area).draw(); }

}  // namespace zp::chartpaint
