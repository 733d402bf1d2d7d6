#include "controls/command_button.h"

#include <charconv>

namespace vantor::controls {
namespace {

constexpr const char* kReadCaption = "Command1";
constexpr const char* kWriteCaption = "Command";

template <typename T>
std::optional<T> ParseNumber(const std::string& s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseFlag(const std::string& s) {
  if (s == "True" || s == "-1" || s == "1") return true;
  if (s == "False" || s == "0") return false;
  return std::nullopt;
}

}  // namespace

void CommandButton::Initialize() {
  buttonState_ = 1;
  view_.StartMouseTimer(kMouseTimerIntervalMs);
}

void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  view_.PropertyChanged("Caption");
  view_.ShowFace(face_);  // the caption is part of the face
}

void CommandButton::SetFont(const CaptionFont& font) {
  font_ = font;
  view_.PropertyChanged("Font");
  view_.ShowFace(face_);
}

std::uint32_t CommandButton::FontColour() {
  RestoreNormalLook();
  return captionColour_;
}

void CommandButton::SetFontColour(std::uint32_t colour) {
  captionColour_ = colour;
  RestoreNormalLook();
  view_.PropertyChanged("FontColour");
}

bool CommandButton::Enabled() {
  if (firstRun_ == 0) {
    RestoreNormalLook();
    firstRun_ = 1;
    enabled_ = true;
  }
  ShowEnabledLook();
  return enabled_;
}

void CommandButton::SetEnabled(bool enabled) {
  enabled_ = enabled;
  view_.PropertyChanged("Enabled");
  ShowEnabledLook();
}

std::uint8_t CommandButton::Visible() {
  if (!opaque_) return 0;
  RestoreNormalLook();
  return 255;
}

void CommandButton::SetVisible(std::uint8_t visible) {
  opaque_ = visible != 0;
  if (opaque_) {
    RestoreNormalLook();
  } else {
    face_.opaque = false;
    view_.ShowFace(face_);
  }
  view_.PropertyChanged("Visible");
}

void CommandButton::OnMouseMove() {
  if (!enabled_) return;
  if (buttonState_ == 1) {
    buttonState_ = 2;
    DrawState(ButtonSkin::HighLight);
  } else if (buttonState_ == 3 && !mouseIsDown_) {
    buttonState_ = 4;
    DrawState(ButtonSkin::HighLightSelect);
  }
}

void CommandButton::OnButtonDown(MouseButton button) {
  if (!enabled_ || button != MouseButton::Left) return;
  mouseIsDown_ = true;
  DrawState(ButtonSkin::Pressed);
}

void CommandButton::OnButtonUp(MouseButton button) {
  if (!enabled_) return;
  if (button == MouseButton::Left) {
    if (buttonState_ == 2) DrawState(ButtonSkin::Normal);
    else if (buttonState_ == 4) DrawState(ButtonSkin::HighLightSelect);
    // Cleared in every state: a release after a drag-off (state 3) ends the press too, so that
    // the mouse coming back over the focused button shows HighLightSelect again.
    mouseIsDown_ = false;
  }
  if (buttonState_ != 3) view_.RaiseClick();
}

void CommandButton::OnGotFocus() {
  if (!enabled_) return;
  if (buttonState_ == 2) {
    buttonState_ = 4;
    DrawState(ButtonSkin::Pressed);
  } else {
    buttonState_ = 3;
    DrawState(ButtonSkin::Selected);
  }
}

void CommandButton::OnLostFocus() {
  if (!enabled_) return;
  spaceIsDown_ = false;
  if (buttonState_ != 1) {
    buttonState_ = 1;
    DrawState(ButtonSkin::Normal);
  }
}

void CommandButton::CheckMouseLeave(bool cursorOverControl) {
  if (!enabled_ || cursorOverControl) return;
  if (buttonState_ == 2) {
    buttonState_ = 1;
    DrawState(ButtonSkin::Normal);
  } else if (buttonState_ == 4) {
    buttonState_ = 3;
    DrawState(ButtonSkin::Selected);
  }
}

void CommandButton::OnResize() { ShowEnabledLook(); }

void CommandButton::OnKeyDown(ButtonKey key) {
  if (!enabled_) return;
  if (key == ButtonKey::Enter) {
    view_.RaiseClick();
  } else if (!spaceIsDown_) {
    spaceIsDown_ = true;
    DrawState(ButtonSkin::Pressed);
  }
}

void CommandButton::OnKeyUp(ButtonKey key) {
  if (!enabled_ || key != ButtonKey::Space || !spaceIsDown_) return;
  spaceIsDown_ = false;
  DrawState(FocusedSkin());
  view_.RaiseClick();
}

ButtonSkin CommandButton::FocusedSkin() const {
  return buttonState_ == 4 ? ButtonSkin::HighLightSelect : ButtonSkin::Selected;
}

void CommandButton::InitProperties(const CaptionFont& containerFont) {
  firstRun_ = 0;
  enabled_ = true;
  caption_ = kWriteCaption;
  font_ = containerFont;
  captionColour_ = 0;
  opaque_ = true;
}

void CommandButton::ReadProperties(const PropertyBag& bag, const CaptionFont& containerFont) {
  auto text = [&bag](const char* key, const std::string& fallback) { return bag.Read(key).value_or(fallback); };
  enabled_ = ParseFlag(text("Enabled", "True")).value_or(true);
  caption_ = text("Caption", kReadCaption);
  firstRun_ = ParseNumber<std::uint8_t>(text("FirstRun", "1")).value_or(1);
  font_ = FontFromText(text("Font", FontToText(containerFont))).value_or(containerFont);
  captionColour_ = ParseNumber<std::uint32_t>(text("FontColour", "0")).value_or(0);
  opaque_ = ParseNumber<int>(text("Visible", "1")).value_or(1) != 0;
  RestoreNormalLook();
}

void CommandButton::WriteProperties(PropertyBag& bag, const CaptionFont& containerFont) {
  if (!enabled_) bag.Write("Enabled", "False");
  if (caption_ != kWriteCaption) bag.Write("Caption", caption_);
  if (firstRun_ != 1) bag.Write("FirstRun", std::to_string(firstRun_));
  if (!(font_ == containerFont)) bag.Write("Font", FontToText(font_));
  if (captionColour_ != 0) bag.Write("FontColour", std::to_string(captionColour_));
  if (!opaque_) bag.Write("Visible", "0");
  RestoreNormalLook();
}

void CommandButton::DrawState(ButtonSkin skin) {
  if (buttonState_ == 1 || buttonState_ == 3) gradientReversed_ = false;
  else if (buttonState_ == 2) gradientReversed_ = true;
  face_ = FaceRequest{skin, gradientReversed_, captionEnabled_, captionColour_, opaque_};
  view_.ShowFace(face_);
}

void CommandButton::ShowEnabledLook() {
  captionEnabled_ = enabled_;
  DrawState(enabled_ ? ButtonSkin::Normal : ButtonSkin::Disable);
}

void CommandButton::RestoreNormalLook() {
  if (!enabled_) return;
  captionEnabled_ = true;
  if (firstRun_ == 0) captionColour_ = 0;
  DrawState(ButtonSkin::Normal);
}

}  // namespace vantor::controls
