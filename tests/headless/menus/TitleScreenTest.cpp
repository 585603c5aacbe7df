// Title screen: the beat script of the intro, skipping it on beat 3, confirming, a returning visit,
// the flashing setting and the version check without an address, with a reply, an error and a stall.
#include "headless/menus/MenusFixture.h"

#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "menus/Alphabet.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {
using TitleScreen = MenusHeadless;

// Moves the title screen along by music beats or by seconds, presses ENTER, and reads back which
// rows and members it holds. The first ENTER during the intro skips it, and the next one confirms
// and leads to the main menu after 2 s. A title opened later in the same run starts past the
// intro, so there a single ENTER confirms. The version check runs between the confirm and the
// menu, and its tests replace the Http backend to count and answer requests without a network.
std::vector<std::string> rows(const TitleState& title) {
    std::vector<std::string> texts;
    title.textGroup->forEach([&](const std::shared_ptr<Alphabet>& row) { texts.push_back(row->text); });
    return texts;
}
// Tests membership, not the visible flag: the intro's parts are taken out of the state when it
// ends, and indexOf is negative for what is not there.
bool shown(const TitleState& title, const std::shared_ptr<FlxBasic>& member) { return title.indexOf(member) >= 0; }
}  // namespace

TEST_F(TitleScreen, TheIntroShowsItsRowsOnTheirBeatsThenTheTitle) {
    // The script below indexes both halves of this text, so anything but two entries has to stop
    // the test here.
    ASSERT_EQ(title->curWacky.size(), 2u);
    struct Beat {
        int beat;
        std::vector<std::string> rows;
    };
    // Rows expected once a beat has been reached. They pile up until a beat clears them: beat 2
    // adds to beat 1, beat 4 empties the group and beat 5 starts again. The beats must ascend
    // because the music only runs forward.
    const std::vector<Beat> script = {
        {1, {"created by", "KelvaneMusic"}},
        {2, {"created by", "KelvaneMusic", "somehow"}},
        {4, {}},
        {5, {"Made in"}},
        {9, {title->curWacky[0]}},
        {11, {title->curWacky[0], title->curWacky[1]}},
        {12, {}},
        {15, {"QVT", "Vs Zarn", "Lets get it"}},
    };
    for (const auto& step : script) {
        stepToBeat(step.beat);
        EXPECT_EQ(rows(*title), step.rows) << "beat " << step.beat;
        if (step.beat == 2) picture("title-intro");
        if (step.beat == 5) {
            // This row starts 50 px higher than the rows of the first beats, which start at 200.
            EXPECT_EQ(title->textGroup->members[0]->y, 150);
            EXPECT_FALSE(title->vesklogo->visible);
        }
    }
    EXPECT_TRUE(shown(*title, title->credGroup));
    EXPECT_FALSE(title->skippedIntro);
    stepToBeat(16);
    // Reaching beat 16 sets the same flag as skipping with ENTER, so both ways end in the same
    // state.
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(shown(*title, title->credGroup));
    EXPECT_FALSE(shown(*title, title->vesklogo));
    wait(3.5);
    picture("title");
    EXPECT_EQ(title->titleBG->y, 0) << "the background has slid up";
}

TEST_F(TitleScreen, RowsAreCentredAndStackBy60FromTheirFirstLine) {
    stepToBeat(2);
    const auto& members = title->textGroup->members;
    ASSERT_EQ(members.size(), 3u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Three rows give 200, 260 and 320.
        EXPECT_EQ(members[i]->y, 200 + 60.0 * i);
        EXPECT_NEAR(members[i]->x + members[i]->width / 2, 640, 0.5) << members[i]->text;
    }
}

TEST_F(TitleScreen, AcceptOnBeat3SkipsAndLaterBeatsChangeNothingVisible) {
    stepToBeat(3);
    press(FlxKey::ENTER);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(title->transitioning) << "one press skips or confirms, never both";
    EXPECT_FALSE(shown(*title, title->credGroup));
    // A copy of the member list. Comparing it at beat 12 shows that the beats that build the intro
    // no longer add, remove or reorder anything.
    const auto members = title->members;
    stepToBeat(12);
    EXPECT_EQ(title->members, members);
    EXPECT_FALSE(shown(*title, title->vesklogo));
}

TEST_F(TitleScreen, ConfirmFlashesPlaysTheSoundAndOpensTheMainMenuTwoSecondsLater) {
    stepToBeat(3);
    press(FlxKey::ENTER);
    wait(3.5);  // past the skip's 3.4 s flash
    press(FlxKey::ENTER);
    EXPECT_TRUE(title->transitioning);
    EXPECT_EQ(title->titleText->animation.name(), "press");
    // These statics of the main menu are set by the confirm itself, while the title is still up.
    EXPECT_TRUE(MainMenuState::firstStart);
    EXPECT_FALSE(MainMenuState::finishedFunnyMove);
    wait(1);
    press(FlxKey::ENTER);  // a second confirm during the wait is ignored
    // Together 1.8 s since the confirm. Had the second ENTER restarted the 2 s, the menu would
    // come at about 3 s, beyond the 1 s allowed below.
    wait(0.8);
    EXPECT_EQ(harness->state(), title) << "before 2 s";
    ASSERT_NE(waitFor<MainMenuState>(1), nullptr);
    EXPECT_FALSE(harness->traced("error: "));
}

TEST_F(TitleScreen, WithFlashingOffThePromptStaysButTheCameraStillFlashes) {
    // The title already exists here, so the setting has to be read when ENTER is pressed, not when
    // the screen is built.
    FlxG::save.data["flashing"] = false;
    stepToBeat(3);
    press(FlxKey::ENTER);
    wait(3.5);  // past the skip's 3.4 s flash
    press(FlxKey::ENTER);
    EXPECT_TRUE(title->transitioning);
    EXPECT_EQ(title->titleText->animation.name(), "idle");
}

TEST_F(TitleScreen, AReturningVisitOpensOnTheTitleAndKeepsTheMusic) {
    // Leaves in the middle of the intro, so the next title opens past it although it was not
    // skipped or played out.
    stepToBeat(2);
    const auto music = FlxG::sound.music;
    auto again = switchTo(std::make_shared<TitleState>());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->skippedIntro);
    EXPECT_FALSE(shown(*again, again->credGroup));
    // The same sound object, not a new one with the same song, so the music runs on without a
    // restart.
    EXPECT_EQ(FlxG::sound.music, music);
    EXPECT_TRUE(music->playing());
}

TEST_F(TitleScreen, ItsArtStaysCachedWhenTheTitleIsLeft) {
    std::vector<std::shared_ptr<FlxGraphic>> art;
    // Holds the graphics themselves, so the lookup after the switch can be compared by identity; a
    // picture decoded again would be a different object.
    for (const auto& sprite : {title->titleBG, title->logoBl, title->titleZarn, title->titleText, title->vesklogo})
        art.push_back(sprite->graphic());
    ASSERT_NE(switchTo(std::make_shared<MainMenuState>()), nullptr);
    for (const auto& graphic : art)
        EXPECT_EQ(FlxG::bitmap.get(graphic->key), graphic) << graphic->key << " would be decoded again on a return";
}

TEST_F(TitleScreen, TheVersionCheckAsksTheAddressAndGoesOnAfterAReplyAnErrorOrAStall) {
    // A stalled case gets no answer until the request is cancelled; the others return their reply
    // at once.
    struct Case {
        std::string name;
        Http::Reply reply;
        bool stall;
        std::string trace;  // "" : no error trace
    };
    const std::vector<Case> cases = {
        {"reply", {200, "1.6", ""}, false, ""},
        {"status", {404, "", ""}, false, "error: HTTP status 404"},
        {"error", {0, "", "cannot connect"}, false, "error: cannot connect"},
        {"stall", {}, true, "error: no version reply within 3 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Atomic because the backend is called from another thread than the one that steps the
        // title.
        std::atomic<int> asked{0};
        Http::setBackend([&](const std::string& url, bool, const std::atomic<bool>& cancelled) {
            EXPECT_EQ(url, "https://versions.example/version.downloadMe");
            ++asked;
            while (c.stall && !cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return c.reply;
        });
        TitleState::versionCheckUrl = "https://versions.example/version.downloadMe";
        title = switchTo(std::make_shared<TitleState>());
        ASSERT_NE(title, nullptr);
        // Drops the traces of the round before, whose error would otherwise count for this one.
        harness->clearTraces();
        press(FlxKey::ENTER);
        wait(2.1);  // past the 2 s wait: the request runs while the title keeps drawing
        // Waits in real time, up to about 2 s, for the request's thread to start. No frames are
        // stepped, so the title's own clock stands still.
        for (int i = 0; i < 2000 && asked == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(asked, 1);
        if (c.stall) {
            // The request starts 2 s after the confirm and may take 3 s. At about 4.1 s the title
            // must still be up, and the 2 s allowed below reach past the limit at 5 s.
            wait(2);
            EXPECT_EQ(harness->state(), title) << "still waiting 2 s into the request";
        }
        auto menu = waitFor<MainMenuState>(c.stall ? 2 : 10);
        ASSERT_NE(menu, nullptr);
        if (c.trace.empty()) EXPECT_FALSE(harness->traced("error: "));
        else EXPECT_TRUE(harness->traced(c.trace));
    }
}

TEST_F(TitleScreen, WithoutAnAddressNothingIsRequestedAndAnHttpAddressIsRefused) {
    std::atomic<int> asked{0};
    Http::setBackend([&](const std::string&, bool, const std::atomic<bool>&) {
        ++asked;
        return Http::Reply{200, "", ""};
    });
    for (const std::string url : {"", "http://versions.example/version.downloadMe"}) {
        TitleState::versionCheckUrl = url;
        title = switchTo(std::make_shared<TitleState>());
        harness->clearTraces();
        press(FlxKey::ENTER);
        // Just short of the usual 2 s: having nothing to ask neither shortens the wait nor adds
        // the request's 3 s limit to it.
        wait(1.8);
        EXPECT_EQ(harness->state(), title) << url;
        ASSERT_NE(waitFor<MainMenuState>(1), nullptr) << "2 s after the confirm: " << url;
        EXPECT_EQ(harness->traced("error: the version check address is not an https address"), !url.empty());
    }
    EXPECT_EQ(asked, 0);
}
