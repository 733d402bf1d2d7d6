// Command: the skinned push button's logic. It follows the mouse, the focus and the keyboard
// through its ButtonState, asks its view to show a face with one of the six skins, and raises
// Click when a button is released on it (not while Focused: a press dragged off a focused button
// raises nothing). A disabled control ignores the mouse, focus, timer and keys; resizes always
// redraw.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "controls/button_skin.h"
#include "controls/caption_font.h"

namespace vantor::controls {

enum class MouseButton { Left, Right, Middle };
enum class ButtonKey { Space, Enter };

inline constexpr int kMouseTimerIntervalMs = 100;

// Where the mouse and the focus are. Until Initialize the mouse-over looks and the leave check are
// off; pressing, focus and clicks work all the same.
enum class ButtonState : std::uint8_t {
  Uninitialized,
  Normal,            // neither the mouse nor the focus
  MouseOver,         // the mouse over it, no focus
  Focused,           // the focus, the mouse elsewhere
  FocusedMouseOver,  // the focus and the mouse over it
};

// One complete face: DrawState's picture and the caption's look.
struct FaceRequest {
  ButtonSkin skin = ButtonSkin::Normal;
  bool gradientReversed = false;
  bool captionEnabled = true;   // false: greyed by the system
  std::uint32_t captionColour = 0;  // 0x00BBGGRR
  bool opaque = true;           // false: transparent back style, only the caption shows
  friend bool operator==(const FaceRequest&, const FaceRequest&) = default;
};

// What the control asks of its window; the Win32 layer and the tests implement it.
class CommandButtonView {
 public:
  virtual ~CommandButtonView() = default;
  virtual void ShowFace(const FaceRequest& face) = 0;
  virtual void RaiseClick() = 0;
  virtual void StartMouseTimer(int intervalMs) = 0;
};

// The properties the holding window keeps for a button, as texts by name.
struct PropertyBag {
  std::map<std::string, std::string> values;
  std::optional<std::string> Read(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void Write(const std::string& key, const std::string& value) { values[key] = value; }
};

class CommandButton {
 public:
  explicit CommandButton(CommandButtonView& view) : view_(view) {}

  // Turns the mouse-over looks and the 100 ms leave check on.
  void Initialize();

  // Properties: the caption and enabled state change while the button lives; the font, caption
  // colour and back style come from the kept properties.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const CaptionFont& Font() const { return font_; }
  void SetEnabled(bool enabled);

  // Events from the window.
  void OnMouseMove();  // the cursor moved over the control
  void OnButtonDown(MouseButton button);
  void OnButtonUp(MouseButton button);
  void OnGotFocus();
  void OnLostFocus();
  void CheckMouseLeave(bool cursorOverControl);  // the 100 ms timer tick
  void OnResize();
  void OnKeyDown(ButtonKey key);  // auto-repeats are the caller's to drop
  void OnKeyUp(ButtonKey key);

  // Takes the properties the holding window kept (missing ones take their defaults). An instance
  // kept as "never saved" (FirstRun 0) shows a black caption whatever its colour.
  void ReadProperties(const PropertyBag& bag, const CaptionFont& containerFont);

  // State, for the window layer and the tests.
  ButtonState State() const { return state_; }
  bool MouseIsDown() const { return mouseIsDown_; }
  bool GradientReversed() const { return gradientReversed_; }
  bool NeverSaved() const { return neverSaved_; }
  bool IsEnabled() const { return enabled_; }
  const FaceRequest& Face() const { return face_; }

 private:
  void DrawState(ButtonSkin skin);
  void ShowEnabledLook();
  void RestoreNormalLook();
  // The focused look after a keyboard press: what a release of the mouse would show.
  ButtonSkin FocusedSkin() const;

  CommandButtonView& view_;
  ButtonState state_ = ButtonState::Uninitialized;
  bool mouseIsDown_ = false;
  bool spaceIsDown_ = false;
  bool gradientReversed_ = false;
  bool enabled_ = true;
  bool neverSaved_ = true;
  std::string caption_ = "Command";
  CaptionFont font_;
  std::uint32_t captionColour_ = 0;
  bool captionEnabled_ = true;
  bool opaque_ = true;
  FaceRequest face_;
};

}  // namespace vantor::controls
