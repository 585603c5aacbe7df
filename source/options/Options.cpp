// The option entries: toggles, the three value entries, the entries that open other screens and the
// resets. Nothing here flushes the save slot; the options menu does that once per frame.
#include "options/Options.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "app/Application.h"
#include "app/Window.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "menus/StoryMenuState.h"
#include "options/GameplayCustomizeState.h"
#include "options/KeyBindMenu.h"
#include "options/LoadReplayState.h"
#include "options/OptionsMenu.h"
#include "rhythm/Conductor.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"
#include "shell/Main.h"

namespace {
// The program's root object; a test driving a bare game object has none, and then nothing shows a counter.
std::shared_ptr<Main> rootObject() {
    // A root object of another type makes current() throw std::bad_cast; callers get null instead
    // and skip their call.
    try {
        return Main::current();
    } catch (const std::bad_cast&) {
        return nullptr;
    }
}

std::string ms(double x) { return Dyn::formatFloat(HelperFunctions::truncateFloat(x, 0)) + "ms"; }
}  // namespace

// ---- Protocol ----

std::string Option::getValue() { throw std::logic_error("stub!"); }
// The base versions throw, so an entry has to override each of these that is called on it. In the
// overrides of press(), true goes with a changed display text and false with opening another
// screen.
bool Option::press() { throw std::logic_error("stub!"); }
std::string Option::updateDisplay() { throw std::logic_error("stub!"); }
bool Option::left() { throw std::logic_error("stub!"); }
bool Option::right() { throw std::logic_error("stub!"); }

// The order matters: afterToggle() reads the new value from the save field or state(), and the
// text is built last from the same state.
bool ToggleOption::press() {
    setState(!state());
    afterToggle();
    display = updateDisplay();
    return true;
}

std::string ToggleOption::updateDisplay() { return state() ? on_ : off_; }
bool ToggleOption::state() const { return VeskEngineData::get<bool>(field_); }
void ToggleOption::setState(bool on) { FlxG::save.set(field_, on); }

// Takes two presses: the first arms the entry, the second acts and disarms it. The text is rebuilt
// after the flag changes so that it can show which press comes next.
bool ConfirmOption::press() {
    if (confirm) {
        act();
        confirm = false;
    } else {
        confirm = true;
    }
    display = updateDisplay();
    return true;
}

// ---- Gameplay ----

bool DFJKOption::press() {
    if (const auto menu = OptionsMenu::instance.lock()) menu->openSubState(std::make_shared<KeyBindMenu>());
    return false;
}

// The four windows are base values scaled by timeScale: at 1 they are 45, 90, 135 and 166 ms, at 2
// twice that. TOTAL is the conductor's own hit window, not their sum.
std::string JudgementOption::getValue() {
    const double scale = Conductor::timeScale;
    return "Safe Frames: " + std::to_string(Conductor::safeFrames) + " - SIK: " + ms(45 * scale) + " GD: " +
           ms(90 * scale) + " BD: " + ms(135 * scale) + " SHT: " + ms(166 * scale) +
           " TOTAL: " + ms(Conductor::safeZoneOffset);
}

// The field first: the recalculation reads the hit window back from it.
void JudgementOption::store(int safeFrames) {
    FlxG::save.set("frames", safeFrames);
    Conductor::recalculateTimings();
}

bool JudgementOption::left() {
    // Safe frames stay within 1 to 20 when stepped. At a limit nothing is stored, yet the result
    // is still true.
    if (Conductor::safeFrames > 1) store(Conductor::safeFrames - 1);
    return true;
}

bool JudgementOption::right() {
    if (Conductor::safeFrames < 20) store(Conductor::safeFrames + 1);
    return true;
}

std::string FPSCapOption::getValue() {
    const double cap = VeskEngineData::get<double>("fpsCap");
    const Application* app = Application::current();
    // There may be no application or window, so both are tested before the refresh rate is read.
    // The suffix appears on an exact match: a cap of 60 on a 60 Hz display.
    const bool isRefreshRate = app && app->window() && cap == app->window()->refreshRate();
    return "Current FPS Cap: " + Dyn::formatFloat(cap) + (isRefreshRate ? "Hz (Refresh Rate)" : "");
}

// One range for every step, the one the start-up fill keeps: a cap never leaves 60..290.
bool FPSCapOption::step(double change) {
    // A step past the limit lands on it: 285 + 10 gives 290, and 65 - 10 gives 60.
    const double cap = std::clamp(VeskEngineData::get<double>("fpsCap") + change, VeskEngineData::MIN_FPS_CAP,
                                  VeskEngineData::MAX_FPS_CAP);
    FlxG::save.set("fpsCap", cap);
    // Saving alone would not change the running frame rate, so the clamped value is applied here
    // too.
    Main::setFPSCap(cap);
    return true;
}

std::string ScrollSpeedOption::getValue() {
    return "Current Scroll Speed: " +
           Dyn::formatFloat(HelperFunctions::truncateFloat(VeskEngineData::get<double>("scrollSpeed"), 1));
}

// Kept unrounded: only the text shows one decimal.
bool ScrollSpeedOption::step(double change) {
    // Held within 1 to 4: 3.95 + 0.1 is stored as 4.
    FlxG::save.set("scrollSpeed", std::clamp(VeskEngineData::get<double>("scrollSpeed") + change, 1.0, 4.0));
    return true;
}

bool AccuracyDOption::press() {
    // Swaps 0 and 1; any other stored value becomes 1. The text agrees, showing "Accurate" for 0
    // and "Complex" for the rest.
    FlxG::save.set("accuracyMod", VeskEngineData::get<double>("accuracyMod") == 1 ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    return std::string("Accuracy Mode: ") + (VeskEngineData::get<double>("accuracyMod") == 0 ? "Accurate" : "Complex");
}

bool CustomizeGameplay::press() {
    trace("switch");
    FlxG::switchState(std::make_shared<GameplayCustomizeState>());
    return false;
}

// ---- Appearance and Misc ----

void RainbowFPSOption::afterToggle() {
    // Runs when the option is switched off as well as on, setting the counter to white both times.
    if (const auto main = rootObject()) main->changeFPSColor(0xFFFFFF);
}

void FPSOption::afterToggle() {
    // setState() has already stored the new value, so this reads the state just chosen.
    if (const auto main = rootObject()) main->toggleFPS(VeskEngineData::get<bool>("fps"));
}

bool WatermarkOption::state() const { return Main::watermarks; }

void WatermarkOption::setState(bool on) {
    // state() reads this static and not the save field, so both have to be set: the static for the
    // running program, the field for the next start.
    Main::watermarks = on;
    FlxG::save.set("watermark", on);
}

void BotPlay::afterToggle() { trace(std::string("BotPlay : ") + (state() ? "true" : "false")); }

// ---- Saves and Data ----

bool ReplayOption::press() {
    trace("switch");
    FlxG::switchState(std::make_shared<LoadReplayState>());
    return false;
}

void ResetScoreOption::act() {
    Highscore::resetScores();
    trace("Highscores Wiped");
}

void LockWeeksOption::act() {
    FlxG::save.set("weekUnlocked", 1);
    // The list in memory is set along with the saved number, since writing the field does not
    // change it.
    StoryMenuState::weekUnlocked = {true, true};
    trace("Weeks Locked");
}

void ResetSettings::act() {
    VeskEngineData::resetSettings();
    // Has to follow the reset: it reads the restored value and brings the counter on screen into
    // line with it.
    if (const auto main = rootObject()) main->toggleFPS(VeskEngineData::get<bool>("fps"));
    trace("All settings have been reset");
}
