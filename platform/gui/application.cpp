#include "platform/gui/application.h"

#include <exception>
#include <iterator>

#include "platform/gui/users.h"

namespace zp {
namespace {

// Messages that keep posting new ones must not hold the GUI thread forever.
constexpr int maxBatchesPerCall = 10000;

}  // namespace

Application& application() {
  static Application instance;
  return instance;
}

Application::Application()
    : guiThread_(std::this_thread::get_id()), user_(std::make_shared<AbsentUser>()) {}

Application::~Application() = default;

std::shared_ptr<User> Application::setUser(std::shared_ptr<User> user) {
  std::shared_ptr<User> previous = std::move(user_);
  user_ = user ? std::move(user) : std::make_shared<AbsentUser>();
  return previous;
}

void Application::post(std::function<void()> message) {
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(std::move(message));
  }
  queueSignal_.notify_all();
}

bool Application::runOneBatch() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    batch.swap(queue_);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    try {
      batch[i]();
    } catch (...) {
      // The messages after the one that failed stay queued, in their order.
      std::lock_guard<std::mutex> hold(queueLock_);
      queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + long(i) + 1),
                    std::make_move_iterator(batch.end()));
      throw;
    }
  }
  return !batch.empty();
}

void Application::processMessages() {
  if (!isGuiThread()) return;  // only the GUI thread runs GUI work
  for (int i = 0; i < maxBatchesPerCall && runOneBatch(); ++i) {
  }
}

bool Application::waitForMessages(std::chrono::milliseconds timeout) {
  if (!isGuiThread()) return false;
  {
    std::unique_lock<std::mutex> hold(queueLock_);
    queueSignal_.wait_for(hold, timeout, [&] { return !queue_.empty(); });
    if (queue_.empty()) return false;
  }
  processMessages();
  return true;
}

void Application::synchronize(const std::function<void()>& step) {
  if (isGuiThread()) {
    step();
    return;
  }
  struct Request {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::exception_ptr failure;
  };
  auto request = std::make_shared<Request>();
  post([request, &step] {
    try {
      step();
    } catch (...) {
      request->failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> hold(request->lock);
      request->finished = true;
    }
    request->done.notify_all();
  });
  std::unique_lock<std::mutex> hold(request->lock);
  request->done.wait(hold, [&] { return request->finished; });
  if (request->failure) std::rethrow_exception(request->failure);
}

void Application::minimize() {
  minimized_ = true;
  ++minimizeCount_;
}

void Application::restore() {
  minimized_ = false;
  ++restoreCount_;
}

void Application::bringToFront() {
  foreground_ = true;
  ++bringToFrontCount_;
}

}  // namespace zp
