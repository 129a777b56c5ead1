/*
 * Runs the GUI thread's work: native events from an optional event source, timers, and messages
 * posted from any thread. One pass dispatches events, runs due timers, then runs the queue in
 * batches and dispatches events again. Waiting sleeps until an event, a message or the next timer
 * and then makes such a pass. The queue is guarded by a lock that is released while messages run,
 * so they can post more.
 */
#include "platform/gui/application.h"

#include <algorithm>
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

// The thread that first calls application() becomes the GUI thread, because the instance is
// created there.
Application::Application()
    : guiThread_(std::this_thread::get_id()), user_(std::make_shared<AbsentUser>()) {}

Application::~Application() = default;

std::shared_ptr<User> Application::setUser(std::shared_ptr<User> user) {
  std::shared_ptr<User> previous = std::move(user_);
  // Null puts an AbsentUser back in place, so user_ is not left empty.
  user_ = user ? std::move(user) : std::make_shared<AbsentUser>();
  return previous;
}

void Application::post(std::function<void()> message) {
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(std::move(message));
    // Woken under the lock so that setEventSource cannot swap the source between the test and the
    // call. wake() must therefore not post a message itself.
    if (source_) source_->wake();
  }
  queueSignal_.notify_all();
}

void Application::setEventSource(EventSource* source) {
  std::lock_guard<std::mutex> hold(queueLock_);
  source_ = source;
}

TimerId Application::startTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  interval = std::max(interval, std::chrono::milliseconds(1));
  TimerId id = nextTimerId_++;
  timers_.push_back({id, interval, std::chrono::steady_clock::now() + interval,
                     std::make_shared<std::function<void()>>(std::move(tick))});
  return id;
}

void Application::stopTimer(TimerId id) {
  std::erase_if(timers_, [id](const TimerEntry& t) { return t.id == id; });
}

bool Application::runDueTimers() {
  auto now = std::chrono::steady_clock::now();
  std::vector<std::pair<TimerId, std::shared_ptr<std::function<void()>>>> due;
  for (TimerEntry& t : timers_) {
    if (t.due > now) continue;
    due.emplace_back(t.id, t.tick);
    // Counted from now, so missed ticks are not made up: a 100 ms timer that is 350 ms late ticks
    // once and is next due in 100 ms. Setting it before the ticks run also keeps a nested
    // processMessages from running the same tick again at once.
    t.due = now + t.interval;
  }
  for (auto& [id, tick] : due) {
    // A tick may have stopped a later timer of the same round.
    bool alive = std::any_of(timers_.begin(), timers_.end(), [id = id](const TimerEntry& t) { return t.id == id; });
    if (alive) (*tick)();
  }
  return !due.empty();
}

std::chrono::milliseconds Application::untilNextTimer(std::chrono::milliseconds longest) const {
  auto now = std::chrono::steady_clock::now();
  for (const TimerEntry& t : timers_) {
    // Rounded up, so that 0.4 ms left waits 1 ms and does not wake just before the timer is due.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(t.due - now);
    longest = std::min(longest, std::max(left, std::chrono::milliseconds(0)));
  }
  return longest;
}

bool Application::runOneBatch() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    // Messages posted while this batch runs go into the emptied queue and wait for the next batch.
    batch.swap(queue_);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    try {
      batch[i]();
    } catch (...) {
      // The messages after the one that failed stay queued, in their order.
      std::lock_guard<std::mutex> hold(queueLock_);
      // The failed message itself is dropped. If A posts D and B then throws in the batch A, B, C,
      // the queue becomes C, D.
      queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + long(i) + 1),
                    std::make_move_iterator(batch.end()));
      throw;
    }
  }
  return !batch.empty();
}

void Application::processMessages() { runMessages(); }

bool Application::runMessages() {
  if (!isGuiThread()) return false;  // only the GUI thread runs GUI work
  bool ran = source_ && source_->dispatchPending();
  // The call stands on the left so that timers run even when events were already dispatched.
  ran = runDueTimers() || ran;
  for (int i = 0; i < maxBatchesPerCall && runOneBatch(); ++i) ran = true;
  // The screen shows what the messages changed.
  if (source_) ran = source_->dispatchPending() || ran;
  return ran;
}

bool Application::waitForMessages(std::chrono::milliseconds timeout) {
  if (!isGuiThread()) return false;
  std::chrono::milliseconds wait = untilNextTimer(timeout);
  if (source_) {
    bool queued;
    {
      std::lock_guard<std::mutex> hold(queueLock_);
      queued = !queue_.empty();
    }
    // Messages already queued, such as those left over after a failure, may have no wake() still
    // to come, so waiting would only delay them.
    if (!queued) source_->waitForEvents(wait);
  } else {
    std::unique_lock<std::mutex> hold(queueLock_);
    queueSignal_.wait_for(hold, wait, [&] { return !queue_.empty(); });
  }
  return runMessages();
}

void Application::synchronize(const std::function<void()>& step) {
  // Posting from the GUI thread and then waiting would block the very thread that has to run the
  // step.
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
  // Shared with the message because the caller may wake and return while the GUI thread is still
  // in notify_all. step can be captured by reference, since the caller stays here until it has
  // finished.
  auto request = std::make_shared<Request>();
  post([request, &step] {
    try {
      step();
    } catch (...) {
      // Kept for the waiting caller, which rethrows it, so the failure does not break the GUI
      // thread's batch.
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
  ++minimizeCount_;
  if (source_) source_->minimizeApplication();
  windowsMinimized(true);
}

void Application::restore() {
  ++restoreCount_;
  if (source_) source_->restoreApplication();
  windowsMinimized(false);
}

void Application::bringToFront() {
  foreground_ = true;
  ++bringToFrontCount_;
  if (source_) source_->bringApplicationToFront();
}

void Application::windowsMinimized(bool minimized) {
  // Only a change of state calls a handler: minimizing twice runs onMinimize once, also when the
  // event source reports the change itself.
  if (minimized == minimized_) return;
  minimized_ = minimized;
  const std::function<void()>& handler = minimized ? onMinimize : onRestore;
  if (handler) handler();
}

}  // namespace zp
