#include "config_ui/settings_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantor::config_ui {
namespace {

int TenPixelsPerByte(const std::string& s) { return static_cast<int>(s.size()) * 10; }

TEST(SettingsLayoutTest, PressesFindTheirMarkOrCaption) {
  struct Case { int x, y; PressGroup group; int index; };
  for (const Case& c : std::initializer_list<Case>{
           {12 + 208 + 5, 12 + 188 + 16 * 2 + 5, PressGroup::Kind, 2},       // a kind's mark
           {12 + 224 + 3, 12 + 188 + 3, PressGroup::Kind, 0},                // its caption
           {12 + 332 + 6, 12 + 52 + 6, PressGroup::Order, 1},
           {12 + 348 + 2, 12 + 120 + 2, PressGroup::Size, 1},
           {12 + 12 + 6, 12 + 340 + 6, PressGroup::Music, 1},                // top row is the CD
           {12 + 28 + 4, 12 + 356 + 4, PressGroup::Music, 0},
           {12 + 440 + 6, 12 + 44 + 16 * 15 + 6, PressGroup::Effect, 16},
           {12 + 456 + 1, 12 + 324 + 32 + 1, PressGroup::EffectMode, 2},
           {184 + 5, 452 + 5, PressGroup::Link, 0},
           {12 + 300, 12 + 300, PressGroup::None, 0},                        // empty panel
           {12 + 264 + 10, 12 + 188 + 5, PressGroup::Kind, 4},               // the added kinds' column
           {12 + 280 + 3, 12 + 188 + 16 + 3, PressGroup::Kind, 6},           // "*.webp"
           {12 + 280 + 3, 12 + 188 + 48 + 3, PressGroup::Kind, 7},           // "*.heic"
           {12 + 280 + 70, 12 + 188 + 48 + 3, PressGroup::None, 0}}) {       // right of it
    const PressTarget t = FindPressTarget(c.x, c.y, TenPixelsPerByte);
    EXPECT_EQ(t.group, c.group) << c.x << "," << c.y;
    if (c.group != PressGroup::None) {
      EXPECT_EQ(t.index, c.index) << c.x << "," << c.y;
    }
  }
}

// The captions the window draws beside the effect marks, by effect number and mode value, as
// the user must read them.
TEST(SettingsLayoutTest, EffectMarksCarryTheirCaptions) {
  const std::map<int, std::string> effects = {
      {1, "ﾒﾀﾘｯｸ"},    {2, "渦巻き"},   {3, "ｴﾝﾎﾞｽ"},     {4, "ｴｯｼﾞ"},         {5, "ｾﾋﾟｱ"},   {6, "凸ﾚﾝｽﾞ"},
      {7, "ﾓｻﾞｲｸ"},    {8, "ﾌﾗｸﾞﾒﾝﾄ"}, {9, "ｲﾝﾊﾞｰﾄ"},    {10, "ﾈｵﾝ"},         {11, "凹ﾚﾝｽﾞ"}, {12, "ﾌﾞﾗｲﾄﾈｽ"},
      {13, "ｶﾗｰｼﾌﾄ"}, {14, "ﾉｲｽﾞ"},    {15, "ｻｰｸﾙｳｪｰｳﾞ"}, {16, "ｸﾞﾚｲｽｹｰﾙ"}};
  const std::map<int, std::string> modes = {{0, "選択ｼｰｹﾝｼｬﾙ"}, {1, "選択ﾗﾝﾀﾞﾑ"}, {2, "全てをﾗﾝﾀﾞﾑ"}};
  std::map<int, std::string> shownEffects, shownModes;
  std::map<int, int> effectRows;
  for (const MarkPlacement& m : Marks()) {
    if (m.group == PressGroup::Effect) {
      shownEffects[m.index] = m.caption;
      effectRows[m.index] = m.mark.top;
    }
    if (m.group == PressGroup::EffectMode) shownModes[m.index] = m.caption;
  }
  EXPECT_EQ(shownEffects, effects);
  EXPECT_EQ(shownModes, modes);
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(effectRows[n], 12 + 44 + 16 * (n - 1)) << "one row per number, 1 on top";
}

// The kinds' marks and captions (at the widths the window's font gives them, with room to spare)
// cross no child control, heading plate, the preview box or another mark.
TEST(SettingsLayoutTest, KindMarksAndCaptionsOverlapNothing) {
  const auto overlap = [](const gfx::Rect& a, const gfx::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  std::vector<gfx::Rect> others = {kFolderButton, kClearButton, kColorButton, kFileList, kIntervalBar,
                                   kCountLabel,   kFolderLabel, kColorSample, PanelRect(192, 52, 100, 100)};
  for (const HeadingPlate& p : HeadingPlates()) others.push_back({p.x, p.y, p.x + 95, p.y + 22});
  std::vector<gfx::Rect> kinds;
  for (const MarkPlacement& m : Marks()) {
    if (m.group != PressGroup::Kind) {
      others.push_back(m.mark);
      continue;
    }
    kinds.push_back(m.mark);
    // Their widths in the window's 13-pixel P Gothic, rounded up.
    const std::map<std::string, int> width = {{"*.bmp", 36}, {"*.gif", 23}, {"*.jpg", 28}, {"*.wmf", 34},
                                              {"*.png", 32}, {"*.tif", 21}, {"*.webp", 42}, {"*.heic", 35}};
    kinds.push_back({m.captionX, m.captionY, m.captionX + width.at(m.caption), m.captionY + 13});
  }
  ASSERT_EQ(kinds.size(), 16u);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_TRUE(kinds[i].right <= kInnerPanel.right && kinds[i].bottom <= kInnerPanel.bottom);
    for (const gfx::Rect& o : others) EXPECT_FALSE(overlap(kinds[i], o)) << "kind rect " << i;
    for (std::size_t j = i + 1; j < kinds.size(); ++j) EXPECT_FALSE(overlap(kinds[i], kinds[j])) << i << " and " << j;
  }
}

}  // namespace
}  // namespace vantor::config_ui
