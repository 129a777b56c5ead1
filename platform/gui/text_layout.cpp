// Text on a Canvas: measuring, one-line output and laid-out text with the
// desktop's flags, through Pango. Text arrives as GBK and is converted here.
#include <algorithm>
#include <string>
#include <unordered_map>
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

void underline(PangoLayout* layout, int start, int end) {
  if (end <= start) return;
  PangoAttrList* attrs = pango_layout_get_attributes(layout);
  PangoAttrList* list = attrs ? pango_attr_list_copy(attrs) : pango_attr_list_new();
  PangoAttribute* mark = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  mark->start_index = unsigned(start);
  mark->end_index = unsigned(end);
  pango_attr_list_insert(list, mark);
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
}

// A single line shows its CR and LF bytes as nothing (the text engine would
// draw them as symbols); the accelerator mark keeps its characters.
PreparedText withoutLineBreaks(const PreparedText& text) {
  PreparedText kept = text;
  kept.utf8.clear();
  for (size_t i = 0; i < text.utf8.size(); ++i) {
    if (text.utf8[i] != '\r' && text.utf8[i] != '\n') {
      kept.utf8 += text.utf8[i];
      continue;
    }
    if (int(i) < text.underlineStart) --kept.underlineStart;
    if (int(i) < text.underlineEnd) --kept.underlineEnd;
  }
  return kept;
}

// A new layout; wrapWidth > 0 wraps its lines at that many pixels.
LayoutPtr freshLayout(const Font& font, const PreparedText& given, bool singleParagraph, int wrapWidth) {
  const PreparedText& text =
      singleParagraph && given.utf8.find_first_of("\r\n") != std::string::npos ? withoutLineBreaks(given) : given;
  LayoutPtr layout = makeLayout(font, text.utf8);
  pango_layout_set_single_paragraph_mode(layout.get(), singleParagraph);
  underline(layout.get(), text.underlineStart, text.underlineEnd);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), wrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  return layout;
}

// Pages measure and draw the same few texts over and over ("W", a column's
// labels, one font's digits): laid-out texts are kept, by font and text,
// and shared read-only. Only with the text engine's lock held.
class LayoutCache {
 public:
  LayoutPtr get(const Font& font, const PreparedText& text, bool singleParagraph, int wrapWidth) {
    key_.assign(font.name());
    key_ += '\0';
    appendNumber(font.height());
    appendNumber(font.styles());
    appendNumber(text.underlineStart);
    appendNumber(text.underlineEnd);
    appendNumber(wrapWidth);
    key_ += singleParagraph ? '1' : '0';
    key_ += text.utf8;
    auto found = layouts_.find(key_);
    if (found == layouts_.end()) {
      if (layouts_.size() >= kMaxLayouts) clear();
      found = layouts_.emplace(key_, freshLayout(font, text, singleParagraph, wrapWidth).release()).first;
    }
    static_cast<void>(g_object_ref(found->second));  // the caller's reference
    return LayoutPtr(found->second, g_object_unref);
  }
  ~LayoutCache() { clear(); }

 private:
  static constexpr size_t kMaxLayouts = 4096;
  void appendNumber(int v) {
    key_ += std::to_string(v);
    key_ += ',';
  }
  void clear() {
    for (auto& [key, layout] : layouts_) g_object_unref(layout);
    layouts_.clear();
  }
  std::string key_;
  std::unordered_map<std::string, PangoLayout*> layouts_;
};

// Laid out once and kept: callers only read it.
LayoutPtr layoutOf(const Font& font, const PreparedText& text, bool singleParagraph, int wrapWidth = 0) {
  static LayoutCache* cache = new LayoutCache;  // lives as long as the text engine
  return cache->get(font, text, singleParagraph, wrapWidth);
}

Size extentOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return {logical.width, logical.height};
}

// One line of laid-out text before it is placed: its prepared text, its
// size, and its own single-line layout (which is what is drawn, so a line
// played back from a recording gives the same pixels).
struct MeasuredLine {
  PreparedText text;
  LayoutPtr layout;
  Size size;
};

MeasuredLine measuredLine(const Font& font, PreparedText text, bool singleParagraph) {
  LayoutPtr layout = layoutOf(font, text, singleParagraph);
  Size size = extentOf(layout.get());
  return {std::move(text), std::move(layout), size};
}

// The part [start, end) of a prepared paragraph, its accelerator moved along.
PreparedText slice(const PreparedText& text, int start, int end) {
  PreparedText part{text.utf8.substr(size_t(start), size_t(end - start))};
  int ulStart = std::max(text.underlineStart, start), ulEnd = std::min(text.underlineEnd, end);
  if (ulEnd > ulStart) {
    part.underlineStart = ulStart - start;
    part.underlineEnd = ulEnd - start;
  }
  return part;
}

// The lines of one paragraph wrapped at `width` pixels. A line broken at
// spaces loses them, as the wrap point shows nothing.
void wrapParagraph(const Font& font, const PreparedText& text, int width,
                   std::vector<MeasuredLine>& lines) {
  LayoutPtr layout = layoutOf(font, text, false, std::max(width, 1));
  if (pango_layout_get_line_count(layout.get()) <= 1) {
    Size size = extentOf(layout.get());
    lines.push_back({text, std::move(layout), size});
    return;
  }
  GSList* list = pango_layout_get_lines_readonly(layout.get());
  for (GSList* l = list; l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    int start = line->start_index, end = line->start_index + line->length;
    if (l->next)
      while (end > start && text.utf8[size_t(end - 1)] == ' ') --end;
    lines.push_back(measuredLine(font, slice(text, start, end), true));
  }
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

namespace {

// Where each GBK character of text ends, in the text and in its UTF-8 form.
struct CharEnds {
  std::string utf8;
  std::vector<std::pair<size_t, size_t>> ends;  // (GBK end, UTF-8 end)
};

size_t gbkCharLength(std::string_view text, size_t i) {
  return isGbkLeadByte(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
}

CharEnds charEndsOf(std::string_view gbk) {
  CharEnds out{gbkToUtf8(gbk), {}};
  // One character converts to one character ('?' when it does not convert),
  // so the two texts walk together; should they not, convert each alone.
  size_t u = 0;
  for (size_t g = 0; g < gbk.size(); g += gbkCharLength(gbk, g)) {
    if (u >= out.utf8.size()) break;
    do ++u; while (u < out.utf8.size() && (uint8_t(out.utf8[u]) & 0xC0) == 0x80);
    out.ends.push_back({g + gbkCharLength(gbk, g), u});
  }
  if (u == out.utf8.size() && !out.ends.empty() && out.ends.back().first == gbk.size()) return out;
  out.utf8.clear();
  out.ends.clear();
  for (size_t g = 0; g < gbk.size(); g += gbkCharLength(gbk, g)) {
    out.utf8 += gbkToUtf8(gbk.substr(g, gbkCharLength(gbk, g)));
    out.ends.push_back({g + gbkCharLength(gbk, g), out.utf8.size()});
  }
  return out;
}

}  // namespace

std::vector<int> Canvas::textPrefixWidths(std::string_view text) {
  std::vector<int> widths(text.size() + 1, 0);
  if (text.empty()) return widths;
  CharEnds chars = charEndsOf(text);
  auto lock = lockTextEngine();
  LayoutPtr layout = layoutOf(font_, PreparedText{chars.utf8}, true);
  // Each character's advance from the runs of the one line, then the sums.
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
  const char* utf8 = chars.utf8.c_str();
  std::vector<int> advances(chars.ends.size(), 0);
  for (GSList* l = line ? line->runs : nullptr; l; l = l->next) {
    auto* run = static_cast<PangoGlyphItem*>(l->data);
    long first = g_utf8_pointer_to_offset(utf8, utf8 + run->item->offset);
    if (first < 0 || size_t(first) + size_t(run->item->num_chars) > advances.size()) continue;
    pango_glyph_item_get_logical_widths(run, utf8, advances.data() + first);
  }
  size_t gbkStart = 0;
  int x = 0;
  for (size_t k = 0; k < chars.ends.size(); ++k) {
    size_t gbkEnd = chars.ends[k].first;
    x += advances[k];
    for (size_t i = gbkStart + 1; i < gbkEnd; ++i) widths[i] = widths[gbkStart];
    widths[gbkEnd] = PANGO_PIXELS(x);
    gbkStart = gbkEnd;
  }
  return widths;
}

void Canvas::textOut(int x, int y, std::string_view text) {
  Size extent = textExtent(text);
  Rect box = Rect::ofSize(x, y, extent.cx, extent.cy);
  textRect(box, x, y, text);
  penPos_ = {x + extent.cx, y};
}

void Canvas::textRect(const Rect& r, int x, int y, std::string_view text) {
  TextLine line{gbkToUtf8(text), {x, y}, r, r};
  auto lock = lockTextEngine();
  showTextLine(line, r, dtSingleLine | dtNoPrefix, nullptr);
}

void Canvas::drawTextLine(const TextLine& line, const Rect& rect, unsigned flags) {
  auto lock = lockTextEngine();
  showTextLine(line, rect, flags, nullptr);
}

void Canvas::showTextLine(const TextLine& line, const Rect& rect, unsigned flags, PangoLayout* layout) {
  if (DrawOp* op = record(DrawOpKind::Text)) {
    op->line = line;
    op->line.clip = line.clip ? std::optional<Rect>(toDevice(*line.clip)) : std::nullopt;
    op->line.at = {line.at.x + origin_.x, line.at.y + origin_.y};
    op->line.back = toDevice(line.back);
    op->rect = toDevice(rect);
    op->flags = flags;
    recording_->setFont(*op, font_);
    return;
  }
  Rect clip = line.clip ? toDevice(*line.clip).intersect(deviceClip()) : deviceClip();
  if (clip.isEmpty()) return;
  if (brush_.style != BrushStyle::Clear && !line.back.isEmpty())
    fillPattern(*target_, toDevice(line.back).intersect(clip), pixelOf(colorToRgb(brush_.color)),
                BrushStyle::Solid);
  cairo_surface_t* surface = surface_->bind(*target_);
  if (!surface || line.utf8.empty()) return;
  LayoutPtr own(nullptr, g_object_unref);
  if (!layout) {
    own = layoutOf(font_, PreparedText{line.utf8, line.underlineStart, line.underlineEnd}, true);
    layout = own.get();
  }
  {
    CairoContext cr = openCairo(*surface_, clip, origin_);
    Color c = colorToRgb(font_.color());
    cairo_set_source_rgb(cr.get(), redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
    cairo_translate(cr.get(), line.at.x, line.at.y);
    cairo_scale(cr.get(), line.stretch, 1.0);
    cairo_move_to(cr.get(), 0, 0);
    pango_cairo_show_layout(cr.get(), layout);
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
  std::vector<MeasuredLine> lines;
  for (std::string_view paragraph : paragraphs) {
    if (flags & dtWordBreak)
      wrapParagraph(font_, prepare(paragraph, prefixes), r.width(), lines);
    else
      lines.push_back(measuredLine(font_, prepare(paragraph, prefixes), single));
  }
  int total = 0, widest = 0;
  for (const MeasuredLine& line : lines) {
    total += line.size.cy;
    widest = std::max(widest, line.size.cx);
  }
  if (flags & dtCalcRect) {
    r.right = r.left + widest;
    r.bottom = r.top + total;
    return total;
  }

  int top = r.top;
  if (single && (flags & dtVCenter)) top = r.top + (r.height() - total) / 2;
  if (single && (flags & dtBottom)) top = r.bottom - total;
  std::optional<Rect> clip;
  if (!(flags & dtNoClip)) clip = r;
  for (MeasuredLine& line : lines) {
    int x = alignedX(r, line.size.cx, flags);
    TextLine shown{std::move(line.text.utf8), {x, top}, clip,
                   Rect::ofSize(x, top, line.size.cx, line.size.cy), line.text.underlineStart,
                   line.text.underlineEnd};
    showTextLine(shown, r, flags, line.layout.get());
    top += line.size.cy;
  }
  return total;
}

}  // namespace zp
