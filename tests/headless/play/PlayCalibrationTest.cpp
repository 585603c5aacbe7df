// An offset calibration run: the notes carry no saved offset, every tap hit's error counts, and at
// the end their mean is the saved offset, on disk at once, with the options screen and the menu
// music back (in free play and story mode alike). A run without a hit keeps the old offset.
#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "json/Json.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "rhythm/Note.h"
#include "save/FlxSave.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/PlayScript.h"
#include "sys/File.h"

namespace {

PlaySession::Setup calibration(bool storyMode) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}, {1500, 1}, {2000, 2}, {2500, 3}}}});
    setup.settings = {{"offset", 50}};
    setup.storyMode = storyMode;
    if (storyMode) setup.storyPlaylist = {"Tutorial"};
    setup.beforeCreate = [] { PlayState::offsetTesting = true; };
    return setup;
}

// Ends the run and waits for the options screen.
void finish(PlayScript& script) {
    script.play()->endSong();
    for (int i = 0; i < 120 && !script.harness().stateAs<OptionsMenu>(); ++i) script.harness().step();
}

TEST(PlayCalibration, TheMeanErrorOfTheHitsBecomesTheSavedOffset) {
    for (const bool storyMode : {false, true}) {
        SCOPED_TRACE(storyMode ? "story mode" : "free play");
        PlayScript script(calibration(storyMode));
        const auto play = script.play();
        std::vector<double> strumTimes;
        for (const auto& note : play->unspawnNotes) strumTimes.push_back(note->strumTime);
        EXPECT_EQ(strumTimes, (std::vector<double>{1000, 1500, 2000, 2500})) << "no saved offset on the notes";

        script.startSong();
        script.press(0, 1010);
        script.press(1, 1480);
        script.press(2, 2040.5);
        script.press(3, 2500.01);
        script.stepTo(2700);
        ASSERT_EQ(play->hits.size(), 4u) << "early and late, small errors too";
        EXPECT_NEAR(play->hits[3], 0.01, 1e-6);
        EXPECT_DOUBLE_EQ(play->offsetTest, 7.63);  // 30.51 / 4 = 7.6275, half up

        play->endSong();
        // On disk as soon as the song has ended: a game closed right after keeps it.
        const Value slot = Json::parse(File::getContent(FlxG::save.filePath()));
        EXPECT_DOUBLE_EQ(slot["offset"].get<double>(), 7.63);
        EXPECT_FALSE(PlayState::offsetTesting);
        ASSERT_TRUE(FlxG::sound.music);
        EXPECT_TRUE(FlxG::sound.music->playing());
        EXPECT_EQ(FlxG::sound.music->length(), Assets::getSound(Paths::music("freakyMenu"))->length());
        for (int i = 0; i < 120 && !script.harness().stateAs<OptionsMenu>(); ++i) script.harness().step();
        EXPECT_TRUE(script.harness().stateAs<OptionsMenu>());
        EXPECT_TRUE(FlxG::sound.music->playing()) << "the switch keeps the music";
    }
}

TEST(PlayCalibration, ARunWithoutAHitKeepsTheOffset) {
    PlayScript script(calibration(false));
    script.startSong();
    script.stepTo(2700);
    EXPECT_TRUE(script.play()->hits.empty());
    finish(script);
    EXPECT_TRUE(script.harness().stateAs<OptionsMenu>());
    EXPECT_EQ(FlxG::save.get("offset"), 50);
    EXPECT_TRUE(script.harness().traced("had no hit; the offset stays"));
}

}  // namespace
