// "Event Horizon" with its fixture script, played through in bot play: every note is hit, the
// starfield fades in behind the characters, the HUD leans and the receptors sway while both sides sing,
// and the script's video plays behind the stage from the start and again from the duet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxSubState.h"
#include "display/FlxSprite.h"
#include "lua/LuaState.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "reflect/Value.h"
#include "render/FlxCamera.h"
#include "rhythm/Note.h"
#include "scenes/ResultsScreen.h"
#include "stb_image.h"
#include "support/ScriptSong.h"
#include "support/TestPaths.h"
#include "TestMedia.h"

namespace {

namespace fs = std::filesystem;

// The game folder's assets/videos/ made a real folder holding the test clip as "frames.webm" (a
// link would lead out of the folder, which the player refuses).
void putTheClipIn(const fs::path& game) {
    const fs::path videos = game / "assets/videos";
    if (fs::is_symlink(videos)) fs::remove(videos);
    fs::create_directories(videos);
    fs::copy_file(TestPaths::media(assetgen::TestMedia::indexedClip), videos / "frames.webm");
}

TEST(EventHorizonScript, PlaysToTheEndWithEveryNoteHitWhileTheScriptRuns) {
    PlaySession::Setup setup;
    setup.title = "Event Horizon";
    setup.settings = {{"botplay", true}};
    auto options = PlaySession::options(setup);
    options.assetRoot = ScriptSong::layOut("event-horizon", {{"modchart.lua", ScriptSong::fixture("event-horizon/modchart.lua")},
                                                             {"starfield.png", ScriptSong::fixture("event-horizon/starfield.png")}});
    putTheClipIn(options.assetRoot);
    TestHarness harness(options);
    const auto play = harness.stateAs<PlayState>();
    ASSERT_TRUE(play);
    int playerNotes = 0;
    for (const auto& note : play->unspawnNotes) playerNotes += note->mustPress;
    PlaySession::stopDrawing(*play);

    std::shared_ptr<FlxSprite> starfield;
    double largestSway = 0, largestLean = 0;
    int starfieldPlace = -1;
    int videoStarts = 0;
    bool videoBehindTheCharacters = true;
    std::shared_ptr<FlxSprite> video;
    const double songMs = play->unspawnNotes.back()->strumTime + 60000;
    for (int frame = 0; frame < songMs / 1000 * 60 && harness.overlays().empty(); ++frame) {
        harness.step(1.0 / 60);
        if (!starfield && ModchartState::luaSprites.count("starfield")) {
            starfield = ModchartState::luaSprites["starfield"].lock();
            starfieldPlace = play->indexOf(starfield);
        }
        if (play->videoSprite && play->videoSprite != video) {
            video = play->videoSprite;
            ++videoStarts;
            for (const std::shared_ptr<FlxBasic>& character :
                 {std::shared_ptr<FlxBasic>(PlayState::gf), std::shared_ptr<FlxBasic>(PlayState::boyfriend),
                  std::shared_ptr<FlxBasic>(PlayState::dad)})
                videoBehindTheCharacters = videoBehindTheCharacters && play->indexOf(character) > play->indexOf(video);
        }
        largestLean = std::max(largestLean, std::abs(play->camHUD->angle));
        if (PlayState::luaModchart && PlayState::luaModchart->running()) {
            const auto& receptor = PlayState::strumLineNotes->members[5];
            largestSway = std::max(largestSway, std::abs(receptor->x - ModchartState::lua->get("defaultStrum5X").toFloat()));
        }
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(play->subState())) << "the song reached its end";
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(PlayState::shits + PlayState::bads + PlayState::goods, 0);
    EXPECT_EQ(static_cast<int>(play->saveNotes.size()), playerNotes);

    ASSERT_TRUE(starfield);
    EXPECT_EQ(starfield->alpha, 1) << "faded in";
    for (const std::shared_ptr<FlxBasic>& character :
         {std::shared_ptr<FlxBasic>(PlayState::gf), std::shared_ptr<FlxBasic>(PlayState::boyfriend),
          std::shared_ptr<FlxBasic>(PlayState::dad)})
        EXPECT_GT(play->indexOf(character), starfieldPlace) << "behind the characters";
    EXPECT_TRUE(harness.traced("the stars are out: starfield"));
    EXPECT_GT(largestLean, 6) << "the HUD leans hard in the duet";
    EXPECT_GT(largestSway, 20) << "the receptors sway in the duet";
    EXPECT_TRUE(ModchartState::luaSprites.empty()) << "the host closed at the end of the song";
    EXPECT_EQ(videoStarts, 2) << "from the start and from the duet";
    EXPECT_TRUE(videoBehindTheCharacters);
}

}  // namespace

namespace {

// The game's folder copied, the fixture dropped into the song's data folder, and qvt-screenshot run
// from there into the duet: the picture shows the swayed receptors, the leaning HUD, the stars and
// the video behind the stage.
TEST(EventHorizonScript, APictureFromACopyOfTheGamesFolder) {
    const fs::path game = TestPaths::freshTempDir("event-horizon-game");
    const fs::path build = TestPaths::assetRoot();
    fs::copy(build / "assets", game / "assets", fs::copy_options::recursive);
    fs::copy(build / "manifest", game / "manifest", fs::copy_options::recursive);
    for (const char* file : {"modchart.lua", "starfield.png"})
        fs::copy_file(TestPaths::fixture(std::string("modchart/event-horizon/") + file),
                      game / "assets/data/event-horizon" / file);
    putTheClipIn(game);
    const std::string picture = TestPaths::picture("event-horizon-script", "duet.png");
    const std::string log = (game / "traces.txt").string();
    // 200 ms frames reach the duet (95.5 s of song) in a few hundred frames, still short enough for
    // bot play to hit its notes.
    const std::string command = "cd '" + game.string() + "' && '" + (build / "qvt-screenshot").string() +
                                "' --song event-horizon --botplay --frames 486 --elapsed 200 --out '" + picture +
                                "' --report '" + (game / "report.json").string() + "' 2>'" + log + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream traces(log);
    const std::string text((std::istreambuf_iterator<char>(traces)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("assets/data/event-horizon/modchart.lua:19: the stars are out: starfield"), std::string::npos)
        << "the script's print reaches standard error with its file and line";
    EXPECT_EQ(text.find("LUA"), std::string::npos) << "no script alert";
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
    ASSERT_TRUE(pixels);
    int videoPixels = 0;  // close to the clip's set-bit colour, which only the video draws
    for (int i = 0; i < width * height * 4; i += 4)
        videoPixels += std::abs(pixels[i] - 255) < 30 && std::abs(pixels[i + 1] - 214) < 30 && std::abs(pixels[i + 2] - 40) < 40;
    stbi_image_free(pixels);
    EXPECT_GT(videoPixels, 5000) << "the video shows behind the stage";
    std::ifstream reportFile(game / "report.json");
    const Value report = Value::parse(reportFile);
    ASSERT_EQ(report["songs"].size(), 1u);
    EXPECT_GT(report["songs"][0]["health"].get<double>(), 0) << "still singing in the duet";
    fs::remove_all(game);
}

}  // namespace
