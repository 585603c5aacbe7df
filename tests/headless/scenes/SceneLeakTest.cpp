// Repeating a scene must not pile anything up: 50 skipped runs of each cutscene, and 50 dialogue
// boxes played to their end, leave the engine's counts where the first run left them. Nothing is
// drawn: the counts do not depend on it.
#include <sstream>

#include "core/EngineCounts.h"
#include "headless/scenes/SceneFixture.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "scenes/Cutscene1SubState.h"
#include "scenes/Cutscene2SubState.h"
#include "scenes/Cutscene3SubState.h"
#include "scenes/DialogueBox.h"

namespace {

// Also the camera list: the transformation cutscene adds a camera of its own.
struct Counts {
    EngineCounts engine;
    size_t cameras, defaultCameras;
    static Counts now() { return {EngineCounts::now(), FlxG::cameras.list.size(), FlxCamera::defaultCameras.size()}; }
    bool operator==(const Counts&) const = default;
    std::string toString() const {
        std::ostringstream out;
        out << engine.toString() << ", cameras " << cameras << " (" << defaultCameras << " default)";
        return out.str();
    }
};

struct SceneLeakTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        // No fades: each run is a few frames, and the fades are not what is counted.
        FlxTransitionableState::defaultTransIn = FlxTransitionableState::defaultTransOut = nullptr;
    }
    // Opens the cutscene and skips it: the skip asks for the gameplay screen (the week's library becomes
    // the level), and the next run's cutscene replaces that request before the gameplay screen is built.
    // (Each gameplay screen costs a second under the sanitizers; the hand-over itself is tested apart.)
    template <class T>
    void skipOnce() {
        open(std::make_shared<T>());
        drawing(false);
        stepFor(frameS);
        Paths::setCurrentLevel("none");
        h->keyDown(FlxKey::ENTER);
        stepFor(frameS);
        h->keyUp(FlxKey::ENTER);
        ASSERT_EQ(Paths::currentLevel, "week0") << "skipped";
    }
    template <class T>
    void expectLevelOver50Skips() {
        skipOnce<T>();
        const Counts first = Counts::now();
        for (int run = 1; run < 50; ++run) skipOnce<T>();
        EXPECT_EQ(Counts::now(), first) << "now " << Counts::now().toString() << "; after the first run "
                                        << first.toString();
    }
};

}  // namespace

TEST_F(SceneLeakTest, FiftySkippedRunsOfEachCutsceneLeaveTheCountsLevel) {
    expectLevelOver50Skips<Cutscene1SubState>();
    expectLevelOver50Skips<Cutscene2SubState>();
    expectLevelOver50Skips<Cutscene3SubState>();
}

TEST_F(SceneLeakTest, FiftyDialogueBoxesPlayedToTheirEndLeaveTheCountsLevel) {
    setSong("Asteroids");
    const auto playOnce = [this] {
        auto box = std::make_shared<DialogueBox>(false, std::vector<std::string>{":z1:One.", ":bf2:Two.", ":a1:Three."});
        bool done = false;
        box->finishThing = [&done] { done = true; };
        FlxG::state->add(box);
        drawing(false);
        for (int i = 0; i < 60 && !box->dialogueStarted; ++i) stepFor(frameS);
        for (int line = 0; line < 3; ++line) press();
        stepFor(1.3);
        EXPECT_TRUE(done);
        stepFor(1.1);  // the backdrop's rise has ended too
        FlxG::state->remove(box, true);
        box->destroy();
        stepFor(frameS);
    };
    playOnce();
    const Counts first = Counts::now();
    for (int run = 1; run < 50; ++run) playOnce();
    EXPECT_EQ(Counts::now(), first) << "now " << Counts::now().toString() << "; after the first box "
                                    << first.toString();
    EXPECT_EQ(FlxG::state->length(), 0);
}
