// The "fade" transition: the entry transition starts covering and uncovers the screen; the exit
// transition covers it before the switch.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/Transition.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "support/TestHarness.h"

namespace {
// A screen filled with opaque white, so a black cover drawn over it shows up in a single pixel.
// The inherited constructor takes the entry data first and the exit data second; null on either
// side means no transition there.
struct White : FlxTransitionableState {
    using FlxTransitionableState::FlxTransitionableState;
    void create() override {
        FlxG::camera->bgColor = static_cast<int>(0xFFFFFFFFu);
        FlxTransitionableState::create();
    }
};

// One opaque black fade of 0.5 s, which is 30 update steps at 60 per second; the step counts in
// the tests below rest on this length.
std::shared_ptr<TransitionData> sweep() {
    return std::make_shared<TransitionData>("fade", static_cast<int>(0xFF000000u), 0.5, FlxPoint(0, -1));
}

TestHarness::Options whiteWith(std::shared_ptr<TransitionData> in, std::shared_ptr<TransitionData> out) {
    TestHarness::Options options;
    options.initialState = [in, out] { return std::make_shared<White>(in, out); };
    return options;
}

// The middle of the 1280 by 720 picture.
std::uint32_t centre(TestHarness& h) { return h.picture().argb(640, 360); }
}  // namespace

TEST(CoreTransition, EntryTransitionUncoversTheScreen) {
    // The flag is static and outlives a test, so it is set here rather than relying on what an
    // earlier test left.
    FlxTransitionableState::skipNextTransIn = false;
    TestHarness h(whiteWith(sweep(), nullptr));
    h.step();
    ASSERT_EQ(h.overlays().size(), 1u);
    EXPECT_EQ(centre(h), 0xFF000000u);
    // 40 steps are about 0.67 s, past the 0.5 s of the fade, so the overlay has closed and removed
    // itself.
    h.steps(40);
    EXPECT_TRUE(h.overlays().empty());
    EXPECT_EQ(centre(h), 0xFFFFFFFFu);
}

TEST(CoreTransition, SkipNextTransInOpensNothingAndIsReset) {
    // Set before the harness starts the state, because the flag is used up when the entry
    // transition would have opened.
    FlxTransitionableState::skipNextTransIn = true;
    TestHarness h(whiteWith(sweep(), nullptr));
    h.step();
    EXPECT_TRUE(h.overlays().empty());
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_EQ(centre(h), 0xFFFFFFFFu);
}

TEST(CoreTransition, ExitTransitionCoversTheScreenBeforeTheSwitch) {
    FlxTransitionableState::skipNextTransIn = false;
    TestHarness h(whiteWith(nullptr, sweep()));
    h.step();
    EXPECT_EQ(centre(h), 0xFFFFFFFFu);
    FlxG::switchState(std::make_shared<FlxState>());
    h.steps(29);  // just before the end of 0.5 s
    // At 29 steps (0.483 s) the centre is already covered while the old screen is still current;
    // three more steps pass 0.5 s and the switch has happened.
    EXPECT_NE(std::dynamic_pointer_cast<White>(h.state()), nullptr);
    EXPECT_EQ(centre(h), 0xFF000000u);
    h.steps(3);
    EXPECT_EQ(std::dynamic_pointer_cast<White>(h.state()), nullptr);
}

TEST(CoreTransition, ExitTransitionCoversTheWholeScreenWhateverCamerasShow) {
    struct Case {
        const char* cameras;
        std::function<void()> arrange;  // runs in the state's create, after the white main camera
    };
    const std::vector<Case> cases{
        {"a hidden camera on top", [] {
             // Transparent and not drawn: a cover shown only through the topmost camera would be
             // lost here.
             auto hud = std::make_shared<FlxCamera>();
             hud->bgColor = 0;
             hud->visible = false;
             FlxG::cameras.add(hud);
         }},
        {"a small camera on top", [] { FlxG::cameras.add(std::make_shared<FlxCamera>(0, 0, 200, 100)); }},
        {"a zoomed, scrolled main camera", [] {
             // A cover placed in the main camera's scrolled, zoomed coordinates would miss part of
             // the screen.
             FlxG::camera->setZoom(2);
             FlxG::camera->scroll.set(300, 200);
         }},
    };
    for (const Case& c : cases) {
        FlxTransitionableState::skipNextTransIn = false;
        TestHarness::Options options;
        // Holding the case by reference works because the vector outlives the harness made in each
        // pass.
        options.initialState = [&c] {
            struct Arranged : White {
                std::function<void()> arrange;
                Arranged(std::function<void()> fn) : White(nullptr, sweep()), arrange(std::move(fn)) {}
                void create() override {
                    White::create();
                    arrange();
                }
            };
            return std::make_shared<Arranged>(c.arrange);
        };
        TestHarness h(options);
        h.step();
        FlxG::switchState(std::make_shared<FlxState>());
        h.steps(30);  // the last frame of the cover, fully closed
        const auto picture = h.picture();
        // The centre and points two pixels in from each corner (1277 = 1280 - 3, 717 = 720 - 3),
        // so a cover that leaves any edge open fails.
        for (auto [x, y] : {std::pair{2, 2}, {640, 360}, {1277, 2}, {2, 717}, {1277, 717}})
            EXPECT_EQ(picture.argb(x, y), 0xFF000000u) << c.cameras << " at " << x << "," << y;
    }
}
