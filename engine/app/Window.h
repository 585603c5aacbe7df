// The one SDL window with its GL 3.3 core context. Headless (QVT_HEADLESS=1) it runs on SDL's
// "offscreen" driver with Mesa's software GL, and alerts are recorded instead of shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Signal.h"
#include "app/WindowAttributes.h"

struct SDL_Window;

class Window {
public:
    struct Alert {
        std::string title;
        std::string message;
    };

    // Creates the window and context; throws std::runtime_error when SDL cannot.
    explicit Window(const WindowAttributes& attributes);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int x() const;
    int y() const;
    void setX(int x);  // moves at once
    void setY(int y);
    int width() const;   // px
    int height() const;  // px
    void resize(int width, int height);
    std::string title() const;
    void setTitle(const std::string& title);
    bool fullscreen() const;
    void setFullscreen(bool on);  // desktop fullscreen
    int displayWidth() const;     // the monitor's current mode, px
    int displayHeight() const;
    int refreshRate() const;      // Hz, 0 when unknown
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // px in desktop coordinates
    };
    // Each display's usable area (without task bars and docks), the window's own display first;
    // the display mode's size where SDL cannot tell.
    std::vector<Area> usableAreas() const;

    // A modal box with an OK button; recorded (and not shown) when headless or recording.
    void alert(const std::string& message, const std::string& title = "");
    const std::vector<Alert>& alerts() const { return alerts_; }

    Signal<> onFocusOut;
    Signal<> onFocusIn;

    const WindowAttributes& attributes() const { return attributes_; }
    SDL_Window* handle() const { return window_; }
    void swap();

    static bool headless();  // QVT_HEADLESS=1

private:
    WindowAttributes attributes_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // A hidden window and a context sharing context_'s objects, lent to loaders for uploads.
    SDL_Window* uploadWindow_ = nullptr;
    void* uploadContext_ = nullptr;
    void createUploadContext();
    std::vector<Alert> alerts_;
};
