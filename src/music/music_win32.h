// The Windows multimedia services behind the music logic's two interfaces.
#pragma once

#include <memory>

#include "music/mci_device.h"
#include "music/sound_player.h"

namespace vantor::music {

std::unique_ptr<MciDevice> MakeWin32MciDevice();
std::unique_ptr<SoundPlayer> MakeWin32SoundPlayer();

}  // namespace vantor::music
