// One cycle's order of the pictures: 1..count in list order, or a random draw without
// replacement with the generator reseeded from the time of day before every single draw.
#pragma once

#include <cstdint>

#include "catalogue/picture_list.h"
#include "platform/clock.h"
#include "platform/program_random.h"

namespace vantor::catalogue {

// Writes sequence(1..imageCount); sequence must already hold imageCount + 1 entries (entry 0 is
// never written). Draw k picks the floor(r * remaining) + 1-th unused picture in list order, r in
// single precision, exactly as scanning the used flags would, but in O(n log n) for the cycle.
// Does nothing when imageCount is below 1 or the sequence is too short.
void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence,
                     platform::ProgramRandom& random, platform::Clock& clock);

}  // namespace vantor::catalogue
