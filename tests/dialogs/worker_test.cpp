// Scripts on a worker thread: the start, question and closing messages and
// every box of the run shown on the GUI thread, answered by the test user.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dialog_fixture.h"
#include "platform/gui/label.h"
#include "zelrun/dialogs/box_observer.h"
#include "zelrun/host/zel_thread.h"
#include "zelrun/host/zelprs.h"

namespace {

using namespace dialogtest;
using namespace std::chrono_literals;

// Remembers every box shown and the thread it was shown on.
class Watcher : public zel::BoxObserver {
 public:
  Watcher() : previous_(zel::setBoxObserver(this)) {}
  ~Watcher() override { zel::setBoxObserver(previous_); }
  void boxShown(zp::Form&, const zel::BoxReport& report) override {
    texts.push_back(report.text);
    onGuiThread = onGuiThread && zp::application().isGuiThread();
  }
  void boxAnswered(const zel::BoxReport&) override {}

  std::vector<std::string> texts;
  bool onGuiThread = true;

 private:
  zel::BoxObserver* previous_;
};

class Workers : public DialogTest {
 protected:
  // Runs the script through ZelThreadParse and pumps the GUI thread until the worker is gone.
  void runOnWorker(const std::string& script) {
    zel::ZelThreadParse(script);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (zel::TZelThread::running() > 0 && std::chrono::steady_clock::now() < deadline) {
      zp::application().waitForMessages(5ms);
    }
    ASSERT_EQ(zel::TZelThread::running(), 0) << "the worker did not end";
  }
  // A step that presses a button of the box (by its plain caption).
  void press(const std::string& which) { user->thenPress(which); }

  Watcher watcher;
};

TEST_F(Workers, AnAssignmentShowsTheStartAndTheResult) {
  press("1");
  press("1");
  runOnWorker("x = 1");
  EXPECT_EQ(watcher.texts, (std::vector<std::string>{"独立线程的ZEL用户程序开始执行！", "类型：0，结果：1！"}));
  EXPECT_TRUE(watcher.onGuiThread);
  EXPECT_EQ(user->pendingSteps(), 0u);
}

TEST_F(Workers, ClosingMessagesOfErrorsAndOfAnEmptyScript) {
  const std::pair<const char*, const char*> rows[] = {
      {"x = = 1", "错误号：1，第1行，语法错误！"},
      {"", "类型：1，结果：！"},
      {"\n\ny = 1/0", "错误号：2，第3行，除数为零！"},
  };
  for (const auto& [script, closing] : rows) {
    watcher.texts.clear();
    press("1");
    press("1");
    runOnWorker(script);
    ASSERT_EQ(watcher.texts.size(), 2u) << script;
    EXPECT_EQ(watcher.texts[1], closing) << script;
  }
}

TEST_F(Workers, DialogStatementsAskFirstAndDecliningReportsError163) {
  std::string focused;
  press("1");
  user->then([&](zp::FormDriver& d) {
    EXPECT_EQ(d.form().caption(), "请选择操作");
    focused = d.form().activeControl()->caption();
    d.press(2);  // No
  });
  press("1");
  runOnWorker("MBOX(\"你好\")\nx = 2");
  EXPECT_EQ(focused, "否 (&N)");  // the question's default is No
  ASSERT_EQ(watcher.texts.size(), 3u);
  EXPECT_EQ(watcher.texts[1], "含不适合线程执行的语句，可能导致错误，是否继续？");
  EXPECT_EQ(watcher.texts[2], "错误号：163，第1行，包含不适合以线程方式执行的语句！");
}

TEST_F(Workers, AgreeingRunsTheScriptWithItsBoxesOnTheGuiThread) {
  press("1");
  press("1");  // Yes
  press("1");  // MBOX
  press("2");  // KMBOX: Cancel
  press("1");
  runOnWorker("MBOX(\"你好\")\nx = KMBOX(\"继续？\")\nSBOX(\"处理中\")\nGAUGE = 1\nCSBOX\nx * 10");
  EXPECT_EQ(watcher.texts, (std::vector<std::string>{"独立线程的ZEL用户程序开始执行！",
                                                     "含不适合线程执行的语句，可能导致错误，是否继续？", "你好",
                                                     "继续？", "处理中", "类型：0，结果：20！"}));
  EXPECT_TRUE(watcher.onGuiThread);
  EXPECT_EQ(user->pendingSteps(), 0u);
}

TEST_F(Workers, StatusBoxStatementsNeedNoQuestion) {
  press("1");
  press("1");
  runOnWorker("SBOX(\"导入\", \"\", 0, 5)\nGAUGE = 3\ng = GAUGE\nCSBOX\nc = CLKCANCEL\ng");
  EXPECT_EQ(watcher.texts, (std::vector<std::string>{"独立线程的ZEL用户程序开始执行！", "导入", "类型：0，结果：3！"}));
}

TEST_F(Workers, SeveralWorkersRunAtOnce) {
  for (int i = 0; i < 6; ++i) press("1");
  zel::ZelThreadParse("a = 1");
  zel::ZelThreadParse("b = 2");
  runOnWorker("c = 3");
  int results = 0;
  for (const std::string& t : watcher.texts) results += t.rfind("类型：0，结果：", 0) == 0;
  EXPECT_EQ(results, 3);
}

}  // namespace
