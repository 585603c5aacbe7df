// Root of everything the game updates and draws: flags, cameras and the destroy contract.
// Objects live in std::shared_ptr; destroy() frees resources and marks the object dead, while
// every reference still held stays valid and keeps its plain fields readable.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/LiveCount.h"

class FlxCamera;
using CameraList = std::vector<std::shared_ptr<FlxCamera>>;

class FlxBasic : public std::enable_shared_from_this<FlxBasic> {
public:
    FlxBasic() = default;
    FlxBasic(const FlxBasic&) = delete;
    FlxBasic& operator=(const FlxBasic&) = delete;
    virtual ~FlxBasic() = default;

    int ID = -1;
    bool active = true;   // false: not updated
    bool visible = true;  // false: not drawn
    bool alive = true;
    bool exists = true;   // false: neither updated nor drawn

    virtual void update(double elapsed);  // elapsed in s
    virtual void draw();
    virtual void destroy();  // sets exists false and frees resources; safe to call twice
    virtual void kill();     // alive and exists false
    virtual void revive();   // alive and exists true

    bool destroyed() const { return destroyed_; }

    // Instances now in memory, destroyed ones included until their last reference goes (leak checks).
    static long liveInstances() { return LiveCount<FlxBasic>::live(); }

    // Cameras this object draws on; empty optional means "inherit" (the group's or the defaults).
    const std::optional<CameraList>& cameras() const { return cameras_; }
    virtual void setCameras(std::optional<CameraList> list) { cameras_ = std::move(list); }
    // The cameras to draw on now: its own, else the drawing group's (DrawCameraScope), else
    // FlxCamera::defaultCameras.
    const CameraList& drawCameras() const;

protected:
    std::optional<CameraList> cameras_;

private:
    bool destroyed_ = false;
    LiveCount<FlxBasic> liveCount_;
};

// While a group with its own cameras draws, its list is the default for members without one.
class DrawCameraScope {
public:
    explicit DrawCameraScope(const std::optional<CameraList>& cameras);
    ~DrawCameraScope();
    DrawCameraScope(const DrawCameraScope&) = delete;
    DrawCameraScope& operator=(const DrawCameraScope&) = delete;
    static const CameraList* current();  // null outside any scope with cameras

private:
    const CameraList* previous_;
    bool pushed_;
};
