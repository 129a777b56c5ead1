// The 3-D edges of the classic desktop, drawn with the system colours:
// raised buttons, sunken fields, panel bevels and window frames.
#pragma once

#include "platform/gui/canvas.h"
#include "platform/sys/export.h"

namespace zp {

enum class Edge3D : uint8_t {
  RaisedOuter,  // one line: highlight top-left, shadow bottom-right
  SunkenOuter,  // one line: shadow top-left, highlight bottom-right
  Raised,       // a button: two lines, highlight over dark shadow
  Sunken,       // a field: two lines, shadow over dark shadow inside
  Window,       // a window frame: light and dark shadow outside, highlight and shadow inside
};

// One-pixel lines along the rectangle's top and left in `topLeft` and along
// its right and bottom in `bottomRight`.
ZEL_EXPORT void drawFrameLines(Canvas& canvas, const Rect& r, Color topLeft, Color bottomRight);
// Draws the edge inside r and answers the rectangle inside the edge.
ZEL_EXPORT Rect drawEdge(Canvas& canvas, const Rect& r, Edge3D edge);

}  // namespace zp
