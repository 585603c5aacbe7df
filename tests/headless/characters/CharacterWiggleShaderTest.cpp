// The wiggle shader on the engine's shader path: a gradient sprite drawn with each pattern samples
// the texels the CPU reference predicts.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/WiggleEffect.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "render/FlxCamera.h"
#include "support/TestHarness.h"

namespace {

// With 64 texels a side the gradient can step by 4 per texel and still fit a byte: the last column
// is 63 * 4 = 252.
constexpr int side = 64;  // texture and sprite size, px

// Red encodes the texel column, green the row.
std::shared_ptr<BitmapData> gradient() {
    auto bitmap = std::make_shared<BitmapData>(side, side, true, 0xFF000000u);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) bitmap->setPixel32(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8);
    return bitmap;
}

// The settings here and the arguments of sampleCoordinate in the first test describe the same
// wave, so they have to change together. The type is read in create(), which leaves the factory
// time to set it after constructing the scene.
struct WiggleScene : FlxState {
    WiggleEffectType type = WiggleEffectType::DREAMY;
    std::shared_ptr<WiggleEffect> effect = std::make_shared<WiggleEffect>();
    void create() override {
        // Opaque blue has no red and no green, so a pixel the sprite leaves uncovered decodes as
        // texel (0, 0) and counts as a mismatch almost everywhere.
        FlxG::camera->bgColor = int(0xFF0000FFu);
        effect->set_effectType(type);
        effect->set_waveAmplitude(0.1);
        effect->set_waveFrequency(6);
        effect->set_waveSpeed(1);
        // Moves the wave to time 0.5, the time the reference is given. At time 0 a shader that
        // ignored time could still pass.
        effect->update(0.5);
        auto sprite = std::make_shared<FlxSprite>(100, 100);
        sprite->loadGraphic(gradient());
        sprite->shader = effect->shader;
        add(sprite);
    }
};

}  // namespace

TEST(CharacterWiggleShader, EveryPatternSamplesWhereTheReferenceSays) {
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(type);
        TestHarness::Options options;
        options.initialState = [type] {
            auto scene = std::make_shared<WiggleScene>();
            scene->type = WiggleEffectType(type);
            return scene;
        };
        TestHarness h(options);
        h.step();
        const auto picture = h.picture();
        int compared = 0, matched = 0;
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                // Samples at the pixel centre, as rasterization does: pixel 0 gives 0.5 / 64, not
                // 0.
                const double u = (px + 0.5) / side, v = (py + 0.5) / side;
                const WiggleCoord at = WiggleShader::sampleCoordinate(type, u, v, 0.5, 1, 6, 0.1);
                if (at.u < 0.02 || at.u > 0.98 || at.v < 0.02 || at.v > 0.98) continue;  // wrap mode decides
                const uint32_t c = picture.argb(100 + px, 100 + py);
                // Undoes the gradient's factor of 4: a red of 163 is column 40.
                const int column = int((c >> 16) & 255) / 4, row = int((c >> 8) & 255) / 4;
                ++compared;
                // a coordinate on a texel edge may round either way
                matched += std::abs(column - int(at.u * side)) <= 1 && std::abs(row - int(at.v * side)) <= 1;
            }
        // Keeps the next check from passing on nothing: over 2048 of the 4096 pixels must survive
        // the border filter.
        EXPECT_GT(compared, side * side / 2);
        EXPECT_EQ(matched, compared);
    }
}

// With amplitude 0 each pixel shows its own texel, so pixel (10, 20) must be red 40 and green 80.
// If the alpha of 0.25 were applied, the blue background would show through.
TEST(CharacterWiggleShader, TheSpriteAlphaIsNotApplied) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<WiggleScene>(); };
    TestHarness h(options);
    auto scene = h.stateAs<WiggleScene>();
    scene->effect->set_waveAmplitude(0);
    for (auto& member : scene->members)
        if (auto sprite = std::dynamic_pointer_cast<FlxSprite>(member)) sprite->alpha = 0.25;
    h.step();
    EXPECT_EQ(h.picture().argb(100 + 10, 100 + 20), 0xFF000000u | 40u << 16 | 80u << 8);
}
