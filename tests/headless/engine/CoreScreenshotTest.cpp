// The screenshot session: option parsing, key presses at chosen frames, the last frame written as PNG.
#include <gtest/gtest.h>

#include "app/ScreenshotSession.h"
#include "core/FlxG.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/KeyboardEvent.h"
#include "math/FlxRandom.h"
#include "render/FlxCamera.h"
#include "stb_image.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"

// Covers a screenshot session at two levels: the argument parser alone, then whole runs where the
// session is handed an entry function that builds an Application, boots a state and returns
// app.exec(). A key press travels from the options to a stage listener, the state reacts to it in
// update, and the picture of the last frame is read back from disk. The result code tells the
// outcomes apart: 0 with a file written, -1 without one. The seed check at the end needs no
// running game.
TEST(CoreScreenshot, ParsesOptionsAndRejectsBadOnes) {
    ScreenshotSession::Options options;
    std::string error;
    ASSERT_TRUE(ScreenshotSession::parse({"--frames", "5", "--out", "a.png", "--press", "3:ENTER", "--elapsed", "8"},
                                         options, error))
        << error;
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.out, "a.png");
    EXPECT_DOUBLE_EQ(options.elapsedMs, 8);
    ASSERT_EQ(options.presses.size(), 1u);
    EXPECT_EQ(options.presses[0].frame, 3);
    EXPECT_EQ(options.presses[0].keyCode, FlxKey::ENTER);
    // Each list breaks one rule: zero frames, no output path, an unknown key name, a press without
    // its frame number, an option without its value, an unknown option. A fresh Options for each
    // list keeps one parse from leaking into the next.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames", "0", "--out", "a.png"}, {"--frames", "2"}, {"--out", "a.png", "--press", "3:NOTAKEY"},
             {"--out", "a.png", "--press", "ENTER"}, {"--out"}, {"--out", "a.png", "--colour", "red"}}) {
        ScreenshotSession::Options o;
        EXPECT_FALSE(ScreenshotSession::parse(bad, o, error)) << bad.front();
    }
}

// The state turns the screen green once ENTER was pressed; the PNG shows the last frame.
TEST(CoreScreenshot, RunsTheEntryFrameByFrameAndWritesTheLastFrame) {
    struct Waiting : FlxState {
        int presses = 0;
        void create() override {
            FlxG::camera->bgColor = static_cast<int>(0xFFFF0000u);
            FlxG::stage().addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](const KeyboardEvent& e) {
                if (e.keyCode == FlxKey::ENTER) ++presses;
            });
        }
        void update(double) override {
            // The listener only counts; the colour changes here, so a green picture proves both
            // that the press arrived and that an update ran after it.
            if (presses > 0) FlxG::camera->bgColor = static_cast<int>(0xFF00FF00u);
        }
    };
    const std::string dir = TestPaths::freshTempDir("shot");
    ScreenshotSession::Options options;
    options.frames = 4;
    options.out = dir + "last.png";
    // Pressing at frame 2 of 4 leaves frames in which update can see the count and the green can
    // be drawn before the picture is taken.
    options.presses = {{2, FlxKey::ENTER}};
    const int code = ScreenshotSession::run(options, [](int, char**) {
        Application app;
        HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<Waiting>(); });
        return app.exec();
    });
    ASSERT_EQ(code, 0);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, so pixels[0] and pixels[1]
    // are the red and green of the top left pixel: 0 and 255 after the press, 255 and 0 without
    // it.
    unsigned char* pixels = stbi_load(options.out.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    stbi_image_free(pixels);
}

TEST(CoreScreenshot, AProgramThatFailsReturnsItsCodeAndWritesNothing) {
    struct Throwing : FlxState {
        void update(double) override { throw std::runtime_error("boom"); }
    };
    const std::string dir = TestPaths::freshTempDir("shot");
    ScreenshotSession::Options options;
    options.frames = 3;
    options.out = dir + "never.png";
    const int code = ScreenshotSession::run(options, [](int, char**) {
        Application app;
        HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<Throwing>(); });
        return app.exec();
    });
    // The exception thrown in update does not escape run but comes back as -1.
    EXPECT_EQ(code, -1);
    EXPECT_EQ(std::fopen(options.out.c_str(), "rb"), nullptr);
}

// Seed 1 drew 0.002 out of 100 first, below the one-in-a-thousand pause: every pause of a run with the
// default options opened the full-screen pause instead of the overlay.
TEST(CoreScreenshot, TheDefaultSeedDrawsAnOrdinaryFirstNumber) {
    // Reseeding the shared generator makes the draw below the first of its sequence.
    FlxG::random.setInitialSeed(ScreenshotSession::Options{}.seed);
    EXPECT_GT(FlxG::random.float_(0, 100), 1);
}
