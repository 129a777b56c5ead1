/*
 * Draws a progress bar whose state is a range and a position inside it. The three setters end in
 * setProgress, which clamps the position and asks for a repaint, so min_ <= progress_ <= max_
 * holds after each of them. Painting derives both the bar's length and the text from percentDone,
 * so the two agree.
 */
#include "platform/gui/gauge.h"

#include <algorithm>
#include <string>

namespace zp {
namespace {

constexpr int defaultGaugeWidth = 100;
constexpr int defaultGaugeHeight = 100;
constexpr int fullPercent = 100;

}  // namespace

Gauge::Gauge(WinControl* parent) : Control(parent) {
  setBounds(0, 0, defaultGaugeWidth, defaultGaugeHeight);
}

// A minimum above the maximum pulls the maximum up with it: 150 on a range of 0..100 gives
// 150..150, with progress 150 and 0 percent.
void Gauge::setMinValue(int value) {
  min_ = value;
  max_ = std::max(max_, min_);
  setProgress(progress_);
}

void Gauge::setMaxValue(int value) {
  max_ = value;
  min_ = std::min(min_, max_);
  setProgress(progress_);
}

void Gauge::setProgress(int value) {
  progress_ = std::clamp(value, min_, max_);
  invalidate();
}

int Gauge::percentDone() const {
  if (max_ == min_) return 0;
  // Rounds down, so 2 of 0..3 shows 66, and 100 appears only when progress reaches the maximum.
  // The product is taken in 64 bits so large ranges do not overflow it.
  return int(int64_t(progress_ - min_) * fullPercent / (int64_t(max_) - min_));
}

void Gauge::paint(Canvas& canvas) {
  Rect r = clientRect();
  canvas.brush() = {clBlack, BrushStyle::Solid};
  canvas.frameRect(r);
  Rect inside = r.inflate(-1, -1);
  int barWidth = int(int64_t(inside.width()) * percentDone() / fullPercent);
  Rect bar{inside.left, inside.top, inside.left + barWidth, inside.bottom};
  Rect rest{bar.right, inside.top, inside.right, inside.bottom};
  canvas.brush() = {foreColor_, BrushStyle::Solid};
  canvas.fillRect(bar);
  canvas.brush() = {backColor_, BrushStyle::Solid};
  canvas.fillRect(rest);
  if (!showText_) return;
  std::string text = std::to_string(percentDone()) + "%";
  canvas.brush().style = BrushStyle::Clear;
  // The text is drawn twice at the same place, clipped to the bar and then to the rest, so a digit
  // crossing the boundary changes colour in mid-stroke. The guard lasts for one pass, because the
  // two clips do not overlap and combined would leave nothing to draw on.
  for (const auto& [part, color] : {std::pair{bar, backColor_}, std::pair{rest, foreColor_}}) {
    CanvasStateGuard guard(canvas);
    canvas.intersectClipRect(part);
    canvas.font().setColor(color);
    Rect area = inside;
    canvas.drawText(text, area, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix);
  }
}

}  // namespace zp
