/*
 * Draws bevelled edges as nested one-pixel frames. drawEdge looks up the colour pairs for an edge
 * style in a table and calls drawFrameLines once per line, moving inwards by a pixel each time.
 */
#include "platform/gui/frame3d.h"

#include "platform/gui/system_colors.h"

namespace zp {
namespace {

struct EdgeLines {
  int count;
  Color colors[2][2];  // per line from the outside: top-left, bottom-right
};

// ORDER EDGE3D: RaisedOuter, SunkenOuter, Raised, Sunken, Window.
constexpr EdgeLines edgeLines[] = {
    {1, {{clBtnHighlight, clBtnShadow}, {0, 0}}},
    {1, {{clBtnShadow, clBtnHighlight}, {0, 0}}},
    {2, {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}}},
    {2, {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}}},
    {2, {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}}},
};

}  // namespace

// The bottom and right lines are painted last, so the top-right and bottom-left corner pixels take
// `bottomRight`. An empty rectangle draws nothing, and the caller's brush is put back.
void drawFrameLines(Canvas& canvas, const Rect& r, Color topLeft, Color bottomRight) {
  if (r.isEmpty()) return;
  Brush saved = canvas.brush();
  canvas.brush() = {topLeft, BrushStyle::Solid};
  canvas.fillRect({r.left, r.top, r.right, r.top + 1});
  canvas.fillRect({r.left, r.top, r.left + 1, r.bottom});
  canvas.brush() = {bottomRight, BrushStyle::Solid};
  canvas.fillRect({r.left, r.bottom - 1, r.right, r.bottom});
  canvas.fillRect({r.right - 1, r.top, r.right, r.bottom});
  canvas.brush() = saved;
}

// The result shrinks by one pixel per line on every side: Raised on 0,0,20,20 returns 2,2,18,18.
// For a very small r it can come back empty.
Rect drawEdge(Canvas& canvas, const Rect& r, Edge3D edge) {
  const EdgeLines& lines = edgeLines[size_t(edge)];
  Rect inside = r;
  for (int i = 0; i < lines.count; ++i) {
    drawFrameLines(canvas, inside, lines.colors[i][0], lines.colors[i][1]);
    inside = inside.inflate(-1, -1);
  }
  return inside;
}

}  // namespace zp
