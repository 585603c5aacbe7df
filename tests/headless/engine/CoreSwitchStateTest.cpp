// Screen switching: request rules with and without an exit transition, the switch procedure,
// overlay open/close timing, reset through the registered factory.
#include <gtest/gtest.h>

#include <set>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxSubState.h"
#include "core/FlxTransitionableState.h"
#include "core/Transition.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "flash/Stage.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "render/Texture.h"
#include "support/TestHarness.h"
#include "tween/FlxTimer.h"

namespace {
std::vector<std::string> journal;

struct Named : FlxState {
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
    std::function<void(Named&)> onUpdate;
    void create() override { journal.push_back("create " + name); }
    void update(double elapsed) override {
        FlxState::update(elapsed);
        if (auto fn = std::exchange(onUpdate, nullptr)) fn(*this);
    }
    void destroy() override {
        if (!destroyed()) journal.push_back("destroy " + name);
        FlxState::destroy();
    }
};

struct Leaving : FlxTransitionableState {
    Leaving() : FlxTransitionableState(nullptr, std::make_shared<TransitionData>("fade", static_cast<int>(0xFF000000u), 0.5)) {}
};

struct Restartable : FlxState {
    static inline int made = 0;
    Restartable() { ++made; }
};

std::string nameOf(const std::shared_ptr<FlxState>& s) {
    const auto named = std::dynamic_pointer_cast<Named>(s);
    return named ? named->name : "?";
}

TestHarness::Options startWith(FlxState::Factory factory) {
    TestHarness::Options options;
    options.initialState = std::move(factory);
    options.updateFramerate = 60;
    return options;
}

class CoreSwitchState : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
    }
};
}  // namespace

TEST_F(CoreSwitchState, WithoutExitTransitionTheLastRequestOfTheFrameWins) {
    TestHarness h(startWith([] { return std::make_shared<Named>("title"); }));
    h.stateAs<Named>()->onUpdate = [](Named&) {
        FlxG::switchState(std::make_shared<Named>("a"));
        FlxG::switchState(std::make_shared<Named>("b"));
    };
    h.step();
    EXPECT_EQ(nameOf(h.state()), "title");  // carried out at the start of the next update step
    h.step();
    EXPECT_EQ(nameOf(h.state()), "b");
    EXPECT_EQ(journal, (std::vector<std::string>{"create title", "destroy title", "create b"}));
}

TEST_F(CoreSwitchState, DuringAnExitTransitionTheFirstRequestWinsWhenItEnds) {
    TestHarness h(startWith([] { return std::make_shared<Leaving>(); }));
    FlxG::switchState(std::make_shared<Named>("first"));
    FlxG::switchState(std::make_shared<Named>("second"));
    h.step();
    ASSERT_EQ(h.overlays().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<Transition>(h.overlays()[0]), nullptr);
    FlxG::switchState(std::make_shared<Named>("third"));  // still ignored
    h.steps(20);  // 0.33 s: the transition still runs
    EXPECT_NE(std::dynamic_pointer_cast<Leaving>(h.state()), nullptr);
    h.steps(20);
    EXPECT_EQ(nameOf(h.state()), "first");
    EXPECT_EQ(journal, (std::vector<std::string>{"create first"}));
}

// A screen that must load first: the old one runs on until it is ready, the switch happens in that
// very update step, and what the condition held (a loader's assets) is let go once create has run.
TEST_F(CoreSwitchState, AScreenThatIsNotReadyToStartWaitsWhileTheOldOneRuns) {
    TestHarness h(startWith([] { return std::make_shared<Named>("menu"); }));
    auto song = std::make_shared<Named>("song");
    bool loaded = false;
    int asked = 0;
    auto held = std::make_shared<int>(0);  // stands for what a loader holds
    const std::weak_ptr<int> watch = held;
    song->startWhen([&, held = std::move(held)](bool requested) {
        EXPECT_TRUE(requested);
        ++asked;
        return loaded;
    });
    FlxG::switchState(song);
    song.reset();
    h.steps(5);
    EXPECT_EQ(nameOf(h.state()), "menu");
    EXPECT_EQ(asked, 5);  // once per update step
    EXPECT_FALSE(watch.expired());
    loaded = true;
    h.step();
    EXPECT_EQ(nameOf(h.state()), "song");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(journal, (std::vector<std::string>{"create menu", "destroy menu", "create song"}));
}

// Behind the old screen's exit transition the new one already prepares (its loaders' results are
// taken in each step), so it starts the step the transition ends, as one without a condition does;
// a condition that has held is not asked again (what it hands over, it hands over once).
TEST_F(CoreSwitchState, AScreenBehindAnExitTransitionPreparesWhileItRuns) {
    TestHarness h(startWith([] { return std::make_shared<Leaving>(); }));
    auto song = std::make_shared<Named>("song");
    bool loaded = false;
    int asked = 0;
    int askedInAHurry = 0;  // asked as the switch itself, not while the transition holds it back
    song->startWhen([&](bool requested) {
        ++asked;
        askedInAHurry += requested;
        return loaded;
    });
    FlxG::switchState(song);
    FlxG::switchState(std::make_shared<Named>("later"));  // ignored, as requests during a transition are
    song.reset();
    h.steps(20);
    EXPECT_NE(std::dynamic_pointer_cast<Leaving>(h.state()), nullptr);
    EXPECT_EQ(asked, 20);
    loaded = true;
    h.step();
    EXPECT_EQ(asked, 21);
    h.steps(20);  // the transition (0.5 s) ends within these
    EXPECT_EQ(nameOf(h.state()), "song");
    EXPECT_EQ(asked, 21);
    EXPECT_EQ(askedInAHurry, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"create song"}));
}

TEST_F(CoreSwitchState, SkipNextTransOutLetsTheRequestThroughAndIsReset) {
    TestHarness h(startWith([] { return std::make_shared<Leaving>(); }));
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(std::make_shared<Named>("a"));
    FlxG::switchState(std::make_shared<Named>("b"));  // no transition runs: the later request replaces
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    h.step();
    EXPECT_EQ(nameOf(h.state()), "b");
}

TEST_F(CoreSwitchState, SwitchClearsTimersResetsCamerasAndDropsTheOldStatesListeners) {
    TestHarness h(startWith([] { return std::make_shared<Named>("old"); }));
    int timerFired = 0, oldHeard = 0, stageHeard = 0;
    auto timer = std::make_shared<FlxTimer>();
    timer->start(0.05, [&](FlxTimer&) { ++timerFired; });
    FlxG::cameras.add(std::make_shared<FlxCamera>());
    const auto oldMain = FlxG::camera;
    FlxG::stage().addEventListener<DisplayEvent>(DisplayEvent::RESIZE, [&](const DisplayEvent&) { ++oldHeard; });
    FlxG::switchState(std::make_shared<Named>("new"));
    h.step();
    FlxG::stage().addEventListener<DisplayEvent>(DisplayEvent::RESIZE, [&](const DisplayEvent&) { ++stageHeard; });
    h.steps(10);
    FlxG::stage().dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    EXPECT_EQ(timerFired, 0);
    EXPECT_EQ(oldHeard, 0);
    EXPECT_EQ(stageHeard, 1);
    ASSERT_EQ(FlxG::cameras.list.size(), 1u);
    EXPECT_NE(FlxG::camera, oldMain);
    EXPECT_EQ(FlxCamera::defaultCameras, FlxG::cameras.list);
    EXPECT_TRUE(oldMain->destroyed());
}

TEST_F(CoreSwitchState, OverlayRequestsTakeEffectAtTheParentsNextUpdate) {
    struct Overlay : FlxSubState {
        int updates = 0;
        std::vector<bool> opening;  // isOpeningUpdate() as each update saw it
        void create() override { journal.push_back("create overlay"); }
        void update(double) override {
            ++updates;
            opening.push_back(isOpeningUpdate());
        }
        void destroy() override {
            if (!destroyed()) journal.push_back("destroy overlay");
            FlxSubState::destroy();
        }
    };
    TestHarness h(startWith([] { return std::make_shared<Named>("play"); }));
    auto play = h.stateAs<Named>();
    auto overlay = std::make_shared<Overlay>();
    play->openSubState(overlay);
    EXPECT_EQ(play->subState(), nullptr);  // not yet
    h.step(1.0 / 60);
    EXPECT_EQ(play->subState(), overlay);
    EXPECT_EQ(overlay->updates, 1);  // opened after the parent's update, updated in the same step
    int parentUpdates = 0;
    play->onUpdate = [&](Named&) { ++parentUpdates; };
    h.step();
    EXPECT_EQ(parentUpdates, 0);  // persistentUpdate false: the parent waits under the overlay
    overlay->close();
    EXPECT_EQ(play->subState(), overlay);
    h.step();
    EXPECT_EQ(play->subState(), nullptr);
    EXPECT_TRUE(overlay->destroyed());
    EXPECT_EQ(overlay->updates, 2);
    // The first update falls in the frame that opened it: the key that opened it is still fresh there.
    EXPECT_EQ(overlay->opening, (std::vector<bool>{true, false}));
    EXPECT_EQ(journal, (std::vector<std::string>{"create play", "create overlay", "destroy overlay"}));
}

TEST_F(CoreSwitchState, ResetStateMakesAFreshInstanceThroughTheFactory) {
    FlxState::registerFactory<Restartable>();
    TestHarness h(startWith([] { return std::make_shared<Restartable>(); }));
    const auto first = h.state();
    FlxG::resetState();
    h.step();
    EXPECT_NE(h.state(), first);
    EXPECT_NE(std::dynamic_pointer_cast<Restartable>(h.state()), nullptr);
    EXPECT_EQ(Restartable::made, 2);
    EXPECT_TRUE(first->destroyed());
}

namespace {
const std::string onlyOld = "shared:assets/shared/images/go.png";
const std::string shared = "shared:assets/shared/images/combo.png";
const std::string kept = "shared:assets/shared/images/bad.png";

struct Showing : FlxState {
    std::vector<std::string> ids;
    explicit Showing(std::vector<std::string> shown) : ids(std::move(shown)) {}
    void create() override {
        for (const auto& id : ids) add(std::make_shared<FlxSprite>(0, 0, id));
    }
};
}  // namespace

TEST_F(CoreSwitchState, ImagesOnlyTheOldScreenUsedLeaveWithTheirTexturesWhileSharedAndPersistentOnesStay) {
    TestHarness h(startWith([] { return std::make_shared<FlxState>(); }));
    ASSERT_TRUE(Assets::loadManifest("shared"));
    FlxG::switchState(std::make_shared<Showing>(std::vector<std::string>{onlyOld, shared, kept}));
    h.step();
    FlxG::bitmap.add(kept)->persist = true;
    h.step();  // drawn: every image has its texture
    const std::weak_ptr<BitmapData> oldBitmap = Assets::cache.getBitmapData(onlyOld);
    const std::weak_ptr<Texture> oldTexture = oldBitmap.lock()->texture();
    const auto sharedBitmap = Assets::cache.getBitmapData(shared);
    ASSERT_FALSE(oldTexture.expired());

    FlxG::switchState(std::make_shared<Showing>(std::vector<std::string>{shared}));
    h.step();
    EXPECT_FALSE(FlxG::bitmap.checkCache(onlyOld));
    EXPECT_FALSE(Assets::cache.hasBitmapData(onlyOld));
    EXPECT_TRUE(oldBitmap.expired()) << "its pixels are freed";
    EXPECT_TRUE(oldTexture.expired()) << "its texture is freed";
    EXPECT_EQ(Assets::cache.getBitmapData(shared), sharedBitmap) << "the new screen's image is not decoded again";
    EXPECT_TRUE(FlxG::bitmap.checkCache(kept)) << "a persistent graphic stays";
    Assets::unloadLibrary("shared");
}

namespace {
constexpr std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;

// One colour over the main camera, and a mark of it on a see-through camera of the screen's own.
struct Filled : FlxState {
    explicit Filled(std::uint32_t colour) : colour(colour) {}
    std::uint32_t colour;
    std::shared_ptr<FlxCamera> overlay;
    void create() override {
        FlxG::camera->bgColor = static_cast<int>(colour);
        overlay = FlxG::cameras.add(std::make_shared<FlxCamera>());
        overlay->bgColor = 0;
        auto mark = std::make_shared<FlxSprite>(0, 0);
        mark->makeGraphic(10, 10, static_cast<int>(colour));
        mark->setCameras(CameraList{overlay});
        add(mark);
    }
};
}  // namespace

// Making a screen and drawing it the first time each take a frame: the frame that switched shows
// the old screen's picture once more. Its cameras take the render targets the old ones let go, and
// show only what they draw.
TEST_F(CoreSwitchState, TheSwitchingFrameShowsTheOldPictureAndTheNewScreenDrawsFromTheNext) {
    TestHarness h(startWith([] { return std::make_shared<Filled>(red); }));
    h.step();
    ASSERT_EQ(h.picture().argb(640, 360), red);
    const std::set<Texture*> oldTargets{FlxG::camera->picture().get(), h.stateAs<Filled>()->overlay->picture().get()};
    FlxG::switchState(std::make_shared<Filled>(blue));
    h.step();
    const auto next = h.stateAs<Filled>();
    ASSERT_EQ(next->colour, blue) << "switched and made";
    EXPECT_EQ(h.picture().argb(640, 360), red) << "the old picture stays for the switching frame";
    h.step();
    EXPECT_EQ(h.picture().argb(640, 360), blue);
    EXPECT_EQ(h.picture().argb(5, 5), blue);
    EXPECT_EQ((std::set<Texture*>{FlxG::camera->picture().get(), next->overlay->picture().get()}), oldTargets);
    const auto overlay = h.cameraPicture(*next->overlay);
    EXPECT_EQ(overlay.argb(5, 5), blue);
    EXPECT_EQ(overlay.argb(640, 360) >> 24, 0u) << "nothing of the old screen's drawing is left in it";
}
