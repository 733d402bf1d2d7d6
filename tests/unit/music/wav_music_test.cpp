// WAV playback through the sound player: only with a wave output device; the stop is unconditional.
#include "music/wav_music.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/recording_sound_player.h"

namespace vantor::music {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(WavStart, LoopsTheFileWhenAWaveDeviceExists) {
  fakes::RecordingSoundPlayer player;
  player.devices = 2;
  WavStart(player, "C:\\a b\\c.wav");
  EXPECT_THAT(player.calls, ElementsAre("loop C:\\a b\\c.wav"));
}

TEST(WavStart, DoesNothingWithoutAWaveDevice) {
  fakes::RecordingSoundPlayer player;
  player.devices = 0;
  WavStart(player, "C:\\c.wav");
  EXPECT_THAT(player.calls, IsEmpty());
  WavStop(player);
  EXPECT_THAT(player.calls, ElementsAre("stop"));
}

}  // namespace
}  // namespace vantor::music
