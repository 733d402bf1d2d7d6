// The shifted order of a follower show.
#include "saver/follower_show.h"

namespace vantor::saver {

// Copies the lead order rotated by the offset; FollowerOrder does so from the lead's current
// contents at each build. The double modulo brings a negative offset into range: with 5 pictures
// -1 becomes 4, so position 1 takes lead position 5 and position 2 takes lead position 1.
catalogue::ImageSequence ShiftedOrder(const catalogue::ImageSequence& lead, int offset, int imageCount) {
  if (imageCount < 1) return lead;
  catalogue::ImageSequence shifted(static_cast<std::size_t>(imageCount) + 1, 0);
  const int shift = ((offset % imageCount) + imageCount) % imageCount;
  for (int p = 1; p <= imageCount; ++p) {
    const auto from = static_cast<std::size_t>((p - 1 + shift) % imageCount + 1);
    shifted[static_cast<std::size_t>(p)] = from < lead.size() ? lead[from] : std::int32_t{0};
  }
  return shifted;
}

void FollowerOrder::BuildImageOrder(std::int16_t, std::int32_t imageCount, catalogue::ImageSequence& sequence) {
  sequence = ShiftedOrder(lead_, offset_, imageCount);
}

}  // namespace vantor::saver
