// Gauge: a horizontal progress bar with a minimum, a maximum and a progress,
// a bar colour and a background colour, and the percentage written in its
// middle (in the background colour where it lies over the bar).
#pragma once

#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Gauge : public Control {
 public:
  explicit Gauge(WinControl* parent);
  const char* className() const override { return "TGauge"; }

  int minValue() const { return min_; }
  int maxValue() const { return max_; }
  void setMinValue(int value);
  void setMaxValue(int value);
  int progress() const { return progress_; }
  // Kept inside minValue..maxValue.
  void setProgress(int value);
  void addProgress(int delta) { setProgress(progress_ + delta); }
  // 0..100; 0 when the range is empty.
  int percentDone() const;
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c) { foreColor_ = c; invalidate(); }
  Color backColor() const { return backColor_; }
  void setBackColor(Color c) { backColor_ = c; invalidate(); }
  bool showText() const { return showText_; }
  void setShowText(bool on) { showText_ = on; invalidate(); }

  void paint(Canvas& canvas) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  Color foreColor_ = clBlack;
  Color backColor_ = clWhite;
  bool showText_ = true;
};

}  // namespace zp
