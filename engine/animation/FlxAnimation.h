// One named animation: a list of atlas frame indices played at a frame rate, looped or once.
#pragma once

#include <string>
#include <vector>

class FlxAnimationController;

class FlxAnimation {
public:
    FlxAnimation(FlxAnimationController* parent, std::string name, std::vector<int> frames, double frameRate,
                 bool looped, bool flipX, bool flipY);

    const std::string name;
    std::vector<int> frames;  // atlas frame indices, in play order; may be replaced
    bool looped;
    bool flipX, flipY;  // combined with the sprite's own flips
    bool finished = true;
    bool paused = true;
    bool reversed = false;

    double frameRate() const { return frameRate_; }  // frames per s; 0 never advances
    void setFrameRate(double fps) { frameRate_ = fps > 0 ? fps : 0; }
    int numFrames() const { return int(frames.size()); }
    int curFrame() const { return curFrame_; }
    void setCurFrame(int index);  // shows that frame at once (clamped to the animation)
    int frameIndex() const;       // atlas index of curFrame, −1 for an empty animation

    // (Re)starts at frame, counted back from the last frame when reversed.
    void play(bool reversed = false, int frame = 0);
    void finish();  // last frame, finished
    void update(double elapsed);  // elapsed in s

private:
    friend class FlxAnimationController;
    int lastFrame() const { return reversed ? 0 : numFrames() - 1; }
    void show(int index);

    FlxAnimationController* parent_;  // null once the controller dropped this animation
    double frameRate_;
    int curFrame_ = 0;
    double frameTimer_ = 0;  // s since the shown frame began
};
