// The dialogue box on a plain screen: parsing lines, the speaker codes of both skins, ACCEPT in each
// state, the backdrop's rise, both endings, the per-song overrides and what a malformed list gives.
#include <set>
#include <vector>

#include "animation/FlxAnimation.h"
#include "animation/FlxFrame.h"
#include "headless/scenes/SceneFixture.h"
#include "scenes/DialogueBox.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "text/FlxTypeText.h"

namespace {

// Builds a dialogue box for a chosen song on a plain state, waits for its opening animation, then
// presses ACCEPT and reads the box's public parts. The song name picks the skin and its assets, so
// setSong() and the level come before construction. Typing sounds and clicks are told apart by the
// loaded Sound behind them, looked up through the same paths. `finished` counts the calls of
// finishThing, which shows that an ending hands over just once. Where a test builds several boxes,
// it removes and destroys each before making the next.
struct DialogueBoxTest : SceneTest {
    int finished = 0;

    std::shared_ptr<DialogueBox> makeBox(const std::string& song, std::vector<std::string> lines) {
        setSong(song);
        const std::string name = StringTools::toLowerCase(song);
        // The level has to be in place before the box is built, and it stays set afterwards so
        // that soundNamed() resolves keys against the same level.
        Paths::setCurrentLevel(name == "senpai" || name == "roses" || name == "thorns" ? "week6" : "week1");
        auto box = std::make_shared<DialogueBox>(false, std::move(lines));
        box->finishThing = [this] { ++finished; };
        FlxG::state->add(box);
        // Times passed to stepTo() therefore count from the construction of the box, which is also
        // when the backdrop starts to rise.
        sceneTime = 0;
        return box;
    }
    // Steps until the first line has started (the opening animation has ended).
    void waitForStart(const DialogueBox& box) {
        for (int i = 0; i < 120 && !box.dialogueStarted; ++i) stepFor(frameS);
        // In a helper, ASSERT leaves just the helper and not the calling test; the failure is
        // recorded, but the test goes on with a box that has not started.
        ASSERT_TRUE(box.dialogueStarted);
    }
    // Gives the sound behind the typed text, or null when none is set. Comparing it with
    // soundNamed() relies on Assets handing out the same object for the same key.
    static std::shared_ptr<Sound> blipOf(const DialogueBox& box) {
        return box.swagDialogue->sounds.empty() ? nullptr : box.swagDialogue->sounds.front()->loaded();
    }
    static std::shared_ptr<Sound> soundNamed(const std::string& key) { return Assets::getSound(Paths::sound(key)); }
    // Click sounds made since the last call (each press plays a new one).
    int newClicks(const std::string& key) {
        // Sounds counted once are remembered, so calling this and dropping the result sets a
        // baseline before the press under test.
        const auto click = soundNamed(key);
        int fresh = 0;
        for (const auto& sound : FlxG::sound.list.members())
            if (sound->loaded() == click && !seen_.count(sound)) {
                seen_.insert(sound);  // held, so a new sound cannot take a counted one's address
                ++fresh;
            }
        return fresh;
    }

private:
    std::set<std::shared_ptr<FlxSound>> seen_;
};

}  // namespace

TEST_F(DialogueBoxTest, ALineSplitsIntoItsCodeAndTheTrimmedTextAfterTheSecondColon) {
    struct Case {
        const char* line;
        // Empty when the line has no colon, which differs from the empty code of "::no code",
        // where the colons are there with nothing between them.
        std::optional<std::string> code;
        const char* text;
    };
    // The text starts two characters after the length of the code: ":z1:Hi: there" loses 2 + 2 = 4
    // characters and keeps its later colon. A missing code has length 0, so "Hello" loses two. For
    // ":z1" the cut lies past the end and leaves an empty text.
    const std::vector<Case> cases = {
        {":z1:Hi: there", "z1", "Hi: there"},
        {"Hello", std::nullopt, "llo"},  // no code: the first two characters go
        {":z1", "z1", ""},
        {"", std::nullopt, ""},
        {":bf2:   spaced out   ", "bf2", "spaced out"},
        {"::no code", "", "no code"},
    };
    for (const auto& c : cases) {
        auto box = makeBox("Asteroids", {c.line});
        waitForStart(*box);
        EXPECT_EQ(box->curCharacter, c.code) << c.line;
        // The first entry of the list is rewritten in place when its line starts, so it now holds
        // the bare text without the code.
        EXPECT_EQ(box->dialogueList.front(), c.text) << c.line;
        EXPECT_EQ(box->swagDialogue->finalText(), c.text) << c.line;
        FlxG::state->remove(box);
        box->destroy();
    }
}

TEST_F(DialogueBoxTest, EachSpaceCodeShowsItsPortraitInItsMoodAndTypesWithItsBlip) {
    struct Code {
        const char* code;
        // Which portrait the code brings up; the opposite one must be hidden at the same time.
        bool right;
        const char* animation;
        const char* blip;
    };
    const std::vector<Code> week = {
        {"z1", false, "zarnnormal", "ZnormText"}, {"z2", false, "zarnsmug", "ZnormText"},
        {"z3", false, "zarnumm", "ZnormText"},    {"z4", false, "zarnwornout", "ZnormText"},
        {"z5", false, "zarnmad", "ZmadText"},     {"z6", false, "zarnrage", "ZmadText"},
        {"z7", false, "zarncrazy", "ZnormText"},  {"z8", false, "zarndark", "ZnormText"},
        {"bf1", true, "bfnormal", "BfText"},      {"bf2", true, "bfsmug", "BfText"},
        {"bf3", true, "bfumm", "BfText"},         {"bf4", true, "bfready", "BfText"},
        {"a1", true, "accrnormal", "AccrText"},   {"a2", true, "accrumm", "AccrText"},
    };
    const std::vector<Code> finale = {
        {"ac1", false, "aczarnnormal", "ACnormText"}, {"ac2", false, "aczarnmad", "ACnormText"},
        {"ac3", false, "aczarnyell", "ACyellText"},   {"bf1", true, "bfnormal", "BfText"},
    };
    for (const auto& [song, codes] : {std::pair{"Asteroids", week}, std::pair{"Singularity", finale}}) {
        std::vector<std::string> lines;
        for (const auto& c : codes) lines.push_back(std::string(":") + c.code + ":line of " + c.code);
        auto box = makeBox(song, lines);
        waitForStart(*box);
        for (size_t i = 0; i < codes.size(); ++i) {
            const Code& c = codes[i];
            const auto& shown = c.right ? box->portraitRight : box->portraitLeft;
            const auto& hidden = c.right ? box->portraitLeft : box->portraitRight;
            EXPECT_TRUE(shown->visible) << c.code;
            EXPECT_FALSE(hidden->visible) << c.code;
            EXPECT_EQ(shown->animation.name(), c.animation) << c.code;
            EXPECT_EQ(blipOf(*box), soundNamed(std::string("Textsounds/") + c.blip)) << c.code;
            EXPECT_EQ(box->swagDialogue->finalText(), std::string("line of ") + c.code);
            // No press after the last code, since that would start the ending and hide the
            // portraits.
            if (i + 1 < codes.size()) press();
        }
        // One blip stays listed however many codes came by: each replaced one is released.
        stepFor(0.2);
        // A released blip may still be in the list, so destroyed sounds are left out. A count
        // above one would mean that changing the speaker leaves the old sound behind.
        int blips = 0;
        for (const auto& sound : FlxG::sound.list.members())
            for (const char* name : {"ZnormText", "ZmadText", "ACnormText", "ACyellText", "BfText", "AccrText"})
                if (!sound->destroyed() && sound->loaded() == soundNamed(std::string("Textsounds/") + name)) ++blips;
        EXPECT_EQ(blips, 1) << song;
        FlxG::state->remove(box);
        box->destroy();
    }
}

TEST_F(DialogueBoxTest, BfAndDadEnterOnlyWhenTheirPortraitWasHidden) {
    auto box = makeBox("Senpai", {":bf:one", ":bf:two", ":dad:three", ":bf:four"});
    waitForStart(*box);
    EXPECT_TRUE(box->portraitRight->visible);
    EXPECT_EQ(box->portraitRight->animation.name(), "enter");
    stepFor(0.5);
    // Needed as a starting point: unless "enter" has run out here, the check after the next press
    // could not tell an untouched animation from a restarted one.
    ASSERT_TRUE(box->portraitRight->animation.finished());

    press();  // the second "bf": already shown, so "enter" is not asked again (it would restart)
    EXPECT_TRUE(box->portraitRight->animation.finished());
    EXPECT_EQ(blipOf(*box), soundNamed("pixelText")) << "the blip stays as it was";

    press();  // "dad": left enters, right goes
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    EXPECT_EQ(box->portraitLeft->animation.name(), "enter");

    press();  // "bf" again: hidden before, so it enters anew
    EXPECT_TRUE(box->portraitRight->visible);
    EXPECT_FALSE(box->portraitRight->animation.finished());
}

TEST_F(DialogueBoxTest, Ac3StopsTheMusicAndTheNextLineStillSetsItsOwnBlip) {
    auto box = makeBox("Singularity", {":ac1:calm", ":ac3:LOUD", ":bf4:beep"});
    ASSERT_TRUE(FlxG::sound.music);
    EXPECT_TRUE(playing(Paths::music("FinalAmbience")));
    stepFor(1.0);
    EXPECT_NEAR(FlxG::sound.music->volume, 0.8, 1e-9) << "faded in over 1 s";
    waitForStart(*box);
    // Moves on to the ac3 line, which stops the music and sets the louder blip in the same go. The
    // press after it shows that the following code still chooses its own blip.
    press();
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_EQ(blipOf(*box), soundNamed("Textsounds/ACyellText"));
    EXPECT_TRUE(box->portraitLeft->animation.curAnim()->looped) << "the yell loops";
    press();
    EXPECT_EQ(blipOf(*box), soundNamed("Textsounds/BfText"));
}

TEST_F(DialogueBoxTest, AcceptIsIgnoredWhileOpeningAndSkipsTheRestOfALineBeingTyped) {
    auto box = makeBox("Asteroids", {":z1:A first line that takes a while to type out in full.", ":bf1:Beep!"});
    // One update in, the opening animation is still running, so the press below comes too early to
    // count.
    stepFor(frameS);
    ASSERT_EQ(box->spacebox->animation.name(), "spaceOpen");
    // Sets the baseline, so the zero further down speaks for the early press alone.
    newClicks("clickTextSpace");
    press();
    EXPECT_FALSE(box->dialogueStarted);
    EXPECT_EQ(newClicks("clickTextSpace"), 0) << "no click before the first line";
    EXPECT_EQ(box->dialogueList.size(), 2u);

    waitForStart(*box);
    EXPECT_EQ(box->spacebox->animation.name(), "normal");
    EXPECT_EQ(box->spacebox->animation.frameIndex(), 6) << "resting frame";
    stepFor(0.2);
    // A length strictly between nothing and the full text proves that the press hits the line
    // halfway through typing.
    const size_t typed = box->swagDialogue->shownLength();
    EXPECT_GT(typed, 0u);
    EXPECT_LT(typed, box->swagDialogue->finalText().size());
    // The press does not complete the current line first: it drops that line from the list and
    // starts the next one at once.
    press();
    EXPECT_EQ(newClicks("clickTextSpace"), 1);
    ASSERT_EQ(box->dialogueList.size(), 1u);
    EXPECT_EQ(box->swagDialogue->finalText(), "Beep!");
    // One letter is allowed, because press() runs one more update for the release after the box
    // has seen the key.
    EXPECT_LE(box->swagDialogue->shownLength(), 1u) << "the next line types from its start";
    EXPECT_EQ(finished, 0);
}

TEST_F(DialogueBoxTest, TheLastLineEndsTheBoxOnceAndFinishThingFollowsAfterOnePointTwoSeconds) {
    auto box = makeBox("Asteroids", {":z2:Only line."});
    waitForStart(*box);
    newClicks("clickTextSpace");
    press();
    ASSERT_TRUE(box->isEnding);
    const double endedAt = sceneTime - frameS;  // the press was seen one update before the release
    EXPECT_EQ(newClicks("clickTextSpace"), 1);
    // Presses during the ending still click, but must not start a second ending or another 1.2 s
    // wait.
    for (int again = 0; again < 2; ++again) {
        stepFor(0.2);
        press();
        EXPECT_EQ(newClicks("clickTextSpace"), 1) << "a click for every press during the ending";
    }

    // Two frames before the deadline nothing may have happened yet; one frame after it, the box
    // must be finished and killed.
    stepTo(endedAt + 1.2 - 2 * frameS);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(box->exists);
    stepTo(endedAt + 1.2 + frameS);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->exists) << "killed";
    EXPECT_FALSE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    // (The backdrop may still be rising on its own tween; the killed box draws nothing anyway.)
    for (const auto& faded : {box->spacebox, box->portraitLeft, std::shared_ptr<FlxSprite>(box->swagDialogue)})
        EXPECT_NEAR(faded->alpha, 0, 1e-9);
    // The extra presses came within about half a second of the first, so a second hand-over caused
    // by them would fall into this extra second.
    stepFor(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueBoxTest, TheBackdropRisesToSevenTenthsFromConstruction) {
    struct Case {
        const char* song;
        double fullAtS;
    };
    // The pixel song's backdrop takes 4.15 s to reach its full value and the space song's 2.3 s.
    for (const Case c : {Case{"Senpai", 4.15}, Case{"Asteroids", 2.3}}) {
        auto box = makeBox(c.song, {"line"});
        EXPECT_EQ(box->bgFade->alpha, 0);
        // 1.3 times the screen in both directions: 1280 * 1.3 = 1664 and 720 * 1.3 = 936.
        EXPECT_EQ(box->bgFade->width, 1664);
        EXPECT_EQ(box->bgFade->height, 936);
        // Checks just before and just after the expected moment, so a rise that is too quick fails
        // as well as one that is too slow.
        stepTo(c.fullAtS - 0.05);
        EXPECT_LT(box->bgFade->alpha, 0.7 - 1e-6) << c.song;
        stepTo(c.fullAtS + 0.02);
        EXPECT_NEAR(box->bgFade->alpha, 0.7, 1e-9) << c.song;
        stepFor(1.0);
        EXPECT_NEAR(box->bgFade->alpha, 0.7, 1e-9) << c.song << ": held";
        FlxG::state->remove(box);
        box->destroy();
    }
}

TEST_F(DialogueBoxTest, ThePixelEndingFadesInFiveTicksOfAFifth) {
    auto box = makeBox("Senpai", {":bf:Only line."});
    EXPECT_TRUE(playing(Paths::music("Lunchbox")));
    // The backdrop needs 4.15 s to rise, so at 4.3 s the ending starts from the full 0.7 that the
    // numbers below assume.
    stepTo(4.3);
    ASSERT_TRUE(box->dialogueStarted);
    press();
    ASSERT_TRUE(box->isEnding);
    const double endedAt = sceneTime - frameS;
    // Half a frame past the first tick. By then the box has lost a fifth of its alpha, 1 - 0.2 =
    // 0.8, and the backdrop a fifth of its own 0.7, which is 0.14.
    stepTo(endedAt + 0.2 + frameS / 2);
    EXPECT_NEAR(box->box->alpha, 0.8, 1e-9);
    EXPECT_NEAR(box->bgFade->alpha, 0.7 - 0.14, 1e-9);
    EXPECT_FALSE(box->portraitRight->visible);
    stepTo(endedAt + 1.0 + frameS / 2);
    EXPECT_NEAR(box->box->alpha, 0, 1e-9);
    EXPECT_NEAR(box->bgFade->alpha, 0, 1e-9) << "dropped by 0.7";
    EXPECT_NEAR(box->swagDialogue->alpha, 0, 1e-9);
    // The shadow text copies the alpha of the typed text, so the two fade together.
    EXPECT_EQ(box->dropText->alpha, box->swagDialogue->alpha);
    EXPECT_NEAR(box->handSelect->alpha, 1, 1e-9) << "the cursor is not faded";
    EXPECT_EQ(finished, 0);
    // The hand-over comes 0.2 s after the last fade tick, at the same 1.2 s as in the space skin.
    stepTo(endedAt + 1.2 + frameS);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(FlxG::sound.music->volume, 0.8) << "the music fades out over 2.2 s";
}

TEST_F(DialogueBoxTest, SongOverridesRosesNeverShowsTheLeftPortraitThornsTypesWhiteOnBlack) {
    auto roses = makeBox("Roses", {":dad:Hmph.", ":bf:Beep."});
    EXPECT_TRUE(playing(Paths::sound("ANGRY_TEXT_BOX")));
    waitForStart(*roses);
    // The "dad" line shows the left portrait when it starts, and the following update hides it
    // again, so the check needs one more frame.
    stepFor(frameS);
    EXPECT_FALSE(roses->portraitLeft->visible) << "hidden again on the next frame";
    FlxG::state->remove(roses);
    roses->destroy();

    auto thorns = makeBox("Thorns", {":dad:..."});
    EXPECT_TRUE(playing(Paths::music("LunchboxScary")));
    waitForStart(*thorns);
    stepFor(frameS);
    EXPECT_FALSE(thorns->portraitLeft->visible);
    // Both colours are compared as ARGB with full opacity: white text over a black shadow.
    EXPECT_EQ(uint32_t(thorns->swagDialogue->color), 0xFFFFFFFFu);
    EXPECT_EQ(uint32_t(thorns->dropText->color), 0xFF000000u);
    EXPECT_EQ(thorns->box->frame()->name, "Spirit Textbox spawn0011") << "resting frame";
}

TEST_F(DialogueBoxTest, TheSkinFollowsTheChartNameSoEventHorizonIsSpace) {
    struct Case {
        const char* song;
        DialogueBox::Skin skin;
    };
    for (const Case c : {Case{"Event Horizon", DialogueBox::Skin::Space}, Case{"SENPAI", DialogueBox::Skin::Pixel},
                         Case{"Tutorial", DialogueBox::Skin::None}, Case{"event-horizon", DialogueBox::Skin::None}}) {
        auto box = makeBox(c.song, {":z1:hi"});
        if (std::string(c.song) == "event-horizon") {  // a chart named by its folder key, not its title
            FlxG::state->remove(box);
            box->destroy();
            // The name has to change before the second box is built, because the skin is chosen in
            // the constructor. The hyphenated form matches no skin, whereas "Event Horizon" with a
            // space does.
            PlayState::SONG["song"] = c.song;
            box = std::make_shared<DialogueBox>(false, std::vector<std::string>{":z1:hi"});
            FlxG::state->add(box);
        }
        EXPECT_EQ(box->skin(), c.skin) << c.song;
        if (c.skin == DialogueBox::Skin::None) {
            EXPECT_EQ(box->length(), 1) << "a backdrop only";
            stepFor(0.5);  // updating such a box is harmless
        }
        FlxG::state->remove(box);
        box->destroy();
    }
}

TEST_F(DialogueBoxTest, ACodeOfTheOtherSkinMovesPortraitsButKeepsBlipAndAnimation) {
    // "z5" belongs to the space skin. The side of the speaker is still applied, but the mood
    // animation and the blip are missing here, so the portrait plays nothing, the earlier blip
    // stays and a message is traced.
    auto pixel = makeBox("Senpai", {":z5:grr"});
    waitForStart(*pixel);
    EXPECT_TRUE(pixel->portraitLeft->visible);
    EXPECT_FALSE(pixel->portraitRight->visible);
    EXPECT_EQ(pixel->portraitLeft->animation.name(), "") << "the pixel portrait has no such animation";
    EXPECT_EQ(blipOf(*pixel), soundNamed("pixelText"));
    EXPECT_TRUE(h->traced("has no typing sound in this skin"));
    FlxG::state->remove(pixel);
    pixel->destroy();

    // The same the other way round: "bf" shows the right portrait, but the space skin keeps the
    // blip it began with.
    auto space = makeBox("Asteroids", {":bf:beep"});
    waitForStart(*space);
    EXPECT_TRUE(space->portraitRight->visible);
    EXPECT_FALSE(space->portraitLeft->visible);
    EXPECT_EQ(space->portraitRight->animation.name(), "");
    EXPECT_EQ(blipOf(*space), soundNamed("Textsounds/ZnormText"));
}

TEST_F(DialogueBoxTest, AnEmptyListIsOneEmptyLineAndAnUnsetFinishThingIsTraced) {
    auto box = makeBox("Weightless", {});
    // makeBox() has installed the counter, so it is taken out again to reach the branch without a
    // callback.
    box->finishThing = nullptr;
    // The empty list is filled with one empty line, so the box starts, waits for ACCEPT and ends
    // like any other.
    ASSERT_EQ(box->dialogueList.size(), 1u);
    waitForStart(*box);
    EXPECT_EQ(box->swagDialogue->finalText(), "");
    press();
    EXPECT_TRUE(box->isEnding);
    // Just over the 1.2 s of the ending: the box closes itself even with nobody to call.
    stepFor(1.3);
    EXPECT_FALSE(box->exists);
    EXPECT_TRUE(h->traced("no finishThing"));
}

TEST_F(DialogueBoxTest, PicturesOfBothSkinsShowPortraitBoxAndTypedText) {
    auto space = makeBox("Asteroids", {":z2:Ha! A challenge from a pipsqueak with a microphone."});
    // Past the 2.3 s rise of the backdrop, so the picture shows it at full strength.
    stepTo(3.0);
    picture("dialogue-space.png");
    FlxG::state->remove(space);
    space->destroy();

    auto pixel = makeBox("Senpai", {":bf:Beep bop!"});
    // The pixel skin's backdrop rises until 4.15 s, so its picture is taken later.
    stepTo(4.5);
    picture("dialogue-pixel.png");
}
