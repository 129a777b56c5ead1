// Canvas: the drawing calls every painter uses, over a Bitmap. Only the
// Canvas (and the files behind it) speaks to Cairo and Pango.
//
// Pixel rules of the classic desktop: shapes are not anti-aliased; a line
// from A to B colours A but not B; Rectangle(L, T, R, B) covers the columns
// L..R-1 and the rows T..B-1 (with a clear pen, its fill stops one pixel
// short of R and B). Pen modes other than copy are applied exactly, pixel by
// pixel, to the shape's coverage, so drawing a not-xor shape twice gives the
// original pixels back. Fill calls (fillRect, frameRect) ignore the pen mode.
//
// Coordinates are logical: the origin (setOrigin) is added to reach the
// bitmap. The clip rectangle is in logical coordinates too when it is set.
// Text (text_layout.cpp) goes through Pango; GBK is converted at the call.
//
// A Canvas over a PageRecording (page_recording.h) draws nothing: it records
// each call, and measures text exactly as a bitmap canvas does, so painters
// draw through the same calls whatever the target.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/page_recording.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

struct _PangoLayout;

namespace zp {

class CoverageMask;

// Flags of drawText, with the values the desktop's text call gives them.
enum DrawTextFlags : unsigned {
  dtTop = 0x0,
  dtLeft = 0x0,
  dtCenter = 0x1,
  dtRight = 0x2,
  dtVCenter = 0x4,     // with dtSingleLine only
  dtBottom = 0x8,      // with dtSingleLine only
  dtWordBreak = 0x10,  // wrap lines at the rectangle's width
  dtSingleLine = 0x20, // line breaks in the text do not start new lines
  dtExpandTabs = 0x40,
  dtNoClip = 0x100,    // otherwise nothing is drawn outside the rectangle
  dtCalcRect = 0x400,  // measure only: the rectangle's right and bottom become the text's
  dtNoPrefix = 0x800,  // otherwise "&x" underlines x and "&&" shows one "&"
};

struct ZEL_EXPORT FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;            // ascent + descent: the height of one line
  int averageCharWidth = 0;  // of the Latin letters, as dialog units count it
};

class ZEL_EXPORT Canvas {
 public:
  explicit Canvas(Bitmap& target);
  explicit Canvas(PageRecording& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The bitmap drawn on; throws std::logic_error on a recording canvas.
  Bitmap& target();
  // The recording kept, or nullptr on a bitmap canvas.
  PageRecording* recording() const { return recording_; }
  Pen& pen() { return pen_; }
  Brush& brush() { return brush_; }
  Font& font() { return font_; }
  void setPen(const Pen& pen) { pen_ = pen; }
  void setBrush(const Brush& brush) { brush_ = brush; }
  void setFont(const Font& font) { font_ = font; }

  // --- placement -------------------------------------------------------------
  Point origin() const { return origin_; }
  void setOrigin(Point origin) { origin_ = origin; }
  // The clip in logical coordinates, or nothing when the whole bitmap is open.
  std::optional<Rect> clipRect() const;
  void setClipRect(const Rect& logical);
  void intersectClipRect(const Rect& logical);
  void clearClip() { clip_.reset(); }

  // --- shapes ----------------------------------------------------------------
  Point penPos() const { return penPos_; }
  void moveTo(int x, int y) { penPos_ = {x, y}; }
  void lineTo(int x, int y);
  void polyline(std::span<const Point> points);
  void rectangle(int left, int top, int right, int bottom);
  void rectangle(const Rect& r) { rectangle(r.left, r.top, r.right, r.bottom); }
  void ellipse(int left, int top, int right, int bottom);
  void polygon(std::span<const Point> points);
  void fillRect(const Rect& r);        // the brush, in copy mode
  void frameRect(const Rect& r);       // a one-pixel border in the brush colour
  void drawFocusRect(const Rect& r);   // dotted inversion: a second call removes it
  // A recording has no pixels to read: it answers white, the blank page.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color color);

  // --- pictures --------------------------------------------------------------
  // Draws the bitmap (leaving out its transparent colour when it is transparent).
  void draw(int x, int y, const Bitmap& picture);
  void stretchDraw(const Rect& dest, const Bitmap& picture);

  // --- text ------------------------------------------------------------------
  // With a brush other than clear, text is drawn on a background of the brush colour.
  Size textExtent(std::string_view text);
  int textWidth(std::string_view text) { return textExtent(text).cx; }
  int textHeight(std::string_view text) { return textExtent(text).cy; }
  FontMetrics fontMetrics();
  // For every byte offset i of text, the width of its first i bytes laid out
  // as one line; inside a double-byte character, the width before it. One
  // layout measures every prefix, so wrapping can try each length cheaply.
  std::vector<int> textPrefixWidths(std::string_view text);
  // One line with its top-left corner at (x, y); the pen moves to its end.
  void textOut(int x, int y, std::string_view text);
  // One line at (x, y), clipped to r; a brush other than clear fills r first.
  void textRect(const Rect& r, int x, int y, std::string_view text);
  // One line whose TAB characters move to the next stop (pixels from x);
  // past the last stop, or with no stops, tabs are 8 average characters apart.
  void tabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops);
  // Text laid out in r by the flags; answers the height of the text.
  int drawText(std::string_view text, Rect& r, unsigned flags);
  // One prepared line (what recordings keep); `rect` and `flags` are those of
  // the call it belongs to and are only recorded.
  void drawTextLine(const TextLine& line, const Rect& rect, unsigned flags);

  // Internal state the implementation files share.
  struct Surface;

 private:
  Surface& surface();
  Rect deviceClip() const;  // the bitmap, narrowed by the clip, in device coordinates
  Rect toDevice(const Rect& r) const { return r.offset(origin_.x, origin_.y); }
  void drawThinLines(std::span<const Point> points, bool closed);
  void fillAndOutline(const CoverageMask& fill, const CoverageMask& outline);
  // On a recording canvas: a new operation with the current pen, brush and clip.
  DrawOp* record(DrawOpKind kind);
  // Draws (or records) one line with the text engine's lock held; `layout`,
  // when given, is the line already laid out in the current font.
  void showTextLine(const TextLine& line, const Rect& rect, unsigned flags, _PangoLayout* layout);

  Bitmap* target_ = nullptr;
  PageRecording* recording_ = nullptr;
  std::unique_ptr<Surface> surface_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Point penPos_;
  Point origin_;
  std::optional<Rect> clip_;  // device coordinates
};

}  // namespace zp

namespace zp {

// A bitmap filled with `key`, painted by `painter` and transparent in the key
// colour: how the stock glyphs and icons are made.
ZEL_EXPORT Bitmap paintKeyedBitmap(int width, int height, Color key, void (*painter)(Canvas&));

// Saves the canvas's pen, brush, font, origin and clip, and puts them back
// when the scope ends.
class ZEL_EXPORT CanvasStateGuard {
 public:
  explicit CanvasStateGuard(Canvas& canvas)
      : canvas_(canvas), pen_(canvas.pen()), brush_(canvas.brush()), font_(canvas.font()),
        origin_(canvas.origin()), clip_(canvas.clipRect()) {}
  ~CanvasStateGuard() {
    canvas_.setPen(pen_);
    canvas_.setBrush(brush_);
    canvas_.setFont(font_);
    canvas_.setOrigin(origin_);
    if (clip_) {
      canvas_.setClipRect(*clip_);  // logical at the saved origin, which is back in place
    } else {
      canvas_.clearClip();
    }
  }
  CanvasStateGuard(const CanvasStateGuard&) = delete;
  CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

 private:
  Canvas& canvas_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Point origin_;
  std::optional<Rect> clip_;
};

}  // namespace zp
