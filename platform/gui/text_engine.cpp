/*
 * Builds one Pango context for the whole process on first use and turns fonts and UTF-8 text into
 * Pango descriptions and layouts. A caller takes the lock first and keeps it throughout, since the
 * other functions share the context and the em cache without locking. makeLayout gets its
 * description from describeFont, which picks the em size by the sign of the font's height, then
 * adds underline and strike-out as attributes.
 */
#include "platform/gui/text_engine.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/gui/font_config.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

// Han characters take their Simplified Chinese forms.
constexpr const char* textLanguage = "zh-cn";

struct TextEngine {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  std::mutex lock;
  // Em size in pixels for a cell height, per face and style (see emForCellHeight).
  std::map<std::tuple<std::string, int, uint8_t>, double> emForCell;
};

// The local static is initialised once even when threads race for it, so lockTextEngine can reach
// the mutex through here before any lock is held.
TextEngine& engine() {
  static TextEngine* instance = [] {
    loadFontConfiguration();
    auto* e = new TextEngine;  // lives as long as the process: fonts may be used at exit
    e->fontMap = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(e->fontMap), screenPixelsPerInch);
    e->context = pango_font_map_create_context(e->fontMap);
    pango_context_set_language(e->context, pango_language_from_string(textLanguage));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(e->context, options);
    cairo_font_options_destroy(options);
    return e;
  }();
  return *instance;
}

FontDescriptionPtr baseDescription(const Font& font, double emPixels) {
  FontDescriptionPtr desc(pango_font_description_new(), pango_font_description_free);
  pango_font_description_set_family(desc.get(), gbkToUtf8(font.name()).c_str());
  pango_font_description_set_weight(desc.get(),
                                    font.hasStyle(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc.get(),
                                   font.hasStyle(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Absolute sizes are in Pango units: an em of 16 pixels is passed as 16 * PANGO_SCALE. An em
  // below one pixel is raised to one.
  pango_font_description_set_absolute_size(desc.get(), std::max(emPixels, 1.0) * PANGO_SCALE);
  return desc;
}

// A positive font height asks for a cell height (ascent + descent); the em
// that gives it is measured once per face and style.
double emForCellHeight(const Font& font) {
  auto key = std::make_tuple(font.name(), font.height(), font.styles());
  auto& cache = engine().emForCell;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  double probe = font.height();
  FontDescriptionPtr desc = baseDescription(font, probe);
  PangoFontMetrics* metrics = pango_context_get_metrics(textContext(), desc.get(), nullptr);
  double cell = double(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  // Scales the em in proportion: a height of 20 whose probe measures a cell of 25 gives 20 * 20 /
  // 25 = 16. Without a measured cell the probe size stands, which avoids dividing by zero.
  double em = cell > 0 ? probe * probe / cell : probe;
  cache.emplace(key, em);
  return em;
}

}  // namespace

std::unique_lock<std::mutex> lockTextEngine() { return std::unique_lock<std::mutex>(engine().lock); }

PangoContext* textContext() { return engine().context; }

FontDescriptionPtr describeFont(const Font& font) {
  // A negative height is the em itself, so -16 gives 16 pixels; zero gives one pixel.
  double em = font.height() < 0 ? -font.height() : font.height() > 0 ? emForCellHeight(font) : 1;
  return baseDescription(font, em);
}

LayoutPtr makeLayout(const Font& font, const std::string& utf8) {
  LayoutPtr layout(pango_layout_new(textContext()), g_object_unref);
  FontDescriptionPtr desc = describeFont(font);
  pango_layout_set_font_description(layout.get(), desc.get());
  pango_layout_set_text(layout.get(), utf8.data(), int(utf8.size()));
  if (font.hasStyle(fsUnderline) || font.hasStyle(fsStrikeOut)) {
    PangoAttrList* attrs = pango_attr_list_new();
    // A new attribute spans the whole text, and the list takes ownership of it on insertion.
    if (font.hasStyle(fsUnderline)) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.hasStyle(fsStrikeOut)) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attrs);
    // The layout holds its own reference to the list, so only ours is dropped here.
    pango_attr_list_unref(attrs);
  }
  return layout;
}

}  // namespace zp
