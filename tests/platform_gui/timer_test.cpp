// Timers without a real screen: firing while messages are processed,
// stopping when disabled, even from their own tick.
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/timer.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

using Timers = GuiTest;

TEST_F(Timers, TickWhileMessagesAreProcessedAndStopWhenDisabled) {
  Timer timer;
  int ticks = 0;
  timer.onTimer = [&](Timer&) { ++ticks; };
  timer.setInterval(5);
  // Interval and handler are both set, and 20 ms would hold four intervals of 5 ms, yet no tick
  // may come.
  application().waitForMessages(20ms);
  EXPECT_EQ(ticks, 0) << "a timer starts disabled";
  timer.setEnabled(true);
  auto until = std::chrono::steady_clock::now() + 5s;
  while (ticks < 3 && std::chrono::steady_clock::now() < until) application().waitForMessages(100ms);
  // The loop stops at the third tick, so equality also needs each wait to deliver at most one: two
  // at once could take the count from 2 to 4.
  EXPECT_EQ(ticks, 3);
  timer.setEnabled(false);
  application().waitForMessages(20ms);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, ATickMayStopItsOwnTimer) {
  Timer timer;
  int ticks = 0;
  timer.setInterval(1);
  timer.onTimer = [&](Timer& t) {
    ++ticks;
    t.setEnabled(false);
  };
  timer.setEnabled(true);
  // Fifty milliseconds of waiting leave a 1 ms timer ample time for a second tick.
  for (int i = 0; i < 5; ++i) application().waitForMessages(10ms);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
