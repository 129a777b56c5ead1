// Sound names: the argument by which message, input and status boxes ask for
// a sound. A name selects a message beep of a type, a wave file (any name
// holding "\"), or a wave resource of the library's own module; an empty
// name plays nothing. The sounds go to the platform's sound sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

// Message beep types.
constexpr uint32_t kBeepDefault = 0;
constexpr uint32_t kBeepError = 0x10;
constexpr uint32_t kBeepQuestion = 0x20;
constexpr uint32_t kBeepWarning = 0x30;
constexpr uint32_t kBeepInformation = 0x40;
constexpr uint32_t kBeepPlain = 0xFFFF;

struct ZEL_EXPORT SoundChoice {
  enum class Kind { None, Beep, WaveFile, WaveResource };
  Kind kind = Kind::None;
  uint32_t beepType = 0;  // Beep
  std::string name;       // WaveFile (a path) and WaveResource
  bool operator==(const SoundChoice&) const = default;
};

// What a sound name selects.
ZEL_EXPORT SoundChoice soundFor(std::string_view name);

// Plays the sound a name selects; wave files and resources play asynchronously.
ZEL_EXPORT void playSoundName(std::string_view name);
ZEL_EXPORT void playBeep(uint32_t type);
// Stops any sound started asynchronously.
ZEL_EXPORT void stopSounds();

}  // namespace zel
