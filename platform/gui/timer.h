// Timer: a component that fires onTimer on the GUI thread every interval
// milliseconds while it is enabled and the application processes messages
// (in a modal form's loop, a wait for a worker, or the screen's event loop).
// Changing the interval or switching it on starts the count again.
#pragma once

#include <functional>

#include "platform/gui/application.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Timer {
 public:
  static constexpr int defaultInterval = 1000;

  Timer() = default;
  ~Timer() { stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  void setInterval(int milliseconds);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  std::function<void(Timer& sender)> onTimer;

 private:
  void restart();
  void stop();

  int interval_ = defaultInterval;
  bool enabled_ = false;
  TimerId id_ = 0;
};

}  // namespace zp
