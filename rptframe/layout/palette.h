// The component palette: every control class of the framework registers here
// under the palette page it belongs on, so a host can list what the libraries
// offer and create a control by its class name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zp {
class Control;
class WinControl;
}  // namespace zp

namespace rpt {

using ControlFactory = std::function<std::unique_ptr<zp::Control>(zp::WinControl* parent)>;

struct ZEL_EXPORT PaletteEntry {
  std::string page;       // palette page, e.g. "Samples"
  std::string className;  // e.g. "TRFmtPanel"
  ControlFactory create;
};

// Adds a class to the palette; registering a class name again replaces its entry
// (a host may re-run a unit's Register).
ZEL_EXPORT void RegisterComponent(std::string_view page, std::string_view className, ControlFactory create);

// Every registered class, in registration order.
ZEL_EXPORT const std::vector<PaletteEntry>& PaletteEntries();

// The entry of a class, or nullptr.
ZEL_EXPORT const PaletteEntry* FindPaletteEntry(std::string_view className);

}  // namespace rpt
