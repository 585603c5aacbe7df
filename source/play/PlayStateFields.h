// The song screen by name, as scripts and engine code reach it: its 136 fields, 41 methods and 37
// statics in declaration order, then MusicBeatState's fields, and nothing else. Reads give a
// Dynamic (null for an unknown name); writes are typed and may be refused with a message for the
// caller to report: an unknown name ("Invalid field:" + name), a method, or a value the field cannot
// take (an object of another class, null into an object field, a number beyond ±1e9). The same
// tables fill the engine's registry under "PlayState", so Reflect and the bars read them too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reflect/Dynamic.h"

class PlayState;

struct PlayStateFields {
    using Refusal = std::optional<std::string>;

    // Fills the registry's "PlayState" class and FlxState's reset factory, both through `create`
    // (once; PlayState's constructor calls it).
    static void registerClass();

    // An instance field, a method as a bound function value, or a field of MusicBeatState; null
    // for any other name.
    static Dynamic get(PlayState& play, const std::string& name);
    // Writes an instance field (or a field of MusicBeatState); nullopt when written.
    static Refusal set(PlayState& play, const std::string& name, const Dynamic& value);

    // The 136 field names, then MusicBeatState's.
    static std::vector<std::string> fieldNames();
    // Fields and methods of the screen interleaved in declaration order.
    static std::vector<std::string> memberNames();
    static std::vector<std::string> methodNames();
    static std::vector<std::string> staticNames();

    // A static by name: nullopt when there is none of that name.
    static std::optional<Dynamic> getStatic(const std::string& name);
    // Writes a static; nullopt when written, else the reason ("Invalid field:" + name for an unknown one).
    static Refusal setStatic(const std::string& name, const Dynamic& value);

    // A new screen made as `new` is: the transition-in and -out descriptors from the first two
    // arguments (boxed TransitionData), null when missing.
    static std::shared_ptr<PlayState> create(const std::vector<Dynamic>& args);

    static std::string invalidField(const std::string& name) { return "Invalid field:" + name; }
};
