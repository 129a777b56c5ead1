// ScreenUser: the person in front of a real screen (X11Screen). A modal form
// waits for them: each act waits for what happens on the screen, a worker's
// step or a timer, and lets it run. It gives up only when the display is gone.
#pragma once

#include <memory>

#include "platform/gui/users.h"
#include "platform/sys/export.h"

namespace zp {

class X11Screen;

class ZEL_EXPORT ScreenUser : public User {
 public:
  explicit ScreenUser(std::shared_ptr<X11Screen> screen) : screen_(std::move(screen)) {}
  bool act(Form& form) override;

 private:
  std::shared_ptr<X11Screen> screen_;
};

}  // namespace zp
