// The batched renderer through the camera pass: draw calls per frame and pixels read back.
#include <gtest/gtest.h>

#include <thread>

#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "flash/Lib.h"
#include "flash/Shape.h"
#include "flash/Sprite.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "render/FrameFence.h"
#include "render/Texture.h"
#include "support/TestHarness.h"

namespace {
// Draws `count` quads of one 2-frame atlas texture through its cameras every frame.
struct QuadField : FlxBasic {
    QuadField(int count, std::shared_ptr<Texture> atlas) : count(count), atlas(std::move(atlas)) {}
    int count;
    std::shared_ptr<Texture> atlas;
    void draw() override {
        for (const auto& camera : drawCameras()) {
            for (int i = 0; i < count; ++i) {
                QuadDraw quad;
                quad.texture = atlas;
                quad.setRect(static_cast<float>((i * 37) % 1200), static_cast<float>((i * 53) % 680), 32, 32);
                quad.setUvPixels(static_cast<float>((i % 2) * 2), 0, 2, 2, 4, 2);
                camera->drawQuad(quad, FlxPoint(1, 1));
            }
        }
    }
};

std::shared_ptr<Texture> twoFrameAtlas() {
    // Left 2×2 frame red, right 2×2 frame green.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            for (std::uint8_t c : {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), std::uint8_t(0), std::uint8_t(255)})
                px.push_back(c);
        }
    return std::make_shared<Texture>(4, 2, px);
}

struct Scene : FlxState {
    std::function<void(Scene&)> build;
    void create() override {
        if (build) build(*this);
    }
};

TestHarness::Options scene(std::function<void(Scene&)> build) {
    TestHarness::Options options;
    options.initialState = [build] {
        auto s = std::make_shared<Scene>();
        s->build = build;
        return s;
    };
    return options;
}
}  // namespace

TEST(CoreRender, TwoThousandQuadsOfOneTextureTakeAtMostFourDrawCalls) {
    TestHarness h(scene([](Scene& s) { s.add(std::make_shared<QuadField>(2000, twoFrameAtlas())); }));
    h.step();
    EXPECT_LE(h.drawCalls(), 4);
    EXPECT_EQ(h.picture().argb(16, 16), 0xFFFF0000u);  // quad 0 shows the red frame
}

TEST(CoreRender, TwoThousandSpritesOfOneAtlasTakeAtMostFourDrawCalls) {
    TestHarness h(scene([](Scene& s) {
        auto atlas = std::make_shared<BitmapData>(4, 2, true, 0xFFFF0000u);
        atlas->fillRect(2, 0, 2, 2, 0xFF00FF00u);
        for (int i = 0; i < 2000; ++i) {
            auto sprite = std::make_shared<FlxSprite>((i * 37) % 1200, (i * 53) % 680);
            sprite->loadGraphic(atlas, true, 2, 2);
            sprite->animation.add("show", {i % 2});
            sprite->animation.play("show");
            sprite->setGraphicSize(16);
            sprite->angle = i % 90;
            s.add(sprite);
        }
    }));
    h.step();
    EXPECT_LE(h.drawCalls(), 4);
    const auto picture = h.picture();
    EXPECT_EQ(picture.argb(1, 1), 0xFFFF0000u);    // sprite 0 shows frame 0, scaled about its centre
    EXPECT_EQ(picture.argb(38, 54), 0xFF00FF00u);  // sprite 1 shows frame 1
}

TEST(CoreRender, CamerasDrawOverTheirBackgroundAndCompositeInListOrder) {
    TestHarness h(scene([](Scene& s) {
        FlxG::camera->bgColor = static_cast<int>(0xFF0000FFu);  // blue
        auto hud = FlxG::cameras.add(std::make_shared<FlxCamera>(100, 0, 200, 200));
        hud->bgColor = 0;  // transparent: the main camera shows through
        struct Solid : FlxBasic {
            float x, y;
            std::uint32_t rgb;
            Solid(float x, float y, std::uint32_t rgb) : x(x), y(y), rgb(rgb) {}
            void draw() override {
                for (const auto& camera : drawCameras()) {
                    QuadDraw quad;
                    quad.setRect(x, y, 20, 20);
                    quad.color = ColorTransform::tint(rgb);
                    camera->drawQuad(quad, FlxPoint(0, 0));
                }
            }
        };
        s.add(std::make_shared<Solid>(10, 10, 0xFF0000));  // main camera: red at (10, 10)
        auto onHud = s.add(std::make_shared<Solid>(0, 0, 0x00FF00));
        onHud->setCameras(CameraList{hud});  // green at hud (0, 0) = screen (100, 0)
    }));
    h.step();
    const auto picture = h.picture();
    ASSERT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.argb(15, 15), 0xFFFF0000u);
    EXPECT_EQ(picture.argb(105, 5), 0xFF00FF00u);
    EXPECT_EQ(picture.argb(150, 150), 0xFF0000FFu);  // through the transparent hud
    EXPECT_EQ(picture.argb(600, 400), 0xFF0000FFu);
    const auto hud = h.cameraPicture(*FlxG::cameras.list.at(1));
    ASSERT_EQ(hud.width, 200);
    EXPECT_EQ(hud.argb(5, 5), 0xFF00FF00u);
    EXPECT_EQ(hud.argb(100, 100), 0u);  // the hud's own picture is transparent there
}

TEST(CoreRender, OverlayBackgroundIsFilledOverTheStateAndNestedOverlaysDrawAbove) {
    TestHarness h(scene([](Scene&) { FlxG::camera->bgColor = static_cast<int>(0xFFFFFFFFu); }));
    auto pause = std::make_shared<FlxSubState>(static_cast<int>(0x80000000u));  // half-transparent black
    h.state()->openSubState(pause);
    h.step();
    const std::uint32_t dimmed = h.picture().argb(640, 360);
    EXPECT_NEAR(static_cast<int>((dimmed >> 16) & 0xFF), 127, 2);
    pause->openSubState(std::make_shared<FlxSubState>(static_cast<int>(0xFF00FF00u)));
    h.step();
    ASSERT_EQ(h.overlays().size(), 2u);
    EXPECT_EQ(h.picture().argb(640, 360), 0xFF00FF00u);
    h.overlays()[1]->close();
    h.step();
    EXPECT_EQ(h.overlays().size(), 1u);
    EXPECT_EQ(h.picture().argb(640, 360), dimmed);
}

TEST(CoreRender, DisplayRootChildrenDrawOverTheGamePicture) {
    TestHarness h(scene([](Scene&) { FlxG::camera->bgColor = static_cast<int>(0xFF000000u); }));
    auto shape = std::make_shared<Shape>();
    shape->x = 100;
    shape->y = 50;
    shape->graphics.beginFill(0x00FF00, 1);
    shape->graphics.lineStyle(4, 0xFF0000);
    shape->graphics.drawRect(0, 0, 40, 40);
    Lib::current()->addChild(shape);
    h.step();
    const auto picture = h.picture();
    EXPECT_EQ(picture.argb(120, 70), 0xFF00FF00u);  // fill
    EXPECT_EQ(picture.argb(101, 70), 0xFFFF0000u);  // outline over the fill's edge
    EXPECT_EQ(picture.argb(90, 70), 0xFF000000u);   // the camera picture beneath
}

TEST(CoreRender, FlashOverlayCoversTheCameraAndFadesLinearly) {
    TestHarness h(scene([](Scene&) {
        FlxG::camera->bgColor = static_cast<int>(0xFF000000u);
        FlxG::camera->flash(static_cast<int>(0xFFFFFFFFu), 1);
    }));
    h.steps(30);  // 0.5 s of the 1 s flash
    const std::uint32_t grey = h.picture().argb(640, 360);
    EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xFF), 128, 6);
    h.steps(31);
    EXPECT_EQ(h.picture().argb(640, 360), 0xFF000000u);
}

TEST(CoreRender, CaptureWritesThePictureAsPng) {
    TestHarness h(scene([](Scene&) { FlxG::camera->bgColor = static_cast<int>(0xFF336699u); }));
    h.step();
    const std::string path = h.userFolder() + "frame.png";
    ASSERT_TRUE(h.capture(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, file), 8u);
    std::fclose(file);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
}

namespace {
// Overlapping half-transparent quads in every blend mode under a flash, on the main camera; with
// `hiddenSecondCamera` a second, hidden camera makes the main one go through its own picture.
HeadlessDriver::Picture drawBlendScene(bool hiddenSecondCamera, bool& drewStraight, int& drawCalls) {
    TestHarness h(scene([hiddenSecondCamera](Scene& s) {
        FlxG::camera->bgColor = static_cast<int>(0xFF204060u);
        FlxG::camera->flash(static_cast<int>(0xFFFFFFFFu), 1);
        if (hiddenSecondCamera) FlxG::cameras.add(std::make_shared<FlxCamera>())->visible = false;
        struct Blends : FlxBasic {
            void draw() override {
                int i = 0;
                for (const BlendMode blend : {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen}) {
                    QuadDraw quad;
                    quad.setRect(40.0f * i, 30.0f * i, 300, 200);
                    quad.color = ColorTransform::tint(0xC08020u + 0x101010u * i, 0.6f);
                    quad.blend = blend;
                    FlxG::camera->drawQuad(quad);
                    ++i;
                }
            }
        };
        s.add(std::make_shared<Blends>());
    }));
    h.step(0.5);
    drewStraight = FlxG::camera->drewStraight();
    drawCalls = h.drawCalls();
    const auto picture = h.picture();
    EXPECT_EQ(h.cameraPicture(*FlxG::camera).rgba.size(), picture.rgba.size());
    return picture;
}
}  // namespace

TEST(CoreRender, ALoneCameraDrawnStraightIntoThePictureGivesTheSamePixels) {
    bool straight = false, composited = true;
    int straightCalls = 0, compositedCalls = 0;
    const auto direct = drawBlendScene(false, straight, straightCalls);
    const auto viaPicture = drawBlendScene(true, composited, compositedCalls);
    EXPECT_TRUE(straight);
    EXPECT_FALSE(composited);
    ASSERT_EQ(direct.width, viaPicture.width);
    ASSERT_EQ(direct.height, viaPicture.height);
    size_t differing = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i)
        if (std::abs(int(direct.rgba[i]) - int(viaPicture.rgba[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(direct.argb(100, 100), direct.argb(900, 600));  // the quads did draw
    EXPECT_LT(straightCalls, compositedCalls);
}

// A driver that queues commands (threaded software GL) holds at most the frame just drawn: each
// frame marks its end, and the next one waits for it before drawing, presented or not.
TEST(CoreRender, AtMostOneFrameIsInFlight) {
    TestHarness h(scene([](Scene& s) { s.add(std::make_shared<QuadField>(2000, twoFrameAtlas())); }));
    for (int frame = 0; frame < 30; ++frame) {
        h.step();
        EXPECT_TRUE(FrameFence::frameEndMarked());
        EXPECT_LE(FrameFence::framesInFlight(), 1);
    }
    FrameFence::waitForPrevious();
    EXPECT_FALSE(FrameFence::frameEndMarked());
    EXPECT_EQ(FrameFence::framesInFlight(), 0);
}

namespace {
// Pixels of every kind of alpha the premultiplying rounds differently (clear, faint, half, opaque).
std::vector<std::uint8_t> alphaRamp(std::uint8_t shift) {
    std::vector<std::uint8_t> px;
    const std::uint8_t alphas[] = {0, 1, 3, 77, 128, 200, 254, 255};
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t a = alphas[i % 8];
        for (std::uint8_t c : {std::uint8_t(i * 16 + shift), std::uint8_t(255 - i * 9), std::uint8_t(i * 7 + 3)})
            px.push_back(c);
        px.push_back(a);
    }
    return px;
}

std::vector<std::uint8_t> uploadedPixels(Texture& texture) {
    texture.readBack();  // uploads first
    return texture.takePixels();
}

// A loader makes the GPU form of a picture ahead; the upload then only copies it, and must give the
// very pixels the main thread's own premultiplying gives, or nothing when the pixels changed since.
TEST(CoreRender, ATexturePreparedOnALoaderUploadsTheSamePixelsAsOneUploadedInPlace) {
    TestHarness h(scene([](Scene&) {}));
    Texture inPlace(8, 2, alphaRamp(0));
    Texture prepared(8, 2, alphaRamp(0));
    std::thread([&] { prepared.prepareUpload(); }).join();
    const auto expected = uploadedPixels(inPlace);
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(uploadedPixels(prepared), expected);

    // Prepared, then given other pixels before its upload: the new ones go up.
    Texture changed(8, 2, alphaRamp(0));
    changed.prepareUpload();
    changed.setPixels(8, 2, alphaRamp(100));
    Texture other(8, 2, alphaRamp(100));
    EXPECT_EQ(uploadedPixels(changed), uploadedPixels(other));

    // An image that can be reloaded lets its straight pixels go once prepared; the upload needs none.
    int reloads = 0;
    Texture reloadable(8, 2, alphaRamp(0));
    reloadable.keepOnGpuOnly([&] { return ++reloads, alphaRamp(0); });
    reloadable.prepareUpload();
    EXPECT_TRUE(reloadable.pixels().empty());
    EXPECT_EQ(uploadedPixels(reloadable), expected);
    EXPECT_EQ(reloads, 0);
}

// rows × 8 px of the ramp above, each row shifted so a band put at the wrong height shows.
std::vector<std::uint8_t> rampRows(int rows, std::uint8_t shift) {
    std::vector<std::uint8_t> px;
    for (int row = 0; row < rows; row += 2) {
        const auto two = alphaRamp(static_cast<std::uint8_t>(shift + row * 11));
        px.insert(px.end(), two.begin(), two.end());
    }
    px.resize(static_cast<size_t>(rows) * 8 * 4);
    return px;
}

// A large picture goes up in bands of rows over several frames; what is read back must be what one
// whole upload gives, also when it is drawn part-way (the rest goes up then) or changed part-way.
TEST(CoreRender, ATextureUploadedInBandsReadsBackTheSamePixelsAsOneUploadedWhole) {
    TestHarness h(scene([](Scene&) {}));
    constexpr std::size_t rowBytes = 8 * 4;
    Texture whole(8, 5, rampRows(5, 0));
    const auto expected = uploadedPixels(whole);

    Texture banded(8, 5, rampRows(5, 0));
    std::vector<std::size_t> bands;
    while (banded.uploadPending()) bands.push_back(banded.uploadSome(2 * rowBytes));
    EXPECT_EQ(bands, (std::vector<std::size_t>{2 * rowBytes, 2 * rowBytes, rowBytes}));
    EXPECT_EQ(uploadedPixels(banded), expected);
    EXPECT_EQ(banded.uploadSome(2 * rowBytes), 0u) << "nothing left to upload";

    Texture tiny(8, 5, rampRows(5, 0));
    EXPECT_EQ(tiny.uploadSome(1), rowBytes) << "at least a row a call";
    EXPECT_TRUE(tiny.uploadPending());
    EXPECT_EQ(tiny.uploadSome(5 * rowBytes), 4 * rowBytes) << "the rest, not the whole again";
    EXPECT_EQ(uploadedPixels(tiny), expected);

    // Drawn part-way: the rest goes up before it is used, from a reloadable image's prepared pixels.
    int reloads = 0;
    Texture drawn(8, 5, rampRows(5, 0));
    drawn.keepOnGpuOnly([&] { return ++reloads, rampRows(5, 0); });
    drawn.prepareUpload();
    drawn.uploadSome(rowBytes);
    ASSERT_NE(drawn.handle(), 0u);
    EXPECT_FALSE(drawn.uploadPending());
    EXPECT_EQ(uploadedPixels(drawn), expected);
    EXPECT_EQ(reloads, 0);

    // Given other pixels part-way: the new ones go up from the first row, none of the old band stays.
    Texture changed(8, 5, rampRows(5, 0));
    changed.uploadSome(3 * rowBytes);
    changed.setPixels(8, 5, rampRows(5, 100));
    while (changed.uploadPending()) changed.uploadSome(2 * rowBytes);
    Texture other(8, 5, rampRows(5, 100));
    EXPECT_EQ(uploadedPixels(changed), uploadedPixels(other));
}

// A GPU-only texture whose source changes a few rows at a time (a glyph page gaining glyphs): once
// uploaded, only the rows marked go up again, and what is read back is what a whole upload gives.
TEST(CoreRender, ATextureWithChangedRowsSendsOnlyThoseRowsAndReadsBackAsAWholeUpload) {
    TestHarness h(scene([](Scene&) {}));
    constexpr int rowBytes = 8 * 4;
    std::vector<std::uint8_t> source = rampRows(6, 0);
    std::vector<std::pair<int, int>> asked;
    Texture page(8, 6, source);
    page.keepOnGpuOnlyFromRows([&](int firstRow, int endRow) {
        asked.emplace_back(firstRow, endRow);
        return std::vector<std::uint8_t>(source.begin() + firstRow * rowBytes, source.begin() + endRow * rowBytes);
    });
    page.markRowsDirty(1, 2);  // before the first upload: the whole goes up, from the pixels it holds
    ASSERT_NE(page.handle(), 0u);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(page.pixels().empty()) << "the pixels left the CPU";

    const auto changed = rampRows(6, 100);
    const auto changeRows = [&](int firstRow, int endRow) {
        std::copy(changed.begin() + firstRow * rowBytes, changed.begin() + endRow * rowBytes,
                  source.begin() + firstRow * rowBytes);
        page.markRowsDirty(firstRow, endRow);
    };
    changeRows(4, 5);
    changeRows(2, 3);  // two changes before a draw go up together
    EXPECT_TRUE(page.uploadPending());
    ASSERT_NE(page.handle(), 0u);
    EXPECT_FALSE(page.uploadPending());
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 5}}));
    Texture whole(8, 6, source);
    EXPECT_EQ(uploadedPixels(page), uploadedPixels(whole));

    page.markRowsDirty(5, 9);  // rows past the end are clamped; a sliced upload sends the change too
    EXPECT_EQ(page.uploadSome(1), static_cast<std::size_t>(rowBytes));
    EXPECT_EQ(asked.back(), (std::pair<int, int>{5, 6}));
    page.markRowsDirty(3, 3);
    EXPECT_FALSE(page.uploadPending()) << "no rows: nothing due";
}
}  // namespace
