// Xvfb start-up and X test extension key events.
#include "support/XTestSender.h"

#ifdef QVT_HAVE_XTEST
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {
// A request the server refuses (focus on a window not yet mapped) is retried, not fatal.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool XTestSender::available() { return true; }

void XTestSender::reopenVideoOnX11() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::strcmp(driver, "x11") != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

XTestSender::XTestSender() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its number and then a line feed, in two writes, and ends itself when the
    // second finds the pipe closed: read up to the line feed before closing.
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
}

XTestSender::~XTestSender() {
    if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
    // Later tests in this process open their windows offscreen again.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::strcmp(driver, "x11") == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool XTestSender::focus(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (!connection_) connection_ = XOpenDisplay(display_.c_str());
    auto* dpy = static_cast<Display*>(connection_);
    if (!dpy) return false;
    XSetErrorHandler(ignoreErrors);
    XAutoRepeatOff(dpy);  // a sender stalled on a loaded machine must not turn a tap into repeats
    const ::Window target = info.info.x11.window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy, target, &attributes) && attributes.map_state == IsViewable) {
            XSetInputFocus(dpy, target, RevertToParent, CurrentTime);
            XSync(dpy, False);
            ::Window focused = 0;
            int revert = 0;
            XGetInputFocus(dpy, &focused, &revert);
            if (focused == target) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void XTestSender::sendA(bool down) {
    auto* dpy = static_cast<Display*>(connection_);
    if (!dpy) return;
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_a), down ? True : False, 0);
    XSync(dpy, False);
}

#else
bool XTestSender::available() { return false; }
void XTestSender::reopenVideoOnX11() {}
XTestSender::XTestSender() = default;
XTestSender::~XTestSender() = default;
bool XTestSender::focus(SDL_Window*) { return false; }
void XTestSender::sendA(bool) {}
#endif
