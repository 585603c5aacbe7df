// Reads the live counters and the engine's lists.
#include "core/EngineCounts.h"

#include "core/FlxBasic.h"
#include "core/FlxG.h"
#include "display/FlxBitmapFrontEnd.h"
#include "render/Texture.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

// Takes a snapshot by reading instance counters that the types keep themselves and the sizes of
// the engine's current lists, changing none of them; a timer or tween manager that does not exist
// counts as 0.
EngineCounts EngineCounts::now() {
    EngineCounts counts;
    counts.objects = FlxBasic::liveInstances();
    counts.textures = Texture::liveInstances();
    counts.graphics = static_cast<long>(FlxG::bitmap.size());
    counts.sounds = static_cast<long>(FlxG::sound.list.length());
    counts.timers = FlxTimer::globalManager ? static_cast<long>(FlxTimer::globalManager->list().size()) : 0;
    counts.tweens = FlxTween::globalManager ? static_cast<long>(FlxTween::globalManager->list().size()) : 0;
    return counts;
}

// Writes the fields in the order the struct declares them, so two snapshots line up when their
// traces are compared.
std::string EngineCounts::toString() const {
    return "objects " + std::to_string(objects) + ", textures " + std::to_string(textures) + ", graphics " +
           std::to_string(graphics) + ", sounds " + std::to_string(sounds) + ", timers " + std::to_string(timers) +
           ", tweens " + std::to_string(tweens);
}
