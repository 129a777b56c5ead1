/*
 * Keeps the registered control classes in one vector, at most one entry per class name, found by
 * linear search. The vector is a function's static, built on first use, so registration works even
 * during the static initialisation of other units.
 */
#include "rptframe/layout/palette.h"

#include <algorithm>

namespace rpt {

namespace {
// Palette registration happens on the GUI thread, like the rest of the controls' set-up.
std::vector<PaletteEntry>& entries() {
  static std::vector<PaletteEntry> registered;
  return registered;
}
}  // namespace

void RegisterComponent(std::string_view page, std::string_view className, ControlFactory create) {
  auto& all = entries();
  auto same = [&](const PaletteEntry& e) { return e.className == className; };
  PaletteEntry entry{std::string(page), std::string(className), std::move(create)};
  if (auto it = std::find_if(all.begin(), all.end(), same); it != all.end()) {
    *it = std::move(entry);
  } else {
    // May reallocate the vector, so pointers from FindPaletteEntry must not be kept across
    // registrations.
    all.push_back(std::move(entry));
  }
}

const std::vector<PaletteEntry>& PaletteEntries() { return entries(); }

const PaletteEntry* FindPaletteEntry(std::string_view className) {
  for (const auto& e : entries()) {
    if (e.className == className) return &e;
  }
  return nullptr;
}

}  // namespace rpt
