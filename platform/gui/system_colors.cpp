/*
 * Holds the system colours in two tables: a constant one with names and defaults, and a live one
 * of atomics that drawing reads and a scheme change writes. The live table copies the defaults at
 * first use, and resetting copies them again. Lookups take a bare index such as 15 for clBtnFace,
 * without the system colour flag, and check it against the table's size.
 */
#include "platform/gui/system_colors.h"

#include <array>
#include <atomic>

namespace zp {
namespace {

struct SystemColorEntry {
  const char* name;  // nullptr: the slot has no colour of its own
  Color classic;
};

// ORDER SYSCOLORS: one entry per index of system_colors.h, the classic standard scheme.
constexpr SystemColorEntry systemColorTable[systemColorCount] = {
    {"clScrollBar", rgb(212, 208, 200)},
    {"clBackground", rgb(58, 110, 165)},
    {"clActiveCaption", rgb(10, 36, 106)},
    {"clInactiveCaption", rgb(128, 128, 128)},
    {"clMenu", rgb(212, 208, 200)},
    {"clWindow", rgb(255, 255, 255)},
    {"clWindowFrame", rgb(0, 0, 0)},
    {"clMenuText", rgb(0, 0, 0)},
    {"clWindowText", rgb(0, 0, 0)},
    {"clCaptionText", rgb(255, 255, 255)},
    {"clActiveBorder", rgb(212, 208, 200)},
    {"clInactiveBorder", rgb(212, 208, 200)},
    {"clAppWorkSpace", rgb(128, 128, 128)},
    {"clHighlight", rgb(10, 36, 106)},
    {"clHighlightText", rgb(255, 255, 255)},
    {"clBtnFace", rgb(212, 208, 200)},
    {"clBtnShadow", rgb(128, 128, 128)},
    {"clGrayText", rgb(128, 128, 128)},
    {"clBtnText", rgb(0, 0, 0)},
    {"clInactiveCaptionText", rgb(212, 208, 200)},
    {"clBtnHighlight", rgb(255, 255, 255)},
    {"cl3DDkShadow", rgb(64, 64, 64)},
    {"cl3DLight", rgb(212, 208, 200)},
    {"clInfoText", rgb(0, 0, 0)},
    {"clInfoBk", rgb(255, 255, 225)},
    {nullptr, rgb(0, 0, 0)},
    {"clHotLight", rgb(0, 0, 128)},
    {"clGradientActiveCaption", rgb(166, 202, 240)},
    {"clGradientInactiveCaption", rgb(192, 192, 192)},
};

// Read by any thread that draws; written only by a host or a test changing the scheme.
struct LiveColors {
  // Atomics cannot be copied, so the defaults are stored one by one.
  LiveColors() {
    for (int i = 0; i < systemColorCount; ++i) values[i] = systemColorTable[i].classic;
  }
  std::array<std::atomic<Color>, systemColorCount> values;
};

// Building the table at first call makes it usable from other files' static initialisers, whatever
// order those run in.
std::array<std::atomic<Color>, systemColorCount>& liveColors() {
  static LiveColors colors;
  return colors.values;
}

bool inTable(int index) { return index >= 0 && index < systemColorCount; }

}  // namespace

Color systemColorValue(int index) {
  // Relaxed order is enough because each entry stands alone. A thread drawing during a scheme
  // change may see a mix of old and new colours, but no torn value.
  return inTable(index) ? liveColors()[index].load(std::memory_order_relaxed) : clBlack;
}

void setSystemColorValue(int index, Color value) {
  // The value goes through colorToRgb before it is stored, so that entries stay plain colours
  // rather than references to other system colours.
  if (inTable(index)) liveColors()[index].store(colorToRgb(value), std::memory_order_relaxed);
}

void resetSystemColors() {
  for (int i = 0; i < systemColorCount; ++i) liveColors()[i] = systemColorTable[i].classic;
}

const char* systemColorName(int index) {
  // Slot 25 has no name, so it gives nullptr just as an index outside the table does.
  return inTable(index) ? systemColorTable[index].name : nullptr;
}

}  // namespace zp
