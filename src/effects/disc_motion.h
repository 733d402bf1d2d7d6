// The three discs: placed at random inside the window, moved in straight lines, bounced off the
// window edges and pushed apart when they touch. Everything is in twips; W and H are the window's
// inner size in twips. A disc overshoots an edge by up to one step before it turns.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "platform/program_random.h"
#include "units/twips_scale.h"

namespace vantor::effects {

inline constexpr int DiscCount = 3;
inline constexpr int kDiscSizeTwips = 2550;       // 170 pixels at 15 twips per pixel
inline constexpr int kDiscRadiusTwips = kDiscSizeTwips / 2;

struct Disc {
  float X = 0, Y = 0;    // top-left corner of the disc's square, twips
  float DX = 0, DY = 0;  // movement per tick, twips
};

struct DiscField {
  std::array<Disc, DiscCount> Discs{};
  double CollisionBearing = 0;  // the bearing CollideDiscs computed last
};

// Reseeds from the time of day, then four draws per disc: X, Y, and the speed class of DX, DY.
void PlaceDiscs(DiscField& field, std::int64_t widthTwips, std::int64_t heightTwips, const units::TwipsScale& scale,
                platform::ProgramRandom& random, platform::Clock& clock);

// Bounces at the edges (strict tests, each on its own: past the left or top edge the speed on
// that axis turns positive, past the right or bottom edge negative), then advances every disc.
void MoveDiscs(DiscField& field, std::int64_t widthTwips, std::int64_t heightTwips);

// When discs i and j touch (centre distance at most 2550 twips), each gets a new speed of 5 to 8
// pixels per tick on each axis, heading away from the other. Positions are not changed.
void CollideDiscs(DiscField& field, int i, int j, const units::TwipsScale& scale, platform::ProgramRandom& random);

}  // namespace vantor::effects
