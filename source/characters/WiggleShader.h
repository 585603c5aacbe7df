// The wiggle effect's fragment shader: displaces the texture coordinate with moving sine waves.
// Uniforms (one-element values): uTime, effectType (int 0..4), uSpeed, uFrequency, uWaveAmplitude.
#pragma once

#include "render/FlxGraphicsShader.h"

struct WiggleCoord {
    double u = 0, v = 0;
};

class WiggleShader : public FlxGraphicsShader {
public:
    WiggleShader();

    // The coordinate the shader samples for a fragment at (u, v) (texture units, angles in radians);
    // the same formulas as the GLSL source, for checking the sampling on the CPU.
    static WiggleCoord sampleCoordinate(int effectType, double u, double v, double time, double speed,
                                        double frequency, double amplitude);
    static const char* fragmentSource();
};
