// Disc placement, motion and collisions. Centres and distances are 32-bit, so the collision
// test holds on screens of any size; a centre that cannot be computed means no collision.
// Edge tests are strict: a disc exactly on an edge keeps going.
#include "effects/disc_motion.h"

#include <cmath>
#include <optional>

#include "effects/disc_geometry.h"

namespace vantor::effects {
namespace {

constexpr float kSpeedClasses[4] = {5, 3, -7, -4};  // pixels per tick, picked by floor(4 r)

int Draw(platform::ProgramRandom& random, int n) {
  // In double, so that r x n stays below n for every r < 1.
  return static_cast<int>(std::floor(static_cast<double>(random.Next()) * n));
}

struct Centre {
  std::int32_t x, y;
};

std::optional<Centre> CentreOf(const Disc& d) {
  const auto x = units::RoundHalfEvenToInt32(static_cast<double>(d.X) + kDiscRadiusTwips);
  const auto y = units::RoundHalfEvenToInt32(static_cast<double>(d.Y) + kDiscRadiusTwips);
  if (!x || !y) return std::nullopt;
  return Centre{*x, *y};
}

// Sends `d` along bearing `degrees` with a fresh whole multiplier of 5..8 pixels on each axis.
void PushAlong(Disc& d, double degrees, const units::TwipsScale& scale, platform::ProgramRandom& random) {
  const double a = DegToRad(degrees);
  d.DX = static_cast<float>(std::floor(4.0 * random.Next() + 5.0) * -std::sin(a) * scale.ExactTwipsPerPixelX());
  d.DY = static_cast<float>(std::floor(4.0 * random.Next() + 5.0) * std::cos(a) * scale.ExactTwipsPerPixelY());
}

}  // namespace

void PlaceDiscs(DiscField& field, std::int64_t widthTwips, std::int64_t heightTwips, const units::TwipsScale& scale,
                platform::ProgramRandom& random, platform::Clock& clock) {
  random.Reseed(clock.SecondsSinceMidnight());
  const double spanX = static_cast<double>(widthTwips - kDiscSizeTwips + 1);
  const double spanY = static_cast<double>(heightTwips - kDiscSizeTwips + 1);
  for (Disc& d : field.Discs) {
    d.X = static_cast<float>(std::floor(spanX * random.Next()));
    d.Y = static_cast<float>(std::floor(spanY * random.Next()));
    d.DX = kSpeedClasses[Draw(random, 4)] * static_cast<float>(scale.ExactTwipsPerPixelX());
    d.DY = kSpeedClasses[Draw(random, 4)] * static_cast<float>(scale.ExactTwipsPerPixelY());
  }
}

void MoveDiscs(DiscField& field, std::int64_t widthTwips, std::int64_t heightTwips) {
  const double maxX = static_cast<double>(widthTwips - kDiscSizeTwips);
  const double maxY = static_cast<double>(heightTwips - kDiscSizeTwips);
  // A bounce turns the speed back inwards rather than merely flipping it: a collision can leave
  // a disc past an edge already heading in, and a flip would then trap it there, jittering.
  for (Disc& d : field.Discs) {
    if (d.X < 0) d.DX = std::fabs(d.DX);
    if (d.Y < 0) d.DY = std::fabs(d.DY);
    if (d.X > maxX) d.DX = -std::fabs(d.DX);
    if (d.Y > maxY) d.DY = -std::fabs(d.DY);
    d.X += d.DX;
    d.Y += d.DY;
  }
}

void CollideDiscs(DiscField& field, int i, int j, const units::TwipsScale& scale, platform::ProgramRandom& random) {
  if (i < 0 || j < 0 || i >= DiscCount || j >= DiscCount) return;
  const auto ci = CentreOf(field.Discs[i]);
  const auto cj = CentreOf(field.Discs[j]);
  if (!ci || !cj) return;
  const auto distance = TryDistance(ci->x, ci->y, cj->x, cj->y);
  if (!distance || *distance > kDiscSizeTwips) return;

  field.CollisionBearing = Bearing(ci->x, ci->y, cj->x, cj->y);
  PushAlong(field.Discs[i], field.CollisionBearing, scale, random);
  field.CollisionBearing = Bearing(cj->x, cj->y, ci->x, ci->y);
  PushAlong(field.Discs[j], field.CollisionBearing, scale, random);
}

}  // namespace vantor::effects
