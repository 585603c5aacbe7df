// Leak-check counts: each kind follows what is created and what goes away.
#include <gtest/gtest.h>

#include <memory>

#include "core/EngineCounts.h"
#include "core/FlxG.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "render/Texture.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

// Checks that the counts of live engine objects rise with creation and return to where they were
// after release. It empties the global managers and the cache, takes a snapshot, creates a known
// number of each kind, then lets go of them and compares again. Working with differences keeps
// whatever else is alive in the process out of the result.
TEST(EngineCounts, EachCountFollowsWhatIsMadeAndWhatGoes) {
    FlxTimer::globalManager->clear();
    FlxTween::globalManager->clear();
    FlxG::bitmap.clearCache();
    const EngineCounts start = EngineCounts::now();

    auto sprite = std::make_shared<FlxSprite>();
    sprite->makeGraphic(4, 4, 0xFF00FF00);
    sprite->graphic()->texture();  // made at first draw
    auto texture = std::make_shared<Texture>();
    auto timer = std::make_shared<FlxTimer>();
    timer->start(1);
    FlxTween::tween(sprite, {{"x", 10}}, 1);
    auto sound = std::make_shared<FlxSound>();
    FlxG::sound.list.add(sound);

    EngineCounts busy = EngineCounts::now();
    EXPECT_EQ(busy.objects, start.objects + 2) << "the sprite and the sound";
    EXPECT_EQ(busy.textures, start.textures + 2) << "the solid graphic's texture and the lone one";
    EXPECT_EQ(busy.graphics, start.graphics + 1);
    EXPECT_EQ(busy.sounds, start.sounds + 1);
    EXPECT_EQ(busy.timers, start.timers + 1);
    EXPECT_EQ(busy.tweens, start.tweens + 1);
    EXPECT_NE(busy, start);

    // The list holds its own reference, so the sound has to leave it before reset can free it.
    FlxG::sound.list.remove(sound);
    sound.reset();
    timer->cancel();
    timer.reset();
    // Drops the running tween, which was started without keeping a handle to it.
    FlxTween::globalManager->clear();
    sprite->destroy();
    EXPECT_EQ(EngineCounts::now().objects, start.objects + 1) << "destroyed but still referenced";
    sprite.reset();
    texture.reset();
    FlxG::bitmap.clearCache();
    EXPECT_EQ(EngineCounts::now(), start) << EngineCounts::now().toString() << " vs " << start.toString();
}
