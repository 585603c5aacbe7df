// Leaving the song screen: PlayState::instance still names the last one, but what that screen showed
// and played goes with the switch; its pictures, textures and device buffers are not kept for it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxBitmapFrontEnd.h"
#include "play/PlayState.h"
#include "render/Texture.h"
#include "sound/Sound.h"
#include "support/PlayScript.h"

namespace {

struct Held {
    size_t graphics = FlxG::bitmap.size();
    long textures = Texture::liveInstances();
    size_t deviceBytes = Sound::bufferedBytes();
    bool operator==(const Held&) const = default;
    std::string toString() const {
        std::ostringstream out;
        out << "graphics " << graphics << ", textures " << textures << ", device bytes " << deviceBytes;
        return out.str();
    }
};

// A note played and gone, another still waiting to spawn, and the dialogue box every set-up makes.
PlaySession::Setup songLeftEarly() {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}, {20000, 1}}}}, 120, 1, "Tutorial", true);
    return setup;
}

}  // namespace

TEST(PlayLeave, TheLastSongScreenHoldsNoPictureOrSoundOnceLeft) {
    PlayScript script(songLeftEarly());
    auto& harness = script.harness();
    script.startSong();
    script.stepTo(2000);
    ASSERT_FALSE(script.play()->unspawnNotes.empty());
    const auto leave = [&] {
        FlxG::switchState(std::make_shared<FlxState>());
        harness.steps(3);
    };
    leave();
    ASSERT_TRUE(PlayState::instance) << "the last song screen stays named";
    const Held whileNamed;
    PlayState::instance.reset();
    leave();
    EXPECT_EQ(whileNamed, Held()) << "while the left screen is named: " << whileNamed.toString()
                                  << "; once it is gone: " << Held().toString();
}
