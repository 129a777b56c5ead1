// ScrollBar: a horizontal or vertical bar with a position between a minimum
// and a maximum; arrow keys move it by smallChange, Page Up and Page Down by
// largeChange, and every change of position fires onChange.
#pragma once

#include <algorithm>

#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

enum class ScrollBarKind : uint8_t { Horizontal, Vertical };

class ZEL_EXPORT ScrollBar : public Control {
 public:
  static constexpr int defaultLength = 121;
  static constexpr int defaultThickness = 16;

  explicit ScrollBar(WinControl* parent, ScrollBarKind kind = ScrollBarKind::Horizontal);
  const char* className() const override { return "TScrollBar"; }

  ScrollBarKind kind() const { return kind_; }
  void setKind(ScrollBarKind kind);
  int min() const { return min_; }
  int max() const { return max_; }
  void setRange(int min, int max);
  int position() const { return position_; }
  // Kept inside min..max; fires onChange when it moves.
  void setPosition(int position);
  int smallChange() const { return smallChange_; }
  void setSmallChange(int step) { smallChange_ = step; }
  int largeChange() const { return largeChange_; }
  void setLargeChange(int step) { largeChange_ = step; }
  int pageSize() const { return pageSize_; }
  void setPageSize(int size) { pageSize_ = std::max(size, 0); invalidate(); }

  NotifyEvent onChange;

  bool focusable() const override { return true; }
  void keyDown(KeyCode& key, ShiftState shift) override;
  void paint(Canvas& canvas) override;
  // The thumb's rectangle in the bar's coordinates.
  Rect thumbRect() const;

 private:
  bool horizontal() const { return kind_ == ScrollBarKind::Horizontal; }

  ScrollBarKind kind_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
  int pageSize_ = 0;
};

}  // namespace zp
