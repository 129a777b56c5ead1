/*
 * Answers a modal login form through a text terminal. In the first test showModal runs on the main
 * thread and blocks there, while a second thread plays the person: it waits for a prompt on the
 * master side of a pseudo-terminal, types an answer and goes on to the next. In the second test
 * the input is a temporary file that ends too early, and the form must be given up.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "gui_fixture.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/label.h"
#include "platform/gui/terminal_user.h"
#include "platform/sys/gbk.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

using TerminalUsers = GuiTest;

// The far side of a pseudo-terminal: what the program printed, and a way to
// type an answer once a prompt has appeared. The terminal speaks UTF-8; the
// texts given here are GBK, as every literal of ours.
class Typist {
 public:
  explicit Typist(int master) : master_(master) {}

  // Reads until `text` has appeared (since the last wait); false after a deadline.
  bool waitFor(const std::string& gbk) {
    std::string text = gbkToUtf8(gbk);
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // The search starts at mark_, behind the last text found, so a prompt that appears twice has
    // to be printed twice to satisfy two waits.
    while (screen_.find(text, mark_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master_, POLLIN, 0};
      // A short poll returns here regularly, so the deadline is checked even when nothing is
      // printed.
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[256];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen_.append(buffer, size_t(n));
    }
    mark_ = screen_.find(text, mark_) + text.size();
    return true;
  }
  void type(const std::string& line) {
    std::string withEnd = gbkToUtf8(line) + "\n";
    // ASSERT_EQ needs a function that returns void, which is why the conversation below writes
    // (typist.type(...), true) to go on in its chain.
    ASSERT_EQ(write(master_, withEnd.data(), withEnd.size()), ssize_t(withEnd.size()));
  }
  // What the terminal showed, in UTF-8.
  const std::string& screen() const { return screen_; }
  // Looks through everything shown so far, whatever mark_ says, and does not read any more from
  // the terminal.
  bool showed(const std::string& gbk) const { return screen_.find(gbkToUtf8(gbk)) != std::string::npos; }

 private:
  int master_;
  std::string screen_;
  size_t mark_ = 0;
};

struct LoginBox {
  Form form;
  Edit* name;
  Edit* password;
  CheckBox* remember;
  LoginBox() {
    form.setCaption("登录");
    auto* nameLabel = new Label(&form);
    nameLabel->setCaption("用户名:");
    nameLabel->setBounds(20, 20, 0, 0);
    name = new Edit(&form);
    name->setBounds(20, 40, 150, 21);
    name->setText("张三");
    auto* passwordLabel = new Label(&form);
    passwordLabel->setCaption("密码:");
    passwordLabel->setBounds(20, 70, 0, 0);
    password = new Edit(&form);
    password->setBounds(20, 90, 150, 21);
    password->setPasswordChar('*');
    remember = new CheckBox(&form);
    remember->setCaption("记住我");
    remember->setBounds(20, 120, 100, 17);
    auto* ok = new BitBtn(&form);
    ok->setKind(BitBtnKind::OK);
    ok->setCaption("确定 (&O)");
    ok->setBounds(20, 150, 75, 25);
    auto* cancel = new BitBtn(&form);
    cancel->setKind(BitBtnKind::Cancel);
    cancel->setCaption("取消 (&C)");
    cancel->setBounds(100, 150, 75, 25);
  }
};

TEST_F(TerminalUsers, AnswersAModalFormThroughAPseudoTerminal) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // Each stream gets its own duplicate, so closing the streams leaves the slave descriptor to be
  // closed separately.
  std::FILE* in = fdopen(dup(slave), "r");
  std::FILE* out = fdopen(dup(slave), "w");
  install(std::make_shared<TerminalUser>(in, out));

  Typist typist(master);
  bool conversationOk = false;
  std::thread person([&] {
    // The chain stops at the first prompt that fails to appear. An empty answer keeps the name, 9
    // is no valid button and brings the same prompt again, and the caption "确定" then chooses OK.
    conversationOk = typist.waitFor("用户名: [张三]: ") && (typist.type(""), true) &&
                     typist.waitFor("密码: []: ") && (typist.type("s3cret"), true) &&
                     typist.waitFor("记住我 [y/N]: ") && (typist.type("y"), true) &&
                     typist.waitFor("Enter = default): ") && (typist.type("9"), true) &&
                     typist.waitFor("Enter = default): ") && (typist.type("确定"), true);
    // A conversation that went wrong hangs the terminal up, so the user sees
    // the end of its input instead of waiting for ever.
    if (!conversationOk) {
      close(master);
      master = -1;
    }
  });
  LoginBox box;
  ModalResult result = mrNone;
  try {
    result = box.form.showModal();
  } catch (const UserGaveUp&) {
  }
  // The thread writes conversationOk, master and the typist's screen, so none of them may be read
  // before it has ended.
  person.join();
  EXPECT_TRUE(conversationOk) << typist.screen();
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(box.name->text(), "张三") << "Enter keeps what the field holds";
  EXPECT_EQ(box.password->text(), "s3cret");
  EXPECT_TRUE(box.remember->checked());
  EXPECT_TRUE(typist.showed("== 登录 ==")) << typist.screen();
  EXPECT_TRUE(typist.showed("[1] 确定 (O)  [2] 取消 (C)")) << typist.screen();
  EXPECT_TRUE(typist.showed("has no button 9")) << typist.screen();
  // The terminal's own echo would also show up in this text, ahead of the check box prompt that
  // was waited for, so the password must have been read with echo off.
  EXPECT_FALSE(typist.showed("s3cret")) << "the password is not echoed";

  std::fclose(in);
  std::fclose(out);
  close(slave);
  // The thread sets master to -1 if it has closed it, so it is not closed twice.
  if (master >= 0) close(master);
}

TEST_F(TerminalUsers, GivesUpAtTheEndOfItsInput) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fputs("\n", in);  // keeps the name, then the input ends
  // Going back to the start is needed between writing the stream and reading it. The name prompt
  // gets the empty line and the password prompt meets the end of the input.
  std::rewind(in);
  install(std::make_shared<TerminalUser>(in, out));
  LoginBox box;
  EXPECT_THROW(box.form.showModal(), UserGaveUp);
  std::fclose(in);
  std::fclose(out);
}

}  // namespace
