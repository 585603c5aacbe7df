// The song's script host: one sandboxed Lua state per running song. It runs the song's
// modchart.lua once, publishes the song's globals and the host functions (HostTable), and carries
// the gameplay screen's events and variable exchange. A script that cannot load, or a call that
// runs away or runs out of memory, ends with an alert and the main menu; any other error in an
// event is traced once per message and the song goes on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reflect/Value.h"

class FlxSprite;
class FlxTween;
class LuaState;
class PlayState;

class ModchartState {
public:
    static constexpr const char* alertTitle = "Vesk Engine Modcharts";

    // Closes any running host first; stores nothing in PlayState (the countdown does).
    static std::shared_ptr<ModchartState> createModchartState();

    // The state of the running script; null before the first script, after die, after a failed load
    // and after an error alert.
    static std::unique_ptr<LuaState> lua;
    // Script sprites by the id the script gave them; held weakly (the screen owns them), cleared
    // when a host is created and at die.
    static std::map<std::string, std::weak_ptr<FlxSprite>> luaSprites;

    // Closes the running host when it was made for `play` (every way off a song screen).
    static void closeFor(const PlayState& play);

    bool running() const;  // this host's state is open
    void die();            // closes the state, cancels this host's tweens, gives the window back

    void setVar(const std::string& name, const Value& value);  // written as a number
    // The global converted by type ("float", "int", "bool"); null when nil, not a plain value, or a
    // number that is not finite or beyond ±1e9.
    Value getVar(const std::string& name, const std::string& type);
    void executeState(const std::string& name, const std::vector<Value>& args);
    // Calls a script function (an undefined one is not called); 0 after success, else the status.
    int callLua(const std::string& name, const std::vector<Value>& args);
    // A text read as a number or truth value by type name; other values pass unchanged.
    static Value convert(const Value& value, const std::optional<std::string>& type);

    // Tweens started by this host's script, cancelled at die.
    void track(const std::shared_ptr<FlxTween>& tween);
    // A script sprite taken off the screen stays alive (its id still names it) until die.
    void keep(const std::shared_ptr<FlxSprite>& sprite);
    // The host whose script is running, or null.
    static std::shared_ptr<ModchartState> runningHost();

    static std::string scriptPath();  // assets/data/<song key>/modchart.lua, relative to the asset root

private:
    bool load();
    void publishGlobals();
    void publishHostFunctions();
    void publishStrums();
    void failWithAlert(const std::string& heading, const std::string& message);
    void traceOnce(const std::string& message);

    bool open_ = false;
    const PlayState* owner_ = nullptr;  // the song screen it was made for
    std::set<std::string> tracedErrors_;
    std::vector<std::weak_ptr<FlxTween>> tweens_;
    std::vector<std::shared_ptr<FlxSprite>> offScreen_;
};
