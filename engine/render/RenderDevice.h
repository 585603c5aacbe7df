// Whether a GL context exists, and its generation: GL names made under an older context are stale
// (each test harness makes a fresh window and context in the same process).
#pragma once

struct RenderDevice {
    static bool active();
    static unsigned generation();
    static void contextCreated();    // called by the window after making its context current
    static void contextDestroyed();  // called before the context goes away
};
