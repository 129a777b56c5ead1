#include "platform/gui/timer.h"

namespace zp {

void Timer::setInterval(int milliseconds) {
  interval_ = milliseconds;
  restart();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  restart();
}

void Timer::restart() {
  stop();
  // An interval of 0 or less keeps the timer quiet, as on the classic desktop.
  if (!enabled_ || interval_ <= 0) return;
  id_ = application().startTimer(std::chrono::milliseconds(interval_), [this] {
    if (onTimer) onTimer(*this);
  });
}

void Timer::stop() {
  if (id_ != 0) application().stopTimer(id_);
  id_ = 0;
}

}  // namespace zp
