// Camera, HUD, health and strum-line functions: single writes and reads.
#include "modchart/CameraFunctions.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "lua/LuaArgs.h"
#include "modchart/HostTable.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"

namespace {
using Args = HostTable::Args;
using LuaArgs::at;

// Each function reads or writes one value on the HUD camera, the main camera or the song screen.
// The table is built once per process and outlives any one screen, so hud() and main() fetch their
// camera at every call instead of capturing it. Both dereference without a test, so a song screen
// with its cameras must exist when a script calls.
FlxCamera& hud() { return *PlayState::instance->camHUD; }
FlxCamera& main() { return *FlxG::camera; }
}  // namespace

void CameraFunctions::define(HostTable& table) {
    table.add("setHudAngle", 1, HostTable::action([](const Args& a) { hud().angle = LuaArgs::toFloat(at(a, 0)); }));
    table.add("setHealth", 1,
              HostTable::action([](const Args& a) { PlayState::instance->health = LuaArgs::toFloat(at(a, 0)); }));
    // Positions are cut to integers, while angles, zooms, health and the strum line's y keep their
    // fractions.
    table.add("setHudPosition", 2, HostTable::action([](const Args& a) {
        hud().x = LuaArgs::toInt(at(a, 0));
        hud().y = LuaArgs::toInt(at(a, 1));
    }));
    table.add("getHudX", 0, [](const Args&) { return Dynamic(hud().x); });
    table.add("getHudY", 0, [](const Args&) { return Dynamic(hud().y); });
    table.add("setCamPosition", 2, HostTable::action([](const Args& a) {
        main().x = LuaArgs::toInt(at(a, 0));
        main().y = LuaArgs::toInt(at(a, 1));
    }));
    table.add("getCameraX", 0, [](const Args&) { return Dynamic(main().x); });
    table.add("getCameraY", 0, [](const Args&) { return Dynamic(main().y); });
    // Zoom goes through setZoom, unlike the plain field writes for position and angle.
    table.add("setCamZoom", 1, HostTable::action([](const Args& a) { main().setZoom(LuaArgs::toFloat(at(a, 0))); }));
    table.add("setHudZoom", 1, HostTable::action([](const Args& a) { hud().setZoom(LuaArgs::toFloat(at(a, 0))); }));
    table.add("setStrumlineY", 1,
              HostTable::action([](const Args& a) { PlayState::instance->strumLine->y = LuaArgs::toFloat(at(a, 0)); }));
}
