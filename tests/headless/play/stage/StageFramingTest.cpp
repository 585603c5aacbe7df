// Every layout seen as the song sees it with the camera settled on each singer, at the layout's rest
// zoom: the singer in view stands whole inside the 1280×720 picture and the other singer at least half
// inside it. The boxes are the characters' drawn quads in picture pixels; a picture of each view is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "support/TestPaths.h"

namespace {

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double area() const { return std::max(0.0, right - left) * std::max(0.0, bottom - top); }
    Box clippedTo(double width, double height) const {
        return {std::max(left, 0.0), std::max(top, 0.0), std::min(right, width), std::min(bottom, height)};
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// The sprite's opaque pixels as the camera shows them, in picture pixels: the drawn quad narrowed to the
// frame's opaque part (a frame may carry empty room around its figure).
Box inPicture(const FlxSprite& sprite, const FlxCamera& camera) {
    Box box;
    const auto quad = sprite.worldQuad();
    const auto pixels = sprite.pixels();
    if (!quad || !pixels) return box;
    const Vec2 uvA = quad->uv[0], uvB = quad->uv[2];  // top-left and bottom-right corners (the quad is upright)
    const int x0 = static_cast<int>(std::lround(std::min(uvA.x, uvB.x) * pixels->width()));
    const int x1 = static_cast<int>(std::lround(std::max(uvA.x, uvB.x) * pixels->width()));
    const int y0 = static_cast<int>(std::lround(std::min(uvA.y, uvB.y) * pixels->height()));
    const int y1 = static_cast<int>(std::lround(std::max(uvA.y, uvB.y) * pixels->height()));
    Box opaque;  // texture px
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels->getPixel32(x, y) >> 24) {
                opaque.left = std::min<double>(opaque.left, x);
                opaque.right = std::max<double>(opaque.right, x + 1);
                opaque.top = std::min<double>(opaque.top, y);
                opaque.bottom = std::max<double>(opaque.bottom, y + 1);
            }
    if (opaque.area() == 0) return box;
    const Vec2 a = quad->corners[0], b = quad->corners[2];
    const auto worldAt = [&](double u, double v) {
        return Vec2{static_cast<float>(a.x + (u / pixels->width() - uvA.x) / (uvB.x - uvA.x) * (b.x - a.x)),
                    static_cast<float>(a.y + (v / pixels->height() - uvA.y) / (uvB.y - uvA.y) * (b.y - a.y))};
    };
    for (const Vec2& corner : {worldAt(opaque.left, opaque.top), worldAt(opaque.right, opaque.bottom)}) {
        const Vec2 p = camera.toView(corner.x, corner.y, sprite.scrollFactor);
        box.left = std::min<double>(box.left, p.x);
        box.top = std::min<double>(box.top, p.y);
        box.right = std::max<double>(box.right, p.x);
        box.bottom = std::max<double>(box.bottom, p.y);
    }
    return box;
}

double shareInside(const Box& box) {
    return box.area() > 0 ? box.clippedTo(FlxG::width, FlxG::height).area() / box.area() : 0;
}

struct FramingCase {
    std::string stage;
    bool onPlayer;  // the first section is the player's
};

std::string name(const ::testing::TestParamInfo<FramingCase>& info) {
    return info.param.stage + (info.param.onPlayer ? "OnPlayer" : "OnOpponent");
}

class StageFraming : public ::testing::TestWithParam<FramingCase> {};

}  // namespace

TEST_P(StageFraming, TheSingerInViewIsWholeAndTheOtherAtLeastHalfInside) {
    const FramingCase& view = GetParam();
    PlaySession::Setup setup = StageFixture::setup(view.stage);
    setup.settings["camzoom"] = false;  // no beat bumps: the rest zoom is the zoom
    setup.song["notes"][0]["mustHitSection"] = view.onPlayer;
    StageFixture::HeldScreen screen(std::move(setup));
    PlayState& play = *screen.play;

    // The clock at the first section's start: the section camera takes its singer this frame.
    Conductor::songPosition = 0;
    screen.h.step();
    const FlxPoint target(play.camFollow->x + play.camFollow->width / 2, play.camFollow->y + play.camFollow->height / 2);
    FlxCamera& camera = *FlxG::camera;
    camera.setZoom(play.defaultCamZoom);
    camera.focusOn(target);  // where the follow settles

    const Box opponent = inPicture(*PlayState::dad, camera);
    const Box player = inPicture(*PlayState::boyfriend, camera);
    const Box& inView = view.onPlayer ? player : opponent;
    const Box& other = view.onPlayer ? opponent : player;
    EXPECT_DOUBLE_EQ(shareInside(inView), 1.0) << "singer in view at " << inView;
    EXPECT_GE(shareInside(other), 0.5) << "other singer at " << other;

    play.camGame->visible = true;
    play.camHUD->visible = false;
    screen.h.step();
    camera.focusOn(target);
    screen.h.step();
    EXPECT_TRUE(screen.h.capture(TestPaths::picture("stage-framing", name({view, 0}) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayoutAndSinger, StageFraming,
    ::testing::ValuesIn([] {
        std::vector<FramingCase> cases;
        for (const auto& [stage, cast] : StageFixture::casts())
            for (bool onPlayer : {false, true}) cases.push_back({stage, onPlayer});
        return cases;
    }()),
    name);
