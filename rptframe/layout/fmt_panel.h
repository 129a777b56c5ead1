// TRFmtPanel: the drawing surface of the report-format editor, a panel the
// size of the page. The host points EditData at the format being edited,
// changes the record as the user works and repaints; the panel paints the
// format (pictures, centimetre grid, table, header and footer lines, free
// elements) and the overlay of the editor's current EditType. It never
// changes the record. Key presses go to the host through OnKeyEvent first.
#pragma once

#include <functional>

#include "platform/gui/panel.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

// The handler may change or clear the key before the panel's own handling.
using TRFmtPanelKeyEvent = std::function<void(zp::Control& sender, zp::KeyCode& key, zp::ShiftState shift)>;

class ZEL_EXPORT TRFmtPanel : public zp::Panel {
 public:
  explicit TRFmtPanel(zp::WinControl* owner);
  ~TRFmtPanel() override;
  const char* className() const override { return "TRFmtPanel"; }

  TFEditDataRec* EditData = nullptr;  // the host's; empty: only the background is painted
  TRFmtPanelKeyEvent OnKeyEvent;

  void paint(zp::Canvas& canvas) override;
  void keyDown(zp::KeyCode& key, zp::ShiftState shift) override;
};

// Paints a format as the panel does after its background: the page, then
// the overlay of format.EditType. `panelFont` stands in for a missing
// DefaultFont.
ZEL_EXPORT void paintFormat(zp::Canvas& canvas, const TFEditDataRec& format, const zp::Font& panelFont);
// The overlay alone; drawn twice it gives the pixels back (not-xor), except
// for the line states, which mask.
ZEL_EXPORT void paintEditOverlay(zp::Canvas& canvas, const TFEditDataRec& format);

}  // namespace rpt
