/*
 * Keeps drawing operations in a list and plays them on a canvas, at their own size or stretched to
 * a rectangle. Each operation refers by index to points, fonts and pictures held in separate
 * lists, which the set methods fill. Both play methods build a Mapping and go through playAll,
 * which sets the clip for each operation in recorded order and leaves the drawing to playOne.
 */
#include "platform/gui/page_recording.h"

#include <cmath>
#include <vector>

#include "platform/gui/canvas.h"

namespace zp {
namespace {

// Page pixels to the logical pixels of the canvas played on.
class Mapping {
 public:
  Mapping(Point at, double sx, double sy) : at_(at), sx_(sx), sy_(sy) {}

  bool unscaled() const { return sx_ == 1.0 && sy_ == 1.0; }
  // Scales first, then adds the origin; halves round away from zero, so 3 at a scale of 0.5 gives
  // 2.
  int x(int v) const { return at_.x + int(std::lround(v * sx_)); }
  int y(int v) const { return at_.y + int(std::lround(v * sy_)); }
  Point point(Point p) const { return {x(p.x), y(p.y)}; }
  // Maps each edge on its own, so rectangles that share an edge on the page still share it after
  // scaling.
  Rect rect(const Rect& r) const { return {x(r.left), y(r.top), x(r.right), y(r.bottom)}; }

  // Solid pens keep their share of the page; a styled pen stays one pixel
  // wide, as wide styled pens draw solid.
  Pen pen(Pen pen) const {
    bool styled = pen.style != PenStyle::Solid && pen.style != PenStyle::InsideFrame;
    // The smaller scale decides: a pen 4 wide at 0.5 by 0.25 becomes 1. A width of 0 counts as 1
    // here.
    if (!unscaled() && !(styled && pen.width <= 1))
      pen.width = std::max(1, int(std::lround(std::max(pen.width, 1) * std::min(sx_, sy_))));
    return pen;
  }
  // Fonts scale with the height: the width follows by stretching the glyphs.
  double textStretch() const { return sy_ != 0.0 ? sx_ / sy_ : 1.0; }
  Font font(Font font) const {
    if (sy_ != 1.0 && font.height() != 0) {
      int scaled = int(std::lround(font.height() * sy_));
      // A height rounded to 0 becomes 1 with its old sign, because 0 does not stand for a tiny
      // font and the sign tells how the height is measured.
      if (scaled == 0) scaled = font.height() < 0 ? -1 : 1;
      font.setHeight(scaled);
    }
    return font;
  }

 private:
  Point at_;
  double sx_, sy_;
};

void playText(Canvas& canvas, const PageRecording& recording, const DrawOp& op, const Mapping& map) {
  canvas.setFont(map.font(recording.font(op)));
  TextLine line = op.line;
  line.at = map.point(line.at);
  // The text's own clip is scaled apart from the operation's clip, which playAll has already
  // applied.
  if (line.clip) line.clip = map.rect(*line.clip);
  line.back = map.rect(line.back);
  line.stretch *= map.textStretch();
  canvas.drawTextLine(line, map.rect(op.rect), op.flags);
}

void playOne(Canvas& canvas, const PageRecording& recording, const DrawOp& op, const Mapping& map) {
  canvas.setPen(map.pen(op.pen));
  canvas.setBrush(op.brush);
  switch (op.kind) {
    case DrawOpKind::Line:
      // For a line, rect holds the start in left and top and the end in right and bottom, so right
      // may be less than left.
      canvas.moveTo(map.x(op.rect.left), map.y(op.rect.top));
      canvas.lineTo(map.x(op.rect.right), map.y(op.rect.bottom));
      break;
    case DrawOpKind::Polyline:
    case DrawOpKind::Polygon: {
      std::vector<Point> points;
      points.reserve(op.pointCount);
      for (Point p : recording.points(op)) points.push_back(map.point(p));
      if (op.kind == DrawOpKind::Polyline)
        canvas.polyline(points);
      else
        canvas.polygon(points);
      break;
    }
    case DrawOpKind::Rectangle: canvas.rectangle(map.rect(op.rect)); break;
    case DrawOpKind::FillRect: canvas.fillRect(map.rect(op.rect)); break;
    case DrawOpKind::FrameRect: canvas.frameRect(map.rect(op.rect)); break;
    case DrawOpKind::Ellipse: {
      Rect r = map.rect(op.rect);
      canvas.ellipse(r.left, r.top, r.right, r.bottom);
      break;
    }
    case DrawOpKind::Text: playText(canvas, recording, op, map); break;
    case DrawOpKind::Picture: canvas.stretchDraw(map.rect(op.rect), recording.picture(op)); break;
    case DrawOpKind::FocusRect: canvas.drawFocusRect(map.rect(op.rect)); break;
  }
}

void playAll(Canvas& canvas, const PageRecording& recording, const Mapping& map) {
  CanvasStateGuard guard(canvas);
  std::optional<Rect> outer = canvas.clipRect();
  for (const DrawOp& op : recording.ops()) {
    // intersectClipRect only narrows, so the clip goes back to the caller's before each operation;
    // otherwise one operation's clip would cut the next.
    if (outer)
      canvas.setClipRect(*outer);
    else
      canvas.clearClip();
    if (op.clip) canvas.intersectClipRect(map.rect(*op.clip));
    playOne(canvas, recording, op, map);
  }
}

}  // namespace

const char* drawOpName(DrawOpKind kind) {
  // Looked up by the enum's number, as in the three functions below: a table must follow its
  // enum's order, and a new value needs a name at the same place.
  static constexpr const char* names[] = {"line",    "polyline", "rect",    "fillrect", "framerect",
                                          "ellipse", "polygon",  "text",    "picture",  "focusrect"};
  return names[size_t(kind)];
}

const char* penStyleName(PenStyle style) {
  static constexpr const char* names[] = {"solid",      "dash",  "dot",        "dashdot",
                                          "dashdotdot", "clear", "insideframe"};
  return names[size_t(style)];
}

const char* penModeName(PenMode mode) {
  static constexpr const char* names[] = {"copy", "notxor", "mask", "mergepennot"};
  return names[size_t(mode)];
}

const char* brushStyleName(BrushStyle style) {
  static constexpr const char* names[] = {"solid",     "clear",     "horizontal", "vertical",
                                          "fdiagonal", "bdiagonal", "cross",      "diagcross"};
  return names[size_t(style)];
}

// All four lists go together, since the operations hold indexes into the other three.
void PageRecording::clear() {
  ops_.clear();
  points_.clear();
  fonts_.clear();
  pictures_.clear();
}

// Fills in only what all kinds share; the caller sets the rectangle, text or other parts through
// the returned reference.
DrawOp& PageRecording::add(DrawOpKind kind, const Pen& pen, const Brush& brush,
                           const std::optional<Rect>& clip) {
  DrawOp& op = ops_.emplace_back();
  op.kind = kind;
  op.pen = pen;
  op.brush = brush;
  op.clip = clip;
  return op;
}

void PageRecording::setPoints(DrawOp& op, std::span<const Point> points, Point offset) {
  // Marks where this operation's points begin in the shared list: after one with 3 points, the
  // next starts at 3.
  op.firstPoint = uint32_t(points_.size());
  op.pointCount = uint32_t(points.size());
  for (Point p : points) points_.push_back({p.x + offset.x, p.y + offset.y});
}

void PageRecording::setFont(DrawOp& op, const Font& font) {
  // Painters switch between a few fonts: look among the last ones first.
  constexpr size_t recentFonts = 8;
  // With 20 fonts stored, indexes 19 down to 12 are compared. A font used longer ago is simply
  // stored again, which costs space but plays the same.
  for (size_t i = fonts_.size(); i > 0 && i + recentFonts > fonts_.size(); --i)
    if (fonts_[i - 1] == font) {
      op.font = int32_t(i - 1);
      return;
    }
  fonts_.push_back(font);
  op.font = int32_t(fonts_.size() - 1);
}

void PageRecording::setPicture(DrawOp& op, const Bitmap& picture) {
  pictures_.push_back(std::make_shared<const Bitmap>(picture));
  op.picture = int32_t(pictures_.size() - 1);
}

void PageRecording::play(Canvas& canvas, Point at) const { playAll(canvas, *this, Mapping(at, 1.0, 1.0)); }

void PageRecording::play(Canvas& canvas, const Rect& dest) const {
  // A frame of 800 by 600 played into 400 by 600 gives scales 0.5 and 1. A side without a size is
  // not scaled, which avoids dividing by zero.
  double sx = frame_.cx > 0 ? double(dest.width()) / frame_.cx : 1.0;
  double sy = frame_.cy > 0 ? double(dest.height()) / frame_.cy : 1.0;
  playAll(canvas, *this, Mapping({dest.left, dest.top}, sx, sy));
}

}  // namespace zp
