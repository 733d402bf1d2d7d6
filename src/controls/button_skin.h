// The six looks of the Command button and their skin pictures: 64 x 25 pixels each (24-bit
// colours, the unused byte 0), of which only the outer 4-pixel ring is ever drawn. The pictures
// are drawn by code at first use, so the program carries no picture files.
#pragma once

#include "gfx/surface.h"

namespace vantor::controls {

enum class ButtonSkin { Normal, HighLight, HighLightSelect, Selected, Pressed, Disable };
inline constexpr ButtonSkin kAllSkins[] = {ButtonSkin::Normal,   ButtonSkin::HighLight, ButtonSkin::HighLightSelect,
                                           ButtonSkin::Selected, ButtonSkin::Pressed,   ButtonSkin::Disable};
const char* SkinName(ButtonSkin skin);

inline constexpr int kSkinWidth = 64;
inline constexpr int kSkinHeight = 25;
inline constexpr int kSkinRing = 4;

// Draws the skin picture afresh.
gfx::Surface MakeSkinPicture(ButtonSkin skin);
// The picture for the skin, drawn once and kept for the life of the program.
const gfx::Surface& SkinPicture(ButtonSkin skin);

}  // namespace vantor::controls
