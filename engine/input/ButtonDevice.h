// Button queries shared by the keyboard and the gamepads: this update's states from a ButtonStateTable,
// all answering false (first*: -1) while the device is not listening (keyboard disabled, gamepad gone).
#pragma once

#include <optional>
#include <vector>

#include "input/ButtonStateTable.h"
#include "input/FlxInputState.h"

class ButtonDevice {
public:
    bool justPressed(int id) const { return checkStatus(id, FlxInputState::JUST_PRESSED); }
    bool pressed(int id) const { return checkStatus(id, FlxInputState::PRESSED); }  // the first update included
    bool justReleased(int id) const { return checkStatus(id, FlxInputState::JUST_RELEASED); }
    // id ButtonStateTable::ANY (-2) asks about every button.
    bool checkStatus(int id, FlxInputState state) const { return listening() && buttons_.checkStatus(id, state); }

    bool anyJustPressed(const std::vector<int>& ids) const { return anyIn(ids, FlxInputState::JUST_PRESSED); }
    bool anyPressed(const std::vector<int>& ids) const { return anyIn(ids, FlxInputState::PRESSED); }
    bool anyJustReleased(const std::vector<int>& ids) const { return anyIn(ids, FlxInputState::JUST_RELEASED); }
    // When the button reached its present state (ms), where its edge was stamped.
    std::optional<double> changedAtMs(int id) const { return listening() ? buttons_.changedAtMs(id) : std::nullopt; }

protected:
    explicit ButtonDevice(int size) : buttons_(size) {}
    ~ButtonDevice() = default;

    virtual bool listening() const = 0;
    // A ButtonStateTable first* query (lowest id in that state), -1 while not listening.
    int first(int (ButtonStateTable::*query)() const) const { return listening() ? (buttons_.*query)() : -1; }

    ButtonStateTable buttons_;

private:
    bool anyIn(const std::vector<int>& ids, FlxInputState state) const {
        for (int id : ids)
            if (checkStatus(id, state)) return true;
        return false;
    }
};
