// A WAV music file through the system's sound player, which loops it by itself.
#pragma once

#include <string>

#include "music/sound_player.h"

namespace vantor::music {

// Plays only when the system has a wave output device.
void WavStart(SoundPlayer& player, const std::string& bgm_file);
void WavStop(SoundPlayer& player);

}  // namespace vantor::music
