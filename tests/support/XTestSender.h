// A key sender on an X server through the X test extension, for press-stamp measurements under
// Xvfb; apart from the test so X11's names stay out of the engine's (X11 has its own "Window").
#pragma once

#include <string>

struct SDL_Window;

class XTestSender {
public:
    // Starts an Xvfb of its own on a free display; display() is empty when that failed. Ending it
    // stops the server and SDL's video on it.
    XTestSender();
    ~XTestSender();
    XTestSender(const XTestSender&) = delete;
    XTestSender& operator=(const XTestSender&) = delete;

    const std::string& display() const { return display_; }
    static bool available();  // built with the X test extension
    // Closes SDL's video subsystem if an earlier test in this process opened it on another driver,
    // so the next window opens on the X server named by DISPLAY.
    static void reopenVideoOnX11();
    // Connects and gives the window (an SDL window on that display) the keyboard focus.
    bool focus(SDL_Window* window);
    // Sends the A key down or up and returns once the server has handled it.
    void sendA(bool down);

private:
    int pid_ = -1;
    std::string display_;
    void* connection_ = nullptr;  // Display*
};
