/*
 * Runs the button as a small state machine. Window events change state_ and the flags for a held
 * mouse button or space bar, then pick a skin; DrawState joins that skin with the gradient
 * direction and the caption's look in face_ and hands it to the view, which also passes clicks on.
 * A handler sets state_ before it calls DrawState, because the gradient direction is derived from
 * it. While state_ is still Uninitialized, OnMouseMove changes nothing; Initialize ends that and
 * starts the timer behind CheckMouseLeave.
 */
#include "controls/command_button.h"

#include "controls/property_number.h"

namespace vantor::controls {
namespace {

// A caption missing from the kept properties (the default one, "Command", is never kept).
constexpr const char* kReadCaption = "Command1";

// Matching is exact, so "true" in lower case gives nothing and ReadProperties then takes the
// button as enabled.
std::optional<bool> ParseFlag(const std::string& s) {
  if (s == "True" || s == "-1" || s == "1") return true;
  if (s == "False" || s == "0") return false;
  return std::nullopt;
}

}  // namespace

void CommandButton::Initialize() {
  state_ = ButtonState::Normal;
  view_.StartMouseTimer(kMouseTimerIntervalMs);
}

void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  view_.ShowFace(face_);  // the caption is part of the face
}

void CommandButton::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowEnabledLook();
}

void CommandButton::OnMouseMove() {
  if (!enabled_) return;
  if (state_ == ButtonState::Normal) {
    state_ = ButtonState::MouseOver;
    DrawState(ButtonSkin::HighLight);
  } else if (state_ == ButtonState::Focused && !mouseIsDown_) {
    state_ = ButtonState::FocusedMouseOver;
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
    if (state_ == ButtonState::MouseOver) DrawState(ButtonSkin::Normal);
    else if (state_ == ButtonState::FocusedMouseOver) DrawState(ButtonSkin::HighLightSelect);
    // Cleared in every state: a release after a drag-off (Focused) ends the press too, so that
    // the mouse coming back over the focused button shows HighLightSelect again.
    mouseIsDown_ = false;
  }
  // The release of any mouse button gets here. Focused means the cursor is not over the button:
  // CheckMouseLeave falls back to it from FocusedMouseOver on a drag-off.
  if (state_ != ButtonState::Focused) view_.RaiseClick();
}

void CommandButton::OnGotFocus() {
  if (!enabled_) return;
  if (state_ == ButtonState::MouseOver) {
    state_ = ButtonState::FocusedMouseOver;
    DrawState(ButtonSkin::Pressed);
  } else {
    state_ = ButtonState::Focused;
    DrawState(ButtonSkin::Selected);
  }
}

void CommandButton::OnLostFocus() {
  if (!enabled_) return;
  // Forgets a held space bar, so that its release after the focus has gone raises no click.
  spaceIsDown_ = false;
  if (state_ != ButtonState::Normal) {
    state_ = ButtonState::Normal;
    DrawState(ButtonSkin::Normal);
  }
}

void CommandButton::CheckMouseLeave(bool cursorOverControl) {
  if (!enabled_ || cursorOverControl) return;
  if (state_ == ButtonState::MouseOver) {
    state_ = ButtonState::Normal;
    DrawState(ButtonSkin::Normal);
  } else if (state_ == ButtonState::FocusedMouseOver) {
    state_ = ButtonState::Focused;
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
  // A release counts only after a press seen here, so a space bar pressed while another control
  // had the focus does not click.
  if (!enabled_ || key != ButtonKey::Space || !spaceIsDown_) return;
  spaceIsDown_ = false;
  DrawState(FocusedSkin());
  view_.RaiseClick();
}

ButtonSkin CommandButton::FocusedSkin() const {
  return state_ == ButtonState::FocusedMouseOver ? ButtonSkin::HighLightSelect : ButtonSkin::Selected;
}

void CommandButton::ReadProperties(const PropertyBag& bag, const CaptionFont& containerFont) {
  auto text = [&bag](const char* key, const std::string& fallback) { return bag.Read(key).value_or(fallback); };
  enabled_ = ParseFlag(text("Enabled", "True")).value_or(true);
  caption_ = text("Caption", kReadCaption);
  // Only a text that parses to 0 sets neverSaved_: "256" does not fit eight bits, gives nothing,
  // and the fallback 1 clears it.
  neverSaved_ = ParsePropertyNumber<std::uint8_t>(text("FirstRun", "1")).value_or(1) == 0;
  font_ = FontFromText(text("Font", FontToText(containerFont))).value_or(containerFont);
  captionColour_ = ParsePropertyNumber<std::uint32_t>(text("FontColour", "0")).value_or(0);
  opaque_ = ParsePropertyNumber<int>(text("Visible", "1")).value_or(1) != 0;
  // Comes last because it reads enabled_ and neverSaved_ and may overwrite the colour just read.
  RestoreNormalLook();
}

void CommandButton::DrawState(ButtonSkin skin) {
  // FocusedMouseOver is in neither branch and keeps the direction it was entered with: reversed
  // when coming from MouseOver, not reversed when coming from Focused.
  if (state_ == ButtonState::Normal || state_ == ButtonState::Focused) gradientReversed_ = false;
  else if (state_ == ButtonState::MouseOver) gradientReversed_ = true;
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
  if (neverSaved_) captionColour_ = 0;
  DrawState(ButtonSkin::Normal);
}

}  // namespace vantor::controls
