// The results screen's timing graph: labels and value range by safe frames, where and in which
// colour points land, key presses, the song-length axis, and its raster copy frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Replay.h"
#include "save/FlxSave.h"
#include "scenes/HitGraph.h"
#include "scenes/OFLSprite.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestHarness.h"

namespace {
struct HitGraphTest : ::testing::Test {
    std::unique_ptr<TestHarness> harness;  // a GL context for the raster copies

    void SetUp() override {
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        harness = std::make_unique<TestHarness>(options);
        FlxG::sound.music = nullptr;  // no song: the x axis spans the latest time plotted
        useReplay(R"({"sf": 10})");
        FlxG::save.data = Value::object();
    }
    void TearDown() override {
        PlayState::rep = nullptr;
        FlxG::save.data = Value::object();
    }
    static void useReplay(const std::string& record) {
        PlayState::rep = std::make_shared<Replay>("graph.veskReplay");
        PlayState::rep->replay = Json::parse(record);
    }
    // Text of the graph's label child at index 0 (early) or 1 (late).
    static std::string label(const HitGraph& graph, int index) {
        return std::static_pointer_cast<TextField>(graph.getChildAt(index))->text();
    }
};

// The opaque RGB at a pixel of the copy, or the highest alpha around it for a half-strength line.
std::uint32_t rgbAt(const BitmapData& bitmap, int x, int y) { return bitmap.getPixel32(x, y) & 0xFFFFFF; }
int alphaAround(const BitmapData& bitmap, int x, int y) {
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::max<int>(best, bitmap.getPixel32(x + dx, y + dy) >> 24);
    return best;
}
}  // namespace

TEST_F(HitGraphTest, LabelsAndRangeFollowTheReplaysSafeFrames) {
    struct Case {
        int safeFrames;
        const char* early;
        const char* late;
        double limit;  // ms: the plot spans -limit .. limit
    };
    for (const Case& c : {Case{5, "Early (-83ms)", "Late (83ms)", 178}, Case{10, "Early (-166ms)", "Late (166ms)", 261},
                          Case{20, "Early (-333ms)", "Late (333ms)", 428}}) {
        SCOPED_TRACE(c.safeFrames);
        useReplay(R"({"sf": )" + std::to_string(c.safeFrames) + "}");
        auto graph = HitGraph::create(780, 45, 495, 240);
        EXPECT_EQ(label(*graph, 0), c.early);
        EXPECT_EQ(label(*graph, 1), c.late);
        EXPECT_EQ(graph->getChildAt(1)->y, 220);
        EXPECT_EQ(graph->minValue, -c.limit);
        EXPECT_EQ(graph->maxValue, c.limit);
        EXPECT_EQ(graph->x, 780);
        EXPECT_EQ(graph->getChildAt(2), graph->_axis);
    }
}

TEST_F(HitGraphTest, PointsLandAtTheirErrorsHeightInTheirJudgementsColour) {
    auto graph = HitGraph::create(0, 0, 495, 240);
    auto copy = std::make_shared<OFLSprite>(0, 0, 510, 240, graph);
    // At 10 safe frames the range is 522 ms over 240 px: y = 239 - (error + 261) / 522 × 240.
    struct Case {
        double error;
        const char* judge;
        double time;  // ms
        double y;     // px, top of the 4 × 4 point
        std::uint32_t rgb;
    };
    // Times from 1000 ms on keep every point inside the judgement lines' width, which fitX scales by.
    const Case cases[] = {
        {0, "sick", 1000, 119, 0x00FFFF},      {166, "good", 2000, 42.68, 0x00FF00},
        {-166, "bad", 3000, 195.32, 0xFF0000}, {45, "shit", 4000, 98.31, 0x8B0000},
        {166, "miss", 5000, 42.68, 0x580000},  {-45, "sick-ish", 6000, 139.69, 0xFFFFFF},
        {-20, "", 7000, 128.2, 0xFFFFFF},
    };
    for (const Case& c : cases) graph->addToHistory(c.error, c.judge, c.time);
    graph->update();
    copy->update(0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.judge);
        const double x = graph->fitX(c.time);
        EXPECT_EQ(rgbAt(*copy->pixels(), int(x + 2), int(std::round(c.y + 2))), c.rgb) << "x " << x;
    }
    // The axis spans the latest time (no song is playing): the last point sits at the drawing's right edge.
    EXPECT_DOUBLE_EQ(graph->fitX(7000), graph->width());
    EXPECT_DOUBLE_EQ(graph->fitX(3500), graph->width() / 2);
}

TEST_F(HitGraphTest, AnEmptyHistoryDrawsOnlyTheJudgementLinesAndOutOfRangePointsAreNotClipped) {
    auto graph = HitGraph::create(0, 0, 495, 240);
    graph->update();
    // The ±166 ms lines are the outermost: y = 239 - (±166 + 261) / 522 × 240, outlines 0.5 px wide.
    const DisplayBounds lines = graph->graphics.bounds();
    EXPECT_DOUBLE_EQ(lines.left, 10.5);
    EXPECT_DOUBLE_EQ(lines.right, 11 + 495 + 0.5);
    EXPECT_NEAR(lines.top, 239 - 427.0 / 522 * 240 - 0.5, 1e-9);
    EXPECT_NEAR(lines.bottom, 239 - 95.0 / 522 * 240 + 1.5, 1e-9);
    EXPECT_EQ(graph->fitX(100), 0) << "nothing to span";

    graph->addToHistory(600, "sick", 0);    // far late: above the plot
    graph->addToHistory(-600, "miss", 10);  // far early: below it
    graph->update();
    EXPECT_LT(graph->graphics.bounds().top, -100);
    EXPECT_GT(graph->graphics.bounds().bottom, 340);
}

TEST_F(HitGraphTest, KeyPressesShowOnlyWhenAskedAndNotBeforeTheSongStarts) {
    useReplay(R"({"sf": 10, "ana": {"anaArray": [
        {"hitTime": 1000, "hit": true, "key": 1}, {"hitTime": -50, "hit": false, "key": 2},
        {"hitTime": 2000, "hit": false, "key": 3}]}})");
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        FlxG::save.data["inputShow"] = shown;
        auto graph = HitGraph::create(0, 0, 495, 240);
        auto copy = std::make_shared<OFLSprite>(0, 0, 510, 240, graph);
        graph->addToHistory(0, "sick", 4000);
        graph->update();
        copy->update(0);
        const auto& px = *copy->pixels();
        // A press sits at lane × 25 ms (lane 0 at the height of error 0, lane 1 at y 107.5, lane 3 at
        // y 84.52), 11 px right of its time. Its 2 × 2 square is mostly outline: only its presence is read.
        const double lane1X = graph->fitX(1000) + 11, lane3X = graph->fitX(2000) + 11;
        EXPECT_EQ(alphaAround(px, int(lane1X + 1), 108), shown ? 255 : 0);
        EXPECT_EQ(alphaAround(px, int(lane3X + 1), 85), shown ? 255 : 0);
        // The press before the song's start draws nothing: it would reach left of the judgement lines.
        EXPECT_EQ(graph->graphics.bounds().left, 10.5);
    }
}

TEST_F(HitGraphTest, TheRasterCopyTakesTheFinishedPlotInItsFirstTwoUpdatesOnly) {
    auto graph = HitGraph::create(0, 0, 495, 240);
    auto copy = std::make_shared<OFLSprite>(0, 0, 510, 240, graph);
    graph->addToHistory(0, "sick", 1000);
    graph->addToHistory(0, "good", 4000);
    graph->update();
    const auto& px = *copy->pixels();
    const int pointX = int(graph->fitX(4000)) + 2;
    // The horizontal middle axis (half-strength white) at x 200, y 120; the late point at the right.
    EXPECT_EQ(px.getPixel32(pointX, 121) >> 24, 0u) << "built before the points were added";
    const int axisOnce = alphaAround(px, 200, 120);
    EXPECT_NEAR(axisOnce, 128, 2);

    copy->update(0);
    EXPECT_EQ(rgbAt(px, pointX, 121), 0x00FF00u);
    const int axisTwice = alphaAround(px, 200, 120);
    EXPECT_NEAR(axisTwice, 191, 3);  // each copy over the last
    copy->update(0);
    EXPECT_NEAR(alphaAround(px, 200, 120), 223, 3);
    const auto afterTwo = px.pixels();
    copy->update(0);
    copy->update(0);
    EXPECT_EQ(copy->_frameCount, 2);
    EXPECT_EQ(px.pixels(), afterTwo) << "later updates copy nothing";
}
