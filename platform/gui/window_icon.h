// Window icons: the picture the window manager and the task bar show for a
// form. A form shows its own icon, else the application's; the application's
// is the product's own icon (drawn here, 32 x 32, and again 16 x 16 for title
// bars and task bars) until the host sets another.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {

class Form;

constexpr int productIconSide = 32;
constexpr int smallProductIconSide = 16;

// A ruled report sheet with a small bar chart. Drawn once, at first use;
// safe to call from any thread.
ZEL_EXPORT const Picture& productIcon();

// The icon a form's window shows.
ZEL_EXPORT const Picture& windowIcon(const Form& form);
// The pictures a window manager may choose from for `icon`, largest first:
// the product's icon in both its sizes, any other picture as it is (none
// for an empty one).
ZEL_EXPORT std::vector<const Bitmap*> iconSizes(const Picture& icon);

// Changes whenever a form's or the application's icon is set, so a screen
// knows when to send its windows' icons again. GUI thread.
ZEL_EXPORT uint64_t iconGeneration();
ZEL_EXPORT void iconChanged();

}  // namespace zp
