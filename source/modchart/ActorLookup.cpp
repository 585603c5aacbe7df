// The actor-id rule, first match wins.
#include "modchart/ActorLookup.h"

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/FlxSprite.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "play/PlayStateFields.h"
#include "sys/Std.h"

// Tries the fixed character names, then script sprites, receptor indexes and the screen's fields.
// The early null test also guards the dereference of the instance at the end.
std::shared_ptr<FlxBasic> ActorLookup::getActorByName(const std::optional<std::string>& id) {
    if (!id || !PlayState::instance) return nullptr;
    if (*id == "boyfriend") return PlayState::boyfriend;
    if (*id == "dad") return PlayState::dad;
    if (*id == "girlfriend") return PlayState::gf;
    if (const auto sprite = ModchartState::luaSprites.find(*id); sprite != ModchartState::luaSprites.end())
        return sprite->second.lock();
    // A number ends the search even when out of range: with 8 receptors, "8" gives null and never
    // reaches the field table.
    if (const auto index = Std::parseInt(*id)) {
        const auto& receptors = PlayState::strumLineNotes->members;
        return *index >= 0 && *index < int(receptors.size()) ? receptors[std::size_t(*index)] : nullptr;
    }
    const Dynamic field = PlayStateFields::get(*PlayState::instance, *id);
    return field.kind() == Dynamic::Kind::Instance ? field.object() : nullptr;
}
