// A song screen switched to through LoadingState starts only once the pictures and sounds its set-up
// uses are decoded on a loader: for every stage layout with its week's cast, and for the songs with a
// dialogue box, the set-up decodes none on the main thread; a StepMania song's own track is decoded
// (and put into the device) on a loader too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "rhythm/smTools/SMFile.h"
#include "rhythm/smTools/SMHeader.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "shell/LoadingState.h"
#include "support/PlaySession.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"

namespace {

// The song's statics as the free-play list leaves them, on an empty screen (nothing decoded yet).
TestHarness::Options beforeTheSong(const PlaySession::Setup& setup) {
    TestHarness::Options options = PlaySession::options(setup);
    options.initialState = [makeSong = options.initialState]() -> std::shared_ptr<FlxState> {
        makeSong();  // sets the statics; the screen itself is not used
        Assets::cache.clear();
        return std::make_shared<FlxState>();
    };
    return options;
}

struct DecodedInPlace {
    std::vector<std::string> images, sounds;
};

// Switches to the song screen through LoadingState; the pictures and sounds its set-up decoded itself.
DecodedInPlace decodedBySetUp(const PlaySession::Setup& setup) {
    TestHarness harness(beforeTheSong(setup));
    harness.step();
    const std::size_t imagesBefore = Assets::imagesDecodedInPlace().size();
    const std::size_t soundsBefore = Assets::soundsDecodedInPlace().size();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    // A few frames: the textures go up a few MiB a frame before the switch.
    for (int frame = 0; frame < 60 && !std::dynamic_pointer_cast<PlayState>(FlxG::state); ++frame) harness.step();
    EXPECT_NE(std::dynamic_pointer_cast<PlayState>(FlxG::state), nullptr);
    const auto& images = Assets::imagesDecodedInPlace();
    const auto& sounds = Assets::soundsDecodedInPlace();
    return {{images.begin() + static_cast<long>(imagesBefore), images.end()},
            {sounds.begin() + static_cast<long>(soundsBefore), sounds.end()}};
}

class LoadingStateStages : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadingStateStages, TheSongScreensSetUpDecodesNoPictureOrSoundOnTheMainThread) {
    const DecodedInPlace decoded = decodedBySetUp(StageFixture::setup(GetParam(), "Tutorial"));
    EXPECT_EQ(decoded.images, std::vector<std::string>{}) << "decoded by the set-up itself";
    EXPECT_EQ(decoded.sounds, std::vector<std::string>{}) << "decoded by the set-up itself";
}

// The story songs build their dialogue box (speech box, portraits, cursor, typing sound) in the set-up,
// in free play too; three of them start its music there and one an opening sound.
TEST(LoadingStateDialogue, TheDialogueBoxsPicturesAndSoundsAreDecodedAhead) {
    const struct {
        const char* stage;
        const char* song;
    } songs[] = {{"space", "Gravity"}, {"darkSpace", "Singularity"}, {"school", "Senpai"},
                 {"school", "Roses"},  {"schoolEvil", "Thorns"}};
    for (const auto& song : songs) {
        const DecodedInPlace decoded = decodedBySetUp(StageFixture::setup(song.stage, song.song));
        EXPECT_EQ(decoded.images, std::vector<std::string>{}) << song.song << ": decoded by the set-up itself";
        EXPECT_EQ(decoded.sounds, std::vector<std::string>{}) << song.song << ": decoded by the set-up itself";
    }
}

std::vector<std::string> stageKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, cast] : StageFixture::casts()) keys.push_back(key);
    return keys;
}

// The track is no asset: the set-up used to read and decode it on the main thread.
TEST(LoadingStateStepMania, TheSongsOwnTrackIsDecodedBeforeTheSwitchAndPlays) {
    const std::string folder = TestPaths::freshTempDir("sm-ahead");
    std::filesystem::copy_file(TestPaths::assetRoot() + "assets/songs/tutorial/Inst.ogg", folder + "/song.ogg");
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{4000, 0}}}});
    setup.settings["botplay"] = true;
    setup.beforeCreate = [&] {
        PlayState::isSM = true;
        PlayState::pathToSm = folder;
        PlayState::sm = std::make_shared<SMFile>(std::vector<std::string>{});
        PlayState::sm->header = std::make_shared<SMHeader>(std::vector<std::string>{"#MUSIC:song.ogg;"});
    };
    TestHarness harness(beforeTheSong(setup));
    harness.step();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    harness.step();  // the loaders have run before this frame
    // Gone before the set-up: it can only play what was decoded ahead.
    std::filesystem::remove(folder + "/song.ogg");
    for (int frame = 0; frame < 60 && !std::dynamic_pointer_cast<PlayState>(FlxG::state); ++frame) harness.step();
    ASSERT_NE(std::dynamic_pointer_cast<PlayState>(FlxG::state), nullptr);
    for (int frame = 0; frame < 100 && !FlxG::sound.music; ++frame) harness.step(0.1);  // past the count-in
    ASSERT_NE(FlxG::sound.music, nullptr);
    for (const auto& alert : harness.alerts()) EXPECT_EQ(alert.message.find("song.ogg"), std::string::npos) << alert.message;
    EXPECT_GT(FlxG::sound.music->length(), 1000);
    PlayState::isSM = false;
    PlayState::sm = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LoadingStateStages, ::testing::ValuesIn(stageKeys()),
                         [](const auto& info) { return info.param; });

}  // namespace
