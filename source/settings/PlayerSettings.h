// A local player (id and control set) and the two player slots filled at start-up from the connected gamepads.
#pragma once

#include "app/Signal.h"
#include "settings/Controls.h"
#include "settings/KeyboardScheme.h"

#include <memory>

class PlayerSettings {
public:
    PlayerSettings(int id, KeyboardScheme scheme);  // the control set "player<id>" gets the saved bindings

    const int id;
    const std::shared_ptr<Controls> controls;

    void setKeyboardScheme(KeyboardScheme scheme);

    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;  // made only when two or more gamepads are connected
    static int numPlayers;
    static int numAvatars;  // nothing changes it
    // Avatar signals for code and scripts that subscribe; nothing sends them yet. Application-wide: a
    // listener stays when its screen goes.
    static Signal<std::shared_ptr<PlayerSettings>> onAvatarAdd;
    static Signal<std::shared_ptr<PlayerSettings>> onAvatarRemove;

    // Makes player 1 when missing and gives each connected gamepad (0, and 1 for player 2) the default layout.
    // A gamepad that the count includes but that is missing under its id is skipped with a trace.
    static void init();
    static void reset();  // drops both players
};
