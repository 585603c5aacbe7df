// Video functions; the player is whatever GlobalVideo holds, the sprite the screen's videoSprite.
#include "modchart/VideoFunctions.h"

#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "lua/LuaArgs.h"
#include "media/GlobalVideo.h"
#include "modchart/HostTable.h"
#include "play/PlayState.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// The sprite is looked up on every call, since the screen or its video sprite may be missing or
// replaced between two calls. Callers must expect null.
FlxSprite* videoSprite() { return PlayState::instance ? PlayState::instance->videoSprite.get() : nullptr; }

}  // namespace

void VideoFunctions::define(HostTable& table) {
    table.add("initBackgroundVideo", 1, HostTable::action([](const Args& a) {
        // The script gives the name without folder or extension: "intro" becomes
        // assets/videos/intro.webm. A missing name becomes "null" and so still forms a path.
        const std::string path = "assets/videos/" + LuaArgs::toText(at(a, 0)).value_or("null") + ".webm";
        trace("playing " + path);
        PlayState::instance->backgroundVideo(path);
    }));
    table.add("pauseVideo", 0, HostTable::action([](const Args&) {
        // The paused flag is tested first, so pausing twice reaches the player once. resumeVideo
        // has the opposite test, and without a player neither does anything.
        if (const auto player = GlobalVideo::get(); player && !player->paused) player->pause();
    }));
    table.add("resumeVideo", 0, HostTable::action([](const Args&) {
        if (const auto player = GlobalVideo::get(); player && player->paused) player->resume();
    }));
    table.add("restartVideo", 0, HostTable::action([](const Args&) {
        // Unlike pause and resume, a restart is passed on whether the player is paused or not.
        if (const auto player = GlobalVideo::get()) player->restart();
    }));
    // Null means that there is no sprite, which a script can tell apart from a sprite standing at
    // 0.
    table.add("getVideoSpriteX", 0,
              [](const Args&) { return videoSprite() ? Dynamic(videoSprite()->x) : Dynamic(); });
    table.add("getVideoSpriteY", 0,
              [](const Args&) { return videoSprite() ? Dynamic(videoSprite()->y) : Dynamic(); });
    table.add("setVideoSpritePos", 2, HostTable::action([](const Args& a) {
        if (auto* sprite = videoSprite()) sprite->setPosition(LuaArgs::toInt(at(a, 0)), LuaArgs::toInt(at(a, 1)));
    }));
    table.add("setVideoSpriteScale", 1, HostTable::action([](const Args& a) {
        auto* sprite = videoSprite();
        // The argument is a factor on the sprite's width at the time of the call: 640 with 0.5
        // asks for 320 px. The product is cut to whole pixels.
        if (sprite) sprite->setGraphicSize(LuaArgs::truncate(sprite->width * LuaArgs::toFloat(at(a, 0))));
    }));
}
