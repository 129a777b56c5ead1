// The drag in progress (there is at most one): which control is dragged,
// whether it has started, the control under the pointer and whether that
// control accepts the drop. Forms feed it the mouse (form_mouse.cpp);
// controls start and end it through Control::beginDrag and endDrag.
#pragma once

#include "platform/gui/geometry.h"
#include "platform/gui/keys.h"
#include "platform/sys/export.h"

namespace zp {

class Control;
class Form;

// How far the held mouse moves before an automatic drag starts.
constexpr int dragThreshold = 5;

// The control being dragged (armed or started), or nullptr.
ZEL_EXPORT Control* dragSource();
// The control under the pointer that last answered dragOver, and its answer.
ZEL_EXPORT Control* dragTarget();
ZEL_EXPORT bool dragAccepted();

// Internal: the form's mouse, in form coordinates, while a drag is armed or
// running; dragPressedAt tells where the press that armed it happened.
ZEL_EXPORT void dragPressedAt(Point at);
ZEL_EXPORT void dragMouseMoved(Form& form, Point at);
// Ends the drag at the pointer's position: a drop when the target accepted.
ZEL_EXPORT void dragMouseReleased(Form& form, Point at);
// A control is going away: a drag of it ends without a drop; a drag over it
// forgets it as the target.
ZEL_EXPORT void dragControlGone(Control& control);

}  // namespace zp
