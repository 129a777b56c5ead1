// Page recordings drawn in vectors, for documents that go to paper: lines,
// shapes and fills as paths, texts as text (searchable in the PDF), pictures
// as images. Coordinates follow the Canvas pixel rules: a one-pixel line
// lies on the centre of its pixels, a Rectangle(L, T, R, B) covers the
// columns L..R-1, a fill the whole rectangle.
//
// Pen modes other than copy combine with the pixels below, which paper does
// not have: not-xor overlays (selections, drag marks) are left out, the
// other modes are drawn as copy. Focus rectangles are screen marks and are
// left out too.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/page_recording.h"
#include "platform/gui/text_engine.h"
#include "platform/print/pdf_document.h"

namespace zp {

namespace {

// Cairo takes colour channels from 0 to 1, so each byte is divided by 255: 128 becomes about
// 0.502.
void setColor(cairo_t* cr, Color color) {
  Color plain = colorToRgb(color);
  cairo_set_source_rgb(cr, redOf(plain) / 255.0, greenOf(plain) / 255.0, blueOf(plain) / 255.0);
}

// Edges lie on pixel boundaries, and right and bottom are exclusive: left 3 and right 7 cover
// columns 3 to 6.
void addRect(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool drawsPen(const Pen& pen) { return pen.style != PenStyle::Clear; }
bool fills(const Brush& brush) { return brush.style != BrushStyle::Clear; }

// The classic dash patterns, in pen widths.
void setPenStroke(cairo_t* cr, const Pen& pen) {
  // A width of 0 draws as 1. The dash lengths are multiplied by it below, so a Dash pen of width 2
  // gives 36 on and 12 off.
  double width = std::max(pen.width, 1);
  cairo_set_line_width(cr, width);
  // Butt caps end a dash at its exact length; other caps would reach into the gaps.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  static constexpr std::array<double, 2> dash{18, 6};
  static constexpr std::array<double, 2> dot{3, 3};
  static constexpr std::array<double, 4> dashDot{9, 6, 3, 6};
  static constexpr std::array<double, 6> dashDotDot{9, 3, 3, 3, 3, 3};
  std::vector<double> pattern;
  switch (pen.style) {
    case PenStyle::Dash: pattern.assign(dash.begin(), dash.end()); break;
    case PenStyle::Dot: pattern.assign(dot.begin(), dot.end()); break;
    case PenStyle::DashDot: pattern.assign(dashDot.begin(), dashDot.end()); break;
    case PenStyle::DashDotDot: pattern.assign(dashDotDot.begin(), dashDotDot.end()); break;
    default: break;
  }
  for (double& d : pattern) d *= width;
  // An empty pattern turns dashing off, which gives the styles without a case above an unbroken
  // line.
  cairo_set_dash(cr, pattern.data(), int(pattern.size()), 0);
  setColor(cr, pen.color);
}

// Uses up the current path in either case: a clear pen discards it, so that it does not join the
// next shape.
void strokePen(cairo_t* cr, const Pen& pen) {
  if (!drawsPen(pen)) {
    cairo_new_path(cr);
    return;
  }
  setPenStroke(cr, pen);
  cairo_stroke(cr);
}

// Hatch brushes: one-pixel lines every 8 pixels, aligned to the page.
void fillHatched(cairo_t* cr, const Brush& brush) {
  constexpr int kStep = 8;
  double x1, y1, x2, y2;
  // The shape becomes the clip, so the hatch lines may overshoot it. Its path must last until the
  // extents, which bound the lines, have been taken.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  auto horizontal = [&] {
    // The first line lies on a multiple of 8 at or before the shape, so neighbouring shapes hatch
    // in step: with y1 at 13 the lines are at 8.5, 16.5 and so on. The half puts the line on the
    // centre of its pixels.
    for (int y = int(std::floor(y1 / kStep)) * kStep; y < y2; y += kStep) {
      cairo_move_to(cr, x1, y + 0.5);
      cairo_line_to(cr, x2, y + 0.5);
    }
  };
  auto vertical = [&] {
    for (int x = int(std::floor(x1 / kStep)) * kStep; x < x2; x += kStep) {
      cairo_move_to(cr, x + 0.5, y1);
      cairo_line_to(cr, x + 0.5, y2);
    }
  };
  auto diagonal = [&](bool falling) {
    // A line moves sideways by the shape's height, so lines must start well to the left to cover
    // the shape. For x from 100 to 140 and a height of 20 the span is 60 and k runs from 40 to
    // 192; the clip removes what falls outside.
    double span = (x2 - x1) + (y2 - y1);
    for (int k = int(std::floor((x1 - span) / kStep)) * kStep; k < x2 + span; k += kStep) {
      // A falling line starts at the top edge, a rising one at the bottom.
      cairo_move_to(cr, k, falling ? y1 : y2);
      cairo_line_to(cr, k + (y2 - y1), falling ? y2 : y1);
    }
  };
  switch (brush.style) {
    case BrushStyle::Horizontal: horizontal(); break;
    case BrushStyle::Vertical: vertical(); break;
    case BrushStyle::FDiagonal: diagonal(true); break;
    case BrushStyle::BDiagonal: diagonal(false); break;
    case BrushStyle::Cross: horizontal(); vertical(); break;
    case BrushStyle::DiagCross: diagonal(true); diagonal(false); break;
    default: break;
  }
  cairo_set_line_width(cr, 1);
  cairo_set_dash(cr, nullptr, 0, 0);
  setColor(cr, brush.color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fills the current path with the brush and keeps the path.
void fillBrush(cairo_t* cr, const Brush& brush) {
  if (!fills(brush)) return;
  if (brush.style == BrushStyle::Solid) {
    setColor(cr, brush.color);
    // The solid fill leaves the path in place for the pen to outline.
    cairo_fill_preserve(cr);
  } else {
    fillHatched(cr, brush);
  }
}

void paintLine(cairo_t* cr, const DrawOp& op) {
  // The half moves both ends to pixel centres: a level line at y = 5 is stroked at 5.5 and, one
  // pixel wide, covers exactly row 5.
  cairo_move_to(cr, op.rect.left + 0.5, op.rect.top + 0.5);
  cairo_line_to(cr, op.rect.right + 0.5, op.rect.bottom + 0.5);
  strokePen(cr, op.pen);
}

void paintPoints(cairo_t* cr, const PageRecording& recording, const DrawOp& op, bool closed) {
  bool first = true;
  // The first point only sets the start; a recording without points leaves an empty path, which
  // draws nothing.
  for (Point p : recording.points(op)) {
    if (first) cairo_move_to(cr, p.x + 0.5, p.y + 0.5);
    else cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
    first = false;
  }
  if (closed) {
    // Closing adds the edge from the last point back to the first. The brush comes before the pen
    // so that the outline lies on top.
    cairo_close_path(cr);
    fillBrush(cr, op.brush);
  }
  strokePen(cr, op.pen);
}

void paintRectangle(cairo_t* cr, const DrawOp& op) {
  const Rect& r = op.rect;
  addRect(cr, r);
  fillBrush(cr, op.brush);
  cairo_new_path(cr);
  if (!drawsPen(op.pen)) return;
  // The outline is drawn half a pen width inside, so its ink stays within the rectangle: from 10
  // to 20 a pen of width 1 runs at 10.5 and 19.5, one of width 3 at 11.5 and 18.5.
  double inset = std::max(op.pen.width, 1) / 2.0;
  cairo_rectangle(cr, r.left + inset, r.top + inset, r.width() - 2 * inset, r.height() - 2 * inset);
  strokePen(cr, op.pen);
}

void paintEllipse(cairo_t* cr, const DrawOp& op) {
  const Rect& r = op.rect;
  // A zero scale would put the cairo context into an error state, and cairo then ignores later
  // drawing.
  if (r.width() <= 0 || r.height() <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  cairo_scale(cr, r.width() / 2.0, r.height() / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // A unit circle was stretched to the rectangle. Restoring before the stroke drops the scale but
  // not the path, so the pen has the same width all round.
  cairo_restore(cr);
  fillBrush(cr, op.brush);
  strokePen(cr, op.pen);
}

void paintFill(cairo_t* cr, const DrawOp& op) {
  addRect(cr, op.rect);
  fillBrush(cr, op.brush);
  cairo_new_path(cr);
}

void paintFrame(cairo_t* cr, const DrawOp& op) {
  const Rect& r = op.rect;
  // Half a pixel inside each edge, so a frame from 0 to 10 inks columns 0 and 9. The colour is the
  // brush's; the pen plays no part.
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.width() - 1, r.height() - 1);
  cairo_set_line_width(cr, 1);
  cairo_set_dash(cr, nullptr, 0, 0);
  setColor(cr, op.brush.color);
  cairo_stroke(cr);
}

void paintText(cairo_t* cr, const PageRecording& recording, const DrawOp& op) {
  const TextLine& line = op.line;
  // The background is painted before the clip is set, so line.clip limits only the glyphs, and it
  // appears even when the text is empty.
  if (fills(op.brush)) {
    addRect(cr, line.back);
    setColor(cr, op.brush.color);
    cairo_fill(cr);
  }
  if (line.utf8.empty()) return;
  const Font& font = recording.font(op);
  cairo_save(cr);
  if (line.clip) {
    addRect(cr, *line.clip);
    cairo_clip(cr);
  }
  // Held until the function returns. The layout is declared after the lock and so is released
  // while the lock is still held.
  auto lock = lockTextEngine();
  LayoutPtr layout = makeLayout(font, line.utf8);
  setColor(cr, font.color());
  // Moving before stretching keeps the stretch from shifting the text's position; only the glyphs
  // and their advances widen.
  cairo_translate(cr, line.at.x, line.at.y);
  cairo_scale(cr, line.stretch, 1.0);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

void paintPicture(cairo_t* cr, const PageRecording& recording, const DrawOp& op, PdfPictureCache& pictures) {
  const Bitmap& picture = recording.picture(op);
  const Rect& r = op.rect;
  // Guards the divisions below and the zero scale that cairo rejects.
  if (picture.empty() || r.width() == 0 || r.height() == 0) return;
  cairo_save(cr);
  cairo_translate(cr, r.left, r.top);
  // Picture pixels are scaled to page dots: a picture 100 pixels wide in a rectangle of 400 dots
  // is drawn at 4 times its width.
  cairo_scale(cr, double(r.width()) / picture.width(), double(r.height()) / picture.height());
  cairo_set_source_surface(cr, pictures.image(picture), 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the surface has become the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The kinds whose look depends on the pen mode. Texts, pictures and fills are not listed, so they
// are painted even when the recorded pen is in NotXor mode.
bool usesPen(DrawOpKind kind) {
  return kind == DrawOpKind::Line || kind == DrawOpKind::Polyline || kind == DrawOpKind::Polygon ||
         kind == DrawOpKind::Rectangle || kind == DrawOpKind::Ellipse;
}

void paintOne(cairo_t* cr, const PageRecording& recording, const DrawOp& op, PdfPictureCache& pictures) {
  switch (op.kind) {
    case DrawOpKind::Line: paintLine(cr, op); break;
    case DrawOpKind::Polyline: paintPoints(cr, recording, op, false); break;
    case DrawOpKind::Polygon: paintPoints(cr, recording, op, true); break;
    case DrawOpKind::Rectangle: paintRectangle(cr, op); break;
    case DrawOpKind::FillRect: paintFill(cr, op); break;
    case DrawOpKind::FrameRect: paintFrame(cr, op); break;
    case DrawOpKind::Ellipse: paintEllipse(cr, op); break;
    case DrawOpKind::Text: paintText(cr, recording, op); break;
    case DrawOpKind::Picture: paintPicture(cr, recording, op, pictures); break;
    case DrawOpKind::FocusRect: break;
  }
}

}  // namespace

PdfPictureCache::~PdfPictureCache() {
  for (Entry& e : entries_) cairo_surface_destroy(e.image);
}

// Returns one surface for equal pictures, so a logo repeated over many pages is converted once.
// The cache owns the surface; callers must not destroy it.
cairo_surface_t* PdfPictureCache::image(const Bitmap& picture) {
  std::string_view pixels(reinterpret_cast<const char*>(picture.data()),
                          size_t(picture.width()) * size_t(picture.height()) * sizeof(PixelWord));
  size_t hash = std::hash<std::string_view>{}(pixels);
  for (Entry& e : entries_) {
    // The hash only rules out most entries quickly; the full comparison guards against collisions.
    // Transparency counts too, because a keyed picture needs other pixels than an opaque one.
    if (e.hash == hash && e.picture == picture && e.picture.transparent() == picture.transparent()) return e.image;
  }
  bool keyed = picture.transparent();
  cairo_surface_t* image = cairo_image_surface_create(keyed ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                      picture.width(), picture.height());
  unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  PixelWord key = pixelOf(colorToRgb(picture.transparentColor()));
  for (int y = 0; y < picture.height(); ++y) {
    // Cairo chooses the row length, which may include padding, so rows are found by the stride and
    // not by the width.
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    const PixelWord* source = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      PixelWord p = source[x] & pixelColourBits;
      // ARGB32 holds premultiplied colour: 0 is fully transparent, and with alpha 255 the colour
      // bits stand unchanged.
      row[x] = keyed && p == key ? 0 : (p | 0xFF000000u);
    }
  }
  // Cairo has to be told that the pixels were written directly, behind its back.
  cairo_surface_mark_dirty(image);
  entries_.push_back({picture, hash, image});
  return image;
}

void paintRecordingVectors(cairo_t* cr, const PageRecording& recording, PdfPictureCache& pictures) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  // Operations are painted in recorded order, so later ones cover earlier ones. Each runs in its
  // own save and restore, which keeps its clip and line settings from the next.
  for (const DrawOp& op : recording.ops()) {
    if (op.pen.mode == PenMode::NotXor && usesPen(op.kind)) continue;
    cairo_save(cr);
    if (op.clip) {
      addRect(cr, *op.clip);
      cairo_clip(cr);
    }
    paintOne(cr, recording, op, pictures);
    // The path is not part of the state cairo_restore() brings back, so leftovers are dropped
    // here.
    cairo_new_path(cr);
    cairo_restore(cr);
  }
}

}  // namespace zp
