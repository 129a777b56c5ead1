/*
 * Paints the edited report format over the ordinary panel background and offers a key press to the
 * host's handler before the panel handles it.
 */
#include "rptframe/layout/fmt_panel.h"

#include <memory>

#include "rptframe/layout/palette.h"

namespace rpt {

TRFmtPanel::TRFmtPanel(zp::WinControl* owner) : zp::Panel(owner) { EditData = nullptr; }

TRFmtPanel::~TRFmtPanel() = default;

void TRFmtPanel::paint(zp::Canvas& canvas) {
  zp::Panel::paint(canvas);
  if (!EditData) return;
  paintFormat(canvas, *EditData, font());
}

void TRFmtPanel::keyDown(zp::KeyCode& key, zp::ShiftState shift) {
  if (OnKeyEvent) OnKeyEvent(*this, key, shift);
  zp::Panel::keyDown(key, shift);
}

namespace {
// Exists for its initialiser, which registers the class and its factory during static
// initialisation.
const bool registered = [] {
  RegisterComponent("Samples", "TRFmtPanel",
                    [](zp::WinControl* parent) { return std::make_unique<TRFmtPanel>(parent); });
  return true;
}();
}  // namespace

}  // namespace rpt
