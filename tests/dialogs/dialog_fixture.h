// The fixture of the dialog tests: a test user, a recording sound sink,
// the box settings as they were, and no form left on the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/control.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/screen.h"
#include "platform/gui/test_user.h"
#include "platform/sys/sound.h"
#include "zelrun/dialogs/box_settings.h"

namespace dialogtest {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zp::application().processMessages();
    savedBoxSettings_ = zel::msgBoxSettings();
    savedStatusSettings_ = zel::statusBoxSettings();
    user = std::make_shared<zp::TestUser>();
    zp::application().setUser(user);
    sounds = std::make_shared<zp::RecordingSoundSink>();
    zp::setSoundSink(sounds);
  }
  void TearDown() override {
    zp::application().setUser(nullptr);
    zp::setSoundSink(nullptr);
    zel::msgBoxSettings() = savedBoxSettings_;
    zel::statusBoxSettings() = savedStatusSettings_;
    zp::application().processMessages();
  }

  std::shared_ptr<zp::TestUser> user;
  std::shared_ptr<zp::RecordingSoundSink> sounds;

 private:
  zel::BoxSettings savedBoxSettings_;
  zel::BoxSettings savedStatusSettings_;
};

// What a control of a box looked like.
struct Part {
  std::string kind;  // the class name: "TLabel", "TBitBtn", ...
  zp::Rect bounds;
  std::string text;
};

// The parts of a form (children in creation order) and its client size.
struct Look {
  std::vector<Part> parts;
  zp::Size client;
  std::string caption;
  std::string focused;  // the caption of the focused control

  std::vector<Part> all(const std::string& kind) const {
    std::vector<Part> found;
    for (const Part& p : parts) {
      if (p.kind == kind) found.push_back(p);
    }
    return found;
  }
  Part one(const std::string& kind) const {
    std::vector<Part> found = all(kind);
    EXPECT_EQ(found.size(), 1u) << kind;
    return found.empty() ? Part{} : found.front();
  }
};

inline Look lookAt(const zp::Form& form) {
  Look look;
  for (const zp::Control* c : form.controls()) look.parts.push_back({c->className(), c->boundsRect(), c->text()});
  look.client = {form.clientWidth(), form.clientHeight()};
  look.caption = form.caption();
  if (form.activeControl() != nullptr) look.focused = form.activeControl()->text();
  return look;
}

// A test-user step that remembers the form and then presses a button.
inline zp::TestUser::Step lookThenPress(Look& look, std::string which) {
  return [&look, which](zp::FormDriver& driver) {
    look = lookAt(driver.form());
    driver.press(which);
  };
}

}  // namespace dialogtest
