// PageRecording: the second kind of Canvas target. A Canvas made over a
// recording draws nothing; it keeps every drawing call as an operation with
// the pen, brush, font and clip it used, in page pixels (the canvas origin
// already added). The recording plays back onto any canvas, at its own size or
// stretched into a rectangle, and writes itself as JSON lines, one operation
// per line: it is the resolution-independent picture of a page.
//
// Played at its own size, a recording gives exactly the pixels the same calls
// give on a bitmap. Stretched, coordinates and font sizes scale; solid pens
// grow with the scale, while styled (dashed, dotted) pens stay one device
// pixel wide so their pattern still shows.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

namespace zp {

class Canvas;

// ORDER DRAWOPKIND: the names the JSON lines give them (drawOpName).
enum class DrawOpKind : uint8_t {
  Line,       // moveTo + lineTo: from (rect.left, rect.top) to (rect.right, rect.bottom)
  Polyline,   // points
  Rectangle,  // the Rectangle call over rect
  FillRect,   // rect in the brush (a setPixel is a one-pixel solid fill)
  FrameRect,  // a one-pixel border of rect in the brush colour
  Ellipse,    // in the box rect
  Polygon,    // points
  Text,       // one drawn line (text)
  Picture,    // a bitmap stretched into rect (picture)
  FocusRect,  // the dotted inversion of rect
};

// One line of text as the Canvas draws it; every text call comes down to
// these. The text is UTF-8 as shown (accelerator marks removed).
struct ZEL_EXPORT TextLine {
  std::string utf8;
  Point at;                  // top-left corner of the line's box
  std::optional<Rect> clip;  // nothing is drawn outside it; none: unclipped
  Rect back;                 // filled with the brush colour first unless the brush is clear
  int underlineStart = 0;    // the accelerator's bytes in utf8 (none when equal)
  int underlineEnd = 0;
  // The glyphs' width over what the font gives them: a page played onto a
  // device whose resolutions differ keeps its texts' shape.
  double stretch = 1.0;
};

struct ZEL_EXPORT DrawOp {
  DrawOpKind kind = DrawOpKind::Line;
  Pen pen;
  Brush brush;
  std::optional<Rect> clip;  // the canvas clip at the call, in page pixels
  Rect rect;
  uint32_t firstPoint = 0;  // polyline and polygon: their points in PageRecording::points
  uint32_t pointCount = 0;
  // Text: the line, the rectangle and flags of the call that drew it, its font.
  TextLine line;
  unsigned flags = 0;
  int32_t font = -1;
  int32_t picture = -1;  // Picture: index in PageRecording::picture

  Point from() const { return {rect.left, rect.top}; }
  Point to() const { return {rect.right, rect.bottom}; }
};

ZEL_EXPORT const char* drawOpName(DrawOpKind kind);
ZEL_EXPORT const char* penStyleName(PenStyle style);
ZEL_EXPORT const char* penModeName(PenMode mode);
ZEL_EXPORT const char* brushStyleName(BrushStyle style);

class ZEL_EXPORT PageRecording {
 public:
  // The page the operations are drawn on, in pixels: the frame a stretched
  // play maps onto its rectangle.
  explicit PageRecording(Size frame = {}) : frame_(frame) {}
  PageRecording(int width, int height) : frame_{width, height} {}

  Size frame() const { return frame_; }
  void setFrame(Size frame) { frame_ = frame; }

  const std::vector<DrawOp>& ops() const { return ops_; }
  bool empty() const { return ops_.empty(); }
  size_t size() const { return ops_.size(); }
  void clear();

  std::span<const Point> points(const DrawOp& op) const {
    return std::span<const Point>(points_).subspan(op.firstPoint, op.pointCount);
  }
  const Font& font(const DrawOp& op) const { return fonts_.at(size_t(op.font)); }
  const Bitmap& picture(const DrawOp& op) const { return *pictures_.at(size_t(op.picture)); }

  // Plays every operation onto the canvas at its own size, the page's (0, 0)
  // at `at`; the canvas's pen, brush, font, origin and clip are kept.
  void play(Canvas& canvas, Point at = {}) const;
  // Plays the recording with its frame stretched into dest.
  void play(Canvas& canvas, const Rect& dest) const;

  // One JSON object per operation, one per line, in drawing order.
  void writeJsonLines(std::ostream& out) const;
  std::string jsonLines() const;

  // --- filled by a recording Canvas -------------------------------------------------
  DrawOp& add(DrawOpKind kind, const Pen& pen, const Brush& brush, const std::optional<Rect>& clip);
  void setPoints(DrawOp& op, std::span<const Point> points, Point offset);
  void setFont(DrawOp& op, const Font& font);
  void setPicture(DrawOp& op, const Bitmap& picture);

 private:
  Size frame_;
  std::vector<DrawOp> ops_;
  std::vector<Point> points_;
  std::vector<Font> fonts_;  // texts share a font recently used
  std::vector<std::shared_ptr<const Bitmap>> pictures_;
};

}  // namespace zp
