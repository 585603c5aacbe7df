// Players: start-up set-up from the connected gamepads.
#include "settings/PlayerSettings.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxGamepadManager.h"

#include <string>

namespace {
// The default layout on gamepad `id` for `player`, unless the gamepad cannot be found under that id.
void addDefaultGamepadIfFound(PlayerSettings& player, int id) {
    // init() knows only how many gamepads are active, not which ids they hold, so this lookup can
    // come back empty.
    if (!FlxG::gamepads.getByID(id)) {
        trace("Unexpected null gamepad. id:" + std::to_string(id) + "; it is skipped");
        return;
    }
    player.controls->addDefaultGamepad(id);
}
}  // namespace

std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;
int PlayerSettings::numPlayers = 0;
int PlayerSettings::numAvatars = 0;
Signal<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarAdd(false);
Signal<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarRemove(false);

// Ids start at 0, so player1 owns the control set "player0" and player2 owns "player1".
PlayerSettings::PlayerSettings(int playerId, KeyboardScheme scheme)
    : id(playerId), controls(std::make_shared<Controls>("player" + std::to_string(playerId), scheme)) {}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) { controls->setKeyboardScheme(scheme); }

void PlayerSettings::init() {
    // An existing player is kept, so a repeated call does not count it twice in numPlayers.
    if (!player1) {
        player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::solo());
        ++numPlayers;
    }
    // One gamepad serves player 1 alone; with three, ids 0 and 1 are assigned and the third gets
    // no layout here.
    const int connected = FlxG::gamepads.numActiveGamepads();
    if (connected >= 1) addDefaultGamepadIfFound(*player1, 0);
    if (connected >= 2) {
        if (!player2) {
            player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::none());
            ++numPlayers;
        }
        addDefaultGamepadIfFound(*player2, 1);
    }
}

void PlayerSettings::reset() {
    // Drops only this slot's share: a player still held elsewhere lives on, and the next init()
    // makes a new one.
    player1.reset();
    player2.reset();
    numPlayers = 0;
}
