// Drives one wiggle shader: keeps the pattern and wave settings, writes them into the shader's
// uniforms through the setters, and advances its clock. A sprite shows it with sprite.shader = effect.shader.
#pragma once

#include <memory>

#include "characters/WiggleEffectType.h"
#include "characters/WiggleShader.h"

class WiggleEffect {
public:
    WiggleEffect();

    std::shared_ptr<WiggleShader> shader;
    WiggleEffectType effectType = WiggleEffectType::DREAMY;
    double waveSpeed = 0;      // multiplies the clock inside the sine
    double waveFrequency = 0;  // radians per texture-coordinate unit
    double waveAmplitude = 0;  // texture-coordinate units

    WiggleEffectType set_effectType(WiggleEffectType value);
    double set_waveSpeed(double value);
    double set_waveFrequency(double value);
    double set_waveAmplitude(double value);

    // Adds to the shader clock, in whatever unit the caller uses (beat ms, or frame s).
    void update(double elapsed);
};
