// Application: the GUI thread's side of the program — the main form, the
// message queue, the current user who answers modal forms, and the state of
// the application's main window.
//
// The GUI thread is the thread that first asked for the application. Any
// thread may post work to it; the GUI thread runs posted work when it calls
// processMessages or waitForMessages, or while a modal form waits. A worker
// thread reaches the GUI thread through synchronize, which waits until the
// GUI thread has run the step.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {

class Form;
class User;

// Events that arrive beside the queue (the display connection of a real
// screen). Belongs to the GUI thread, except wake.
class ZEL_EXPORT EventSource {
 public:
  virtual ~EventSource() = default;
  // Handles what has arrived and brings the screen up to date with the
  // forms, without waiting. True when an event was handled.
  virtual bool dispatchPending() = 0;
  // Returns when an event arrives, wake is called or the time is up.
  virtual void waitForEvents(std::chrono::milliseconds timeout) = 0;
  // Makes a waitForEvents return early; callable from any thread.
  virtual void wake() = 0;
  // A form or popup was shown or hidden: the screen follows at once, so a
  // closed box does not stay up while its caller goes on working.
  virtual void screenChanged() {}
  // The application's windows go to the task bar, come back from it, or
  // come to the front of the desktop (Application's minimize, restore and
  // bringToFront).
  virtual void minimizeApplication() {}
  virtual void restoreApplication() {}
  virtual void bringApplicationToFront() {}
  // The program made a form the active one (Screen::activate): its window
  // comes to the front with the keyboard.
  virtual void formActivated(Form& form) { (void)form; }
};

using TimerId = int;

class ZEL_EXPORT Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool isGuiThread() const { return std::this_thread::get_id() == guiThread_; }

  Form* mainForm() const { return mainForm_; }
  void setMainForm(Form* form) { mainForm_ = form; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  // The icon of every form that has none of its own (the window manager and
  // the task bar show it); the product's icon until one is set, and again
  // after an empty picture is set.
  const Picture& icon() const;
  void setIcon(const Picture& icon);

  // The user who answers modal forms (an AbsentUser until one is installed).
  User& user() const { return *user_; }
  // Installs a user and answers the one it replaces.
  std::shared_ptr<User> setUser(std::shared_ptr<User> user);

  // --- messages ---------------------------------------------------------------
  // Queues work for the GUI thread; callable from any thread.
  void post(std::function<void()> message);
  // Runs every queued message, and the ones they queue, on the GUI thread.
  void processMessages();
  // Waits until a message arrives or the time is up, then processes messages.
  // True when something ran.
  bool waitForMessages(std::chrono::milliseconds timeout);
  // Runs `step` on the GUI thread and waits for it; an exception it throws
  // comes out here. On the GUI thread itself the step runs at once.
  void synchronize(const std::function<void()>& step);
  bool terminated() const { return terminated_; }
  void terminate() { terminated_ = true; }

  // The screen's events, or nullptr (headless). The source outlives its
  // installation; installing nullptr removes it.
  void setEventSource(EventSource* source);
  EventSource* eventSource() const { return source_; }

  // --- timers ---------------------------------------------------------------------
  // `tick` runs on the GUI thread every `interval` while messages are
  // processed (at most once per processMessages, so a slow tick never
  // piles up). A tick may stop its own timer.
  TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick);
  void stopTimer(TimerId id);

  // --- the main window ----------------------------------------------------------
  // A real screen sends these to the window manager, and reports back what
  // the person does to the windows (minimising all of them, restoring one,
  // activating another program's).
  bool minimized() const { return minimized_; }
  void minimize();
  void restore();
  bool foreground() const { return foreground_; }
  // Another program took the foreground (the desktop tells us so; tests do).
  void loseForeground() { foreground_ = false; }
  void bringToFront();
  // Run when the application is minimised or restored, by a call or by the person.
  std::function<void()> onMinimize;
  std::function<void()> onRestore;
  // Internal: the screen reports what the person did.
  void windowsMinimized(bool minimized);
  void foregroundChanged(bool inFront) { foreground_ = inFront; }
  int minimizeCount() const { return minimizeCount_; }
  int restoreCount() const { return restoreCount_; }
  int bringToFrontCount() const { return bringToFrontCount_; }

 private:
  bool runOneBatch();
  bool runMessages();
  bool runDueTimers();
  // How long a wait may last before the next timer is due.
  std::chrono::milliseconds untilNextTimer(std::chrono::milliseconds longest) const;

  struct ZEL_EXPORT TimerEntry {
    TimerId id;
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point due;
    std::shared_ptr<std::function<void()>> tick;
  };

  std::thread::id guiThread_;
  Form* mainForm_ = nullptr;
  std::string title_;
  // Held by pointer and set in window_icon.cpp: the application's queue and
  // threads (libzelcore) need no pictures, only forms do.
  std::shared_ptr<const Picture> icon_;
  std::shared_ptr<User> user_;
  std::mutex queueLock_;
  std::condition_variable queueSignal_;
  std::deque<std::function<void()>> queue_;
  bool terminated_ = false;
  EventSource* source_ = nullptr;  // written on the GUI thread, read under queueLock_ by post
  std::vector<TimerEntry> timers_;
  TimerId nextTimerId_ = 1;
  bool minimized_ = false;
  bool foreground_ = true;
  int minimizeCount_ = 0;
  int restoreCount_ = 0;
  int bringToFrontCount_ = 0;
};

// The application; the first call makes the calling thread the GUI thread.
ZEL_EXPORT Application& application();

}  // namespace zp
