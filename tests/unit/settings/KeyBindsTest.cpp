// Saved bindings: the repair of missing and keypad lanes, and the inputs loadKeyBinds builds from them.
#include "unit/settings/SettingsFixture.h"

#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"

#include <vector>

namespace {
// Stores key and button names in the save slot, then checks what comes out at two places: the
// names keyCheck leaves in the slot, and the input codes and frame states that player one's
// Controls report. The slot is the shared state, so a test stores its names before its first call
// to controls(), which may create the players and so build their inputs from what the slot holds
// at that moment. The fixture empties the slot and drops the players around each test, so no
// binding leaks into the next one.
class KeyBindsTest : public SettingsFixture {
protected:
    // Runs init only while player one is absent. A repeated init would bind a connected gamepad's
    // default layout once more and leave duplicate buttons, as
    // InitAgainKeepsThePlayerAndBindsTheLayoutAgain shows.
    Controls& controls() {
        if (!PlayerSettings::player1) PlayerSettings::init();
        return *PlayerSettings::player1->controls;
    }
    // The codes come in binding order, the saved key before the fixed arrow, so comparing whole
    // vectors also catches a duplicate or a changed order.
    std::vector<int> keysOf(Control control) { return controls().getInputsFor(control, Device::keys()); }
    // Asks under gamepad id 0, where the saved buttons are bound even while no gamepad is
    // connected.
    std::vector<int> buttonsOf(Control control) { return controls().getInputsFor(control, Device::gamepad(0)); }

    // Copies the texts in the order they were traced, so one comparison catches a missing, extra
    // or misplaced line.
    std::vector<std::string> traceTexts() {
        std::vector<std::string> texts;
        for (const TraceLine& line : TraceSink::lines()) texts.push_back(line.text);
        return texts;
    }
};

using K = FlxKey;
using B = FlxGamepadInputID;
}  // namespace

TEST_F(KeyBindsTest, EmptySlotGetsDefaultsWithTracesInOrder) {
    KeyBinds::keyCheck();
    for (const auto& [field, name] : std::vector<std::pair<std::string, std::string>>{
             {"upBind", "W"}, {"downBind", "S"}, {"leftBind", "A"}, {"rightBind", "D"}, {"killBind", "R"},
             {"gpupBind", "DPAD_UP"}, {"gpdownBind", "DPAD_DOWN"}, {"gpleftBind", "DPAD_LEFT"},
             {"gprightBind", "DPAD_RIGHT"}})
        EXPECT_EQ(saved(field), name) << field;
    // The reset key is traced after the gamepad lanes. The closing line joins the lanes as left,
    // down, up, right and already shows the repaired names, so it has to be traced after the
    // repair.
    EXPECT_EQ(traceTexts(), (std::vector<std::string>{"No UP", "No DOWN", "No LEFT", "No RIGHT", "No GUP", "No GDOWN",
                                                      "No GLEFT", "No GRIGHT", "No KILL", "A-S-W-D"}));
}

TEST_F(KeyBindsTest, KeypadLanesAreReplacedSilentlyWhileTheResetKeyStays) {
    FlxG::save.set("upBind", "NUMPADEIGHT");
    FlxG::save.set("killBind", "NUMPADZERO");
    KeyBinds::keyCheck();
    EXPECT_EQ(saved("upBind"), "W");
    // "No UP" is the trace for a missing binding. A keypad name is present and valid, so its
    // replacement must not be reported as missing.
    EXPECT_FALSE(TraceSink::contains("No UP"));
    EXPECT_EQ(saved("killBind"), "NUMPADZERO");
    // The keypad key kept in the slot must also reach the control, which is built only here, after
    // the repair.
    EXPECT_EQ(keysOf(Control::RESET), std::vector<int>{K::NUMPADZERO});
}

TEST_F(KeyBindsTest, ABindingThatNamesNoKeyReadsAsItsDefault) {
    const struct {
        const char* field;
        std::string name;
        const char* fallback;
    } cases[] = {
        {"leftBind", "", "A"},
        {"downBind", "NOT_A_KEY", "S"},
        {"rightBind", std::string(10u << 20, 'Q'), "D"},
        {"gpupBind", "NOT_A_BUTTON", "DPAD_UP"},
        {"killBind", "R ", "R"},
    };
    for (const auto& c : cases) FlxG::save.set(c.field, c.name);
    FlxG::save.set("upBind", "e");  // a name in lower case is a key
    KeyBinds::keyCheck();
    for (const auto& c : cases) {
        EXPECT_EQ(saved(c.field), c.fallback) << c.field;
        // Looks for the field name followed by a space and an opening quote, so an empty name has
        // to be reported as well.
        EXPECT_TRUE(TraceSink::contains(std::string(c.field) + " \"")) << c.field;
    }
    // The stored name is 10 << 20 = 10,485,760 characters long. The trace quotes the first 40 and
    // then dots, so a damaged slot cannot flood the output.
    EXPECT_TRUE(TraceSink::contains("rightBind \"" + std::string(40, 'Q') + "...\" names no key; it is D"));
    // Upper-casing belongs to the lookup: the repair leaves a valid name in the slot as it was
    // written.
    EXPECT_EQ(saved("upBind"), "e");
    EXPECT_EQ(keysOf(Control::LEFT), (std::vector<int>{K::A, K::LEFT}));
}

// savedKey and savedButton only look a name up. Nothing repairs the slot here, so -1 comes back
// instead of the lane's default. Blanks are not trimmed ("W " gives -1), and a stored null or
// number counts as no name.
TEST_F(KeyBindsTest, NamesAreUpperCasedAndUnknownOnesGiveMinusOne) {
    const std::vector<std::pair<Value, int>> keyNames{
        {"W", K::W}, {"w", K::W}, {"Escape", K::ESCAPE}, {"numpadzero", K::NUMPADZERO}, {"left", K::LEFT},
        {"", -1},    {"NOPE", -1}, {"W ", -1},           {nullptr, -1},                {42, -1},
    };
    for (const auto& [name, code] : keyNames) {
        FlxG::save.set("upBind", name);
        EXPECT_EQ(KeyBinds::savedKey("upBind"), code) << name;
    }
    const std::vector<std::pair<Value, int>> buttonNames{
        {"dpad_up", B::DPAD_UP}, {"a", B::A}, {"START", B::START}, {"Left_Stick_Digital_Left", 37}, {"bogus", -1},
    };
    for (const auto& [name, code] : buttonNames) {
        FlxG::save.set("gpupBind", name);
        EXPECT_EQ(KeyBinds::savedButton("gpupBind"), code) << name;
    }
}

// Some keys serve two controls on purpose: ENTER accepts and pauses, ESCAPE goes back and pauses.
// RESET has a key but no button, and CHEAT has neither.
TEST_F(KeyBindsTest, DefaultBindingsOfEveryControl) {
    const std::vector<std::pair<Control, std::vector<int>>> keys{
        {Control::UP, {K::W, K::UP}},          {Control::DOWN, {K::S, K::DOWN}},
        {Control::LEFT, {K::A, K::LEFT}},      {Control::RIGHT, {K::D, K::RIGHT}},
        {Control::ACCEPT, {K::Z, K::SPACE, K::ENTER}}, {Control::BACK, {K::BACKSPACE, K::ESCAPE}},
        {Control::PAUSE, {K::ENTER, K::ESCAPE}}, {Control::RESET, {K::R}}, {Control::CHEAT, {}},
    };
    for (const auto& [control, expected] : keys) EXPECT_EQ(keysOf(control), expected) << controlName(control);

    const std::vector<std::pair<Control, std::vector<int>>> buttons{
        {Control::UP, {B::DPAD_UP}},     {Control::DOWN, {B::DPAD_DOWN}}, {Control::LEFT, {B::DPAD_LEFT}},
        {Control::RIGHT, {B::DPAD_RIGHT}}, {Control::ACCEPT, {B::A}},      {Control::BACK, {B::B}},
        {Control::PAUSE, {B::START}},    {Control::RESET, {}},            {Control::CHEAT, {}},
    };
    for (const auto& [control, expected] : buttons) EXPECT_EQ(buttonsOf(control), expected) << controlName(control);
    // Binding the saved buttons records id 0 once, although no gamepad is connected.
    EXPECT_EQ(controls().gamepadsAdded, std::vector<int>{0});
}

TEST_F(KeyBindsTest, SavedLaneKeyWorksBesideTheArrowAndReplacesTheDefault) {
    FlxG::save.set("leftBind", "q");  // names are upper-cased before the lookup
    Controls& c = controls();
    for (int key : {int(K::Q), int(K::LEFT)}) {
        press(key);
        EXPECT_TRUE(c.LEFT_P()) << key;
        EXPECT_TRUE(c.LEFT()) << key;
        // An update without a new key change turns "just pressed" into "held".
        step();
        EXPECT_FALSE(c.LEFT_P()) << key << " only on the frame it went down";
        EXPECT_TRUE(c.LEFT()) << key << " while held";
        release(key);
        EXPECT_TRUE(c.LEFT_R()) << key;
        EXPECT_FALSE(c.LEFT()) << key;
    }
    // A is the lane's default. With Q saved it must be dead, while the arrow tested above stays
    // bound.
    press(K::A);
    EXPECT_FALSE(c.LEFT_P());
    EXPECT_FALSE(c.LEFT());
}

TEST_F(KeyBindsTest, UnknownNamesBindTheLanesDefaultBesideTheArrows) {
    FlxG::save.set("upBind", "NOT_A_KEY");
    FlxG::save.set("gpupBind", "");
    // keyCheck is not called by the test: building the controls has to arrive at the default by
    // itself.
    EXPECT_EQ(keysOf(Control::UP), (std::vector<int>{K::W, K::UP}));
    EXPECT_EQ(buttonsOf(Control::UP), std::vector<int>{B::DPAD_UP});
    press(K::UP);
    EXPECT_TRUE(controls().UP_P());
}

TEST_F(KeyBindsTest, MenuKeysFireOnlyOnTheFrameTheyGoDown) {
    Controls& c = controls();
    press(K::ENTER);
    EXPECT_TRUE(c.ACCEPT());
    EXPECT_TRUE(c.PAUSE());
    step();
    EXPECT_FALSE(c.ACCEPT());
    release(K::ENTER);
    // ENTER is up again by now, so the PAUSE seen next can only come from ESCAPE.
    press(K::ESCAPE);
    EXPECT_TRUE(c.BACK());
    EXPECT_TRUE(c.PAUSE());
    EXPECT_FALSE(c.ACCEPT());
    release(K::ESCAPE);
    press(K::R);
    EXPECT_TRUE(c.RESET());
}

TEST_F(KeyBindsTest, GamepadLaneButtonCanAlsoAccept) {
    FlxG::save.set("gpupBind", "A");
    Controls& c = controls();
    // The gamepad arrives after the controls were built. The bindings stored under id 0 must work
    // for it without another load.
    const int pad = InputSystem::connectVirtualGamepad();
    ASSERT_EQ(pad, 0);
    InputSystem::injectGamepadButton(pad, B::A, true);
    // Unlike press(), injecting a gamepad button runs no update, so the change shows only after
    // this step.
    step();
    EXPECT_TRUE(c.UP_P());
    EXPECT_TRUE(c.ACCEPT());
}

TEST_F(KeyBindsTest, LoadingTwiceLeavesOneInputPerKey) {
    Controls& c = controls();
    // The controls were already loaded once when the player was created, so these are the second
    // and third loads. Each has to remove what the one before it bound.
    c.loadKeyBinds();
    c.loadKeyBinds();
    EXPECT_EQ(keysOf(Control::UP), (std::vector<int>{K::W, K::UP}));
    // Counts across devices, which keysOf cannot do: two keys and one button make 3.
    EXPECT_EQ(c._upP->inputs.size(), 3u) << "W, the up arrow and the d-pad";
}

TEST_F(KeyBindsTest, ResetBindsRestoresDefaultsOnPlayerOneAtOnce) {
    FlxG::save.set("upBind", "I");
    FlxG::save.set("gpleftBind", "X");
    Controls& c = controls();
    EXPECT_EQ(keysOf(Control::UP), (std::vector<int>{K::I, K::UP}));
    KeyBinds::resetBinds();
    EXPECT_EQ(saved("upBind"), "W");
    EXPECT_EQ(saved("gpleftBind"), "DPAD_LEFT");
    EXPECT_EQ(keysOf(Control::UP), (std::vector<int>{K::W, K::UP}));
    EXPECT_EQ(c.getInputsFor(Control::LEFT, Device::gamepad(0)), std::vector<int>{B::DPAD_LEFT});
}
