// The dialog statements inside the interpreter: what the boxes are given and
// what the script gets back, ExecIBox on string arrays, the status box of the
// interpreter and the thread-mode refusal.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/label.h"
#include "zelrun/dialogs/status_box.h"
#include "zelrun/dialogs/stop_tab.h"
#include "zelrun/host/yacc.h"

namespace {

using namespace dialogtest;

struct Outcome {
  int32_t ret = 0;
  int32_t kind = 0;
  std::string text;
};

Outcome run(zel::TYacc& y, std::string script) {
  Outcome r;
  zp::Variant value;
  r.ret = y.parse(script, r.kind, value);
  r.text = script;
  return r;
}

Outcome run(const std::string& script) {
  zel::TYacc y(zel::kModeBase);
  return run(y, script);
}

using Statements = DialogTest;

// A step that keeps the labels and field texts of an input box and then answers it.
zp::TestUser::Step readFields(std::vector<std::string>& labels, std::vector<std::string>& fields,
                              std::function<void(zp::FormDriver&)> answer) {
  return [&labels, &fields, answer](zp::FormDriver& d) {
    for (zp::Label* l : d.labels()) labels.push_back(l->caption());
    for (zp::Edit* e : d.edits()) fields.push_back(e->text());
    answer(d);
  };
}

TEST_F(Statements, IBoxOnAnArrayShowsItsElementsAndWritesTheAnswersBack) {
  std::vector<std::string> labels, fields;
  user->then(readFields(labels, fields, [](zp::FormDriver& d) {
    d.fill(0, "1");
    d.fill(2, "3");
    d.press(1);
  }));
  const Outcome r = run("SARRAY A[3]\nA[2] = \"y\"\nA[3] = \"z\"\nIBOX(A, \"a||b\")\nA[1] + A[2] + A[3]");
  EXPECT_EQ(r.text, "1y3");
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "第 2 项：", "b"}));
  // An empty first element keeps its place: the second field shows the second element.
  EXPECT_EQ(fields, (std::vector<std::string>{"", "y", "z"}));
}

TEST_F(Statements, IBoxOnAnArrayWithoutAnAnswerChangesNothing) {
  user->thenPress("2");  // Cancel; then nobody answers the second box
  EXPECT_EQ(run("SARRAY A[2]\nA[1] = \"x\"\nIBOX(A)\nIBOX(A)\nA[1] + A[2]").text, "x");
}

TEST_F(Statements, IBoxOnAnArrayLimitsItsFields) {
  std::vector<std::string> labels, fields;
  user->then(readFields(labels, fields, [](zp::FormDriver& d) { d.press(1); }))
      .then(readFields(labels, fields, [](zp::FormDriver& d) { d.press(1); }))
      .then(readFields(labels, fields, [](zp::FormDriver& d) { d.press(1); }));
  const Outcome r = run("SARRAY A[12]\nSARRAY B[1]\nIBOX(A)\nIBOX(B, \"\", \"标题\")\nIBOX(A, \"p|q\")");
  EXPECT_EQ(r.ret, 0) << r.text;
  ASSERT_EQ(labels.size(), 10u + 1u + 2u);  // ten at most; the prompts' two
  EXPECT_EQ(labels[9], "第 10 项：");
  EXPECT_EQ(labels[10], "请输入：");
  EXPECT_EQ(labels[12], "q");
}

TEST_F(Statements, QuestionBoxesGetNullAsTextAndAnswerNumbers) {
  std::string message;
  user->then([&](zp::FormDriver& d) {
    message = d.labels().front()->caption();
    d.press(2);
  });
  EXPECT_EQ(run("s = \"a\"\ns = NULL\nCMBOX(s)").text, "2");
  EXPECT_EQ(message, "NULL");
  // Two arguments: a null text is passed empty.
  user->then([&](zp::FormDriver& d) {
    message = d.labels().front()->caption() + "|" + d.form().caption();
    d.press(1);
  });
  EXPECT_EQ(run("s = \"a\"\ns = NULL\nYMBOX(s, \"问\")").text, "1");
  EXPECT_EQ(message, "|问");
}

TEST_F(Statements, MessageJoinsItsItems) {
  std::string message;
  user->then([&](zp::FormDriver& d) {
    message = d.labels().front()->caption();
    d.press(1);
  });
  EXPECT_EQ(run("x = NULL\nx = x\nMESSAGE \"a\", 1.5, x, FALSE\n7").text, "7");
  EXPECT_EQ(message, "a1.5NULLFALSE");
}

TEST_F(Statements, TheStatusBoxBelongsToTheInterpreter) {
  zel::TYacc y(zel::kModeBase);
  EXPECT_EQ(run(y, "CLKCANCEL").text, "FALSE");
  EXPECT_EQ(run(y, "SBOX(\"导入\", \"\", 0, 9)\nGAUGE = 20\nGAUGE").text, "9");
  ASSERT_TRUE(y.statusBox().shown());
  zel::stopTab().requestCancel(y.statusBox().slot());
  EXPECT_EQ(run(y, "SBMSG = \"下一步\"\nCLKCANCEL").text, "TRUE");
  EXPECT_EQ(run(y, "CSBOX\nGAUGE").text, "-2147483648");
  EXPECT_FALSE(y.statusBox().shown());
}

TEST_F(Statements, ThreadModeRefusesModalBoxesButNotTheStatusBox) {
  zel::TYacc y(zel::kModeBase);
  y.SetThread();
  const Outcome refused = run(y, "SBOX\nMBOX(\"a\")");
  EXPECT_EQ(refused.ret, -1);
  EXPECT_EQ(refused.kind, 163);
  EXPECT_FALSE(y.statusBox().shown());  // refused before anything ran
  EXPECT_EQ(run(y, "SBOX\nCSBOX\n1").text, "1");
}

}  // namespace
