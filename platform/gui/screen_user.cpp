#include "platform/gui/screen_user.h"

#include <chrono>

#include "platform/gui/application.h"
#include "platform/gui/x11_screen.h"

namespace zp {
namespace {

// A wait ends early with every event; this only bounds how long a lost display goes unnoticed.
constexpr std::chrono::milliseconds longestWait{250};

}  // namespace

bool ScreenUser::act(Form&) {
  if (!screen_ || !screen_->connected()) return false;
  application().waitForMessages(longestWait);
  return screen_->connected();
}

}  // namespace zp
