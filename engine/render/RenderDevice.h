// Whether a GL context exists, and its generation: GL names made under an older context are stale
// (each test harness makes a fresh window and context in the same process). Beside it the window
// may lend a second context sharing its objects, so loaders can make textures off the main thread.
#pragma once

#include <functional>
#include <optional>

struct RenderDevice {
    static bool active();
    static unsigned generation();
    static void contextCreated();    // called by the window after making its context current
    static void contextDestroyed();  // called before the context goes away

    // How the window makes its sharing context current on the calling thread, and releases it.
    struct UploadContext {
        std::function<bool()> bind;
        std::function<void()> release;
    };
    // Set by the window after contextCreated; nullopt before its context goes (waits for an
    // upload under way).
    static void setUploadContext(std::optional<UploadContext> context);
    // Any thread: runs upload with the sharing context current, one thread at a time, and waits
    // until the GL has finished it, so the main thread may draw what it made at once. False, and
    // nothing run, when there is no such context.
    static bool onUploadContext(const std::function<void()>& upload);
};
