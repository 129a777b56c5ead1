// Pens and brushes of the Canvas: plain values the Canvas reads at each call.
#pragma once

#include <cstdint>

#include "platform/gui/color.h"
#include "platform/sys/export.h"

namespace zp {

// The seven line styles of the report model, in the order of its pen style codes.
enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How the pen's (and the brush's) colour P combines with a pixel S on the canvas.
enum class PenMode : uint8_t {
  Copy,          // P
  NotXor,        // NOT (S XOR P): applying it twice gives S back
  Mask,          // S AND P
  MergePenNot,   // P OR NOT S
};

struct ZEL_EXPORT Pen {
  Color color = clBlack;
  int width = 1;  // pixels; below 1 counts as 1
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

// Clear draws nothing; the hatch styles draw one-pixel lines every 8 pixels,
// aligned to the canvas, and leave the pixels between them untouched.
enum class BrushStyle : uint8_t {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal,  // lines falling from top left to bottom right
  BDiagonal,  // lines rising from bottom left to top right
  Cross,
  DiagCross,
};

struct ZEL_EXPORT Brush {
  Color color = clWhite;
  BrushStyle style = BrushStyle::Solid;
};

}  // namespace zp
