// Key-binding overlay: lane list, hint line, the select / capture states and saving.
#include "options/KeyBindMenu.h"

#include <algorithm>
#include <tuple>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "options/OptionsMenu.h"
#include "save/FlxSave.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"

namespace {
// Save fields in lane order left, down, up, right. Index i means the same lane here, in both Lanes
// lists, in keyText and in curSelected, so an entry moved in one has to move in all of them.
const std::array<const char*, 4> keyFields{"leftBind", "downBind", "upBind", "rightBind"};
const std::array<const char*, 4> padFields{"gpleftBind", "gpdownBind", "gpupBind", "gprightBind"};

void playSound(const char* key) { FlxG::sound.play(Paths::sound(key)); }

// Does nothing when no options menu is alive, since instance is a weak reference.
void setAcceptInput(bool on) {
    if (const auto menu = OptionsMenu::instance.lock()) menu->acceptInput = on;
}

void formatText(FlxText& text, int size) {
    text.scrollFactor.set(0, 0);
    text.setFormat("Tide Mono", size, FlxColor::WHITE, "center", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    text.setBorderSize(2);
    text.setBorderQuality(3);
}
}  // namespace

// The lists are filled here because create() already prints them through textUpdate().
KeyBindMenu::KeyBindMenu(int bgColor) : FlxSubState(bgColor) { readSaved(keys, gpKeys); }

// A binding the slot does not hold as text shows the lane's default (saved with the next change).
void KeyBindMenu::readSaved(Lanes& keyboard, Lanes& gamepad) {
    static const Lanes keyDefaults{"A", "S", "W", "D"};
    static const Lanes padDefaults{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"};
    for (std::size_t i = 0; i < 4; ++i) {
        const Value& key = FlxG::save.get(keyFields[i]);
        const Value& button = FlxG::save.get(padFields[i]);
        keyboard[i] = key.is_string() ? key.get<std::string>() : keyDefaults[i];
        gamepad[i] = button.is_string() ? button.get<std::string>() : padDefaults[i];
    }
}

// ---- Set-up ----

void KeyBindMenu::create() {
    keyTextDisplay = std::make_shared<FlxText>(-10, 0, 1280, "", 72);
    formatText(*keyTextDisplay, 42);

    blackBox = std::make_shared<FlxSprite>(0, 0);
    blackBox->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK, true);
    // Members draw in the order they are added: the box goes in first so that both texts lie over
    // it.
    add(blackBox);

    infoText = std::make_shared<FlxText>(-10, 580, 1280, hintText(), 72);
    formatText(*infoText, 24);
    infoText->screenCenter(FlxAxes::X);
    add(infoText);
    add(keyTextDisplay);

    // All three start invisible and fade in. The box stops at 0.7, which leaves the options menu
    // showing through.
    for (const auto& [sprite, alpha, seconds] :
         {std::tuple<std::shared_ptr<FlxSprite>, double, double>{keyTextDisplay, 1, 1}, {infoText, 1, 1.4}, {blackBox, 0.7, 1}}) {
        sprite->setAlpha(0);
        FlxTween::tween(sprite, {{"alpha", alpha}}, seconds, {.ease = FlxEase::expoInOut});
    }

    // The options menu underneath stops accepting input until quit() turns it back on.
    setAcceptInput(false);
    textUpdate();
    FlxSubState::create();
}

std::string KeyBindMenu::hintText() const {
    const bool pad = KeyBinds::gamepad;
    return std::string("Current Mode: ") + (pad ? "GAMEPAD" : "KEYBOARD") + ". Press TAB to switch\n(" +
           (pad ? "LEFT Trigger" : "Escape") + " to save, " + (pad ? "RIGHT Trigger" : "Backspace") +
           " to reset to defaults. " + (pad ? "START To change a keybind" : "") + ")";
}

// Rebuilds the whole list for the current mode. With lane 0 selected and bound to "A", the first
// line reads "> LEFT: A / LEFT ARROW"; bound to "LEFT" it reads "> LEFT: LEFT ARROW"; during a
// capture it reads "> LEFT: ? / LEFT ARROW".
void KeyBindMenu::textUpdate() {
    std::string text = "\n\n";
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string prefix = static_cast<int>(i) == curSelected ? "> " : "  ";
        if (KeyBinds::gamepad) {
            text += prefix + keyText[i] + ": " + gpKeys[i] + "\n";
            trace(gpKeys[i]);
        } else {
            // A lane bound to its own arrow key names the arrow once.
            const std::string key = keys[i] != keyText[i] ? keys[i] + " / " : "";
            text += prefix + keyText[i] + ": " + key + keyText[i] + " ARROW\n";
        }
    }
    keyTextDisplay->setText(text);
    keyTextDisplay->screenCenter();
}

// Wraps at both ends: 3 + 1 gives 4 and so 0, and 0 - 1 gives -1 and so 3. Redrawing the list is
// left to the caller.
void KeyBindMenu::changeItem(int amount) {
    curSelected += amount;
    if (curSelected > 3) curSelected = 0;
    if (curSelected < 0) curSelected = 3;
}

// ---- Frame loop ----

void KeyBindMenu::update(double elapsed) {
    const auto pad = FlxG::gamepads.lastActive();
    infoText->setText(hintText() + "\n" + (lastKey.empty() ? "" : lastKey + " is blacklisted!"));

    // One handler runs per update, and a state it sets takes effect in the next one. Enter in
    // update n sets "input", update n + 1 runs beginCapture(), and n + 2 is the first to look for
    // a new key. "exiting" runs no handler, so nothing can be edited or saved again during the
    // fade; an unknown state falls back to "select".
    if (state == "select")
        handleSelect(pad);
    else if (state == "input")
        beginCapture(pad);
    else if (state == "waiting")
        capturingGamepad_ ? handleWaitingGamepad(pad) : handleWaitingKeyboard();
    else if (state != "exiting")
        state = "select";

    // Redraws after any keyboard press, which is why the arrow keys and the keyboard capture do
    // not call textUpdate() themselves. Gamepad presses do not come through here, so their
    // branches call it.
    if (FlxG::keys.justPressedAny()) textUpdate();
    FlxSubState::update(elapsed);
}

void KeyBindMenu::handleSelect(const std::shared_ptr<FlxGamepad>& pad) {
    const auto move = [this](int amount) {
        playSound("scrollMenu");
        changeItem(amount);
    };
    if (FlxG::keys.justPressed(FlxKey::UP)) move(-1);
    if (FlxG::keys.justPressed(FlxKey::DOWN)) move(1);
    if (FlxG::keys.justPressed(FlxKey::TAB)) {
        KeyBinds::gamepad = !KeyBinds::gamepad;
        textUpdate();
    }
    if (FlxG::keys.justPressed(FlxKey::ENTER)) {
        // The Enter that opened the menu is still fresh in its opening update: it starts no capture.
        // Without a gamepad there is nothing to capture in gamepad mode: the list edited is the one shown.
        if (!isOpeningUpdate() && (!KeyBinds::gamepad || pad)) {
            playSound("scrollMenu");
            state = "input";
        }
    } else if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        quit();
    } else if (FlxG::keys.justPressed(FlxKey::BACKSPACE)) {
        reset();
    }

    // The keyboard branch above may have just called quit(). Without the state test, Escape and
    // the left trigger pressed in the same update would save and start the fade twice.
    if (!pad || state == "exiting") return;
    if (pad->justPressed(FlxGamepadInputID::DPAD_UP)) {
        move(-1);
        textUpdate();
    }
    if (pad->justPressed(FlxGamepadInputID::DPAD_DOWN)) {
        move(1);
        textUpdate();
    }
    // The guard is exclusive: with a limit of 10, START first works when updatesSinceOpen()
    // returns 11.
    if (pad->justPressed(FlxGamepadInputID::START) && updatesSinceOpen() > START_GUARD_UPDATES) {
        playSound("scrollMenu");
        state = "input";
    } else if (pad->justPressed(FlxGamepadInputID::LEFT_TRIGGER)) {
        quit();
    } else if (pad->justPressed(FlxGamepadInputID::RIGHT_TRIGGER)) {
        reset();
    }
}

// One update after the key that started it: the key itself is not taken as the new binding.
void KeyBindMenu::beginCapture(const std::shared_ptr<FlxGamepad>& pad) {
    // Fixes which list this capture edits; update() picks the waiting handler by this flag. If no
    // gamepad is active at this moment, the keyboard list is edited even in gamepad mode.
    capturingGamepad_ = KeyBinds::gamepad && pad;
    Lanes& target = capturingGamepad_ ? gpKeys : keys;
    // The old binding has to be put aside before "?" overwrites it: cancelling, refusing and
    // swapping all take it from tempKey.
    tempKey = target[static_cast<std::size_t>(curSelected)];
    target[static_cast<std::size_t>(curSelected)] = "?";
    textUpdate();
    state = "waiting";
}

// Escape and Enter are tested before the general case because they count as any key too. Escape
// cancels without saving, Enter puts the lane's default back, and any other key is offered to
// addKey().
void KeyBindMenu::handleWaitingKeyboard() {
    const auto lane = static_cast<std::size_t>(curSelected);
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        keys[lane] = tempKey;
        state = "select";
        playSound("confirmMenu");
    } else if (FlxG::keys.justPressed(FlxKey::ENTER)) {
        // The default goes through the same swap as any key. With D, S, W, A and lane 0 captured,
        // Enter gives lane 0 "A" and lane 3 "D".
        addKey(defaultKeys[lane]);
        save();
        state = "select";
    } else if (FlxG::keys.justPressedAny()) {
        // The first key held down is taken. If none is, the name is empty, addKey() refuses it and
        // the old binding returns.
        const auto held = FlxG::keys.getIsDown();
        addKey(held.empty() ? std::string() : FlxKey(held.front().ID).toString());
        save();
        state = "select";
    }
}

void KeyBindMenu::handleWaitingGamepad(const std::shared_ptr<FlxGamepad>& pad) {
    const auto lane = static_cast<std::size_t>(curSelected);
    // Tested before the gamepad check, so a capture can still be cancelled from the keyboard after
    // the gamepad has gone.
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        gpKeys[lane] = tempKey;
        state = "select";
        playSound("confirmMenu");
        return;
    }
    if (!pad) return;
    // START has to come before ANY, which it also matches: as an ordinary button addKeyGamepad()
    // would refuse it, while here it restores the default.
    if (pad->justPressed(FlxGamepadInputID::START)) {
        addKeyGamepad(defaultGpKeys[lane]);
    } else if (pad->justPressed(FlxGamepadInputID::ANY)) {
        const std::string button = FlxGamepadInputID(pad->firstJustPressedID()).toString();
        trace(button);
        addKeyGamepad(button);
    } else {
        // No button yet: the state stays "waiting" and nothing is saved.
        return;
    }
    save();
    state = "select";
    textUpdate();
}

// ---- Binding ----

// A refused name leaves the lane as it was; a name another lane holds swaps: that lane takes this
// lane's binding from before the capture, so no lane is ever left without one.
void KeyBindMenu::bind(Lanes& lanes, const std::string& r, bool refused) {
    const auto lane = static_cast<std::size_t>(curSelected);
    if (refused) {
        lanes[lane] = tempKey;
        // An empty name leaves the earlier warning as it is, since there would be nothing to show.
        if (!r.empty()) lastKey = r;
        return;
    }
    // The captured lane itself holds "?" by now, so the other lane gets tempKey. With A, S, W, D
    // and lane 0 captured, pressing D gives lane 3 "A" and lane 0 "D".
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (i != lane && lanes[i] == r) lanes[i] = tempKey;
    lanes[lane] = r;
    playSound("scrollMenu");
}

void KeyBindMenu::addKey(const std::string& r) {
    std::string listed;
    for (const auto& name : blacklist) listed += (listed.empty() ? "" : ",") + name;
    trace(listed);
    // A key without a name could never be read back as a binding.
    const bool refused = r.empty() || std::find(blacklist.begin(), blacklist.end(), r) != blacklist.end() ||
                         r.find("NUMPAD") != std::string::npos;
    bind(keys, r, refused);
    // Cleared on acceptance only, so the warning set by bind() stays on the hint line until a
    // usable key is bound.
    if (!refused) lastKey.clear();
}

void KeyBindMenu::addKeyGamepad(const std::string& r) { bind(gpKeys, r, r.empty() || r == "START"); }

// Every change goes to the slot file at once; the lists then show what the controls read back.
void KeyBindMenu::save() {
    // Both lists are written whichever mode is shown.
    for (std::size_t i = 0; i < 4; ++i) {
        FlxG::save.set(keyFields[i], keys[i]);
        FlxG::save.set(padFields[i], gpKeys[i]);
    }
    // Runs after the fields are set and before the flush, so whatever it leaves in them is what
    // reaches the file and, through readSaved(), the lists.
    if (PlayerSettings::player1) PlayerSettings::player1->controls->loadKeyBinds();
    FlxG::save.flush();
    readSaved(keys, gpKeys);
}

// Restores the defaults of the list being shown, then leaves (saving them).
void KeyBindMenu::reset() {
    if (KeyBinds::gamepad)
        gpKeys = defaultGpKeys;
    else
        keys = defaultKeys;
    quit();
}

void KeyBindMenu::quit() {
    // Set first, so that update() runs no handler while the overlay fades out.
    state = "exiting";
    save();
    setAcceptInput(true);
    FlxTween::tween(keyTextDisplay, {{"alpha", 0}}, 1, {.ease = FlxEase::expoInOut});
    FlxTween::tween(infoText, {{"alpha", 0}}, 1, {.ease = FlxEase::expoInOut});
    // The tween may outlast the menu. A weak reference neither keeps the menu alive nor leaves the
    // callback with a dangling pointer.
    const std::weak_ptr<FlxBasic> self = weak_from_this();
    // The box takes 1.1 seconds against 1 for the texts, so closing at its end cuts neither text's
    // fade short.
    FlxTween::tween(blackBox, {{"alpha", 0}}, 1.1,
                    {.ease = FlxEase::expoInOut, .onComplete = [self](FlxTween&) {
                         if (const auto menu = std::static_pointer_cast<KeyBindMenu>(self.lock())) menu->close();
                     }});
}
