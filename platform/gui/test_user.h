// TestUser: a user for tests. Each modal form it meets runs the next queued
// step with a FormDriver over the form; it remembers what every form looked
// like (its description and a picture) when it got there. With no step left
// it gives up, and the form's ShowModal throws UserGaveUp.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/users.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT TestUser : public User {
 public:
  using Step = std::function<void(FormDriver& form)>;

  TestUser& then(Step step);
  // Queues pressing a button (see FormDriver::button for what `which` may be).
  TestUser& thenPress(std::string which);

  bool act(Form& form) override;
  size_t pendingSteps() const { return steps_.size(); }

  struct ZEL_EXPORT Sight {
    std::string caption;
    std::string description;  // FormDriver::describe
    Bitmap picture;
  };
  const std::vector<Sight>& seen() const { return seen_; }

 private:
  std::deque<Step> steps_;
  std::vector<Sight> seen_;
};

}  // namespace zp
