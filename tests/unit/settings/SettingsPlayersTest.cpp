// Players at start-up: one per connected gamepad (at most two), the default gamepad layout on top of the saved
// bindings, and a gamepad missing under its expected id skipped instead of ending the program.
#include "unit/settings/SettingsFixture.h"

#include "input/FlxGamepadInputID.h"

#include <string>
#include <vector>

namespace {
using B = FlxGamepadInputID;

// Connects virtual gamepads, runs PlayerSettings::init and reads back which gamepad ids and
// buttons the players' controls hold. Player one gets the saved bindings first and the default
// layout on top when a gamepad answers, so repeated entries are expected and their number tells
// how many layers were bound. Gamepads have to be connected before init, which settles the number
// of players from them. Players and gamepads are global state, so a test that goes through several
// set-ups resets them itself.
class SettingsPlayers : public SettingsFixture {
protected:
    // ACCEPT serves as the probe because the saved bindings and the default layout both put A on
    // it. Duplicates are kept, so the length of the list counts the layers.
    static std::vector<int> acceptButtons(const PlayerSettings& player, int pad) {
        return player.controls->getInputsFor(Control::ACCEPT, Device::gamepad(pad));
    }
};
}  // namespace

TEST_F(SettingsPlayers, PlayersFollowTheConnectedGamepads) {
    struct Case {
        int gamepads;
        int numPlayers;
        std::vector<int> player1Pads;
    };
    for (const Case& c : std::vector<Case>{{0, 1, {0}}, {1, 1, {0, 0}}, {2, 2, {0, 0}}}) {
        // Both resets are needed in each round: init keeps an existing player, and gamepads left
        // from the round before would raise the count.
        PlayerSettings::reset();
        FlxG::gamepads.reset();
        for (int i = 0; i < c.gamepads; ++i) InputSystem::connectVirtualGamepad();
        PlayerSettings::init();
        ASSERT_TRUE(PlayerSettings::player1);
        EXPECT_EQ(PlayerSettings::numPlayers, c.numPlayers) << c.gamepads << " gamepads";
        EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");
        EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, c.player1Pads) << c.gamepads << " gamepads";
        const std::vector<int> expectedAccept = c.gamepads >= 1 ? std::vector<int>{B::A, B::A} : std::vector<int>{B::A};
        EXPECT_EQ(acceptButtons(*PlayerSettings::player1, 0), expectedAccept) << "saved binding plus the default layout";
        EXPECT_EQ(bool(PlayerSettings::player2), c.gamepads >= 2);
    }
    // The last round had two gamepads and is not reset, so player two still exists here.
    const auto& player2 = *PlayerSettings::player2;
    EXPECT_EQ(player2.id, 1);
    EXPECT_EQ(player2.controls->name, "player1");
    // The saved bindings give RESET no button, so Y can only come from the default layout, bound
    // under player two's own gamepad id.
    EXPECT_EQ(player2.controls->getInputsFor(Control::RESET, Device::gamepad(1)), std::vector<int>{B::Y});
}

TEST_F(SettingsPlayers, GamepadMissingUnderItsIdIsSkipped) {
    // Two connected gamepads whose first one went away: the count is 1, but nothing answers under id 0.
    const int first = InputSystem::connectVirtualGamepad();
    InputSystem::connectVirtualGamepad();
    InputSystem::disconnectVirtualGamepad(first);
    // These two checks establish the gap the test is about. Without it, init would find its
    // gamepad and the trace below would never be due.
    ASSERT_EQ(FlxG::gamepads.numActiveGamepads(), 1);
    ASSERT_FALSE(FlxG::gamepads.getByID(0));

    PlayerSettings::init();
    ASSERT_TRUE(PlayerSettings::player1);
    EXPECT_TRUE(TraceSink::contains("Unexpected null gamepad. id:0"));
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, std::vector<int>{0}) << "only the saved bindings";
    VeskEngineData::initSave();  // start-up goes on
    EXPECT_EQ(saved("upBind"), "W");
}

TEST_F(SettingsPlayers, InitAgainKeepsThePlayerAndBindsTheLayoutAgain) {
    InputSystem::connectVirtualGamepad();
    PlayerSettings::init();
    const auto first = PlayerSettings::player1;
    const auto firstControls = first->controls;
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::player1->controls, firstControls);
    // Three layers: the saved bindings, the layout from the first init and the layout from the
    // second. The saved bindings are not loaded again by the second init, or they would have
    // replaced the rest.
    EXPECT_EQ(acceptButtons(*first, 0), (std::vector<int>{B::A, B::A, B::A}));
    EXPECT_EQ(PlayerSettings::numPlayers, 1);

    VeskEngineData::initSave();
    EXPECT_EQ(acceptButtons(*first, 0), std::vector<int>{B::A}) << "the saved bindings replace the layout";

    PlayerSettings::reset();
    PlayerSettings::init();
    // The old player is still held by first, so its address cannot be reused and comparing the
    // pointers is meaningful.
    EXPECT_NE(PlayerSettings::player1, first);
}

TEST_F(SettingsPlayers, AvatarSignalsTakeListenersAndSetUpSendsNothing) {
    std::vector<std::string> heard;
    const int added = PlayerSettings::onAvatarAdd.add([&](std::shared_ptr<PlayerSettings> p) { heard.push_back("add " + std::to_string(p->id)); });
    const int removed = PlayerSettings::onAvatarRemove.add([&](std::shared_ptr<PlayerSettings> p) { heard.push_back("remove " + std::to_string(p->id)); });
    PlayerSettings::init();
    PlayerSettings::reset();
    EXPECT_TRUE(heard.empty()) << "players come and go without the avatar signals";
    PlayerSettings::init();
    // Dispatching by hand proves that the listeners were connected, so the silence before was not
    // just a dead signal. It also shows that they survive PlayerSettings::reset.
    PlayerSettings::onAvatarAdd.dispatch(PlayerSettings::player1);
    PlayerSettings::onAvatarRemove.dispatch(PlayerSettings::player1);
    EXPECT_EQ(heard, (std::vector<std::string>{"add 0", "remove 0"}));
    // The listeners capture the local heard by reference, and the signals outlive this test. Left
    // in place, they would write to a destroyed vector at the next dispatch.
    PlayerSettings::onAvatarAdd.remove(added);
    PlayerSettings::onAvatarRemove.remove(removed);
}
