// Sound: where the libraries' sounds go. Message beeps of a type (0, 0x10
// error, 0x20 question, 0x30 warning, 0x40 information, 0xFFFF plain beep),
// wave files and named wave resources played asynchronously, and stopping
// what plays. The default sink rings the terminal bell for beeps when the
// process has a terminal and plays nothing else (no audio device); tests
// install a RecordingSoundSink.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void messageBeep(uint32_t type) = 0;
  virtual void playWaveFile(const std::string& path) = 0;
  virtual void playWaveResource(const std::string& name) = 0;
  virtual void stop() = 0;
};

// Rings the bell on standard error when it is a terminal; otherwise silent.
class ZEL_EXPORT BellSoundSink : public SoundSink {
 public:
  void messageBeep(uint32_t type) override;
  void playWaveFile(const std::string&) override {}
  void playWaveResource(const std::string&) override {}
  void stop() override {}
};

// Plays nothing: for runs that nobody listens to (scripted answers, batch jobs).
class ZEL_EXPORT SilentSoundSink : public SoundSink {
 public:
  void messageBeep(uint32_t) override {}
  void playWaveFile(const std::string&) override {}
  void playWaveResource(const std::string&) override {}
  void stop() override {}
};

// Keeps every request, for tests to read; safe to use from several threads.
class ZEL_EXPORT RecordingSoundSink : public SoundSink {
 public:
  enum class Kind { Beep, WaveFile, WaveResource, Stop };
  struct ZEL_EXPORT Event {
    Kind kind;
    uint32_t type = 0;  // beeps
    std::string name;   // wave files and resources
    bool operator==(const Event&) const = default;
  };

  void messageBeep(uint32_t type) override { record({Kind::Beep, type, {}}); }
  void playWaveFile(const std::string& path) override { record({Kind::WaveFile, 0, path}); }
  void playWaveResource(const std::string& name) override { record({Kind::WaveResource, 0, name}); }
  void stop() override { record({Kind::Stop, 0, {}}); }
  std::vector<Event> events() const;
  void clear();

 private:
  void record(Event event);
  mutable std::mutex lock_;
  std::vector<Event> events_;
};

// The current sink (a BellSoundSink until another is installed); held while
// in use, so replacing it meanwhile is safe.
ZEL_EXPORT std::shared_ptr<SoundSink> soundSink();
// Installs a sink (nullptr: the default again) and answers the one it replaces.
ZEL_EXPORT std::shared_ptr<SoundSink> setSoundSink(std::shared_ptr<SoundSink> sink);

}  // namespace zp
