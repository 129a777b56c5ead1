// Window icons: the picture the window manager and the task bar show for a
// form. A form shows its own icon, else the application's; the application's
// is the product's own icon (drawn here, 32 x 32) until the host sets another.
#pragma once

#include <cstdint>

#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {

class Form;

constexpr int productIconSide = 32;

// A ruled report sheet with a small bar chart. Drawn once, at first use;
// safe to call from any thread.
ZEL_EXPORT const Picture& productIcon();

// The icon a form's window shows.
ZEL_EXPORT const Picture& windowIcon(const Form& form);

// Changes whenever a form's or the application's icon is set, so a screen
// knows when to send its windows' icons again. GUI thread.
ZEL_EXPORT uint64_t iconGeneration();
ZEL_EXPORT void iconChanged();

}  // namespace zp
