/*
 * Checks when a rectangle may join those a PresentBatch already holds. The table cases fill a
 * fresh batch through Admits and Add, then ask about one more rectangle. A second test asks the
 * same question before and after Clear.
 */
#include "saver/present_batch.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vantor::saver {
namespace {

using gfx::Rect;

struct BatchCase {
  const char* name;
  std::vector<Rect> batch;
  Rect next;
  // True when the box round all the rectangles is no larger than their summed areas, overlaps
  // counted twice. Touching squares give 350 x 175 = 61250, equal to 2 x 30625; a pixel's gap
  // gives 61425 and is refused.
  bool admitted;
};

// Disc squares of the show's size (about 175 pixels, a few pixels' step).
const BatchCase kCases[] = {
    {"nothing yet", {}, {0, 0, 175, 175}, true},
    {"the same square again", {{10, 10, 185, 185}}, {10, 10, 185, 185}, true},
    {"overlapping squares", {{0, 0, 175, 175}}, {100, 20, 275, 195}, true},
    {"side by side, touching", {{0, 0, 175, 175}}, {175, 0, 350, 175}, true},
    {"a pixel's gap", {{0, 0, 175, 175}}, {176, 0, 351, 175}, false},
    {"diagonal neighbours", {{0, 0, 175, 175}}, {175, 175, 350, 350}, false},
    {"spread across the screen", {{0, 0, 175, 175}}, {800, 500, 975, 675}, false},
    {"the third next to two that overlap", {{0, 0, 175, 175}, {0, 100, 175, 275}}, {0, 275, 175, 450}, true},
    {"a third beside the last square but far from the first", {{0, 0, 175, 175}, {150, 0, 325, 175}},
     {150, 150, 325, 325}, false},
    {"an empty rectangle", {{0, 0, 175, 175}}, {900, 900, 900, 950}, true},
    {"int extremes, apart", {{INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10}}, {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, false},
    {"int extremes, each the whole range", {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, true},
};

TEST(PresentBatchTest, RectanglesShareAPushOnlyWhenTheBoxHoldsNoMorePixels) {
  for (const BatchCase& c : kCases) {
    PresentBatch batch;
    for (const Rect& r : c.batch) {
      // Earlier rectangles must be admitted in turn too, or the case would start from a batch its
      // own rule forbids.
      ASSERT_TRUE(batch.Admits(r)) << c.name;
      batch.Add(r);
    }
    EXPECT_EQ(batch.Admits(c.next), c.admitted) << c.name;
  }
}

TEST(PresentBatchTest, ClearedBatchAdmitsAnything) {
  PresentBatch batch;
  batch.Add({0, 0, 175, 175});
  // Refused first, so that acceptance after Clear shows the old square no longer counts.
  ASSERT_FALSE(batch.Admits({800, 500, 975, 675}));
  batch.Clear();
  EXPECT_TRUE(batch.empty());
  EXPECT_TRUE(batch.Admits({800, 500, 975, 675}));
}

}  // namespace
}  // namespace vantor::saver
