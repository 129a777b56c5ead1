/*
 * Installs a recording sink in place of the default one, sends it each kind of sound request and
 * compares the stored events in order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/sys/sound.h"

namespace {

using namespace zp;
using Event = RecordingSoundSink::Event;
using Kind = RecordingSoundSink::Kind;

TEST(Sound, ARecordingSinkKeepsEveryRequestUntilTheDefaultComesBack) {
  auto recorder = std::make_shared<RecordingSoundSink>();
  std::shared_ptr<SoundSink> previous = setSoundSink(recorder);
  ASSERT_NE(dynamic_cast<BellSoundSink*>(previous.get()), nullptr) << "the default rings the bell";
  soundSink()->messageBeep(0x20);
  // The request comes from another thread, so the sink must be shared between threads. Joining at
  // once fixes its place in the order of events.
  std::thread([] { soundSink()->playWaveFile("C:\\sounds\\done.wav"); }).join();
  soundSink()->playWaveResource("DING");
  soundSink()->stop();
  EXPECT_EQ(recorder->events(), (std::vector<Event>{{Kind::Beep, 0x20, {}},
                                                    {Kind::WaveFile, 0, "C:\\sounds\\done.wav"},
                                                    {Kind::WaveResource, 0, "DING"},
                                                    {Kind::Stop, 0, {}}}));
  // A null sink brings the default back.
  setSoundSink(nullptr);
  EXPECT_NE(dynamic_cast<BellSoundSink*>(soundSink().get()), nullptr);
}

}  // namespace
