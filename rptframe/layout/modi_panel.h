// TRmodiPanel: one rendered report page (a TRModiDataRec, as the page reader
// fills it): pictures, lines, rectangles, then the cells, texts and fields
// with numbers formatted by their option bits and long texts wrapped and
// justified. With ModiType emCellSel the panel inverts cell SelCell. It never
// changes the record.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/panel.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

class ZEL_EXPORT TRmodiPanel : public zp::Panel {
 public:
  explicit TRmodiPanel(zp::WinControl* owner);
  ~TRmodiPanel() override;
  const char* className() const override { return "TRmodiPanel"; }

  TRModiDataRec* ModiData = nullptr;  // the host's; empty: only the background is painted

  void paint(zp::Canvas& canvas) override;

 private:
  // Pictures are drawn from their holders' own bitmaps, and the pieces of a
  // justified line are views into it, so the panel keeps only these.
  std::vector<std::string> lineList_;  // the lines of a wrapped text
  zp::Font font_;                      // created and freed with the panel; painting uses the canvas font
};

// Paints a page as the panel does after its background.
ZEL_EXPORT void paintPage(zp::Canvas& canvas, const TRModiDataRec& page);

}  // namespace rpt
