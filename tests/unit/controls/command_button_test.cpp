// The Command button's state machine against a recording view: the event table row by row, the
// click sequences users make, the disabled look, the keyboard, and the kept properties.
#include "controls/command_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::controls {
namespace {

// Drives a CommandButton through its event handlers and checks the state it ends in and what it
// asked of its view. The recording view puts faces, clicks and timer starts into one log, so their
// order can be tested as well as their number. Reach brings the fixture's button to a starting
// state and empties the log, Send turns an Event into the matching handler call, and the table
// test runs one row at a time through both. The property tests build their own button and feed it
// a PropertyBag; where Initialize is called, it comes after ReadProperties.
class RecordingView : public CommandButtonView {
 public:
  std::vector<std::string> log;
  // The log holds only skin names; the full requests are kept here for the checks of gradient,
  // opacity and caption look.
  std::vector<FaceRequest> faces;

  void ShowFace(const FaceRequest& face) override {
    faces.push_back(face);
    log.push_back(SkinName(face.skin));
  }
  void RaiseClick() override { log.push_back("Click"); }
  void StartMouseTimer(int ms) override { log.push_back("timer " + std::to_string(ms)); }
  void Clear() {
    log.clear();
    faces.clear();
  }
};

using Log = std::vector<std::string>;
using S = ButtonState;

// The two ticks are the timer's check for the mouse having left: TickOutside passes false to
// CheckMouseLeave, TickOver passes true.
enum class Event { Move, LeftDown, LeftUp, RightUp, Focus, LoseFocus, TickOutside, TickOver, Resize };

class CommandButtonTest : public testing::Test {
 protected:
  RecordingView view;
  // Declared after view because members are constructed in order and the button is built from the
  // view.
  CommandButton button{view};

  // A saved, initialised button, then driven into `state` (with the left button held if asked).
  void Reach(S state, bool mouseDown = false) {
    // An empty bag gives an enabled button that counts as saved, and Initialize then puts it in
    // Normal, the state from which the calls below start.
    button.ReadProperties(PropertyBag{}, CaptionFont{});
    button.Initialize();
    // The move comes before the focus, so FocusedMouseOver is reached by way of MouseOver. The
    // route matters, since the gradient direction in that state depends on it.
    if (state == S::MouseOver || state == S::FocusedMouseOver) button.OnMouseMove();
    if (state == S::Focused || state == S::FocusedMouseOver) button.OnGotFocus();
    if (mouseDown) button.OnButtonDown(MouseButton::Left);
    ASSERT_EQ(button.State(), state);
    // Drops the faces and the timer start caused by the setup, so that a test sees only what its
    // own events produce.
    view.Clear();
  }
  void Send(Event e) {
    switch (e) {
      case Event::Move: button.OnMouseMove(); break;
      case Event::LeftDown: button.OnButtonDown(MouseButton::Left); break;
      case Event::LeftUp: button.OnButtonUp(MouseButton::Left); break;
      case Event::RightUp: button.OnButtonUp(MouseButton::Right); break;
      case Event::Focus: button.OnGotFocus(); break;
      case Event::LoseFocus: button.OnLostFocus(); break;
      case Event::TickOutside: button.CheckMouseLeave(false); break;
      case Event::TickOver: button.CheckMouseLeave(true); break;
      case Event::Resize: button.OnResize(); break;
    }
  }
};

struct Row {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  S state;
  // Whether the left button is already held when the event arrives.
  bool mouseDown;
  Event event;
  S newState;
  Log drawn;  // faces and clicks, in order
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class EventTableTest : public CommandButtonTest, public testing::WithParamInterface<Row> {};

TEST_P(EventTableTest, Row) {
  const Row& row = GetParam();
  Reach(row.state, row.mouseDown);
  Send(row.event);
  EXPECT_EQ(button.State(), row.newState);
  EXPECT_EQ(view.log, row.drawn);
}

// A left release clicks only if the mouse is still over the button: LeftUpOver logs the face and
// then Click, LeftUpAfterDragOff logs nothing. A right release needs no press before it and clicks
// in MouseOver and Normal, but not in Focused. Resize draws Normal without leaving
// FocusedMouseOver, so the face shown can differ from the one the state suggests.
INSTANTIATE_TEST_SUITE_P(
    Rows, EventTableTest,
    testing::Values(
        Row{"MoveInNormal", S::Normal, false, Event::Move, S::MouseOver, {"HighLight"}},
        Row{"MoveWhenFocused", S::Focused, false, Event::Move, S::FocusedMouseOver, {"HighLightSelect"}},
        Row{"MoveBackWhileHeldDoesNotRearm", S::Focused, true, Event::Move, S::Focused, {}},
        Row{"MoveWhileOver", S::MouseOver, false, Event::Move, S::MouseOver, {}},
        Row{"LeftDown", S::MouseOver, false, Event::LeftDown, S::MouseOver, {"Pressed"}},
        Row{"LeftUpOver", S::MouseOver, true, Event::LeftUp, S::MouseOver, {"Normal", "Click"}},
        Row{"LeftUpFocusedOver", S::FocusedMouseOver, true, Event::LeftUp, S::FocusedMouseOver, {"HighLightSelect", "Click"}},
        Row{"LeftUpAfterDragOff", S::Focused, true, Event::LeftUp, S::Focused, {}},
        Row{"RightUpOver", S::MouseOver, false, Event::RightUp, S::MouseOver, {"Click"}},
        Row{"RightUpInNormal", S::Normal, false, Event::RightUp, S::Normal, {"Click"}},
        Row{"RightUpFocusedOutside", S::Focused, false, Event::RightUp, S::Focused, {}},
        Row{"FocusWhileOver", S::MouseOver, false, Event::Focus, S::FocusedMouseOver, {"Pressed"}},
        Row{"FocusInNormal", S::Normal, false, Event::Focus, S::Focused, {"Selected"}},
        Row{"LoseFocusFocusedOver", S::FocusedMouseOver, false, Event::LoseFocus, S::Normal, {"Normal"}},
        Row{"LoseFocusInNormal", S::Normal, false, Event::LoseFocus, S::Normal, {}},
        Row{"TickAfterLeaving", S::MouseOver, false, Event::TickOutside, S::Normal, {"Normal"}},
        Row{"TickAfterLeavingFocused", S::FocusedMouseOver, false, Event::TickOutside, S::Focused, {"Selected"}},
        Row{"TickFocusedOutside", S::Focused, false, Event::TickOutside, S::Focused, {}},
        Row{"TickStillOver", S::MouseOver, false, Event::TickOver, S::MouseOver, {}},
        Row{"ResizeShowsEnabledLook", S::FocusedMouseOver, false, Event::Resize, S::FocusedMouseOver, {"Normal"}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(CommandButtonTest, NormalClickPassesThroughHighLightPressedAndHighLightSelect) {
  Reach(S::Normal);
  button.OnMouseMove();
  button.OnGotFocus();  // the press gives the control the focus
  button.OnButtonDown(MouseButton::Left);
  button.OnButtonUp(MouseButton::Left);
  // Pressed appears twice because gaining the focus under the mouse draws it, and so does the
  // press itself. The face is restored before the click is raised.
  EXPECT_EQ(view.log, (Log{"HighLight", "Pressed", "Pressed", "HighLightSelect", "Click"}));
  EXPECT_FALSE(button.MouseIsDown());
}

TEST_F(CommandButtonTest, DragOffRaisesNoClickAndTheButtonRecoversAfterwards) {
  Reach(S::FocusedMouseOver, /*mouseDown=*/true);
  button.CheckMouseLeave(false);  // dragged off: within 100 ms the timer notices
  button.OnMouseMove();           // back over it, still held
  button.OnButtonUp(MouseButton::Left);
  // The one entry comes from the tick, which moves FocusedMouseOver to Focused. The move back is
  // ignored while the button is held, and the release then finds the mouse not over it, so neither
  // adds a face or a click.
  EXPECT_EQ(view.log, (Log{"Selected"}));
  EXPECT_EQ(button.State(), S::Focused);
  EXPECT_FALSE(button.MouseIsDown());
  button.OnMouseMove();  // a later visit shows the focused-and-over look again
  EXPECT_EQ(view.log.back(), "HighLightSelect");
}

TEST_F(CommandButtonTest, GradientDirectionFollowsTheStateAndFocusedMouseOverKeepsThePreviousOne) {
  Reach(S::Normal);
  button.OnMouseMove();
  EXPECT_TRUE(view.faces.back().gradientReversed) << "mouse over: dark at the top";
  button.OnGotFocus();
  EXPECT_TRUE(view.faces.back().gradientReversed) << "focused with the mouse over, reached from mouse over";
  // Losing the focus goes straight to Normal even though no tick reported the mouse gone. The next
  // focus therefore leads to Focused, and the move after it enters FocusedMouseOver from the other
  // side.
  button.OnLostFocus();
  EXPECT_FALSE(view.faces.back().gradientReversed);
  button.OnGotFocus();
  button.OnMouseMove();
  EXPECT_EQ(view.faces.back().skin, ButtonSkin::HighLightSelect);
  EXPECT_FALSE(view.faces.back().gradientReversed) << "focused with the mouse over, reached from focused: white at the top";
}

TEST_F(CommandButtonTest, DisabledButtonShowsDisableGreysTheCaptionAndIgnoresInput) {
  Reach(S::MouseOver);
  button.SetEnabled(false);
  ASSERT_EQ(view.faces.size(), 1u);
  EXPECT_EQ(view.faces[0].skin, ButtonSkin::Disable);
  EXPECT_FALSE(view.faces[0].captionEnabled);
  view.Clear();
  for (Event e : {Event::Move, Event::LeftDown, Event::LeftUp, Event::RightUp, Event::Focus, Event::LoseFocus,
                  Event::TickOutside})
    Send(e);
  button.OnKeyDown(ButtonKey::Enter);
  button.OnKeyDown(ButtonKey::Space);
  button.OnKeyUp(ButtonKey::Space);
  EXPECT_EQ(view.log, Log{});
  // The state is frozen while disabled: neither the focus events nor the tick outside moved it
  // from MouseOver.
  EXPECT_EQ(button.State(), S::MouseOver);
  // A resize still redraws a disabled button, with the Disable face instead of Normal.
  button.OnResize();
  EXPECT_EQ(view.log, Log{"Disable"});
  button.SetEnabled(true);
  // Enabling shows Normal, not HighLight, although the state was MouseOver while disabled.
  EXPECT_EQ(view.faces.back().skin, ButtonSkin::Normal);
  EXPECT_TRUE(view.faces.back().captionEnabled);
}

TEST_F(CommandButtonTest, BeforeInitializeNoMouseOverLooksButPressFocusAndClickWork) {
  button.ReadProperties(PropertyBag{}, CaptionFont{});
  // Removes the Normal face that ReadProperties draws for an enabled button.
  view.Clear();
  EXPECT_EQ(button.State(), S::Uninitialized);
  button.OnMouseMove();
  button.CheckMouseLeave(false);
  EXPECT_EQ(view.log, Log{});
  button.OnButtonDown(MouseButton::Left);
  button.OnButtonUp(MouseButton::Right);
  EXPECT_EQ(view.log, (Log{"Pressed", "Click"}));
  button.OnGotFocus();
  EXPECT_EQ(button.State(), S::Focused);
  // Initialize discards the Focused state reached early and starts the timer as its last call to
  // the view.
  button.Initialize();
  EXPECT_EQ(view.log.back(), "timer 100");
  EXPECT_EQ(button.State(), S::Normal);
}

TEST_F(CommandButtonTest, SpaceAndEnterClickTheFocusedButton) {
  Reach(S::Focused);
  button.OnKeyDown(ButtonKey::Space);
  button.OnKeyDown(ButtonKey::Space);  // held: no second press
  button.OnKeyUp(ButtonKey::Space);
  button.OnKeyDown(ButtonKey::Enter);
  button.OnKeyUp(ButtonKey::Enter);
  // Space draws Pressed when it goes down, then Selected and the click on release. Enter adds only
  // a Click, with no change of face.
  EXPECT_EQ(view.log, (Log{"Pressed", "Selected", "Click", "Click"}));
  view.Clear();
  button.OnKeyUp(ButtonKey::Space);  // a release without a press (focus arrived with the key held)
  button.OnKeyDown(ButtonKey::Space);
  button.OnLostFocus();  // focus taken away mid-press cancels it
  button.OnKeyUp(ButtonKey::Space);
  // The first release adds nothing because no press was pending. Losing the focus draws Normal and
  // forgets the press, so the last release raises no click.
  EXPECT_EQ(view.log, (Log{"Pressed", "Normal"}));
}

TEST(CommandButtonPropertiesTest, VisibleZeroMakesEveryFaceTransparentAndKeepsTheCaption) {
  PropertyBag bag;
  bag.values = {{"Visible", "0"}};
  RecordingView view;
  CommandButton button(view);
  button.ReadProperties(bag, CaptionFont{});
  // Visible "0" does not hide the control or stop its input: faces are still requested, only with
  // opaque false.
  EXPECT_FALSE(button.Face().opaque);
  EXPECT_TRUE(button.Face().captionEnabled);
  button.Initialize();
  button.OnMouseMove();
  EXPECT_EQ(view.log.back(), "HighLight");
  EXPECT_FALSE(view.faces.back().opaque);
}

TEST(CommandButtonPropertiesTest, NeverSavedInstanceShowsABlackCaption) {
  for (const char* firstRun : {"0", "1"}) {
    PropertyBag bag;
    // The colour is kept as decimal text, here "255". With FirstRun "0" it is passed over and the
    // caption is black; with "1" it is used.
    bag.values = {{"FirstRun", firstRun}, {"FontColour", std::to_string(0x0000FF)}};
    RecordingView view;
    CommandButton button(view);
    button.ReadProperties(bag, CaptionFont{});
    EXPECT_EQ(button.NeverSaved(), std::string(firstRun) == "0");
    EXPECT_EQ(button.Face().captionColour, button.NeverSaved() ? 0u : 0x0000FFu) << "FirstRun " << firstRun;
  }
}

TEST(CommandButtonPropertiesTest, MissingPropertiesTakeTheirDefaultsAndTheCaptionComesBackAsCommand1) {
  RecordingView view;
  CommandButton loaded(view);
  loaded.ReadProperties(PropertyBag{}, CaptionFont{});
  EXPECT_EQ(loaded.Caption(), "Command1");
  EXPECT_TRUE(loaded.IsEnabled());
  // A missing FirstRun counts as saved, unlike an explicit "0".
  EXPECT_FALSE(loaded.NeverSaved());
  EXPECT_EQ(loaded.Font(), CaptionFont{});
  EXPECT_EQ(view.log.front(), "Normal") << "reading ends by restoring the normal look";
  EXPECT_TRUE(loaded.Face().opaque);
  EXPECT_EQ(loaded.Face().captionColour, 0u);
}

TEST(CommandButtonPropertiesTest, EveryKeptValueIsTaken) {
  // Differs from the font in the bag, so a fallback to the container's font would show.
  const CaptionFont container;
  const CaptionFont other{"Meiryo UI", 12, 1, true, false, true, false};
  PropertyBag bag;
  bag.values = {{"Enabled", "False"}, {"Caption", "参照..."}, {"Font", FontToText(other)},
                {"FontColour", std::to_string(0x00336699)}, {"Visible", "0"}};
  RecordingView view;
  CommandButton copy(view);
  copy.ReadProperties(bag, container);
  EXPECT_EQ(view.log, Log{}) << "a disabled button is not restored to the normal look";
  EXPECT_FALSE(copy.IsEnabled());
  EXPECT_EQ(copy.Caption(), "参照...");
  EXPECT_EQ(copy.Font(), other);
  copy.SetEnabled(true);
  EXPECT_FALSE(copy.Face().opaque);
  EXPECT_EQ(copy.Face().captionColour, 0x00336699u);
}

TEST(CommandButtonPropertiesTest, UnreadableValuesTakeTheReadDefaults) {
  // Differs from CaptionFont{}, which proves that an unreadable font is replaced by the
  // container's and not by the built-in default.
  const CaptionFont container{"MS UI Gothic", 9, kShiftJisCharset};
  PropertyBag bag;
  bag.values = {{"Enabled", "maybe"}, {"FirstRun", "300"}, {"Font", "not a font"}, {"FontColour", "red"},
                {"Visible", "x"}};
  RecordingView view;
  CommandButton button(view);
  button.ReadProperties(bag, container);
  EXPECT_TRUE(button.IsEnabled());
  EXPECT_FALSE(button.NeverSaved());
  EXPECT_EQ(button.Font(), container);
  EXPECT_EQ(button.Face().captionColour, 0u);
  EXPECT_TRUE(button.Face().opaque);
}

}  // namespace
}  // namespace vantor::controls
