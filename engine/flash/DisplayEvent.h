// A display-list event: a type name plus the bubbling/cancel flags (kept, not acted on).
// Named apart from the game's chart Event, which shares the program.
#pragma once

#include <string>

struct DisplayEvent {
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string RESIZE = "resize";
    static inline const std::string FULLSCREEN = "fullScreen";
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string CANCEL = "cancel";
    static inline const std::string IO_ERROR = "ioError";

    explicit DisplayEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}

    std::string type;
    bool bubbles;
    bool cancelable;
};

// "fullScreen": whether the window is now fullscreen.
struct FullScreenEvent : DisplayEvent {
    FullScreenEvent(bool fullScreen, bool interactive)
        : DisplayEvent(FULLSCREEN), fullScreen(fullScreen), interactive(interactive) {}
    bool fullScreen;
    bool interactive;
};
