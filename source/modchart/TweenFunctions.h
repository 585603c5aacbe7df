// The tween functions: glide the main camera, the HUD camera or an actor to new values over a time
// in seconds, with one of five eases, then call the script function named last with "camera" or
// the actor id. The host cancels its tweens when it closes.
#pragma once

class HostTable;

struct TweenFunctions {
    static void define(HostTable& table);
};
