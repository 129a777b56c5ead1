/*
 * Turns colours, numbers and texts into what the chart's painters put on a canvas. Fills go on in
 * layers: solid colour, then black hatch, then outline. Measuring and drawing of text split lines
 * the same way, so a box sized by markSize fits what drawMark writes into it. The drawing and
 * measuring functions change the canvas's pen, brush or font and do not restore them, so callers
 * must set their own afterwards. Only MarkPlacer keeps state between calls: the boxes already
 * taken.
 */
#include "platform/chart/chart_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zp::chartpaint {

namespace {

constexpr double kSideShade = 0.72;
constexpr double kOutlineShade = 0.5;
constexpr int kMarkPadX = 3;
constexpr int kMarkPadY = 1;
constexpr int kMarkSearchSteps = 40;

// Expects bare digits, without sign or point. A comma follows a digit when the number of digits
// left is a multiple of three, so "1234" gets one after the 1.
std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// "-1234.500" -> "-1,234.500": groups the integer part of a plain decimal text.
std::string grouped(const std::string& plain) {
  size_t start = plain[0] == '-' ? 1 : 0;
  size_t dot = plain.find('.');
  std::string whole = plain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
  std::string rest = dot == std::string::npos ? "" : plain.substr(dot);
  return plain.substr(0, start) + groupThousands(whole) + rest;
}

// Breaks at CR, LF or the pair. The loop runs one past the end to push the last line, so an empty
// text gives one empty line and a trailing break adds an empty one.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      // Skips the LF of a CR LF pair, which would otherwise count as a second break.
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

// Scales each channel and rounds it: 200 at 0.72 becomes 144. The factor should stay within 0 to
// 1, as a result over 255 does not fit uint8_t.
Color shade(Color c, double factor) {
  Color plain = colorToRgb(c);
  auto part = [factor](uint8_t v) { return uint8_t(std::lround(v * factor)); };
  return rgb(part(redOf(plain)), part(greenOf(plain)), part(blueOf(plain)));
}

Color sideShade(Color c, bool darken) { return darken ? shade(c, kSideShade) : colorToRgb(c); }

Color outlineOf(const ChartSeries& s, Color fill) { return s.blackOutline ? clBlack : shade(fill, kOutlineShade); }

void fillPolygon(Canvas& canvas, std::span<const Point> points, Color fill, BrushStyle hatch, const Pen& outline) {
  canvas.setPen(outline);
  canvas.setBrush({fill, BrushStyle::Solid});
  canvas.polygon(points);
  if (hatch == BrushStyle::Solid || hatch == BrushStyle::Clear) return;
  // The clear pen keeps this pass from drawing a black outline round the hatch.
  canvas.setPen({clBlack, 1, PenStyle::Clear});
  canvas.setBrush({clBlack, hatch});
  canvas.polygon(points);
  if (outline.style != PenStyle::Clear) {  // the hatch may not cover the outline
    canvas.setPen(outline);
    canvas.setBrush({fill, BrushStyle::Clear});
    canvas.polygon(points);
  }
}

// Boxes are filled directly rather than as polygons: most of a chart's
// pixels are boxes (walls, bars, legend), and this is much the cheaper path.
void fillBox(Canvas& canvas, const Rect& r, Color fill, BrushStyle hatch, const Pen& outline) {
  if (r.isEmpty()) return;
  canvas.setBrush({fill, BrushStyle::Solid});
  canvas.fillRect(r);
  if (hatch != BrushStyle::Solid && hatch != BrushStyle::Clear) {
    canvas.setBrush({clBlack, hatch});
    canvas.fillRect(r);
  }
  if (outline.style == PenStyle::Clear) return;
  // frameRect draws with the brush, so the outline's colour is set there. Wider or patterned
  // outlines need the pen, with a clear brush that leaves the fill visible.
  if (outline.style == PenStyle::Solid && outline.width <= 1) {
    canvas.setBrush({outline.color, BrushStyle::Solid});
    canvas.frameRect(r);
    return;
  }
  canvas.setPen(outline);
  canvas.setBrush({fill, BrushStyle::Clear});
  canvas.rectangle(r);
}

std::string formatValue(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // The point stops the trimming above, so zeros of the integer part survive: 1500 goes from
  // "1500.000" to "1500." to "1500", and is then grouped as "1,500".
  if (text.back() == '.') text.pop_back();
  // A small negative such as -0.0001 rounds to "-0.000" and would be left as "-0".
  if (text == "-0") text = "0";
  return grouped(text);
}

std::string formatPercent(double value, double total) {
  // A total of 0 gives "0%" instead of a division by zero. 1 of 3 gives "33.33%".
  double share = total == 0 ? 0 : value / total * 100;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", share);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text + "%";
}

std::string formatFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Text made only of minus, zeros and point is a rounded zero, so its sign is dropped: -0.04 with
  // one decimal becomes "0.0".
  if (text.find_first_not_of("-0.") == std::string::npos) text = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  return grouped(text);
}

int lineHeight(Canvas& canvas, const Font& font) {
  canvas.setFont(font);
  return canvas.fontMetrics().height;
}

Size textBlock(Canvas& canvas, const Font& font, const std::string& text) {
  canvas.setFont(font);
  int h = canvas.fontMetrics().height;
  Size size;
  // Empty lines add height but no width, matching how drawCentredLines steps past them.
  for (const std::string& line : linesOf(text)) {
    size.cx = std::max(size.cx, line.empty() ? 0 : canvas.textWidth(line));
    size.cy += h;
  }
  return size;
}

void drawCentredLines(Canvas& canvas, const Font& font, const std::string& text, int cx, int y) {
  canvas.setFont(font);
  canvas.setBrush({clWhite, BrushStyle::Clear});
  int h = canvas.fontMetrics().height;
  for (const std::string& line : linesOf(text)) {
    if (!line.empty()) canvas.textOut(cx - canvas.textWidth(line) / 2, y, line);
    y += h;
  }
}

// Rounds the raw step up to 1, 2, 5 or 10 times a power of ten, then widens the ends to multiples
// of it. For 0 to 1.3 in 5 steps, raw is 0.26 and the power 0.1, so the step is 0.5, the scale 0
// to 1.5, and labels get one decimal.
Scale niceScale(double lo, double hi, int maxSteps) {
  maxSteps = std::max(maxSteps, 1);
  // A flat range is widened so that the logarithm below gets a positive number: 50 becomes 45 to
  // 55, and 0 becomes -1 to 1.
  if (!(hi > lo)) {
    double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  double raw = (hi - lo) / maxSteps;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power * 10;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // The tolerance keeps a raw step that is already round from being pushed to the next one by
    // rounding error.
    if (m * power >= raw * (1 - 1e-9)) {
      step = m * power;
      break;
    }
  }
  Scale s;
  s.step = step;
  // The small shifts here and below do the same for ends that already lie on a step, which would
  // otherwise gain an extra one.
  s.min = std::floor(lo / step + 1e-9) * step;
  s.max = std::ceil(hi / step - 1e-9) * step;
  if (s.max <= s.min) s.max = s.min + step;
  s.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
  return s;
}

bool MarkPlacer::overlaps(const Rect& box) const {
  return std::ranges::any_of(placed_, [&](const Rect& p) { return !p.intersect(box).isEmpty(); });
}

// Tries up to 40 moves of half the box's height, at least 2 pixels each: a box 20 high moves by
// 10, so 400 at most. The result depends on the order of calls, since earlier boxes do not move
// again.
Rect MarkPlacer::place(Rect box, bool downwards) {
  int dy = downwards ? 1 : -1;
  int step = std::max(2, box.height() / 2);
  Rect tried = box;
  for (int i = 0; i < kMarkSearchSteps && overlaps(tried); ++i) tried = tried.offset(0, dy * step);
  // Kept inside the limits: when it cannot move further, it stays where it was first put.
  if (tried.top < limits_.top || tried.bottom > limits_.bottom || overlaps(tried)) tried = box;
  // Recorded even when the box fell back to its first position, so later marks still avoid it.
  placed_.push_back(tried);
  return tried;
}

// Adds the padding and one pixel of frame on each side: a text of 40 by 15 needs 48 by 19.
Size markSize(Canvas& canvas, const ChartMarks&, const Font& font, const std::string& text) {
  Size t = textBlock(canvas, font, text);
  return {t.cx + 2 * kMarkPadX + 2, t.cy + 2 * kMarkPadY + 2};
}

void drawMark(Canvas& canvas, const ChartMarks& marks, const Font& font, const Rect& box, const std::string& text) {
  canvas.setPen(marks.frame);
  canvas.setBrush({marks.background, marks.transparent ? BrushStyle::Clear : BrushStyle::Solid});
  canvas.rectangle(box);
  // The offset is the frame and top padding that markSize counted, so box should come from there
  // with the same font and text.
  drawCentredLines(canvas, font, text, (box.left + box.right) / 2, box.top + 1 + kMarkPadY);
}

// An empty label falls back to the value. Percentages use absolute values, as in the legend, and
// the total is summed anew on each call. i must be a valid point index.
std::string markText(const ChartSeries& s, size_t i) {
  const ChartPoint& p = s.points[i];
  switch (s.marks.style) {
    case MarksStyle::Label: return p.label.empty() ? formatValue(p.value) : p.label;
    case MarksStyle::Percent: {
      double total = 0;
      for (const ChartPoint& q : s.points) total += std::fabs(q.value);
      return formatPercent(std::fabs(p.value), total);
    }
    case MarksStyle::Value: break;
  }
  return formatValue(p.value);
}

}  // namespace zp::chartpaint
