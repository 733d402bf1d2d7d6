// One cycle's order. The float product r * remaining stays below remaining for every r < 1 and count < 2^24.
#include "catalogue/image_order.h"

#include "catalogue/unused_pictures.h"

namespace vantor::catalogue {

void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence,
                     platform::ProgramRandom& random, platform::Clock& clock) {
  if (imageCount < 1 || sequence.size() <= static_cast<std::size_t>(imageCount)) return;
  if (imageOrder == 0) {
    for (int i = 1; i <= imageCount; ++i) sequence[static_cast<std::size_t>(i)] = i;
    return;
  }
  UnusedPictures unused(imageCount);
  int placed = 0;
  for (int remaining = imageCount; remaining > 0; --remaining) {
    random.Reseed(clock.SecondsSinceMidnight());
    const float r = random.Next();
    int pick = static_cast<int>(r * static_cast<float>(remaining)) + 1;
    if (pick > remaining) pick = remaining;  // r < 1 keeps the product below remaining; guard anyway
    sequence[static_cast<std::size_t>(++placed)] = unused.TakeKth(pick);
  }
}

}  // namespace vantor::catalogue
