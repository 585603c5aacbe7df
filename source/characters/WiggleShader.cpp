// The texture is read plainly at the displaced coordinate: no alpha or colour transform on top.
#include "characters/WiggleShader.h"

#include <cmath>

namespace {

// Both displacements are worked out from the original coordinate, so one does not feed the other.
// An effectType outside 0..4, or an amplitude of 0, leaves the picture as it is.
const char* const wiggleFragment = R"glsl(
uniform float uTime;
uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 wiggleCoordinate(vec2 pt) {
    float x = 0.0;
    float y = 0.0;
    float phase = uTime * uSpeed;
    if (effectType == 0) {
        x = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == 1) {
        y = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == 2) {
        x = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == 3) {
        y = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == 4) {
        x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
        y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
    }
    return vec2(pt.x + x, pt.y + y);
}

void main() {
    fragColor = texture(bitmap, wiggleCoordinate(openfl_TextureCoordv));
}
)glsl";

}  // namespace

WiggleShader::WiggleShader() : FlxGraphicsShader(wiggleFragment) {}

// Returns the static literal itself: it lives as long as the program and must not be freed.
const char* WiggleShader::fragmentSource() { return wiggleFragment; }

// Has to change together with the GLSL text above. With type 0, v = 0.25, a frequency of 2π, time
// 0 and an amplitude of 0.1, the sine is 1, so u = 0.5 becomes 0.6 and v stays.
WiggleCoord WiggleShader::sampleCoordinate(int effectType, double u, double v, double time, double speed,
                                           double frequency, double amplitude) {
    const double phase = time * speed;
    switch (effectType) {
        case 0: return {u + amplitude * std::sin(v * frequency + phase), v};
        case 1: return {u, v + amplitude * std::sin(u * frequency + phase)};
        case 2: return {u + amplitude * std::sin(u * frequency + phase), v};
        case 3: return {u, v + amplitude * std::sin(v * frequency + phase)};
        case 4:
            return {u + amplitude * std::sin(u * frequency + 5 * v + phase),
                    v + amplitude * std::sin(v * frequency + 10 * u + phase)};
        // Matches the shader, where no branch is taken and both displacements stay 0.
        default: return {u, v};
    }
}
