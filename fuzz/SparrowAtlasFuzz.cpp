// Fuzz target: Sparrow XML atlas text through the parser and onto a sprite that plays, sizes and places
// every frame as the game's characters do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AtlasFuzzSprite.h"
#include "animation/FlxAtlasFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto frames = FlxAtlasFrames::parseSparrow(text)) AtlasFuzzSprite::showEveryFrame(*frames);
    return 0;
}
