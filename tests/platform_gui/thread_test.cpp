/*
 * Runs worker threads against the test's own thread, which acts as the GUI thread. The worker
 * classes start themselves in their constructors and hand steps to the GUI thread through
 * synchronize; a test gets those steps run by pumping messages or by calling waitFor. What a
 * worker saw is left in atomics that the test checks once the worker has finished or its flag is
 * set. The last test posts messages from a plain std::thread instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "gui_fixture.h"
#include "platform/gui/application.h"
#include "platform/gui/bit_button.h"
#include "platform/gui/form.h"
#include "platform/gui/test_user.h"
#include "platform/gui/thread.h"

namespace {

using namespace zp;
using namespace std::chrono_literals;

using Threads = GuiTest;

// Pumps the GUI thread's messages until `done` holds or a generous deadline passes.
template <class Done>
bool pumpUntil(Done done) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    application().waitForMessages(5ms);
  }
  return true;
}

class CountingThread : public Thread {
 public:
  std::atomic<int> stepsOnGui{0};
  std::atomic<bool> sawError{false};
  CountingThread() { start(); }
  // execute() writes the atomics declared in this class, so the body has to end before they are
  // destroyed.
  ~CountingThread() override { waitFor(); }

 protected:
  void execute() override {
    // A step counts only if it finds itself on the GUI thread, so a total of 3 proves that none
    // ran on the worker.
    for (int i = 0; i < 3; ++i)
      synchronize([this] {
        if (application().isGuiThread()) ++stepsOnGui;
      });
    try {
      synchronize([] { throw std::runtime_error("step failed"); });
    } catch (const std::runtime_error&) {
      sawError = true;
    }
    setReturnValue(7);
  }
};

TEST_F(Threads, SynchronizeRunsStepsOnTheGuiThreadWhileItPumps) {
  CountingThread worker;
  ASSERT_TRUE(pumpUntil([&] { return worker.finished(); }));
  EXPECT_EQ(worker.stepsOnGui, 3);
  EXPECT_TRUE(worker.sawError) << "a step's exception reaches the worker";
  EXPECT_EQ(worker.waitFor(), 7);
}

TEST_F(Threads, WaitForOnTheGuiThreadKeepsTheStepsRunning) {
  CountingThread worker;
  EXPECT_EQ(worker.waitFor(), 7);  // no pumping of our own: waitFor does it
  EXPECT_EQ(worker.stepsOnGui, 3);
}

// Lives outside the thread object because the test reads it after that object has been deleted.
std::atomic<bool> selfFreedGone{false};

class SelfFreeingThread : public Thread {
 public:
  SelfFreeingThread() { start(); }
  ~SelfFreeingThread() override { selfFreedGone = true; }

 protected:
  void execute() override {
    setFreeOnTerminate(true);
    synchronize([] {});
  }
};

TEST_F(Threads, AThreadThatFreesItselfIsDeletedWhenItsBodyEnds) {
  selfFreedGone = false;
  new SelfFreeingThread;  // nobody keeps it
  EXPECT_TRUE(pumpUntil([] { return selfFreedGone.load(); }));
}

class AskingThread : public Thread {
 public:
  std::atomic<int> answer{-1};
  AskingThread() { start(); }
  ~AskingThread() override { waitFor(); }

 protected:
  void execute() override {
    // The form is built, shown and destroyed within one step, so its controls never leave the GUI
    // thread.
    synchronize([this] {
      Form box;
      box.setCaption("请选择操作");
      auto* yes = new BitBtn(&box);
      yes->setKind(BitBtnKind::Yes);
      auto* no = new BitBtn(&box);
      no->setKind(BitBtnKind::No);
      no->setLeft(90);
      answer = box.showModal();
    });
  }
};

TEST_F(Threads, AWorkerShowsAModalFormThroughTheGuiThread) {
  // The answer is arranged first, since constructing the worker already starts it.
  install(std::make_shared<TestUser>())->thenPress("No");
  AskingThread worker;
  ASSERT_TRUE(pumpUntil([&] { return worker.finished(); }));
  EXPECT_EQ(worker.answer, mrNo);
}

TEST_F(Threads, MessagesPostedFromAnyThreadRunInOrderOnTheGuiThread) {
  std::vector<int> order;
  std::thread poster([&] {
    for (int i = 0; i < 5; ++i) application().post([&order, i] { order.push_back(i); });
  });
  // After the join all five messages are queued.
  poster.join();
  EXPECT_TRUE(order.empty()) << "nothing runs before the GUI thread processes messages";
  application().processMessages();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
