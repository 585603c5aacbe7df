// The editor's UI kit driven by injected mouse and keys: events sent to the screen, steppers that
// clamp and round, text fields with focus and caret, drop-downs and tab menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FlxG.h"
#include "core/FlxUIState.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "reflect/Value.h"
#include "text/FlxText.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"

namespace {

// One recorded getEvent call. The sender is held by a shared pointer, so a widget stays alive as
// long as its record does.
struct SentEvent {
    std::string name;
    std::shared_ptr<FlxBasic> sender;
    nlohmann::ordered_json data;
};

// Stands in as the current state and stores what widgets send in order of arrival, without
// reacting to it. That lets tests check the number and timing of events; the params argument is
// not kept.
class RecordingScreen : public FlxUIState {
public:
    std::vector<SentEvent> events;
    void getEvent(const std::string& name, const std::shared_ptr<FlxBasic>& sender, const nlohmann::ordered_json& data,
                  const std::vector<nlohmann::ordered_json>&) override {
        events.push_back({name, sender, data});
    }
};

// Puts a recording screen and an empty camera into the FlxG globals and restores the former ones
// afterwards. Widgets are never added to the screen: a test updates them itself through frame(),
// click() and key(), so it decides which widget sees which input.
class UiKit : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::reset();
        savedState_ = FlxG::state;
        savedCamera_ = FlxG::camera;
        FlxG::camera = nullptr;  // pointer in game pixels
        screen = std::make_shared<RecordingScreen>();
        FlxG::state = screen;
    }
    void TearDown() override {
        // Text focus is global too; dropping it here keeps a field focused in one test from
        // receiving text injected in the next.
        InputSystem::setTextFocus({});
        InputSystem::reset();
        FlxG::state = savedState_;
        FlxG::camera = savedCamera_;
    }

    // A press and release at (x, y), each followed by an update of the widget.
    void click(FlxBasic& widget, double x, double y) {
        InputSystem::injectMouseMove(x, y);
        // Press and release get a frame each, so the widget has one update with the button newly
        // down and another with it newly up.
        InputSystem::injectMouseButton(FlxMouse::LEFT, true);
        frame(widget);
        InputSystem::injectMouseButton(FlxMouse::LEFT, false);
        frame(widget);
    }
    // Presses and releases within two frames, so the next call with the same code counts as a new
    // press.
    void key(FlxBasic& widget, int code) {
        InputSystem::injectKey(code, true, 0);
        frame(widget);
        InputSystem::injectKey(code, false, 0);
        frame(widget);
    }
    static void frame(FlxBasic& widget) {
        // Input goes first: the widget must see the state that contains what was just injected,
        // not that of the frame before.
        InputSystem::update();
        widget.update(1.0 / 60);
    }

    std::shared_ptr<RecordingScreen> screen;

private:
    std::shared_ptr<FlxState> savedState_;
    std::shared_ptr<FlxCamera> savedCamera_;
};

}  // namespace

TEST_F(UiKit, CheckBoxClickTogglesRunsCallbackThenSendsEvent) {
    auto box = std::make_shared<FlxUICheckBox>(10, 30, "Alternate Animation", 100);
    box->name = "check_altAnim";
    int callbacks = 0;
    box->callback = [&] {
        // At this point each earlier click has sent its event but the current one has not, so both
        // counts agree: 0 and 0 on the first click, 1 and 1 on the second.
        EXPECT_EQ(screen->events.size(), static_cast<std::size_t>(callbacks)) << "the callback runs before the event";
        ++callbacks;
    };
    click(*box, 15, 35);
    ASSERT_EQ(screen->events.size(), 1u);
    EXPECT_EQ(screen->events[0].name, "click_check_box");
    EXPECT_EQ(screen->events[0].sender, box);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(box->getLabel().text(), "Alternate Animation");

    // The label belongs to the clickable area, so this toggles the box back and sends the second
    // event. The click outside then leaves the count at 2.
    click(*box, 60, 35);  // on the label
    EXPECT_FALSE(box->checked);
    click(*box, 300, 35);  // outside
    EXPECT_EQ(screen->events.size(), 2u);

    box->checked = true;  // by code: silent
    EXPECT_EQ(screen->events.size(), 2u);
}

TEST_F(UiKit, StepperClicksAndTypingClampRoundAndSend) {
    // Field 30 px at x 10, then "-" at 40..56 and "+" at 56..72.
    auto stepper = std::make_shared<FlxUINumericStepper>(10, 65, 0.1, 1, 1, 5000, 1);
    stepper->name = "song_bpm";
    stepper->setValue(150);
    EXPECT_TRUE(screen->events.empty()) << "a value set by code sends nothing";
    EXPECT_EQ(stepper->field().text(), "150");

    // x = 60 falls on "+" and x = 45 on "-": 150 goes up to 150.1, then down twice to 149.9, with
    // one event per click.
    click(*stepper, 60, 70);
    EXPECT_DOUBLE_EQ(stepper->value(), 150.1);
    click(*stepper, 45, 70);
    click(*stepper, 45, 70);
    EXPECT_DOUBLE_EQ(stepper->value(), 149.9) << "0.1 steps do not drift";
    ASSERT_EQ(screen->events.size(), 3u);
    EXPECT_EQ(screen->events[0].name, "change_numeric_stepper");
    EXPECT_EQ(screen->events[0].sender, stepper);

    // Typed text is rounded to one decimal and kept within 1 to 5000: 150.46 becomes 150.5, 9000
    // becomes 5000 and 0 becomes 1. The order matters, since "abc" is no number and keeps the
    // value left by the case before it, which is 1.
    struct Case {
        std::string typed;
        double value;
        bool sends;
    } cases[] = {{"150.46", 150.5, true}, {"9000", 5000, true}, {"0", 1, true}, {"abc", 1, false}};
    for (const auto& c : cases) {
        screen->events.clear();
        click(*stepper, 20, 70);  // focus the field
        ASSERT_TRUE(stepper->field().hasFocus()) << c.typed;
        // Emptied first, so the injected text replaces the old number instead of being added to
        // it. Setting the text by code sends no event, which keeps the count below exact.
        stepper->field().setText("");
        InputSystem::injectText(c.typed);
        key(*stepper, FlxKey::ENTER);
        EXPECT_FALSE(stepper->field().hasFocus());
        EXPECT_DOUBLE_EQ(stepper->value(), c.value) << c.typed;
        EXPECT_EQ(screen->events.size(), c.sends ? 1u : 0u) << c.typed;
        EXPECT_EQ(stepper->field().text(), Dyn::formatFloat(c.value)) << "the field shows the kept value";
    }

    screen->events.clear();  // leaving the field by a click elsewhere confirms as well
    click(*stepper, 20, 70);
    stepper->field().setText("");
    InputSystem::injectText("42");
    // This click lands on no part of the stepper; losing focus is what takes over the 42 and sends
    // the single event.
    click(*stepper, 400, 400);
    EXPECT_DOUBLE_EQ(stepper->value(), 42);
    EXPECT_EQ(screen->events.size(), 1u);
}

TEST_F(UiKit, InputTextFocusCaretAndCallbackActions) {
    auto input = std::make_shared<FlxUIInputText>(150, 20, 80, "", 8);
    std::vector<std::pair<std::string, std::string>> calls;
    input->callback = [&](const std::string& text, const std::string& action) { calls.emplace_back(text, action); };

    // Text injected while no field has focus is dropped, not saved for the field that gets focus
    // next.
    InputSystem::injectText("x");
    EXPECT_EQ(input->text(), "") << "no focus, no typing";
    click(*input, 160, 25);
    ASSERT_TRUE(input->hasFocus());
    EXPECT_TRUE(InputSystem::hasTextFocus());

    // Two characters in three bytes of UTF-8, injected as one piece. The callback reports it once,
    // not once per character.
    InputSystem::injectText("Né");
    InputSystem::injectText("w");
    key(*input, FlxKey::LEFT);  // caret before "w"
    key(*input, FlxKey::BACKSPACE);  // removes the two-byte "é"
    EXPECT_EQ(input->text(), "Nw");
    EXPECT_EQ(input->caretIndex(), 1u);
    key(*input, FlxKey::DELETE);
    // Moving the caret makes no callback, whether it moves or is already at the end.
    key(*input, FlxKey::RIGHT);  // already at the end
    EXPECT_EQ(input->text(), "N");

    // One entry per change of the text, each with the text after the change and the action that
    // caused it. The LEFT and RIGHT presses leave no entry.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Né", "input"}, {"Néw", "input"}, {"Nw", "backspace"}, {"N", "delete"}};
    EXPECT_EQ(calls, expected);

    key(*input, FlxKey::ENTER);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(InputSystem::hasTextFocus());
    EXPECT_EQ(calls.back(), std::make_pair(std::string("N"), std::string("enter")));

    // Losing focus by a click elsewhere makes no call, unlike ENTER. The total stays at five: the
    // four edits and the one "enter".
    click(*input, 160, 25);
    click(*input, 600, 25);  // elsewhere
    EXPECT_FALSE(input->hasFocus());
    input->setText("set by code");
    EXPECT_EQ(calls.size(), 5u) << "setting the text by code sends nothing";
}

TEST_F(UiKit, KeyStatesStillReachTheKeyboardWhileFocused) {
    auto input = std::make_shared<FlxUIInputText>(0, 0, 80);
    click(*input, 5, 5);
    // The key is pressed and not released, so the check falls in the very frame in which it counts
    // as just pressed.
    InputSystem::injectKey(FlxKey::SPACE, true, 0);
    frame(*input);
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::SPACE));
}

TEST_F(UiKit, DropDownChoiceAndIndexIds) {
    // With true, ids are the positions in the list as text and labels keep the names. Without it
    // the name itself serves as the id, as the check on "bf" shows.
    const auto items = FlxUIDropDownMenu::makeStrIdLabelArray({"bf", "dad", "gf"}, true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].name, "1");
    EXPECT_EQ(items[1].label, "dad");
    EXPECT_EQ(FlxUIDropDownMenu::makeStrIdLabelArray({"bf"})[0].name, "bf");

    std::vector<std::string> chosen;
    auto menu = std::make_shared<FlxUIDropDownMenu>(140, 100, items, [&](const std::string& id) { chosen.push_back(id); });
    menu->setSelectedLabel("gf");
    EXPECT_EQ(menu->selectedId(), "2");
    // An unknown label replaces the shown text only; the id stays at "2" from the choice before.
    menu->setSelectedLabel("pico");  // not in the list: only shown
    EXPECT_EQ(menu->selectedLabel(), "pico");
    EXPECT_EQ(menu->selectedId(), "2");

    click(*menu, 150, 105);
    ASSERT_TRUE(menu->isOpen());
    click(*menu, 150, 145);  // second row of the list (rows start one row below the header)
    EXPECT_FALSE(menu->isOpen());
    // Holds just the clicked row's id, so the two labels set by code above did not run the
    // callback.
    EXPECT_EQ(chosen, std::vector<std::string>{"1"});
    EXPECT_EQ(menu->selectedLabel(), "dad");
    EXPECT_TRUE(screen->events.empty()) << "drop-downs send no widget event";
}

TEST_F(UiKit, OpenListTakesTheClickBeforeTheWidgetUnderIt) {
    auto group = std::make_shared<FlxUI>();
    auto menu = std::make_shared<FlxUIDropDownMenu>(10, 10, FlxUIDropDownMenu::makeStrIdLabelArray({"a", "b"}, true));
    // Placed so that it lies under the first row of the open list, where both widgets could claim
    // the same click.
    auto box = std::make_shared<FlxUICheckBox>(10, 32, "under the list");
    group->add(menu);
    group->add(box);
    click(*group, 15, 15);
    ASSERT_TRUE(menu->isOpen());
    click(*group, 15, 35);  // first row, over the check box
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(menu->selectedLabel(), "a");
    // The same point as before. The choice closed the list, so the click now reaches the box.
    click(*group, 15, 35);
    EXPECT_TRUE(box->checked) << "closed list: the box takes the click";

    // A widget of another panel, updated before the list's own, stays off the open list too.
    auto otherPanel = std::make_shared<FlxUI>();
    auto below = std::make_shared<FlxUICheckBox>(10, 52, "another panel's box");
    otherPanel->add(below);
    click(*group, 15, 15);
    ASSERT_TRUE(menu->isOpen());
    InputSystem::injectMouseMove(15, 55);
    InputSystem::injectMouseButton(FlxMouse::LEFT, true);
    // Written out instead of using click(), because both panels must be updated within one input
    // frame, with the other panel first. The box is asked before the menu has had its turn and
    // must still leave the press to the open list.
    InputSystem::update();
    otherPanel->update(0);
    group->update(0);
    InputSystem::injectMouseButton(FlxMouse::LEFT, false);
    frame(*group);
    EXPECT_FALSE(below->checked);
    EXPECT_EQ(menu->selectedLabel(), "b");
}

TEST_F(UiKit, ButtonFiresOnReleaseOverIt) {
    int clicks = 0;
    auto button = std::make_shared<FlxUIButton>(110, 8, "Save", [&] { ++clicks; });
    EXPECT_EQ(button->width, 80);
    click(*button, 120, 15);
    EXPECT_EQ(clicks, 1);
    InputSystem::injectMouseMove(120, 15);  // pressed on it, released elsewhere
    InputSystem::injectMouseButton(FlxMouse::LEFT, true);
    frame(*button);
    // The pointer leaves the button while the mouse button is held, so the release happens away
    // from it and the click count stays at 1.
    InputSystem::injectMouseMove(500, 15);
    InputSystem::injectMouseButton(FlxMouse::LEFT, false);
    frame(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKit, TabMenuShowsOnlyTheSelectedGroup) {
    // Each tab pairs a name with the label shown. A group belongs to the tab whose name equals the
    // group's own name, so "Song" and "Section" must match the names set below.
    auto menu = std::make_shared<FlxUITabMenu>(nullptr, std::vector<FlxUITab>{{"Song", "Song Data"}, {"Section", "Section Data"}}, true);
    menu->resize(300, 400);
    menu->x = 680;
    menu->y = 20;
    auto song = std::make_shared<FlxUI>();
    song->name = "Song";
    auto section = std::make_shared<FlxUI>();
    section->name = "Section";
    // Both boxes sit at the same place in their groups, so one click point would hit both if a
    // hidden group still took input.
    auto songBox = std::make_shared<FlxUICheckBox>(10, 25, "Has voice track");
    auto sectionBox = std::make_shared<FlxUICheckBox>(10, 25, "Camera Points to P1?");
    song->add(songBox);
    section->add(sectionBox);
    menu->addGroup(song);
    menu->addGroup(section);
    EXPECT_EQ(menu->selected_tab(), 0);

    // The menu's corner (680, 20), the 20 px tab row and the box offset (10, 25) put the box at
    // (690, 65); the click is 5 px inside it.
    click(*menu, 695, 70);  // content area starts below the 20 px tab row
    EXPECT_TRUE(songBox->checked);
    EXPECT_FALSE(sectionBox->checked);
    // Two tabs share the width of 300, so the second starts 150 px in. y = 25 is within the tab
    // row.
    click(*menu, 680 + 150 + 10, 25);  // the stretched second tab
    EXPECT_EQ(menu->selected_tab(), 1);
    click(*menu, 695, 70);
    EXPECT_TRUE(sectionBox->checked);
    EXPECT_TRUE(songBox->checked) << "hidden groups take no input";
    // There are two tabs, so index 7 is out of range and the selection stays as it was.
    menu->set_selected_tab(7);
    EXPECT_EQ(menu->selected_tab(), 1);
}
