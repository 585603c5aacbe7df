// The settings a running song reads instead of the save fields, so a replay or a chart event can change the
// song without touching the stored settings.
#pragma once

struct PlayStateChangeables {
    static bool useDownscroll;
    static int safeFrames;
    static double scrollSpeed;  // exactly 1: the chart's own speed
    static bool botPlay;
    static bool Optimize;  // no characters and no stage

    // The gameplay screen's copy at creation: downscroll, frames, scrollSpeed, botplay, optimize, in that order.
    static void copyFromSave();
    // At the end of a replayed song: scroll speed 1, bot play and downscroll off.
    static void resetAfterReplay();
};
