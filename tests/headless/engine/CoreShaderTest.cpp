// Sprite shaders: the fragment header's texture read, typed parameters by name (unset reads 0),
// and the fallback to the default shader when a source does not compile.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "render/FlxCamera.h"
#include "render/FlxGraphicsShader.h"
#include "render/Texture.h"
#include "support/TestHarness.h"

namespace {
// Draws one blue texel through a given shader and judges the shader by a single pixel read back.
// The quad carries texture and shader to the camera, a helper boots a fresh harness for each
// drawing, and the tests compare the colour it returns. The shader object is shared with the
// caller, so parameters set between two drawings and the failure flag outlive each harness.
struct ShadedQuad : FlxBasic {
    explicit ShadedQuad(std::shared_ptr<FlxGraphicsShader> shader) : shader(std::move(shader)) {}
    std::shared_ptr<FlxGraphicsShader> shader;
    std::shared_ptr<Texture> texture =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});  // blue
    void draw() override {
        for (const auto& camera : drawCameras()) {
            QuadDraw quad;
            quad.texture = texture;
            quad.shader = shader;
            quad.setRect(0, 0, 64, 64);
            camera->drawQuad(quad);
        }
    }
};

// The quad covers 64 by 64 pixels from the corner, so (32, 32) lies well inside it, and the black
// background cannot be mistaken for the blue texture.
std::uint32_t drawnWith(const std::shared_ptr<FlxGraphicsShader>& shader) {
    TestHarness::Options options;
    options.initialState = [shader] {
        auto state = std::make_shared<FlxState>();
        state->add(std::make_shared<ShadedQuad>(shader));
        return state;
    };
    TestHarness h(options);
    FlxG::camera->bgColor = static_cast<int>(0xFF000000u);
    h.step();
    return h.picture().argb(32, 32);
}

// Red comes from the parameter and blue from the texture, so one pixel checks both inputs.
const char* const redFromParameter = R"(
uniform float uRed;
void main() {
    vec4 texel = flixel_texture2D(bitmap, openfl_TextureCoordv);
    fragColor = vec4(uRed, 0.0, texel.b, 1.0);
}
)";
}  // namespace

TEST(CoreShader, ParametersReachTheShaderAndUnsetOnesAreZero) {
    auto shader = std::make_shared<FlxGraphicsShader>(redFromParameter);
    EXPECT_EQ(drawnWith(shader), 0xFF0000FFu);
    // With uRed at 1.0 the red byte goes from 00 to FF while the texel's blue stays: 0xFF0000FF
    // becomes 0xFFFF00FF.
    shader->param("uRed").value = {1.0};
    EXPECT_EQ(drawnWith(shader), 0xFFFF00FFu);
    EXPECT_EQ(shader->param("uRed").value, (std::vector<double>{1.0}));
}

TEST(CoreShader, ABrokenShaderIsTracedAndTheDefaultDrawsInstead) {
    auto shader = std::make_shared<FlxGraphicsShader>("void main() { fragColor = undefinedThing; }");
    // Plain blue is the texture's own colour, which shows the quad was still drawn.
    EXPECT_EQ(drawnWith(shader), 0xFF0000FFu);
    EXPECT_TRUE(shader->failed());
    EXPECT_TRUE(TraceSink::contains("Shader failed to compile"));  // lines stay readable after the harness
}
