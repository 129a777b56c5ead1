/*
 * Turns a sound name into a SoundChoice and hands that choice to the platform's sound sink.
 * soundFor makes the decision and has no side effects; playSoundName calls it and starts the
 * matching beep, file or resource. Code that needs just the decision can therefore use soundFor
 * without making a noise.
 */
#include "zelrun/dialogs/sounds.h"

#include "platform/sys/sound.h"

namespace zel {

namespace {

struct NamedBeep {
  std::string_view name;  // compared without letter case
  uint32_t type;
};

const NamedBeep kNamedBeeps[] = {
    {"MB_ICONINFORMATION", kBeepInformation},
    {"MB_ICONEXCLAMATION", kBeepWarning},
    {"MB_ICONQUESTION", kBeepQuestion},
    {"MB_ICONERROR", kBeepError},
    {"BEEP", kBeepDefault},
};

// Names matched exactly, letter for letter.
const NamedBeep kNumberBeeps[] = {
    {"0", kBeepDefault},
    {"65535", kBeepPlain},
};

// Folds only a to z, byte by byte, so other bytes must match exactly and the locale plays no part.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

SoundChoice beep(uint32_t type) { return {SoundChoice::Kind::Beep, type, {}}; }

}  // namespace

SoundChoice soundFor(std::string_view name) {
  if (name.empty()) return {};
  // The beep tables are searched first, so a beep name wins over a wave resource of the same name.
  for (const NamedBeep& b : kNamedBeeps) {
    if (equalsIgnoringCase(name, b.name)) return beep(b.type);
  }
  // Just these two number strings are beeps: "16" is not read as kBeepError but falls through to a
  // wave resource named "16".
  for (const NamedBeep& b : kNumberBeeps) {
    if (name == b.name) return beep(b.type);
  }
  if (name.find('\\') != std::string_view::npos) {
    return {SoundChoice::Kind::WaveFile, 0, std::string(name)};
  }
  return {SoundChoice::Kind::WaveResource, 0, std::string(name)};
}

void playSoundName(std::string_view name) {
  const SoundChoice choice = soundFor(name);
  switch (choice.kind) {
    case SoundChoice::Kind::None: break;
    case SoundChoice::Kind::Beep: playBeep(choice.beepType); break;
    case SoundChoice::Kind::WaveFile: zp::soundSink()->playWaveFile(choice.name); break;
    case SoundChoice::Kind::WaveResource: zp::soundSink()->playWaveResource(choice.name); break;
  }
}

void playBeep(uint32_t type) { zp::soundSink()->messageBeep(type); }

void stopSounds() { zp::soundSink()->stop(); }

}  // namespace zel
