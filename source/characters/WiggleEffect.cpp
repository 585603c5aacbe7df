// The constructor sets the fields directly: the pattern and wave uniforms stay unset (zero on the
// GPU) until a setter runs.
#include "characters/WiggleEffect.h"

namespace {
using Type = FlxGraphicsShader::Parameter::Type;
}

WiggleEffect::WiggleEffect() : shader(std::make_shared<WiggleShader>()) { shader->param("uTime").value = {0}; }

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType = value;
    shader->param("effectType", Type::Int).value = {static_cast<double>(static_cast<int>(value))};
    return value;
}

double WiggleEffect::set_waveSpeed(double value) {
    waveSpeed = value;
    shader->param("uSpeed").value = {value};
    return value;
}

double WiggleEffect::set_waveFrequency(double value) {
    waveFrequency = value;
    shader->param("uFrequency").value = {value};
    return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
    waveAmplitude = value;
    shader->param("uWaveAmplitude").value = {value};
    return value;
}

void WiggleEffect::update(double elapsed) {
    auto& time = shader->param("uTime").value;
    if (time.empty()) time.push_back(0);
    time[0] += elapsed;
}
