/*
 * Queues steps and plays them against forms in order, one for each act call.
 */
#include "platform/gui/test_user.h"

#include "platform/gui/form.h"

namespace zp {

TestUser& TestUser::then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

TestUser& TestUser::thenPress(std::string which) {
  return then([which](FormDriver& form) { form.press(which); });
}

bool TestUser::act(Form& form) {
  if (steps_.empty()) return false;
  FormDriver driver(form);
  seen_.push_back({form.caption(), driver.describe(), driver.picture()});
  // Popped before it runs, so a nested act call made by the step takes the next one.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(driver);
  return true;
}

}  // namespace zp
