// A sprite's animations: built from atlas frame names, played by name, advanced in the sprite's update.
// The controller reports each frame it shows to its owner through the frameChanged hook.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/FlxAnimation.h"

class FlxAtlasFrames;

class FlxAnimationController {
public:
    explicit FlxAnimationController(std::function<void(int frameIndex)> frameChanged = {});
    ~FlxAnimationController();
    FlxAnimationController(const FlxAnimationController&) = delete;
    FlxAnimationController& operator=(const FlxAnimationController&) = delete;

    // New frames drop every animation and show frame 0.
    void setFrames(std::shared_ptr<FlxAtlasFrames> frames);
    const std::shared_ptr<FlxAtlasFrames>& frames() const { return frames_; }
    // Lets go of the frames (and so the graphic) but keeps the animations and their state readable;
    // from then on playing, advancing and frame changes do nothing (the owner is destroyed).
    void releaseFrames() { frames_.reset(); }

    // Adding a name that exists replaces it. Indices outside the frames are dropped.
    void add(const std::string& name, std::vector<int> frameIndices, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    // Frames whose name begins with prefix, ordered by their trailing number (stable for ties).
    // No match: nothing is added and an earlier animation of that name stays.
    void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    // For each index in order, the frame named prefix + digits + postfix whose digits have that value.
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                      const std::string& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    void appendByPrefix(const std::string& name, const std::string& prefix);
    // Copies every animation of another controller over the same frames, and its current one and frame.
    void copyFrom(const FlxAnimationController& other);
    void remove(const std::string& name);
    void destroyAnimations();

    // Unknown names are ignored. The running animation asked again without force keeps running
    // unless it has finished.
    void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void update(double elapsed);  // s
    void pause();
    void resume();
    void stop();    // pauses and marks finished
    void finish();  // current animation to its last frame, finished
    void reset();   // current animation back to its first frame, paused

    const std::shared_ptr<FlxAnimation>& curAnim() const { return curAnim_; }
    std::shared_ptr<FlxAnimation> getByName(const std::string& name) const;
    bool exists(const std::string& name) const { return animations_.count(name) != 0; }
    std::vector<std::string> getNameList() const;
    std::string name() const { return curAnim_ ? curAnim_->name : std::string(); }
    bool finished() const { return !curAnim_ || curAnim_->finished; }
    bool paused() const { return !curAnim_ || curAnim_->paused; }

    int frameIndex() const { return frameIndex_; }  // atlas frame now shown
    void setFrameIndex(int index);                  // shows an atlas frame directly
    void setFrameName(const std::string& name);
    int numFrames() const;                          // atlas frames available

    std::function<void(const std::string& name)> finishCallback;

    // Called by FlxAnimation.
    void frameShown(const FlxAnimation& animation);
    void animationFinished(const FlxAnimation& animation);

private:
    std::vector<int> framesWithPrefix(const std::string& prefix) const;
    void store(std::shared_ptr<FlxAnimation> animation);

    std::function<void(int)> frameChanged_;
    std::shared_ptr<FlxAtlasFrames> frames_;
    std::map<std::string, std::shared_ptr<FlxAnimation>> animations_;
    std::shared_ptr<FlxAnimation> curAnim_;
    int frameIndex_ = 0;
};
