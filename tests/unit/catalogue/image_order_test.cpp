// Sequential and random cycles; the Fenwick build held side by side with the flag scan on many seeds.
#include "catalogue/image_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "catalogue/unused_pictures.h"
#include "fakes/fake_clock.h"
#include "unit/catalogue/reference_algorithms.h"

namespace vantor::catalogue {
namespace {

// Counts the time-of-day readings (one per reseed); time moves on a quarter second after each.
struct ReadCountingClock : fakes::FakeClock {
  int secondsReads = 0;
  double SecondsSinceMidnight() override {
    ++secondsReads;
    const double now = FakeClock::SecondsSinceMidnight();
    Advance(250);
    return now;
  }
};

ImageSequence Sized(int count) { return ImageSequence(static_cast<std::size_t>(count) + 1, -7); }

TEST(BuildImageOrder, SequentialIsListOrderEveryCycle) {
  ReadCountingClock clock;
  platform::ProgramRandom random;
  ImageSequence sequence = Sized(3);
  for (int cycle = 0; cycle < 2; ++cycle) {
    BuildImageOrder(0, 3, sequence, random, clock);
    EXPECT_EQ(sequence, (ImageSequence{-7, 1, 2, 3}));
  }
  EXPECT_EQ(clock.secondsReads, 0);  // no draws, no reseeds
}

// Random picture order with a clock that stands still: every cycle is another shuffle, and no
// picture keeps its place in most of them (replacing the state would repeat one order).
TEST(BuildImageOrder, AStandingClockStillShufflesEveryCycleAnew) {
  platform::ProgramRandom random;
  fakes::FakeClock clock;
  clock.secondsSinceMidnight = 36000.0;
  constexpr int kCount = 50, kCycles = 20;
  std::set<ImageSequence> orders;
  std::vector<int> stayed(kCount + 1, 0);
  ImageSequence previous;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    ImageSequence sequence(kCount + 1, 0);
    BuildImageOrder(1, kCount, sequence, random, clock);
    orders.insert(sequence);
    if (!previous.empty())
      for (int i = 1; i <= kCount; ++i) stayed[static_cast<std::size_t>(i)] += sequence[i] == previous[i];
    previous = sequence;
  }
  EXPECT_EQ(orders.size(), static_cast<std::size_t>(kCycles));
  for (int i = 1; i <= kCount; ++i) EXPECT_LT(stayed[static_cast<std::size_t>(i)], kCycles / 2) << "place " << i;
}

TEST(BuildImageOrder, OnePictureGivesOneInBothOrders) {
  ReadCountingClock clock;
  platform::ProgramRandom random;
  for (std::int16_t order : {0, 1, -5}) {
    ImageSequence sequence = Sized(1);
    BuildImageOrder(order, 1, sequence, random, clock);
    EXPECT_EQ(sequence, (ImageSequence{-7, 1})) << "order " << order;
  }
}

TEST(BuildImageOrder, RandomReseedsBeforeEveryDrawAndPlacesEachPictureOnce) {
  ReadCountingClock clock;
  clock.secondsSinceMidnight = 43210.5;
  platform::ProgramRandom random;
  ImageSequence sequence = Sized(200);
  BuildImageOrder(1, 200, sequence, random, clock);
  EXPECT_EQ(clock.secondsReads, 200);
  EXPECT_EQ(sequence[0], -7);  // entry 0 is never written
  ImageSequence cycle(sequence.begin() + 1, sequence.end());
  std::sort(cycle.begin(), cycle.end());
  ImageSequence expected(200);
  std::iota(expected.begin(), expected.end(), static_cast<std::int16_t>(1));
  EXPECT_EQ(cycle, expected);
}

TEST(BuildImageOrder, TwoPicturesFirstDrawDecides) {
  ReadCountingClock clock;
  platform::ProgramRandom random;
  for (int cycle = 0; cycle < 20; ++cycle) {
    ImageSequence sequence = Sized(2);
    platform::ProgramRandom probe = random;
    probe.Reseed(clock.secondsSinceMidnight);
    const int first = static_cast<int>(probe.Next() * 2.0f) + 1;
    BuildImageOrder(1, 2, sequence, random, clock);
    EXPECT_EQ(sequence[1], first);
    EXPECT_EQ(sequence[2], 3 - first);
  }
}

TEST(BuildImageOrder, RandomMatchesFlagScanOnManySeeds) {
  // The two builds side by side: same generator state, same clock readings, same cycle.
  for (int seed = 0; seed < 300; ++seed) {
    const int count = 1 + (seed * 37) % 1500;
    ReadCountingClock fastClock, slowClock;
    fastClock.secondsSinceMidnight = slowClock.secondsSinceMidnight = seed * 271.25;
    platform::ProgramRandom fast(0x1234567ULL * (seed + 1)), slow(0x1234567ULL * (seed + 1));
    ImageSequence fastOrder = Sized(count), slowOrder = Sized(count);
    BuildImageOrder(1, count, fastOrder, fast, fastClock);
    reference::FlagScanImageOrder(count, slowOrder, slow, slowClock);
    ASSERT_EQ(fastOrder, slowOrder) << "seed " << seed << " count " << count;
    EXPECT_EQ(fast.state(), slow.state());
  }
}

// Where 16-bit counts ended, and past it: both orders take every picture, the random one as the
// flag scan draws it (the scan's square cost keeps it to the two counts at the edge).
TEST(BuildImageOrder, BothOrdersTakeEveryPictureAroundTheOld16BitLimit) {
  for (const int count : {32767, 32768, 65536}) {
    ReadCountingClock fastClock, slowClock;
    platform::ProgramRandom fast(99), slow(99);
    ImageSequence fastOrder = Sized(count);
    BuildImageOrder(1, count, fastOrder, fast, fastClock);
    if (count <= 32768) {
      ImageSequence slowOrder = Sized(count);
      reference::FlagScanImageOrder(count, slowOrder, slow, slowClock);
      EXPECT_EQ(fastOrder, slowOrder) << count;
    }
    ImageSequence cycle(fastOrder.begin() + 1, fastOrder.end()), expected(static_cast<std::size_t>(count));
    std::sort(cycle.begin(), cycle.end());
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_TRUE(cycle == expected) << count;
    ImageSequence sorted = Sized(count);
    BuildImageOrder(0, count, sorted, fast, fastClock);
    expected.insert(expected.begin(), -7);
    EXPECT_TRUE(sorted == expected) << count;
  }
}

TEST(BuildImageOrder, BadArgumentsWriteNothing) {
  ReadCountingClock clock;
  platform::ProgramRandom random;
  ImageSequence tooShort = Sized(2);
  BuildImageOrder(1, 3, tooShort, random, clock);
  EXPECT_EQ(tooShort, (ImageSequence{-7, -7, -7}));
  ImageSequence none = Sized(0);
  BuildImageOrder(1, 0, none, random, clock);
  EXPECT_EQ(none, (ImageSequence{-7}));
}

// Placed in goes, cut anywhere (before the first, after it, near the end, past it, going back),
// the order, the generator's state and the clock readings are the whole build's, in both orders.
TEST(ImageOrderDraws, GoesCutAnywhereGiveTheWholeBuildsOrder) {
  constexpr int kCount = 1000;
  const std::vector<std::vector<int>> cuts = {{0}, {1}, {1, 1, 2}, {kCount - 1}, {500, 20}, {kCount}, {kCount + 5}};
  for (const std::int16_t order : {0, 1}) {
    for (const auto& goes : cuts) {
      ReadCountingClock wholeClock, splitClock;
      wholeClock.secondsSinceMidnight = splitClock.secondsSinceMidnight = 5000.25;
      platform::ProgramRandom whole(77), split(77);
      ImageSequence expected = Sized(kCount), placed = Sized(kCount);
      BuildImageOrder(order, kCount, expected, whole, wholeClock);
      ImageOrderDraws draws(order, kCount, placed);
      for (const int last : goes) draws.PlaceUpTo(last, split, splitClock);
      EXPECT_EQ(placed[1], goes.front() >= 1 ? expected[1] : -7) << "order " << order << ", first go " << goes.front();
      draws.PlaceAll(split, splitClock);
      EXPECT_EQ(placed, expected) << "order " << order << ", first go " << goes.front();
      EXPECT_EQ(split.state(), whole.state());
      EXPECT_EQ(splitClock.secondsReads, wholeClock.secondsReads);
    }
  }
}

TEST(UnusedPictures, TakesTheKthStillUnused) {
  UnusedPictures unused(5);
  EXPECT_EQ(unused.TakeKth(2), 2);  // 1 [2] 3 4 5
  EXPECT_EQ(unused.TakeKth(4), 5);  // 1 3 4 [5]
  EXPECT_EQ(unused.TakeKth(1), 1);  // [1] 3 4
  EXPECT_EQ(unused.TakeKth(2), 4);  // 3 [4]
  EXPECT_EQ(unused.TakeKth(1), 3);
}

// Many bands, groups and blocks (a band holds 65,536 pictures; the last of each level only in
// part): every k-th unused picture as a binary indexed tree over the used flags finds it, down
// to the last, and nothing past it.
TEST(UnusedPictures, TakesAsAnIndexedTreeFindsAcrossBandsAndPartLevels) {
  for (const int count : {65536 * 3 + 257, 1000000}) {
    std::vector<int> tree(static_cast<std::size_t>(count) + 1, 0);  // counts of unused pictures
    for (int i = 1; i <= count; ++i)
      for (int j = i; j <= count; j += j & -j) ++tree[static_cast<std::size_t>(j)];
    int top = 1;
    while (top * 2 <= count) top *= 2;
    const auto kth = [&](int k) {  // the k-th unused, taken
      int at = 0;
      for (int step = top; step > 0; step /= 2)
        if (at + step <= count && tree[static_cast<std::size_t>(at + step)] < k) k -= tree[static_cast<std::size_t>(at += step)];
      for (int j = at + 1; j <= count; j += j & -j) --tree[static_cast<std::size_t>(j)];
      return at + 1;
    };
    UnusedPictures unused(count);
    platform::ProgramRandom random(count);
    for (int remaining = count; remaining > 0; --remaining) {
      // Now and then either end of what is left, else anywhere.
      const int k = remaining % 97 == 0 ? 1 : remaining % 89 == 0 ? remaining
                                                                   : 1 + static_cast<int>(random.Next() * static_cast<float>(remaining)) % remaining;
      const int expected = kth(k);
      ASSERT_EQ(unused.TakeKth(k), expected) << count << " pictures, " << remaining << " left, k " << k;
    }
    EXPECT_EQ(unused.TakeKth(1), 0) << count;
  }
}

}  // namespace
}  // namespace vantor::catalogue
