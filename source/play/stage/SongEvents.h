// The shipped songs' scripted events, run by the frame loop on every frame: the girlfriend's cheers on
// given beats, and per-song rules tied to beats (dance speed, zooms, flashes and shakes, lighting, the
// special animations, opponent swaps, and a fade to black at the end of story songs).
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tween/FlxEase.h"

class Character;
class FlxBasic;
class FlxGraphic;
class FlxTween;
class PlayState;

class SongEvents {
public:
    explicit SongEvents(PlayState& play) : play_(play) {}

    // Set-up: builds the opponents a song swaps in and, in story mode, the end's black overlay, so that
    // no picture is decoded or first uploaded mid-song.
    void prepare();
    // The girlfriend's cheer on the song's cheer beats, once per beat, while she dances to the song.
    void cheer();
    // The song's rules for the current beat; every frame.
    void update();
    // End of the screen: destroys the opponents that are no longer in it.
    void release();

    // The keys a song (by title) swaps its opponent to, built at set-up.
    static std::vector<std::string> swappedInOpponents(const std::string& song);
    // The opponents built for swaps, by key (empty for songs that swap none).
    const std::map<std::string, std::shared_ptr<Character>>& alternates() const { return alternates_; }

private:
    void fresh(int b);
    void bopeebo(int b);
    void asteroids(int b);
    void weightless(int b);
    void eventHorizon(int b);
    void ultraviolet(int b);
    void gravity(int b);
    void singularity(int b);
    void security(int b);
    void stardust(int b);

    // A rule's tween replaces the one the same rule started on an earlier frame of its beat, so the last
    // start decides.
    void restart(const std::string& rule, std::shared_ptr<FlxTween> tween);
    void zoomTo(const std::string& rule, double zoom, double durationS, EaseFunction ease);
    void alphaTo(const std::string& rule, const std::shared_ptr<FlxBasic>& target, double alpha, double durationS,
                 EaseFunction ease);
    // Story mode only: a black sprite over the scene, added on the first frame of its beat, fading in.
    void storyOverlay(double durationS, EaseFunction ease);
    void swapOpponent(const std::string& key);
    void specialAnimBesideOpponent();
    void setAlpha(const std::shared_ptr<FlxBasic>& target, double alpha);

    PlayState& play_;
    int previousBeat_ = INT_MIN;  // the beat of the previous frame
    bool firstFrameOfBeat_ = false;
    std::map<std::string, std::shared_ptr<FlxTween>> tweens_;  // by rule and beat
    std::map<std::string, std::shared_ptr<Character>> alternates_;
    std::shared_ptr<FlxGraphic> overlay_;  // the story overlay's picture, held from set-up
    std::vector<std::shared_ptr<Character>> replaced_;  // opponents swapped out, kept for the screen's end
};
