// The Command button's state machine against a recording view: the event table row by row, the
// click sequences users make, the disabled look, the keyboard, and the saved properties.
#include "controls/command_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::controls {
namespace {

class RecordingView : public CommandButtonView {
 public:
  std::vector<std::string> log;
  std::vector<FaceRequest> faces;
  std::vector<std::string> changed;

  void ShowFace(const FaceRequest& face) override {
    faces.push_back(face);
    log.push_back(SkinName(face.skin));
  }
  void RaiseClick() override { log.push_back("Click"); }
  void StartMouseTimer(int ms) override { log.push_back("timer " + std::to_string(ms)); }
  void PropertyChanged(const std::string& name) override { changed.push_back(name); }
  void Clear() {
    log.clear();
    faces.clear();
    changed.clear();
  }
};

using Log = std::vector<std::string>;

enum class Event { Move, LeftDown, LeftUp, RightUp, Focus, LoseFocus, TickOutside, TickOver, Resize };

class CommandButtonTest : public testing::Test {
 protected:
  RecordingView view;
  CommandButton button{view};

  // A saved, initialised button, then driven into `state` (with the left button held if asked).
  void Reach(int state, bool mouseDown = false) {
    button.ReadProperties(PropertyBag{}, CaptionFont{});
    button.Initialize();
    if (state == 2 || state == 4) button.OnMouseMove();
    if (state == 3 || state == 4) button.OnGotFocus();
    if (mouseDown) button.OnButtonDown(MouseButton::Left);
    ASSERT_EQ(button.ButtonState(), state);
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
  const char* name;
  int state;
  bool mouseDown;
  Event event;
  int newState;
  Log drawn;  // faces and clicks, in order
};

class EventTableTest : public CommandButtonTest, public testing::WithParamInterface<Row> {};

TEST_P(EventTableTest, Row) {
  const Row& row = GetParam();
  Reach(row.state, row.mouseDown);
  Send(row.event);
  EXPECT_EQ(button.ButtonState(), row.newState);
  EXPECT_EQ(view.log, row.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EventTableTest,
    testing::Values(
        Row{"MoveInNormal", 1, false, Event::Move, 2, {"HighLight"}},
        Row{"MoveWhenFocused", 3, false, Event::Move, 4, {"HighLightSelect"}},
        Row{"MoveBackWhileHeldDoesNotRearm", 3, true, Event::Move, 3, {}},
        Row{"MoveWhileOver", 2, false, Event::Move, 2, {}},
        Row{"LeftDown", 2, false, Event::LeftDown, 2, {"Pressed"}},
        Row{"LeftUpOver", 2, true, Event::LeftUp, 2, {"Normal", "Click"}},
        Row{"LeftUpFocusedOver", 4, true, Event::LeftUp, 4, {"HighLightSelect", "Click"}},
        Row{"LeftUpAfterDragOff", 3, true, Event::LeftUp, 3, {}},
        Row{"RightUpOver", 2, false, Event::RightUp, 2, {"Click"}},
        Row{"RightUpInNormal", 1, false, Event::RightUp, 1, {"Click"}},
        Row{"RightUpFocusedOutside", 3, false, Event::RightUp, 3, {}},
        Row{"FocusWhileOver", 2, false, Event::Focus, 4, {"Pressed"}},
        Row{"FocusInNormal", 1, false, Event::Focus, 3, {"Selected"}},
        Row{"LoseFocusFocusedOver", 4, false, Event::LoseFocus, 1, {"Normal"}},
        Row{"LoseFocusInNormal", 1, false, Event::LoseFocus, 1, {}},
        Row{"TickAfterLeaving", 2, false, Event::TickOutside, 1, {"Normal"}},
        Row{"TickAfterLeavingFocused", 4, false, Event::TickOutside, 3, {"Selected"}},
        Row{"TickFocusedOutside", 3, false, Event::TickOutside, 3, {}},
        Row{"TickStillOver", 2, false, Event::TickOver, 2, {}},
        Row{"ResizeShowsEnabledLook", 4, false, Event::Resize, 4, {"Normal"}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(CommandButtonTest, NormalClickPassesThroughHighLightPressedAndHighLightSelect) {
  Reach(1);
  button.OnMouseMove();
  button.OnGotFocus();  // the press gives the control the focus
  button.OnButtonDown(MouseButton::Left);
  button.OnButtonUp(MouseButton::Left);
  EXPECT_EQ(view.log, (Log{"HighLight", "Pressed", "Pressed", "HighLightSelect", "Click"}));
  EXPECT_FALSE(button.MouseIsDown());
}

TEST_F(CommandButtonTest, DragOffRaisesNoClickAndTheButtonRecoversAfterwards) {
  Reach(4, /*mouseDown=*/true);
  button.CheckMouseLeave(false);  // dragged off: within 100 ms the timer notices
  button.OnMouseMove();           // back over it, still held
  button.OnButtonUp(MouseButton::Left);
  EXPECT_EQ(view.log, (Log{"Selected"}));
  EXPECT_EQ(button.ButtonState(), 3);
  EXPECT_FALSE(button.MouseIsDown());
  button.OnMouseMove();  // a later visit shows the focused-and-over look again
  EXPECT_EQ(view.log.back(), "HighLightSelect");
}

TEST_F(CommandButtonTest, GradientDirectionFollowsTheStateAndStateFourKeepsThePreviousOne) {
  Reach(1);
  button.OnMouseMove();
  EXPECT_TRUE(view.faces.back().gradientReversed) << "mouse over: dark at the top";
  button.OnGotFocus();
  EXPECT_TRUE(view.faces.back().gradientReversed) << "state 4 reached from state 2";
  button.OnLostFocus();
  EXPECT_FALSE(view.faces.back().gradientReversed);
  button.OnGotFocus();
  button.OnMouseMove();
  EXPECT_EQ(view.faces.back().skin, ButtonSkin::HighLightSelect);
  EXPECT_FALSE(view.faces.back().gradientReversed) << "state 4 reached from state 3: white at the top";
}

TEST_F(CommandButtonTest, DisabledButtonShowsDisableGreysTheCaptionAndIgnoresInput) {
  Reach(2);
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
  EXPECT_EQ(button.ButtonState(), 2);
  button.OnResize();
  EXPECT_EQ(view.log, Log{"Disable"});
  button.SetEnabled(true);
  EXPECT_EQ(view.faces.back().skin, ButtonSkin::Normal);
  EXPECT_TRUE(view.faces.back().captionEnabled);
}

TEST_F(CommandButtonTest, BeforeInitializeNoMouseOverLooksButPressFocusAndClickWork) {
  button.ReadProperties(PropertyBag{}, CaptionFont{});
  view.Clear();
  EXPECT_EQ(button.ButtonState(), 0);
  button.OnMouseMove();
  button.CheckMouseLeave(false);
  EXPECT_EQ(view.log, Log{});
  button.OnButtonDown(MouseButton::Left);
  button.OnButtonUp(MouseButton::Right);
  EXPECT_EQ(view.log, (Log{"Pressed", "Click"}));
  button.OnGotFocus();
  EXPECT_EQ(button.ButtonState(), 3);
  button.Initialize();
  EXPECT_EQ(view.log.back(), "timer 100");
  EXPECT_EQ(button.ButtonState(), 1);
}

TEST_F(CommandButtonTest, SpaceAndEnterClickTheFocusedButton) {
  Reach(3);
  button.OnKeyDown(ButtonKey::Space);
  button.OnKeyDown(ButtonKey::Space);  // held: no second press
  button.OnKeyUp(ButtonKey::Space);
  button.OnKeyDown(ButtonKey::Enter);
  button.OnKeyUp(ButtonKey::Enter);
  EXPECT_EQ(view.log, (Log{"Pressed", "Selected", "Click", "Click"}));
  view.Clear();
  button.OnKeyUp(ButtonKey::Space);  // a release without a press (focus arrived with the key held)
  button.OnKeyDown(ButtonKey::Space);
  button.OnLostFocus();  // focus taken away mid-press cancels it
  button.OnKeyUp(ButtonKey::Space);
  EXPECT_EQ(view.log, (Log{"Pressed", "Normal"}));
}

TEST_F(CommandButtonTest, VisibleZeroMakesTheFaceTransparentAndKeepsTheCaption) {
  Reach(1);
  button.SetVisible(0);
  EXPECT_FALSE(view.faces.back().opaque);
  EXPECT_TRUE(view.faces.back().captionEnabled);
  EXPECT_EQ(button.Visible(), 0);
  button.SetVisible(255);
  EXPECT_TRUE(view.faces.back().opaque);
  EXPECT_EQ(button.Visible(), 255);
  EXPECT_EQ(view.changed, (std::vector<std::string>{"Visible", "Visible"}));
}

TEST_F(CommandButtonTest, WritingPropertiesReportsTheChange) {
  Reach(1);
  button.SetCaption("ＯＫ");
  button.SetFont(CaptionFont{"Meiryo UI", 9, kShiftJisCharset});
  button.SetFontColour(0x0000FF);
  button.SetEnabled(true);
  EXPECT_EQ(view.changed, (std::vector<std::string>{"Caption", "Font", "FontColour", "Enabled"}));
  EXPECT_EQ(button.Caption(), "ＯＫ");
  EXPECT_EQ(button.FontColour(), 0x0000FFu);
}

TEST_F(CommandButtonTest, NewInstanceBecomesBlackCaptionedAndEnabledOnFirstReadOfEnabled) {
  button.InitProperties(CaptionFont{});
  EXPECT_EQ(button.FirstRun(), 0);
  button.SetFontColour(0x0000FF);
  EXPECT_EQ(button.Face().captionColour, 0u) << "a never saved instance keeps a black caption";
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(button.FirstRun(), 1);
  button.SetFontColour(0x0000FF);
  EXPECT_EQ(button.Face().captionColour, 0x0000FFu);
}

TEST(CommandButtonPropertiesTest, DefaultsAreNotWrittenAndCommandComesBackAsCommand1) {
  RecordingView view;
  CommandButton fresh(view);
  fresh.InitProperties(CaptionFont{});
  fresh.Enabled();  // the first-run step: FirstRun becomes 1
  PropertyBag bag;
  fresh.WriteProperties(bag, CaptionFont{});
  EXPECT_TRUE(bag.values.empty()) << "caption \"Command\" and every other default stay unwritten";

  RecordingView view2;
  CommandButton loaded(view2);
  loaded.ReadProperties(bag, CaptionFont{});
  EXPECT_EQ(loaded.Caption(), "Command1");
  EXPECT_TRUE(loaded.IsEnabled());
  EXPECT_EQ(loaded.FirstRun(), 1);
  EXPECT_EQ(loaded.Font(), CaptionFont{});
  EXPECT_EQ(loaded.Visible(), 255);
  EXPECT_EQ(view2.log.front(), "Normal") << "reading ends by restoring the normal look";

  PropertyBag again;
  loaded.WriteProperties(again, CaptionFont{});
  EXPECT_EQ(again.values, (std::map<std::string, std::string>{{"Caption", "Command1"}}));
}

TEST(CommandButtonPropertiesTest, EveryNonDefaultValueRoundTrips) {
  const CaptionFont container;
  const CaptionFont other{"Meiryo UI", 12, 1, true, false, true, false};
  RecordingView view;
  CommandButton original(view);
  original.ReadProperties(PropertyBag{}, container);
  original.SetCaption("参照...");
  original.SetFont(other);
  original.SetFontColour(0x00336699);
  original.SetVisible(0);
  original.SetEnabled(false);
  PropertyBag bag;
  original.WriteProperties(bag, container);
  EXPECT_EQ(bag.values.size(), 5u);

  RecordingView view2;
  CommandButton copy(view2);
  copy.ReadProperties(bag, container);
  EXPECT_EQ(view2.log, Log{}) << "a disabled button is not restored to the normal look";
  EXPECT_FALSE(copy.IsEnabled());
  EXPECT_EQ(copy.Caption(), "参照...");
  EXPECT_EQ(copy.Font(), other);
  EXPECT_EQ(copy.Visible(), 0);
  copy.SetEnabled(true);
  EXPECT_EQ(copy.FontColour(), 0x00336699u);
}

TEST(CommandButtonPropertiesTest, UnreadableValuesTakeTheReadDefaults) {
  const CaptionFont container{"MS UI Gothic", 9, kShiftJisCharset};
  PropertyBag bag;
  bag.values = {{"Enabled", "maybe"}, {"FirstRun", "300"}, {"Font", "not a font"}, {"FontColour", "red"},
                {"Visible", "x"}};
  RecordingView view;
  CommandButton button(view);
  button.ReadProperties(bag, container);
  EXPECT_TRUE(button.IsEnabled());
  EXPECT_EQ(button.FirstRun(), 1);
  EXPECT_EQ(button.Font(), container);
  EXPECT_EQ(button.FontColour(), 0u);
  EXPECT_EQ(button.Visible(), 255);
}

}  // namespace
}  // namespace vantor::controls
