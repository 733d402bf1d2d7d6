// One cycle's order of the pictures: 1..count in list order, or a random draw without
// replacement with the generator reseeded from the time of day before every single draw.
#pragma once

#include <cstdint>
#include <optional>

#include "catalogue/picture_list.h"
#include "catalogue/unused_pictures.h"
#include "platform/clock.h"
#include "platform/program_random.h"

namespace vantor::catalogue {

// Writes sequence(1..imageCount); sequence must already hold imageCount + 1 entries (entry 0 is
// never written). Draw k picks the floor(r * remaining) + 1-th unused picture in list order, r in
// single precision, exactly as scanning the used flags would, but in O(n log n) for the cycle.
// Does nothing when imageCount is below 1 or the sequence is too short.
void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence,
                     platform::ProgramRandom& random, platform::Clock& clock);

// The same order placed in goes: a show can open on its first picture and draw the rest of a
// big library's cycle while its first second runs. The draws and clock readings are
// BuildImageOrder's, one after another, so the order is too, however the goes are cut.
class ImageOrderDraws {
 public:
  // Places nothing yet; with bad arguments (as BuildImageOrder's) it never places anything.
  ImageOrderDraws(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence);
  // Places positions up to `last` (at most the count) that are not placed yet.
  void PlaceUpTo(std::int32_t last, platform::ProgramRandom& random, platform::Clock& clock);
  void PlaceAll(platform::ProgramRandom& random, platform::Clock& clock) { PlaceUpTo(count_, random, clock); }

 private:
  ImageSequence& sequence_;
  std::int32_t count_ = 0;
  std::int32_t placed_ = 0;
  std::optional<UnusedPictures> unused_;  // for a random order
};

}  // namespace vantor::catalogue
