// The score line under the health bar, rewritten every frame: what it says in each mode, and where it
// stands (its x follows the length of its text).
#include <gtest/gtest.h>

#include <string>

#include "play/PlayState.h"
#include "support/PlayScript.h"
#include "text/FlxText.h"

namespace {

struct Mode {
    const char* name;
    bool botplay, npsDisplay;
    std::string line;
};

// Two player notes hit a quarter second apart, the line read half a second after the second: both
// still count as hit within the last second. Bot play shows the notes-per-second part alone, so with
// that display off (the default) its line is empty: nothing is hidden, there is nothing to show.
TEST(PlayScoreLine, SaysWhatTheModeShowsAndMovesWithItsLength) {
    const Mode modes[] = {
        {"player", false, false, "Score:700 | Combo Breaks:0 | Accuracy:100 % | (MFC) AAAAA"},
        {"player with nps", false, true, "NPS: 2 (Max 2) | Score:700 | Combo Breaks:0 | Accuracy:100 % | (MFC) AAAAA"},
        {"bot", true, false, ""},
        {"bot with nps", true, true, "NPS: 2 (Max 2)"},
    };
    for (const Mode& mode : modes) {
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, {{1000, 0}, {1250, 1}}}});
        setup.settings = {{"botplay", mode.botplay}, {"npsDisplay", mode.npsDisplay}};
        PlayScript script(setup);
        script.startSong();
        if (!mode.botplay) {
            script.press(0, 1000);
            script.press(1, 1250);
        }
        script.stepTo(1750);
        const auto play = script.play();
        ASSERT_TRUE(play) << mode.name;
        const FlxText& line = *play->scoreTxt;
        EXPECT_EQ(line.text(), mode.line) << mode.name;
        EXPECT_TRUE(line.visible) << mode.name;
        EXPECT_EQ(line.x, play->originalX - double(mode.line.size()) * line.frameHeight * 0.5 + 335) << mode.name;
    }
}

}  // namespace
