// TTopRuler: both rulers of the report-format editor. Aligned to the top of
// its parent it is the horizontal ruler (centimetre scale, column letters);
// aligned to the left it is the vertical one (scale, row bands or row
// letters, page header and footer). Any other alignment paints only the
// background. Both follow the editor's scroll position in EditData and never
// change the record.
#pragma once

#include <string>

#include "platform/gui/panel.h"
#include "platform/sys/export.h"
#include "rptframe/layout/report_records.h"

namespace rpt {

class ZEL_EXPORT TTopRuler : public zp::Panel {
 public:
  explicit TTopRuler(zp::WinControl* owner);
  const char* className() const override { return "TTopRuler"; }

  TFEditDataRec* EditData = nullptr;  // the host's; empty: only the background is painted

  void paint(zp::Canvas& canvas) override;
};

// The label of number k: "A" ... "Z", then two letters ("AA", "AB", ... "BA").
ZEL_EXPORT std::string letterLabel(int k);

// The rulers' faces after the background, W x H pixels, in `face` colour.
ZEL_EXPORT void paintTopRuler(zp::Canvas& canvas, const TFEditDataRec& format, int W, int H, zp::Color face);
ZEL_EXPORT void paintLeftRuler(zp::Canvas& canvas, const TFEditDataRec& format, int W, int H, zp::Color face);

}  // namespace rpt
