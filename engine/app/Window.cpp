// SDL window and GL context creation from the window attributes.
#include "app/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/Trace.h"
#include "render/QuadRenderer.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitized runs: no library is unloaded before the process ends. The GL driver (Mesa) and the
// sound backends OpenAL Soft opens are then still loaded at the exit leak check, which can read
// their allocations and thread-local blocks instead of reporting an unknown module or tripping
// over a stale block. This definition takes the place of libc's for every library in the process.
extern "C" int dlclose(void*) { return 0; }
#endif

namespace {
void setContextAttributes(const RenderContextAttributes& c) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (c.depth) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, *c.depth ? 24 : 0);
    if (c.stencil) SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, *c.stencil ? 8 : 0);
    if (c.colorDepth && *c.colorDepth == 32) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    if (c.hardware && *c.hardware) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    const int samples = c.antialiasing.value_or(0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// The current mode of the monitor the window is on (zeros when SDL cannot tell).
SDL_DisplayMode displayMode(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) return SDL_DisplayMode{};
    return mode;
}

Uint32 windowFlags(const WindowAttributes& a) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a.allowHighDPI.value_or(false)) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a.alwaysOnTop.value_or(false)) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.borderless.value_or(false)) flags |= SDL_WINDOW_BORDERLESS;
    if (a.fullscreen.value_or(false)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.hidden.value_or(false)) flags |= SDL_WINDOW_HIDDEN;
    if (a.maximized.value_or(false)) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized.value_or(false)) flags |= SDL_WINDOW_MINIMIZED;
    if (a.resizable.value_or(false)) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}
}  // namespace

bool Window::headless() {
    const char* flag = std::getenv("QVT_HEADLESS");  // read each time: tools set it at start
    return flag && flag[0] == '1' && flag[1] == '\0';
}

Window::Window(const WindowAttributes& attributes) : attributes_(attributes) {
    if (headless()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    setContextAttributes(attributes.context);
    const int x = attributes.x.value_or(SDL_WINDOWPOS_UNDEFINED);
    const int y = attributes.y.value_or(SDL_WINDOWPOS_UNDEFINED);
    window_ = SDL_CreateWindow(attributes.title.value_or("").c_str(), x, y, attributes.width.value_or(800),
                               attributes.height.value_or(600), windowFlags(attributes));
    if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("GL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(attributes.context.vsync.value_or(false) ? 1 : 0);
    RenderDevice::contextCreated();
    createUploadContext();
}

// Its own 1×1 surface, since a surface is current on one thread at a time. Without it (a driver
// that cannot share) pictures go up on the main thread, in slices.
void Window::createUploadContext() {
    uploadWindow_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    uploadContext_ = uploadWindow_ ? SDL_GL_CreateContext(uploadWindow_) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window_, context_);
    if (!uploadContext_) {
        trace(std::string("no context for uploads on loaders: ") + SDL_GetError());
        if (uploadWindow_) SDL_DestroyWindow(uploadWindow_);
        uploadWindow_ = nullptr;
        return;
    }
    RenderDevice::setUploadContext(RenderDevice::UploadContext{
        [this] { return SDL_GL_MakeCurrent(uploadWindow_, uploadContext_) == 0; },
        [this] {
            SDL_GL_MakeCurrent(uploadWindow_, nullptr);
            SDL_TLSCleanup();  // what SDL keeps for a thread it did not start goes with the loader's turn
        }});
}

Window::~Window() {
    RenderDevice::setUploadContext(std::nullopt);
    if (uploadContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(uploadContext_));
    if (uploadWindow_) SDL_DestroyWindow(uploadWindow_);
    QuadRenderer::shutdown();
    Texture::dropKeptRenderTargets();
    RenderDevice::contextDestroyed();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

int Window::x() const {
    int x = 0;
    SDL_GetWindowPosition(window_, &x, nullptr);
    return x;
}
int Window::y() const {
    int y = 0;
    SDL_GetWindowPosition(window_, nullptr, &y);
    return y;
}
void Window::setX(int x) { SDL_SetWindowPosition(window_, x, this->y()); }
void Window::setY(int y) { SDL_SetWindowPosition(window_, this->x(), y); }

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}
int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}
void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

std::string Window::title() const { return SDL_GetWindowTitle(window_); }
void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

int Window::displayWidth() const { return displayMode(window_).w; }
int Window::displayHeight() const { return displayMode(window_).h; }
int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

std::vector<Window::Area> Window::usableAreas() const {
    std::vector<Area> areas;
    const int own = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int count = std::max(1, SDL_GetNumVideoDisplays());
    for (int i = 0; i < count; ++i) {
        const int display = i == 0 ? own : (i <= own ? i - 1 : i);
        SDL_Rect rect{};
        if (SDL_GetDisplayUsableBounds(display, &rect) != 0 || rect.w <= 0 || rect.h <= 0) {
            SDL_DisplayMode mode{};
            if (SDL_GetCurrentDisplayMode(display, &mode) != 0) continue;
            rect = SDL_Rect{0, 0, mode.w, mode.h};
        }
        areas.push_back(Area{rect.x, rect.y, rect.w, rect.h});
    }
    return areas;
}

void Window::alert(const std::string& message, const std::string& title) {
    alerts_.push_back(Alert{title, message});
    if (headless()) {
        trace("alert [" + title + "]: " + message);
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }
