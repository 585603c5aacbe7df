// The generated assets of the pause, game-over and results screens: the frames their animations
// ask for, the death strips long enough for the camera cue, and loops that keep the beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SparrowXml.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"

namespace {
// Reads the whole atlas description into memory before parsing. The stream is not checked, so a
// file that cannot be opened reaches the parser as empty text.
std::vector<assetgen::AtlasFrame> atlasFrames(const std::string& path) {
    std::ifstream in(TestPaths::assetRoot() + path);
    std::stringstream text;
    text << in.rdbuf();
    return assetgen::SparrowXml::read(text.str());
}

int framesWithPrefix(const std::vector<assetgen::AtlasFrame>& frames, const std::string& prefix) {
    // rfind with start position 0 can match only at the beginning of the name, which makes this a
    // case-sensitive "starts with" test.
    return int(std::count_if(frames.begin(), frames.end(), [&](const auto& f) { return f.name.rfind(prefix, 0) == 0; }));
}
}  // namespace

TEST(OverlayAssets, AtlasesCarryEveryPrefixTheScreensAnimate) {
    struct Case {
        const char* atlas;
        const char* prefix;
        // Both bounds are inclusive. Frames count from 0, so reaching frame 12 takes at least 13
        // of them; 99 is a loose ceiling, while 1 and 1 demand exactly one frame.
        int minFrames, maxFrames;
    };
    // The falling strips need a frame 12 (the camera's cue); a button's state is one frame per colour.
    for (const Case& c : {Case{"assets/shared/images/characters/BOYFRIEND.xml", "BF dies", 13, 99},
                          Case{"assets/shared/images/characters/bfPixelsDEAD.xml", "BF Dies pixel", 13, 99},
                          Case{"assets/images/pauseAlt/bfLol.xml", "funnyThing", 2, 99},
                          Case{"assets/images/pauseAlt/pauseUI.xml", "bluereplay", 1, 1},
                          Case{"assets/images/pauseAlt/pauseUI.xml", "yellowreplay", 1, 1},
                          Case{"assets/images/pauseAlt/pauseUI.xml", "bluecancel", 1, 1},
                          Case{"assets/images/pauseAlt/pauseUI.xml", "cancelyellow", 1, 1}}) {
        const int n = framesWithPrefix(atlasFrames(c.atlas), c.prefix);
        EXPECT_GE(n, c.minFrames) << c.atlas << ": " << c.prefix;
        EXPECT_LE(n, c.maxFrames) << c.atlas << ": " << c.prefix;
    }
}

TEST(OverlayAssets, LoopsLastWholeBarsAt100BpmAndEverySoundIsAudible) {
    // One beat at 100 bpm lasts 60000 / 100 = 600 ms, so a bar of four beats lasts 2400 ms.
    constexpr double barMs = 4 * 600;  // 100 bpm
    struct Case {
        const char* path;
        // Only looping music must fill whole bars; the other sounds are checked just for being
        // present and loud enough.
        bool loop;
    };
    for (const Case& c : {Case{"assets/music/breakfast.ogg", true}, Case{"assets/music/gameOver.ogg", true},
                          Case{"assets/music/gameOver-pixel.ogg", true}, Case{"assets/music/gameOverEnd.ogg", false},
                          Case{"assets/music/gameOverEnd-pixel.ogg", false}, Case{"assets/sounds/qvt_loss_sfx.ogg", false},
                          Case{"assets/sounds/qvt_loss_sfx-pixel.ogg", false}}) {
        SCOPED_TRACE(c.path);
        auto sound = Sound::fromFile(TestPaths::assetRoot() + c.path);
        // The sound is dereferenced below, so a missing or empty one has to end the test here.
        ASSERT_TRUE(sound && !sound->empty());
        if (c.loop) {
            // The length in bars may miss a whole number by one sample at most. A sample at 44.1
            // kHz lasts 1 / 44.1 ms, about 0.023 ms, and dividing by 2400 turns that into roughly
            // 0.0000094 bars.
            const double bars = sound->length() / barMs;
            EXPECT_NEAR(bars, std::round(bars), 1.0 / 44.1 / barMs) << sound->length() << " ms";
        }
        int peak = 0;
        // Widening to int before taking the magnitude matters for -32768, whose positive
        // counterpart does not fit in 16 bits.
        for (std::int16_t s : sound->samples()) peak = std::max(peak, std::abs(int(s)));
        // Integer division gives 8191, so the loudest sample must exceed a quarter of full scale.
        EXPECT_GT(peak, 32767 / 4);
    }
}
