// Fuzz target: the game's line-based text readers on the same bytes: the list files' lines (the week
// names, the free-play list's "name:character:week"), dialogue lines with their speaker code, offset
// marker names and key and button names. Each reads anything; names that read must read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Trace.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "play/SongOffsetFile.h"
#include "scenes/DialogueBox.h"
#include "shell/CoolUtil.h"

namespace {
void readKeyName(const std::string& name) {
    const FlxKey key = FlxKey::fromString(name);
    if (key.code != FlxKey::NONE && FlxKey::fromString(key.toString()).code != key.code) __builtin_trap();
    const FlxGamepadInputID button = FlxGamepadInputID::fromString(name);
    if (button.id != FlxGamepadInputID::NONE && FlxGamepadInputID::fromString(button.toString()).id != button.id)
        __builtin_trap();
}

void readMarkerName(const std::string& name) {
    const auto offsetMs = SongOffsetFile::offsetOf(name);
    if (!offsetMs) return;
    if (!std::isfinite(*offsetMs)) __builtin_trap();
    if (!SongOffsetFile::offsetOf(SongOffsetFile::markerName(*offsetMs))) __builtin_trap();  // its own name reads
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TraceSink::setEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : CoolUtil::coolStringFile(text)) {
        const SongMetadata entry = FreeplayState::listEntry(line);
        if (entry.songName.size() > line.size()) __builtin_trap();
        const DialogueBox::Line spoken = DialogueBox::splitLine(line);
        if (spoken.text.size() > line.size()) __builtin_trap();
        readMarkerName(line);
        readKeyName(line);
    }
    return 0;
}
