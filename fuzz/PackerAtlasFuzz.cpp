// Fuzz target: sprite-sheet-packer atlas text through the parser and onto a sprite that plays, sizes and
// places every frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AtlasFuzzSprite.h"
#include "animation/FlxAtlasFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AtlasFuzzSprite::showEveryFrame(FlxAtlasFrames::parseSpriteSheetPacker(text));
    return 0;
}
