// The camera, HUD, health and receptor-line functions: move, turn and zoom the main and HUD
// cameras, set the player's health and the receptor line's y.
#pragma once

class HostTable;

struct CameraFunctions {
    static void define(HostTable& table);
};
