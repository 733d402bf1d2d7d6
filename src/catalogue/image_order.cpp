// One cycle's order. The float product r * remaining stays below remaining for every r < 1 and count < 2^24.
#include "catalogue/image_order.h"

namespace vantor::catalogue {

void BuildImageOrder(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence,
                     platform::ProgramRandom& random, platform::Clock& clock) {
  ImageOrderDraws(imageOrder, imageCount, sequence).PlaceAll(random, clock);
}

ImageOrderDraws::ImageOrderDraws(std::int16_t imageOrder, std::int32_t imageCount, ImageSequence& sequence)
    : sequence_(sequence) {
  if (imageCount < 1 || sequence.size() <= static_cast<std::size_t>(imageCount)) return;
  count_ = imageCount;
  if (imageOrder != 0) unused_.emplace(imageCount);
}

void ImageOrderDraws::PlaceUpTo(std::int32_t last, platform::ProgramRandom& random, platform::Clock& clock) {
  if (last > count_) last = count_;
  if (!unused_) {
    for (; placed_ < last; ++placed_) sequence_[static_cast<std::size_t>(placed_) + 1] = placed_ + 1;
    return;
  }
  for (; placed_ < last; ++placed_) {
    const int remaining = count_ - placed_;
    random.Reseed(clock.SecondsSinceMidnight());
    const float r = random.Next();
    int pick = static_cast<int>(r * static_cast<float>(remaining)) + 1;
    if (pick > remaining) pick = remaining;  // r < 1 keeps the product below remaining; guard anyway
    sequence_[static_cast<std::size_t>(placed_) + 1] = unused_->TakeKth(pick);
  }
}

}  // namespace vantor::catalogue
