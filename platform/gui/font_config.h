// Fonts through fontconfig: our fonts.conf (its path is built in) maps the
// desktop's face names ("宋体", "黑体", "MS Sans Serif", "Arial", ...) to the
// fonts the set-up installs, and the list of faces the Screen offers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

// Loads fonts.conf into the configuration Pango uses; the first call does
// the work, later calls return at once. False when the file could not be loaded.
ZEL_EXPORT bool loadFontConfiguration();

// The installed family fontconfig picks for a face name (GBK in, GBK out).
ZEL_EXPORT std::string resolveFontFamily(std::string_view face);

// One face the system offers, as a font picker lists it.
struct ZEL_EXPORT FontFamilyInfo {
  std::string name;  // GBK
  bool trueType = false;    // a scalable outline font in TrueType or CFF outlines
  bool raster = false;      // a bitmap font (fixed sizes only)
  bool fixedPitch = false;
  uint8_t charset = 0;      // 0 Latin, 2 symbol, 134 Chinese (GB2312)
};

// The installed families and the desktop faces fonts.conf maps, by name,
// each once (letter case ignored).
ZEL_EXPORT std::vector<FontFamilyInfo> fontFamilies();

// The desktop face names fonts.conf maps.
ZEL_EXPORT const std::vector<std::string>& mappedFaceNames();

}  // namespace zp
