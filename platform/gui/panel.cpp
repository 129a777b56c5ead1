#include "platform/gui/panel.h"

#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int defaultPanelWidth = 185;
constexpr int defaultPanelHeight = 41;

Rect drawBevel(Canvas& canvas, Rect r, PanelBevel bevel, int width) {
  if (bevel == PanelBevel::None) return r;
  Edge3D edge = bevel == PanelBevel::Raised ? Edge3D::RaisedOuter : Edge3D::SunkenOuter;
  for (int i = 0; i < width; ++i) r = drawEdge(canvas, r, edge);
  return r;
}

}  // namespace

Panel::Panel(WinControl* parent) : WinControl(parent) {
  setBounds(0, 0, defaultPanelWidth, defaultPanelHeight);
}

void Panel::paint(Canvas& canvas) {
  Rect r = clientRect();
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(r);
  r = drawBevel(canvas, r, bevelOuter_, bevelWidth_);
  r = drawBevel(canvas, r, bevelInner_, bevelWidth_);
  // The caption goes on the face as it is: the brush stays clear for
  // whatever a derived panel paints next.
  canvas.brush().style = BrushStyle::Clear;
  if (caption().empty()) return;
  static constexpr unsigned alignFlags[] = {dtLeft, dtRight, dtCenter};  // ORDER TEXTALIGNMENT
  canvas.drawText(caption(), r, alignFlags[size_t(alignment_)] | dtVCenter | dtSingleLine);
}

}  // namespace zp
