// TYaccLib::yyerror shows its message in a message box.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/scripted_user.h"
#include "zelrun/dialogs/box_observer.h"
#include "zelrun/parser/yacclib.h"

namespace {

// Copies the reports, so they can be examined after the box itself is gone.
struct Recorder : zel::BoxObserver {
  std::vector<zel::BoxReport> shown;
  void boxShown(zp::Form&, const zel::BoxReport& report) override { shown.push_back(report); }
  void boxAnswered(const zel::BoxReport&) override {}
};

TEST(YaccLib, YyerrorShowsAMessageBox) {
  Recorder recorder;
  zel::BoxObserver* previous = zel::setBoxObserver(&recorder);
  // The answer has to be in place before yyerror is called, because the box it shows needs a user
  // to close it.
  auto previousUser = zp::application().setUser(std::make_shared<zp::ScriptedUser>(std::vector<std::string>{"1"}));
  zel::TYaccLib lib;
  lib.yyerror("语法错误！");
  zp::application().processMessages();  // the closed box frees itself
  zp::application().setUser(previousUser);
  zel::setBoxObserver(previous);
  // Checked only after the observer is restored: a failing ASSERT leaves the function at once and
  // would otherwise leave a pointer to the dead recorder installed.
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text, "语法错误！");
}

}  // namespace
