/*
 * Keeps the process's one current sink in a slot guarded by a mutex, and implements the bell and
 * the recording sinks. Callers get a shared pointer, so the lock is held for the exchange of
 * pointers and not while a sound plays.
 */
#include "platform/sys/sound.h"

#include <unistd.h>

namespace zp {
namespace {

constexpr char bell = '\a';

struct SinkSlot {
  std::mutex lock;
  std::shared_ptr<SoundSink> sink = std::make_shared<BellSoundSink>();
};

// A function-local static is built on first use, so static initialisers elsewhere can already ask
// for the sink.
SinkSlot& slot() {
  static SinkSlot instance;
  return instance;
}

}  // namespace

void BellSoundSink::messageBeep(uint32_t) {
  if (isatty(STDERR_FILENO)) {
    ssize_t written = write(STDERR_FILENO, &bell, 1);
    (void)written;  // a bell that cannot be rung is not an error
  }
}

std::vector<RecordingSoundSink::Event> RecordingSoundSink::events() const {
  std::lock_guard<std::mutex> hold(lock_);
  return events_;
}

void RecordingSoundSink::clear() {
  std::lock_guard<std::mutex> hold(lock_);
  events_.clear();
}

void RecordingSoundSink::record(Event event) {
  std::lock_guard<std::mutex> hold(lock_);
  events_.push_back(std::move(event));
}

std::shared_ptr<SoundSink> soundSink() {
  std::lock_guard<std::mutex> hold(slot().lock);
  return slot().sink;
}

std::shared_ptr<SoundSink> setSoundSink(std::shared_ptr<SoundSink> sink) {
  std::lock_guard<std::mutex> hold(slot().lock);
  // Moved out and returned, so a sink whose last reference this was is destroyed by the caller,
  // after the lock is released.
  std::shared_ptr<SoundSink> previous = std::move(slot().sink);
  slot().sink = sink ? std::move(sink) : std::make_shared<BellSoundSink>();
  return previous;
}

}  // namespace zp
