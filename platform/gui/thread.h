// Thread: a body (execute) that runs on a thread of its own. A thread that
// frees itself on terminating deletes its object when the body ends, so
// nobody may touch it after start (nor wait for it). The body reaches the GUI
// thread through synchronize, which waits until the step has run there.
//
// Start the thread with start() at the end of the most-derived constructor
// (or later): starting earlier would run the body on a half-built object.
// Likewise a derived class whose thread does not free itself waits for the
// body (waitFor) in its own destructor, before its members go away.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Thread {
 public:
  Thread() = default;
  // Waits for a body that still runs (after asking it to stop).
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  void start();
  bool freeOnTerminate() const { return freeOnTerminate_; }
  void setFreeOnTerminate(bool on) { freeOnTerminate_ = on; }
  // Asks the body to stop; the body reads terminated() and ends by itself.
  void terminate() { terminated_ = true; }
  bool terminated() const { return terminated_; }
  bool finished() const { return finished_; }
  // Waits for the body to end and answers its return value. On the GUI thread
  // it keeps processing messages meanwhile, so the body's synchronize steps run.
  int waitFor();
  // What the body threw, if it threw (the thread then ended).
  std::exception_ptr fatalException() const { return fatal_; }

  // Runs on the GUI thread after the body, before the thread frees itself.
  std::function<void(Thread&)> onTerminate;

 protected:
  virtual void execute() = 0;
  void synchronize(const std::function<void()>& step);
  void setReturnValue(int value) { returnValue_ = value; }

 private:
  void run();

  std::thread thread_;
  std::atomic<bool> freeOnTerminate_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::mutex lock_;
  std::condition_variable done_;
  std::exception_ptr fatal_;
  int returnValue_ = 0;
};

}  // namespace zp
