// The Pango state every Canvas shares: one font map over the fontconfig
// configuration that our fonts.conf extends, one context at 96 dpi, and the
// lock that keeps Pango calls from different threads apart. Internal to the
// Canvas files.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/gui/font.h"
#include "platform/sys/export.h"

namespace zp {

// Hold this while calling Pango.
ZEL_EXPORT std::unique_lock<std::mutex> lockTextEngine();
// The shared context; only with the lock held.
ZEL_EXPORT PangoContext* textContext();

using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;
using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// Face, weight, slant and pixel size of `font`; only with the lock held.
ZEL_EXPORT FontDescriptionPtr describeFont(const Font& font);
// A layout of UTF-8 text in `font` with its underline and strike-out; only with the lock held.
ZEL_EXPORT LayoutPtr makeLayout(const Font& font, const std::string& utf8);

}  // namespace zp
