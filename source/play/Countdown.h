// The count-in before a song: the receptors appear, notes before a start point are dropped, the
// song clock is put five beats before the start, and five beat-long ticks make the characters bop
// while "three, two, one, go" plays as sounds and images.
#pragma once

#include <memory>
#include <string>
#include <vector>

class PlayState;
class SongPreload;

class Countdown {
public:
    explicit Countdown(PlayState& play);

    void listAssets(SongPreload& preload) const;  // the stage's countdown images and sounds
    void start();    // startCountdown

    // Drops the notes before PlayState::startTime and puts the next 3500 ms of them on screen.
    void skipToStartPoint();

    static constexpr int ticks = 5;
    static constexpr double spawnAheadMs = 3500;

private:
    void tick();
    void showImage(const std::string& image);
    std::vector<std::string> images() const;  // ready, set, go of the stage's set
    std::string soundSuffix() const;

    PlayState& play_;
    int counter_ = 0;
};
