// Root game object: creates the game fitted to the window, owns the frame-rate counter and cap.
// (The display-list parts arrive with the application shell; this header fixes the API others call.)
#pragma once

struct Main {
    static bool watermarks;  // whether the engine watermark texts are shown

    // Frame-rate cap = the rate at which the window delivers frames.
    static void setFPSCap(double cap);
    static double getFPSCap();
};
