// The script host's lifecycle, globals and the exchange with the gameplay screen.
#include "modchart/ModchartState.h"

#include <algorithm>
#include <cmath>
#include <cctype>

#include "app/Application.h"
#include "app/Window.h"
#include "assets/AssetType.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "lua/LuaState.h"
#include "menus/MainMenuState.h"
#include "modchart/HostTable.h"
#include "modchart/WindowFunctions.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "settings/VeskEngineData.h"
#include "shell/FieldValue.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sys/File.h"
#include "sys/Std.h"
#include "tween/FlxTween.h"

// Runs one song's script from loading to teardown. createModchartState closes the previous host,
// loads and runs the script, then publishes globals, host functions and receptor positions; after
// that the screen talks to the script through callLua, setVar and getVar. The Lua state and the
// sprite map are static and shared by all hosts, while open_, the tweens and the kept sprites
// belong to one host. Every exchange therefore checks running() first, and die releases the shared
// part only for a host that is still open.
std::unique_ptr<LuaState> ModchartState::lua;
std::map<std::string, std::weak_ptr<FlxSprite>> ModchartState::luaSprites;

namespace {
constexpr std::size_t maxTracedErrors = 100;  // distinct messages traced per host; then silence
constexpr std::size_t maxTracedLength = 1000;  // characters of one error message that are traced

// "file:line: text" split at its place; nullopt when the message names none.
struct Located {
    std::string file;
    int line;
    std::string text;
};
std::optional<Located> located(const std::string& message) {
    const auto colon = message.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::size_t end = colon + 1;
    while (end < message.size() && end - colon <= 9 && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    if (end == colon + 1 || end - colon > 9 || message.compare(end, 2, ": ") != 0) return std::nullopt;
    return Located{message.substr(0, colon), std::stoi(message.substr(colon + 1, end - colon - 1)),
                   message.substr(end + 2)};
}
}  // namespace

std::string ModchartState::scriptPath() {
    return Paths::getPath("data/" + PlayState::songKey() + "/modchart.lua", AssetType::TEXT, std::nullopt);
}

// The script's top-level code runs inside load, before the globals and host functions are
// published, so it cannot count on them; functions called later can. A failed load still returns a
// host, but a closed one whose running() is false, so callers need no null test.
std::shared_ptr<ModchartState> ModchartState::createModchartState() {
    if (PlayState::luaModchart) PlayState::luaModchart->die();
    // Usually die has already reset the state; this covers one left behind when PlayState no
    // longer points to its host.
    if (lua) lua.reset();
    luaSprites.clear();
    auto host = std::make_shared<ModchartState>();
    host->owner_ = PlayState::instance.get();
    trace("opening a lua state (because we are cool :))");
    if (!host->load()) return host;
    host->publishGlobals();
    host->publishHostFunctions();
    host->publishStrums();
    return host;
}

bool ModchartState::load() {
    try {
        lua = std::make_unique<LuaState>();
    } catch (const std::exception& error) {
        failWithAlert("LUA COMPILE ERROR:\n", error.what());
        return false;
    }
    // Set before the script is read, so that a failure from here on makes die do its full
    // teardown. If creating the state itself fails, open_ is still false and there is nothing
    // shared to release.
    open_ = true;
    trace("Lua version: " + LuaState::luaVersion());
    trace("LuaJIT version: " + LuaState::luajitVersion());
    const std::string path = scriptPath();
    const std::string file = Assets::rootPath() + path;
    std::string text;
    try {
        text = File::getContent(file);
    } catch (const std::exception& error) {
        failWithAlert("LUA COMPILE ERROR:\n", "cannot open " + path + ": " + error.what());
        return false;
    }
    const LuaState::CallResult ran = lua->run(text, path);
    if (!ran.ok()) {
        failWithAlert("LUA COMPILE ERROR:\n", ran.message);
        return false;
    }
    return true;
}

void ModchartState::publishGlobals() {
    PlayState& play = *PlayState::instance;
    // A saved speed of exactly 1 means no override: with 1 saved and a song speed of 2.4 the
    // script sees 2.4, with 1.8 saved it sees 1.8.
    const double savedSpeed = Dyn::toFloat(VeskEngineData::setting("scrollSpeed"));
    const std::vector<std::pair<const char*, double>> globals{
        {"difficulty", PlayState::storyDifficulty},
        {"bpm", Conductor::bpm},
        {"scrollspeed", savedSpeed == 1 ? Dyn::toFloat(Record::get(PlayState::SONG, "speed")) : savedSpeed},
        {"fpsCap", Dyn::toFloat(VeskEngineData::setting("fpsCap"))},
        {"downscroll", VeskEngineData::get<bool>("downscroll") ? 1 : 0},
        {"flashing", VeskEngineData::get<bool>("flashing") ? 1 : 0},
        {"distractions", VeskEngineData::get<bool>("distractions") ? 1 : 0},
        {"curStep", 0},
        {"curBeat", 0},
        {"crochet", Conductor::crochet},
        {"safeZoneOffset", Conductor::safeZoneOffset},
        {"hudZoom", play.camHUD->zoom()},
        {"cameraZoom", FlxG::camera->zoom()},
        {"cameraAngle", FlxG::camera->angle},
        {"camHudAngle", play.camHUD->angle},
        {"followXOffset", 0},
        {"followYOffset", 0},
        {"showOnlyStrums", 0},
        {"strumLine1Visible", 1},
        {"strumLine2Visible", 1},
        {"screenWidth", FlxG::width},
        {"screenHeight", FlxG::height},
        {"windowWidth", FlxG::width},
        {"windowHeight", FlxG::height},
        {"hudWidth", play.camHUD->width},
        {"hudHeight", play.camHUD->height},
        {"mustHit", 0},
        {"strumLineY", play.strumLine->y},
    };
    // All globals go out as numbers, so a script must compare switches with 1 or 0: in Lua the
    // number 0 counts as true.
    for (const auto& [name, value] : globals) lua->setNumber(name, value);
}

void ModchartState::publishHostFunctions() {
    // Only names are passed here; the first call of HostTable::all() has put the function bodies
    // into the registry.
    for (const HostTable::Entry& entry : HostTable::all().entries()) lua->defineHostFunction(entry.name);
}

void ModchartState::publishStrums() {
    const auto& strums = PlayState::strumLineNotes->members;
    for (std::size_t i = 0; i < strums.size(); ++i) {
        const auto& receptor = strums[i];
        // An empty slot is skipped but still uses up its index, so the number in defaultStrum2X
        // matches the id "2" that ActorLookup takes for the same receptor.
        if (!receptor) continue;
        const std::string index = std::to_string(i);
        trace(Std::string(receptor->x) + " " + Std::string(receptor->y) + " " + Std::string(receptor->angle) +
              " | strum" + index);
        // Rounded down, also below zero: -3.5 is published as -4.
        lua->setNumber("defaultStrum" + index + "X", std::floor(receptor->x));
        lua->setNumber("defaultStrum" + index + "Y", std::floor(receptor->y));
        lua->setNumber("defaultStrum" + index + "Angle", std::floor(receptor->angle));
        trace("Adding strum" + index);
    }
}

void ModchartState::closeFor(const PlayState& play) {
    // The owner is only compared by address, never dereferenced. A screen closing late thus cannot
    // end the script of the screen that followed it.
    if (!PlayState::luaModchart || PlayState::luaModchart->owner_ != &play) return;
    PlayState::luaModchart->die();
    PlayState::luaModchart = nullptr;
}

// open_ alone tells this host from a later one, because lua is static and may already hold the
// later host's state.
bool ModchartState::running() const { return open_ && lua && lua->isOpen(); }

std::shared_ptr<ModchartState> ModchartState::runningHost() {
    const auto& host = PlayState::luaModchart;
    return host && host->running() ? host : nullptr;
}

void ModchartState::die() {
    // The handles are weak, so a tween that has finished and been freed is passed over.
    for (const auto& handle : tweens_)
        if (const auto tween = handle.lock()) tween->cancel();
    tweens_.clear();
    offScreen_.clear();
    if (!open_) return;  // what is shared belongs to a later host now, if any
    open_ = false;
    luaSprites.clear();
    WindowFunctions::restoreWindow();
    lua.reset();
}

void ModchartState::track(const std::shared_ptr<FlxTween>& tween) {
    // Dropping expired handles on each addition keeps the list from growing through a song with
    // many short tweens.
    std::erase_if(tweens_, [](const std::weak_ptr<FlxTween>& handle) { return handle.expired(); });
    tweens_.push_back(tween);
}

void ModchartState::keep(const std::shared_ptr<FlxSprite>& sprite) {
    // This strong reference is what lets the weak entry in luaSprites still lock; the search keeps
    // a sprite removed twice from being held twice.
    if (std::find(offScreen_.begin(), offScreen_.end(), sprite) == offScreen_.end()) offScreen_.push_back(sprite);
}

// After this the state is gone and a switch to the main menu has been requested, so callers return
// at once without touching lua.
void ModchartState::failWithAlert(const std::string& heading, const std::string& message) {
    trace(heading + message);
    if (auto* app = Application::current(); app && app->window()) app->window()->alert(heading + message, alertTitle);
    die();
    LoadingState::loadAndSwitchState(std::make_shared<MainMenuState>());
}

// Traced at the script's own place when the message names it.
void ModchartState::traceOnce(const std::string& message) {
    const std::string shown =
        message.size() > maxTracedLength ? message.substr(0, maxTracedLength) + "..." : message;
    // The size test comes first, so the set stops growing at the limit. Messages are compared
    // after shortening, so two that differ only beyond the cut count as one.
    if (tracedErrors_.size() >= maxTracedErrors || !tracedErrors_.insert(shown).second) return;
    if (const auto place = located(shown)) traceAt(place->text, place->file, place->line);
    else trace(shown);
    // Reached with a full set only by the message that filled it, so the closing notice appears
    // once.
    if (tracedErrors_.size() == maxTracedErrors) trace("further script errors of this song are not traced");
}

// The results follow Lua's own status numbers, 2 for a runtime error and 4 for lack of memory. An
// ordinary error leaves the host open for the next event; a runaway call or lack of memory closes
// it. A closed host answers 0, just like a missing function.
int ModchartState::callLua(const std::string& name, const std::vector<Value>& args) {
    if (!running()) return 0;
    std::vector<Dynamic> passed(args.begin(), args.end());
    const LuaState::CallResult result = lua->call(name, passed);
    switch (result.outcome) {
    case LuaState::Outcome::Ok:
    case LuaState::Outcome::Missing:
        return 0;
    case LuaState::Outcome::Error:
        traceOnce(result.message);
        return 2;
    case LuaState::Outcome::Runaway:
        failWithAlert("LUA ERROR:\n", result.message);
        return 2;
    case LuaState::Outcome::OutOfMemory:
        failWithAlert("LUA ERROR:\n", result.message);
        return 4;
    }
    return 0;
}

void ModchartState::executeState(const std::string& name, const std::vector<Value>& args) { callLua(name, args); }

void ModchartState::setVar(const std::string& name, const Value& value) {
    if (!running()) return;
    // Booleans become 1 or 0, matching the switches in publishGlobals.
    lua->setNumber(name, value.is_boolean() ? (value.get<bool>() ? 1 : 0) : Dyn::toFloat(value));
}

Value ModchartState::getVar(const std::string& name, const std::string& type) {
    if (!running()) return nullptr;
    const Value value = convert(lua->get(name).value(), type);
    if (value.is_number()) {
        const double number = value.get<double>();
        // Checked after the conversion, so a number read from text is held to the same limit as a
        // real one.
        if (!std::isfinite(number) || std::abs(number) > FieldValue::maxMagnitude) return nullptr;
    }
    return value;
}

// Only text is converted: the number 2.5 asked for as "int" stays 2.5. Text that does not parse
// gives null, while for "bool" anything but exactly "true" is false. An unknown type name returns
// the text as it is.
Value ModchartState::convert(const Value& value, const std::optional<std::string>& type) {
    if (!value.is_string() || !type) return value;
    const std::string& text = value.get_ref<const std::string&>();
    if (*type == "float") {
        const double number = Std::parseFloat(text);
        return std::isnan(number) ? Value() : Value(number);
    }
    if (*type == "int") {
        const auto number = Std::parseInt(text);
        return number ? Value(*number) : Value();
    }
    if (*type == "bool") return text == "true";
    return value;
}
