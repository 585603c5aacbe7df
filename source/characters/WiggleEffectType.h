// The wave patterns of the wiggle effect; the index is what the shader receives.
#pragma once

enum class WiggleEffectType { DREAMY = 0, WAVY = 1, HEAT_WAVE_HORIZONTAL = 2, HEAT_WAVE_VERTICAL = 3, FLAG = 4 };
