// Text on a Canvas: measuring, one-line output and laid-out text with the
// desktop's flags, through Pango. Text arrives as GBK and is converted here.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/canvas_surface.h"
#include "platform/gui/raster_ops.h"
#include "platform/gui/text_engine.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

constexpr char prefixMark = '&';
constexpr int tabAverageChars = 8;  // tab spacing past the given stops
constexpr const char* latinLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int latinLetterCount = 52;

// One paragraph ready for Pango: UTF-8, and the byte range of the accelerator
// character to underline (empty when there is none).
struct PreparedText {
  std::string utf8;
  int underlineStart = 0;
  int underlineEnd = 0;
};

// "&x" marks x as the accelerator (underlined); "&&" stands for one "&".
PreparedText withoutPrefixes(std::string_view gbk) {
  std::string plain;
  size_t accelerator = std::string::npos, acceleratorLen = 0;
  for (size_t i = 0; i < gbk.size(); ++i) {
    unsigned char c = uint8_t(gbk[i]);
    if (c == uint8_t(prefixMark) && i + 1 < gbk.size()) {
      ++i;
      c = uint8_t(gbk[i]);
      if (c != uint8_t(prefixMark) && accelerator == std::string::npos) {
        accelerator = plain.size();
        acceleratorLen = gbkCharLength(gbk, i);
      }
    } else if (c == uint8_t(prefixMark)) {
      continue;  // a lone mark at the end shows nothing
    }
    const size_t length = gbkCharLength(gbk, i);
    plain.append(gbk.substr(i, length));
    i += length - 1;
  }
  PreparedText prepared{gbkToUtf8(plain)};
  if (accelerator != std::string::npos) {
    prepared.underlineStart = int(gbkToUtf8(plain.substr(0, accelerator)).size());
    prepared.underlineEnd =
        prepared.underlineStart + int(gbkToUtf8(plain.substr(accelerator, acceleratorLen)).size());
  }
  return prepared;
}

PreparedText prepare(std::string_view gbk, bool prefixes) {
  if (prefixes) return withoutPrefixes(gbk);
  return PreparedText{gbkToUtf8(gbk)};
}

std::vector<std::string_view> paragraphsOf(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

LayoutPtr layoutOf(const Font& font, const PreparedText& text, bool singleParagraph) {
  LayoutPtr layout = makeLayout(font, text.utf8);
  pango_layout_set_single_paragraph_mode(layout.get(), singleParagraph);
  if (text.underlineEnd > text.underlineStart) {
    PangoAttrList* attrs = pango_layout_get_attributes(layout.get());
    PangoAttrList* list = attrs ? pango_attr_list_copy(attrs) : pango_attr_list_new();
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = unsigned(text.underlineStart);
    underline->end_index = unsigned(text.underlineEnd);
    pango_attr_list_insert(list, underline);
    pango_layout_set_attributes(layout.get(), list);
    pango_attr_list_unref(list);
  }
  return layout;
}

// One laid-out line: where its ink starts relative to its logical box, its
// size, and its baseline below the box's top.
struct LineBox {
  PangoLayoutLine* line;
  PangoRectangle logical;
  int baseline;
};

std::vector<LineBox> linesOf(PangoLayout* layout) {
  std::vector<LineBox> lines;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    lines.push_back({line, logical, -logical.y});
  }
  return lines;
}

Size extentOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return {logical.width, logical.height};
}

int alignedX(const Rect& r, int width, unsigned flags) {
  if (flags & dtCenter) return r.left + (r.width() - width) / 2;
  if (flags & dtRight) return r.right - width;
  return r.left;
}

}  // namespace

Size Canvas::textExtent(std::string_view text) {
  auto lock = lockTextEngine();
  LayoutPtr layout = layoutOf(font_, prepare(text, false), true);
  return extentOf(layout.get());
}

FontMetrics Canvas::fontMetrics() {
  auto lock = lockTextEngine();
  FontDescriptionPtr desc = describeFont(font_);
  PangoFontMetrics* metrics = pango_context_get_metrics(textContext(), desc.get(), nullptr);
  FontMetrics m;
  m.ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
  m.descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
  m.height = m.ascent + m.descent;
  pango_font_metrics_unref(metrics);
  LayoutPtr letters = layoutOf(font_, PreparedText{latinLetters}, true);
  // Dialog units round the average of the Latin letters: (sum / 26 + 1) / 2.
  m.averageCharWidth = (extentOf(letters.get()).cx / (latinLetterCount / 2) + 1) / 2;
  return m;
}

void Canvas::textOut(int x, int y, std::string_view text) {
  Size extent = textExtent(text);
  Rect box = Rect::ofSize(x, y, extent.cx, extent.cy);
  textRect(box, x, y, text);
  penPos_ = {x + extent.cx, y};
}

void Canvas::textRect(const Rect& r, int x, int y, std::string_view text) {
  Rect clip = toDevice(r).intersect(deviceClip());
  if (clip.isEmpty()) return;
  if (brush_.style != BrushStyle::Clear)
    fillPattern(*target_, clip, pixelOf(colorToRgb(brush_.color)), BrushStyle::Solid);
  cairo_surface_t* surface = surface_->bind(*target_);
  if (!surface || text.empty()) return;
  {
    auto lock = lockTextEngine();
    LayoutPtr layout = layoutOf(font_, prepare(text, false), true);
    CairoContext cr = openCairo(surface, clip, origin_);
    Color c = colorToRgb(font_.color());
    cairo_set_source_rgb(cr.get(), redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
    cairo_move_to(cr.get(), x, y);
    pango_cairo_show_layout(cr.get(), layout.get());
  }
  finishCairo(surface);
}

void Canvas::tabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops) {
  int tabSpacing = std::max(1, tabAverageChars * fontMetrics().averageCharWidth);
  int cursor = x;
  size_t stop = 0, start = 0;
  while (true) {
    size_t tab = text.find('\t', start);
    std::string_view piece = text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
    if (!piece.empty()) {
      textOut(cursor, y, piece);
      cursor = penPos_.x;
    }
    if (tab == std::string_view::npos) break;
    while (stop < tabStops.size() && x + tabStops[stop] <= cursor) ++stop;
    if (stop < tabStops.size()) {
      cursor = x + tabStops[stop++];
    } else {
      cursor = x + ((cursor - x) / tabSpacing + 1) * tabSpacing;
    }
    start = tab + 1;
  }
  penPos_ = {cursor, y};
}

int Canvas::drawText(std::string_view text, Rect& r, unsigned flags) {
  bool single = (flags & dtSingleLine) != 0;
  bool prefixes = (flags & dtNoPrefix) == 0;
  std::vector<std::string_view> paragraphs =
      single ? std::vector<std::string_view>{text} : paragraphsOf(text);

  auto lock = lockTextEngine();
  std::vector<LayoutPtr> layouts;
  std::vector<LineBox> lines;
  for (std::string_view paragraph : paragraphs) {
    LayoutPtr layout = layoutOf(font_, prepare(paragraph, prefixes), single);
    if (flags & dtWordBreak) {
      pango_layout_set_width(layout.get(), std::max(r.width(), 1) * PANGO_SCALE);
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    for (const LineBox& line : linesOf(layout.get())) lines.push_back(line);
    layouts.push_back(std::move(layout));
  }
  int total = 0, widest = 0;
  for (const LineBox& line : lines) {
    total += line.logical.height;
    widest = std::max(widest, line.logical.width);
  }
  if (flags & dtCalcRect) {
    r.right = r.left + widest;
    r.bottom = r.top + total;
    return total;
  }

  int top = r.top;
  if (single && (flags & dtVCenter)) top = r.top + (r.height() - total) / 2;
  if (single && (flags & dtBottom)) top = r.bottom - total;
  Rect clip = (flags & dtNoClip) ? deviceClip() : toDevice(r).intersect(deviceClip());
  cairo_surface_t* surface = surface_->bind(*target_);
  if (!surface || clip.isEmpty()) return total;
  bool opaque = brush_.style != BrushStyle::Clear;
  Color c = colorToRgb(font_.color());
  for (const LineBox& line : lines) {
    int x = alignedX(r, line.logical.width, flags);
    if (opaque) {
      Rect back = toDevice(Rect::ofSize(x, top, line.logical.width, line.logical.height));
      fillPattern(*target_, back.intersect(clip), pixelOf(colorToRgb(brush_.color)),
                  BrushStyle::Solid);
    }
    {
      CairoContext cr = openCairo(surface, clip, origin_);
      cairo_set_source_rgb(cr.get(), redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
      cairo_move_to(cr.get(), x - line.logical.x, top + line.baseline);
      pango_cairo_show_layout_line(cr.get(), line.line);
    }
    finishCairo(surface);
    top += line.logical.height;
  }
  return total;
}

}  // namespace zp
