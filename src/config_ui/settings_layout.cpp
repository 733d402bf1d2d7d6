// The settings window's marks, captions and heading plates, and the press hit test over them.
#include "config_ui/settings_layout.h"

#include "config_ui/resources/settings_art.h"
#include "effects/effect_catalogue.h"
#include "effects/effect_table.h"

namespace vantor::config_ui {
namespace {

void Add(std::vector<MarkPlacement>& out, PressGroup g, int index, int x, int y, int size, std::string_view caption) {
  out.push_back({g, index, PanelRect(x, y, size, size), std::string(caption), kPanelX + x + 16, kPanelY + y});
}

}  // namespace

std::vector<PlacedText> FixedCaptions() {
  return {{"枚", kPanelX + 175, kPanelY + 48}, {"曲目をﾘﾋﾟｰﾄ", kPanelX + 128, kPanelY + 340}};
}

std::vector<HeadingPlate> HeadingPlates() {
  const HeadingPlate plates[] = {{"BGM", 12, 312},        {"画像ﾁｪﾝｼﾞ", 312, 8},  {"画像のｻｲｽﾞ", 312, 76},
                                 {"ﾌｧｲﾙ名", 12, 8},      {"ﾌﾟﾚﾋﾞｭｰ", 192, 8},   {"画像の種類", 192, 160},
                                 {"画像ｲﾝﾀｰﾊﾞﾙ", 308, 152}, {"背景色", kColorPlateX, 224}, {"ｴﾌｪｸﾄ", 436, 16}};
  std::vector<HeadingPlate> out;
  for (const auto& p : plates) out.push_back({p.caption, kPanelX + p.x, kPanelY + p.y});
  return out;
}

std::vector<MarkPlacement> Marks() {
  std::vector<MarkPlacement> out;
  // The first four kinds in one column, the kinds added after them in a second one beside it.
  // There the wider captions take the rows above the background colour's plate.
  const char* kinds[] = {"*.bmp", "*.gif", "*.jpg", "*.wmf", "*.png", "*.tif", "*.webp", "*.heic"};
  const int rows[] = {0, 1, 2, 3, 0, 2, 1, 3};
  for (int k = 0; k < 8; ++k)
    Add(out, PressGroup::Kind, k, k < 4 ? 208 : kAddedKindColumnX, 188 + 16 * rows[k], kToggleMarkSize, kinds[k]);
  Add(out, PressGroup::Order, 0, 332, 36, kOptionMarkSize, "ｼｰｹﾝｼｬﾙ");
  Add(out, PressGroup::Order, 1, 332, 52, kOptionMarkSize, "ﾗﾝﾀﾞﾑ");
  Add(out, PressGroup::Size, 0, 332, 104, kOptionMarkSize, "ｵﾘｼﾞﾅﾙ");
  Add(out, PressGroup::Size, 1, 332, 120, kOptionMarkSize, "ﾌﾙｽｸﾘｰﾝ");
  // On screen the music group reads "音楽CD", "なし", "MP3、WAV"; the index is the value.
  Add(out, PressGroup::Music, 1, 12, 340, kOptionMarkSize, "音楽CD");
  Add(out, PressGroup::Music, 0, 12, 356, kOptionMarkSize, "なし");
  Add(out, PressGroup::Music, 2, 12, 372, kOptionMarkSize, "MP3、WAV");
  for (const effects::EffectEntry& e : effects::Effects())
    Add(out, PressGroup::Effect, e.number, 440, 44 + 16 * (e.number - 1), kToggleMarkSize, e.caption);
  for (int k = 0; k < 3; ++k)
    Add(out, PressGroup::EffectMode, k, 440, 324 + 16 * k, kOptionMarkSize, effects::EffectModeLabel(k));
  return out;
}

PressTarget FindPressTarget(int x, int y, const std::function<int(const std::string&)>& textWidth) {
  auto inside = [x, y](const gfx::Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  for (const MarkPlacement& m : Marks()) {
    const gfx::Rect caption{m.captionX, m.captionY, m.captionX + textWidth(m.caption), m.captionY + kCaptionHeight};
    if (inside(m.mark) || inside(caption)) return {m.group, m.index};
  }
  const gfx::Rect url{kUrlX, kUrlY, kUrlX + textWidth(kUrlCaption), kUrlY + kCaptionHeight};
  if (inside(url)) return {PressGroup::Link, 0};
  return {};
}

}  // namespace vantor::config_ui
