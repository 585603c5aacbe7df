// Turns the id a script names an object by into an object of the song screen: the three
// characters, a script sprite, a receptor by index, or a sprite, group or camera field of the
// screen's field table. Null when the id names nothing (or a script sprite no longer alive).
#pragma once

#include <memory>
#include <optional>
#include <string>

class FlxBasic;

struct ActorLookup {
    static std::shared_ptr<FlxBasic> getActorByName(const std::optional<std::string>& id);
};
