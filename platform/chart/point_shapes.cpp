// The seven shapes of point series.
#include <cmath>
#include <numbers>

#include "platform/chart/chart_paint.h"

namespace zp::chartpaint {

namespace {

// The ten corners alternate between the outer radius r and an inner radius of 0.45 r, 36 degrees
// apart, starting straight up. With r = 10 the first lies at (c.x, c.y - 10) and the second at
// (c.x - 3, c.y - 4). The sine is subtracted because y grows downwards.
void drawStar(Canvas& canvas, Point c, int r, Color fill, const Pen& pen) {
  Point points[10];
  for (int i = 0; i < 10; ++i) {
    double radius = i % 2 == 0 ? r : r * 0.45;
    double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    points[i] = {c.x + int(std::lround(radius * std::cos(angle))), c.y - int(std::lround(radius * std::sin(angle)))};
  }
  fillPolygon(canvas, points, fill, BrushStyle::Solid, pen);
}

void drawCrossLines(Canvas& canvas, Point c, int r, Color colour, bool diagonal) {
  canvas.setPen({colour, 1, PenStyle::Solid});
  if (diagonal) {
    canvas.moveTo(c.x - r, c.y - r);
    // The far end is r + 1, in step with the right and bottom edges of the box and the circle.
    canvas.lineTo(c.x + r + 1, c.y + r + 1);
    canvas.moveTo(c.x + r, c.y - r);
    canvas.lineTo(c.x - r - 1, c.y + r + 1);
  } else {
    canvas.moveTo(c.x - r, c.y);
    canvas.lineTo(c.x + r + 1, c.y);
    canvas.moveTo(c.x, c.y - r);
    canvas.lineTo(c.x, c.y + r + 1);
  }
}

void drawBoxPoint(Canvas& canvas, Point c, int r, Color fill, const Pen& pen, int depth, bool darken) {
  // Right and bottom lie one past the last pixel: with c.x = 20 and r = 4 the box runs from 16 to
  // 25, and right - 1 = 24 is its last column. The depth faces therefore start at right - 1 and
  // bottom - 1.
  Rect front{c.x - r, c.y - r, c.x + r + 1, c.y + r + 1};
  if (depth > 0) {
    Color side = sideShade(fill, darken);
    Point top[] = {{front.left, front.top}, {front.left + depth, front.top - depth},
                   {front.right - 1 + depth, front.top - depth}, {front.right - 1, front.top}};
    fillPolygon(canvas, top, fill, BrushStyle::Solid, pen);
    Point right[] = {{front.right - 1, front.top}, {front.right - 1 + depth, front.top - depth},
                     {front.right - 1 + depth, front.bottom - 1 - depth}, {front.right - 1, front.bottom - 1}};
    fillPolygon(canvas, right, side, BrushStyle::Solid, pen);
  }
  // The front goes last so that it covers the edges it shares with the top and right faces.
  fillBox(canvas, front, fill, BrushStyle::Solid, pen);
}

}  // namespace

// Depth and darken affect the rectangle alone; the other shapes are drawn flat.
void drawPointShape(Canvas& canvas, PointShape shape, Point c, int size, Color fill, Color outline, int depth,
                    bool darken) {
  // A size of zero or less still gives a shape three pixels wide.
  int r = std::max(size, 1);
  Pen pen{outline, 1, PenStyle::Solid};
  switch (shape) {
    case PointShape::Rectangle: drawBoxPoint(canvas, c, r, fill, pen, depth, darken); break;
    case PointShape::Circle:
      canvas.setPen(pen);
      canvas.setBrush({fill, BrushStyle::Solid});
      canvas.ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
      break;
    case PointShape::Triangle: {
      Point points[] = {{c.x, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}};
      fillPolygon(canvas, points, fill, BrushStyle::Solid, pen);
      break;
    }
    case PointShape::DownTriangle: {
      Point points[] = {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x, c.y + r}};
      fillPolygon(canvas, points, fill, BrushStyle::Solid, pen);
      break;
    }
    // Crosses have no inside: they are drawn in the fill colour, or the
    // outline when the fill would not show on a light background.
    case PointShape::Cross:
    case PointShape::DiagCross: {
      Color plain = colorToRgb(fill);
      // Light means the three channels sum to more than 600: yellow (255, 255, 0) gives 510 and
      // keeps its colour, while (255, 255, 128) gives 638 and takes the outline.
      bool light = redOf(plain) + greenOf(plain) + blueOf(plain) > 3 * 200;
      drawCrossLines(canvas, c, r, light ? outline : plain, shape == PointShape::DiagCross);
      break;
    }
    case PointShape::Star: drawStar(canvas, c, r + 1, fill, pen); break;
  }
}

}  // namespace zp::chartpaint
