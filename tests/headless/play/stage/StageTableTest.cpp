// Which layout a chart gets and what it leaves behind: the stage name, the rest zoom, the stage fields
// each layout fills (and which of them it puts on the screen), with and without distractions, the
// song variants of the dark stage and the school, and a song played optimized.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "animation/FlxFrame.h"
#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "play/stage/StageLayout.h"
#include "save/FlxSave.h"
#include "settings/PlayStateChangeables.h"
#include "sound/FlxSound.h"

namespace {

using SpriteField = std::shared_ptr<FlxSprite> PlayState::*;
// Pairs each field's name with a pointer to member, so a test can read the same field from
// whichever screen it holds with (*play).*field and name it when a check fails. The cases refer to
// these keys as plain strings, and a name that is no key here is never looked at, so a new field
// needs a row here as well. The fields must be declared as exactly shared_ptr<FlxSprite>: a
// pointer to a derived sprite type does not convert to SpriteField.
const std::map<std::string, SpriteField>& spriteFields() {
    static const std::map<std::string, SpriteField> table{
        {"halloweenBG", &PlayState::halloweenBG},     {"phillyTrain", &PlayState::phillyTrain},
        {"limo", &PlayState::limo},                   {"fastCar", &PlayState::fastCar},
        {"upperBoppers", &PlayState::upperBoppers},   {"bottomBoppers", &PlayState::bottomBoppers},
        {"santa", &PlayState::santa},                 {"spaceBGflash", &PlayState::spaceBGflash},
        {"holoBoppers", &PlayState::holoBoppers},     {"spacestage", &PlayState::spacestage},
        {"spacestageAlt", &PlayState::spacestageAlt}, {"darkSpaceBG", &PlayState::darkSpaceBG},
        {"bgBreak", &PlayState::bgBreak},             {"holoEmpty", &PlayState::holoEmpty},
        {"holoEmptyAlt", &PlayState::holoEmptyAlt},   {"holoEmptyV", &PlayState::holoEmptyV},
        {"holoBroken", &PlayState::holoBroken},       {"oblivionDark1", &PlayState::oblivionDark1},
        {"oblivionDark2", &PlayState::oblivionDark2}, {"oblivionDark3", &PlayState::oblivionDark3},
        {"bgGlitch", &PlayState::bgGlitch},           {"neoBoppin", &PlayState::neoBoppin},
        {"specialAnim", &PlayState::specialAnim},     {"camTint", &PlayState::camTint},
    };
    return table;
}

// Looks for the very same object in the screen's own member list, so a sprite held inside a group
// is not found even when its group is. An unfilled field counts as not in the scene.
bool inScene(const PlayState& play, const std::shared_ptr<FlxBasic>& object) {
    return object && std::find(play.members.begin(), play.members.end(), object) != play.members.end();
}

// One song screen stands for the engine; the layouts are built into further screens of their own.
class StageTable : public ::testing::Test {
protected:
    StageTable() : h(PlaySession::options(StageFixture::setup("stage"))) {}
    // The flag belongs to no single screen, so its value would otherwise carry over into the tests
    // that follow in this process.
    ~StageTable() override { PlayStateChangeables::Optimize = false; }

    // The song, the week and the saved setting are shared by all screens, so they are written
    // before the screen is made and its layout built. A null stage leaves the key out of the song,
    // and the layout then has to follow from the week and title: week 6 with "Thorns" gives
    // "schoolEvil". The setting is written on every call, so one build does not inherit it from
    // the one before. Only the layout step is called here, and curStage tells of the latest build
    // alone.
    std::shared_ptr<PlayState> build(const Value& stage, int week, const std::string& song, bool distractions = true) {
        PlayState::SONG = {{"song", song}, {"notes", Value::array()}};
        if (!stage.is_null()) PlayState::SONG["stage"] = stage;
        PlayState::storyWeek = week;
        FlxG::save.set("distractions", distractions);
        auto play = std::make_shared<PlayState>();
        StageLayout::build(*play);
        return play;
    }

    TestHarness h;
};

}  // namespace

TEST_F(StageTable, EachKeyBuildsItsLayoutWithItsZoomAndFields) {
    struct Case {
        Value stage;
        int week;
        const char* song;
        const char* curStage;
        double zoom;
        std::set<std::string> shown;  // stage fields on the screen
        std::set<std::string> later;  // filled, left for the set-up to add
    } cases[] = {
        {"stage", 0, "Test", "stage", 0.9, {}, {}},
        {"Stage", 0, "Test", "stage", 0.9, {}, {}},
        {"nowhere", 0, "Test", "stage", 0.9, {}, {}},
        {"halloween", 0, "Test", "spooky", 1.05, {"halloweenBG"}, {}},
        {"philly", 0, "Test", "philly", 1.05, {"phillyTrain"}, {}},
        {"limo", 0, "Test", "limo", 0.9, {}, {"limo", "fastCar"}},
        {"mall", 0, "Test", "mall", 0.8, {"upperBoppers", "bottomBoppers", "santa"}, {}},
        {Value(), 5, "Winter Horrorland", "mallEvil", 1.05, {}, {}},
        {Value(), 6, "Roses", "school", 1.05, {}, {}},
        {Value(), 6, "Thorns", "schoolEvil", 1.05, {}, {}},
        {Value(), 7, "Asteroids", "space", 0.7, {"spaceBGflash", "holoBoppers", "spacestage"}, {}},
        {Value(), 8, "Ultraviolet", "darkSpace", 0.6,
         {"holoEmpty", "holoEmptyAlt", "phillyTrain", "bgBreak", "spacestage"}, {"specialAnim"}},
        {"darkSpace", 0, "Gravity", "darkSpace", 0.6,
         {"darkSpaceBG", "holoEmpty", "holoEmptyAlt", "phillyTrain", "bgBreak", "spacestage"}, {"specialAnim"}},
        {"darkSpace", 0, "SECURITY", "darkSpace", 0.6, {"holoEmptyV", "phillyTrain", "bgBreak", "spacestageAlt"},
         {"specialAnim"}},
        {Value(), 8, "Singularity", "oblivion", 0.6,
         {"oblivionDark1", "oblivionDark2", "oblivionDark3", "holoBroken", "bgGlitch", "phillyTrain", "neoBoppin",
          "spacestage"},
         {"specialAnim", "camTint"}},
        {"metro", 0, "Test", "metro", 0.75, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.song) + " on " + Dyn::toString(c.stage) + ", week " + std::to_string(c.week));
        const auto play = build(c.stage, c.week, c.song);
        EXPECT_EQ(PlayState::curStage, c.curStage);
        EXPECT_DOUBLE_EQ(play->defaultCamZoom, c.zoom);
        // The plain rows, such as "stage" and "metro", list no fields, so this is what shows that
        // their layouts added something.
        EXPECT_FALSE(play->members.empty());
        for (const auto& [name, field] : spriteFields()) {
            const auto& sprite = (*play).*field;
            // A field must be filled if either set names it, and in the scene only if the first
            // does. For "limo", fastCar is in the second set: it must exist but not be a member
            // yet. Santa is in neither, so it must be null, which also catches a layout filling
            // another's fields.
            EXPECT_EQ(sprite != nullptr, c.shown.count(name) + c.later.count(name) > 0) << name;
            EXPECT_EQ(inScene(*play, sprite), c.shown.count(name) > 0) << name;
        }
        EXPECT_EQ(play->isHalloween, std::string(c.curStage) == "spooky");
        // The sound goes with the train field and not with one stage name: the "darkSpace" and
        // "oblivion" rows list phillyTrain too.
        EXPECT_EQ(play->trainSound != nullptr, c.shown.count("phillyTrain") > 0);
    }
}

TEST_F(StageTable, WithoutDistractionsTheCrowdsTrainLightsAndFlashStayOff) {
    const auto philly = build("philly", 0, "Test", false);
    ASSERT_TRUE(philly->phillyCityLights);
    EXPECT_EQ(philly->phillyCityLights->length(), 5);
    philly->phillyCityLights->forEach([](const auto& light) { EXPECT_FALSE(light->visible); });
    EXPECT_FALSE(inScene(*philly, philly->phillyCityLights));
    EXPECT_FALSE(inScene(*philly, philly->phillyTrain));

    const auto limo = build("limo", 0, "Test", false);
    // Here the group itself is not made, unlike the lights above and the mall's crowds below,
    // which exist but stay out of the scene. Code that uses the dancers has to allow for null.
    EXPECT_FALSE(limo->grpLimoDancers);
    const auto limoOn = build("limo", 0, "Test", true);
    ASSERT_TRUE(limoOn->grpLimoDancers);
    EXPECT_EQ(limoOn->grpLimoDancers->length(), 5);
    EXPECT_EQ(limoOn->grpLimoDancers->members[4]->x, 1610);

    const auto mall = build("mall", 0, "Test", false);
    for (const auto& crowd : {mall->upperBoppers, mall->bottomBoppers, mall->santa}) {
        EXPECT_TRUE(crowd);
        EXPECT_FALSE(inScene(*mall, crowd));
    }
    const auto space = build("space", 0, "Test", false);
    EXPECT_FALSE(inScene(*space, space->spaceBGflash));
    EXPECT_EQ(space->spaceBGflash->alpha, 0);
}

// The crowd of "roses" starts frightened, only with distractions; the school is sized from its sky.
TEST_F(StageTable, TheSchoolCrowdIsFrightenedInRosesWithDistractions) {
    // The rows change one condition at a time from the first, so neither the song nor the setting
    // alone may frighten the crowd.
    struct Case {
        const char* song;
        bool distractions;
        bool scared;
    } cases[] = {{"Roses", true, true}, {"Roses", false, false}, {"Senpai", true, false}};
    for (const auto& c : cases) {
        const auto play = build(Value(), 6, c.song, c.distractions);
        ASSERT_TRUE(play->bgGirls);
        // Without a current frame the name is empty, which fails the prefix test below and counts
        // as not frightened. Searching backwards from position 0 can match only at the start of
        // the name.
        const std::string frame = play->bgGirls->frame() ? play->bgGirls->frame()->name : "";
        EXPECT_EQ(frame.rfind("BG fangirls dissuaded", 0) == 0, c.scared) << c.song << " " << frame;
        EXPECT_EQ(inScene(*play, play->bgGirls), c.distractions);
        EXPECT_DOUBLE_EQ(play->bgGirls->scale.x, PlayState::daPixelZoom);
    }
}

TEST_F(StageTable, TheTintIsCentredOnTheScreenAtItsHeight) {
    const auto play = build("oblivion", 0, "Test");
    ASSERT_TRUE(play->camTint);
    EXPECT_DOUBLE_EQ(play->camTint->y, -410);
    // Half the screen less half the sprite: on a screen 1280 wide, a tint 1500 wide would start at
    // 640 - 750 = -110.
    EXPECT_DOUBLE_EQ(play->camTint->x, FlxG::width / 2.0 - play->camTint->width / 2);
    // With no scroll factor the tint keeps its place in the view when the camera moves.
    EXPECT_EQ(play->camTint->scrollFactor.x, 0);
}

// An optimized song builds no stage: the zoom stays at 1.05 and the stage name is the last song's.
TEST(StageOptimized, NoStageIsBuiltAndTheStageNameStays) {
    PlaySession::Setup setup = StageFixture::setup("philly");
    setup.settings["optimize"] = true;
    // The name planted here differs from the chart's own "philly", so finding it afterwards shows
    // that the screen neither took the chart's stage nor cleared the old name.
    setup.beforeCreate = [] { PlayState::curStage = "limo"; };
    TestHarness h(PlaySession::options(setup));
    const auto play = h.stateAs<PlayState>();
    ASSERT_TRUE(play);
    EXPECT_EQ(PlayState::curStage, "limo");
    EXPECT_DOUBLE_EQ(play->defaultCamZoom, 1.05);
    for (const auto& [name, field] : spriteFields()) EXPECT_FALSE((*play).*field) << name;
    // Four seconds of clock; the beat check after it makes sure the song really ran, so that the
    // beat effects had their chance with every listed field null.
    h.steps(40, 0.1);  // the limousine's beat effects find nothing to move
    EXPECT_GT(play->curBeat, 8);
    // This test does not use the fixture whose destructor resets the flag, so it does so itself.
    PlayStateChangeables::Optimize = false;
}
