// Snapshots: any form or control painted into a bitmap or a PNG file, so a
// person (or a test) can look at it. A form's snapshot includes its frame.
#pragma once

#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zp {

class Control;

ZEL_EXPORT Bitmap snapshot(Control& control);
// Throws ImageFileError when the file cannot be written.
ZEL_EXPORT void saveSnapshot(Control& control, const std::string& pngPath);
// A part of the screen as a person sees it: the desktop colour with every
// visible form at its place, popups over the others.
ZEL_EXPORT Bitmap snapshotScreen(const Rect& area);

}  // namespace zp
