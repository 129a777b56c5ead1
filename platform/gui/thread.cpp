#include "platform/gui/thread.h"

#include <chrono>
#include <stdexcept>

#include "platform/gui/application.h"

namespace zp {
namespace {

// How long waitFor on the GUI thread waits for messages between checks.
constexpr std::chrono::milliseconds guiWaitSlice{10};

}  // namespace

Thread::~Thread() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();  // a thread freeing itself
    return;
  }
  terminate();
  waitFor();
  thread_.join();
}

void Thread::start() {
  if (thread_.joinable()) throw std::logic_error("a thread can be started only once");
  // The body waits on the lock until thread_ holds it, so a body that ends
  // at once and frees its object never races the assignment.
  std::lock_guard<std::mutex> hold(lock_);
  thread_ = std::thread([this] { run(); });
}

void Thread::synchronize(const std::function<void()>& step) { application().synchronize(step); }

void Thread::run() {
  { std::lock_guard<std::mutex> started(lock_); }
  try {
    execute();
  } catch (...) {
    fatal_ = std::current_exception();
  }
  if (onTerminate) {
    try {
      synchronize([this] { onTerminate(*this); });
    } catch (...) {
      if (!fatal_) fatal_ = std::current_exception();
    }
  }
  bool freeSelf = freeOnTerminate_;
  {
    std::lock_guard<std::mutex> hold(lock_);
    finished_ = true;
  }
  done_.notify_all();
  if (freeSelf) delete this;
}

int Thread::waitFor() {
  if (!thread_.joinable() && !finished_) return returnValue_;
  Application& app = application();
  if (app.isGuiThread()) {
    while (!finished_) {
      app.waitForMessages(guiWaitSlice);
    }
  } else {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [&] { return finished_.load(); });
  }
  return returnValue_;
}

}  // namespace zp
