/*
 * Answers two questions through fontconfig: which installed family stands in for a face name, and
 * which faces can be offered. Both start by loading fonts.conf once into the current
 * configuration, because the matches depend on its mappings. Names are GBK outside and UTF-8
 * towards fontconfig, converted in matchFace and familyOf. The list is built from the installed
 * families first and then filled up with mapped faces not yet in it, described by the font they
 * resolve to.
 */
#include "platform/gui/font_config.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/sys/gbk.h"

#ifndef ZEL_FONTCONFIG_FILE
#error "the build passes the path of platform/gui/fonts.conf as ZEL_FONTCONFIG_FILE"
#endif

namespace zp {
namespace {

constexpr FcChar32 sampleHanCharacter = 0x4E2D;  // 中: a face that has it is a Chinese face
constexpr FcChar32 sampleLatinLetter = 'A';      // a face without it is a symbol face

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Written inside call_once and read after it, so readers need no lock of their own.
bool loadedOk = false;

uint8_t charsetOf(FcPattern* pattern) {
  FcCharSet* coverage = nullptr;
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &coverage) != FcResultMatch) return 0;
  // A Chinese face has Latin letters as well, so the Han test has to come first.
  if (FcCharSetHasChar(coverage, sampleHanCharacter)) return 134;
  if (!FcCharSetHasChar(coverage, sampleLatinLetter)) return 2;
  return 0;
}

FontFamilyInfo describe(FcPattern* pattern, std::string name) {
  FontFamilyInfo info;
  info.name = std::move(name);
  // Stays FcTrue when the pattern has no outline property, so such a font counts as scalable.
  FcBool outline = FcTrue;
  FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
  FcChar8* format = nullptr;
  std::string formatName;
  if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) == FcResultMatch && format)
    formatName = reinterpret_cast<const char*>(format);
  // Type 1 outlines scale too, but they are neither TrueType nor raster.
  info.trueType = outline && (formatName == "TrueType" || formatName == "CFF" || formatName.empty());
  info.raster = !outline;
  int spacing = FC_PROPORTIONAL;
  // Without a spacing property the lookup fails and the face counts as proportional.
  info.fixedPitch = FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing) == FcResultMatch &&
                    spacing >= FC_MONO;
  info.charset = charsetOf(pattern);
  return info;
}

bool sameFace(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

PatternPtr matchFace(std::string_view face) {
  PatternPtr request(FcPatternCreate(), FcPatternDestroy);
  std::string utf8 = gbkToUtf8(face);
  FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  // fontconfig needs both substitutions before FcFontMatch: the first applies the configuration's
  // rules, the second fills in defaults.
  FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(nullptr, request.get(), &result), FcPatternDestroy);
}

std::string familyOf(FcPattern* pattern) {
  FcChar8* family = nullptr;
  if (!pattern || FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return utf8ToGbk(reinterpret_cast<const char*>(family));
}

}  // namespace

bool loadFontConfiguration() {
  static std::once_flag once;
  std::call_once(once, [] {
    FcConfig* current = FcConfigGetCurrent();  // the configuration Pango's font map reads
    loadedOk = FcConfigParseAndLoad(current, reinterpret_cast<const FcChar8*>(ZEL_FONTCONFIG_FILE),
                                    FcTrue) == FcTrue;
  });
  return loadedOk;
}

std::string resolveFontFamily(std::string_view face) {
  loadFontConfiguration();
  PatternPtr match = matchFace(face);
  return familyOf(match.get());
}

const std::vector<std::string>& mappedFaceNames() {
  // ORDER FONT-FACES: every face fonts.conf maps.
  static const std::vector<std::string> faces = {
      "宋体", "新宋体", "黑体", "仿宋_GB2312", "楷体_GB2312", "仿宋", "楷体", "SimSun", "SimHei",
      "MS Sans Serif", "Arial", "Tahoma", "Times New Roman", "Courier New"};
  return faces;
}

std::vector<FontFamilyInfo> fontFamilies() {
  loadFontConfiguration();
  std::vector<FontFamilyInfo> families;
  auto known = [&](const std::string& name) {
    return std::any_of(families.begin(), families.end(),
                       [&](const FontFamilyInfo& f) { return sameFace(f.name, name); });
  };
  PatternPtr all(FcPatternCreate(), FcPatternDestroy);
  // The listed patterns carry only these properties, so whatever describe reads has to be named
  // here.
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_FONTFORMAT, FC_SPACING, FC_CHARSET, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, all.get(), wanted);
  FcObjectSetDestroy(wanted);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::string name = familyOf(fonts->fonts[i]);
    if (name.empty()) continue;
    FontFamilyInfo file = describe(fonts->fonts[i], name);
    auto same = std::find_if(families.begin(), families.end(),
                             [&](const FontFamilyInfo& f) { return sameFace(f.name, name); });
    if (same == families.end()) {
      families.push_back(std::move(file));
    } else {
      // A family with files in several formats counts as TrueType when one of them is.
      same->trueType = same->trueType || file.trueType;
      // A single outline file makes the family scalable, so raster holds only while each file is a
      // bitmap. Fixed pitch and charset stay those of the first file.
      same->raster = same->raster && file.raster;
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  // Runs after the installed families are in, so an installed face keeps its own entry; a mapped
  // one gets the desktop name with the traits of its match.
  for (const std::string& face : mappedFaceNames()) {
    if (known(face)) continue;
    PatternPtr match = matchFace(face);
    if (match) families.push_back(describe(match.get(), face));
  }
  // Plain byte order, so capitals come before small letters although duplicates were found
  // ignoring case.
  std::sort(families.begin(), families.end(),
            [](const FontFamilyInfo& a, const FontFamilyInfo& b) { return a.name < b.name; });
  return families;
}

}  // namespace zp
