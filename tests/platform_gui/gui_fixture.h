// A fixture for tests of forms: a clean screen and application user before
// and after each test, and the pending messages processed at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/screen.h"
#include "platform/gui/users.h"

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { zp::application().processMessages(); }
  void TearDown() override {
    zp::application().setUser(nullptr);
    zp::application().setMainForm(nullptr);
    zp::application().processMessages();
  }
  template <class U>
  std::shared_ptr<U> install(std::shared_ptr<U> user) {
    zp::application().setUser(user);
    return user;
  }
};
