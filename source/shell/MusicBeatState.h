// Base of every full screen: counts steps and beats from the song clock, keeps the beat length
// and a fractional beat from the timing segments, the rainbow counter colour and the frame-rate cap.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/FlxUIState.h"
#include "shell/BeatScreen.h"

template <class T>
class FieldTable;

class MusicBeatState : public BeatScreen<FlxUIState, false> {
public:
    explicit MusicBeatState(std::shared_ptr<TransitionData> transIn = nullptr,
                            std::shared_ptr<TransitionData> transOut = nullptr);

    double curDecimalBeat = 0;  // fractional beat at the song position
    // The frame-rate counter's rainbow, violet to red (ARGB).
    std::array<int, 7> array = {int(0xFF9400D3u), int(0xFF4B0082u), int(0xFF0000FFu), int(0xFF00FF00u),
                                int(0xFFFFFF00u), int(0xFFFF7F00u), int(0xFFFF0000u)};
    int skippedFrames = 0;         // frames since the last rainbow colour change
    static inline int currentColor = 0;  // next rainbow colour, shared by every screen for the run

    void create() override;
    void update(double elapsed) override;

    // Opens an address in a new browser window, with "http://" put before one without a scheme.
    void fancyOpenURL(const std::string& url);

    // The fields every full screen has by name: lastBeat, curStep, curBeat, curDecimalBeat, array,
    // skippedFrames (also in the engine's registry as "MusicBeatState").
    static const FieldTable<MusicBeatState>& fields();

private:
    void updateDecimalBeat();
    void updateRainbow();
    void keepFrameRateCap();
};
