// The application: meta, the one window, the preloader, the frame loop and the exit path.
// The program entry configures it and calls exec(); the test harness and the screenshot tool drive
// the same object frame by frame with frame() on the manual monotonic clock.
//
// A frame: SDL events (to InputSystem and the window), stage key events, the display list's
// enterFrame (the game's update steps), one draw into the game picture, the letterboxed blit, swap
// (headless the picture is the result: there is no blit).
// An exception escaping a frame or guard() goes to the fatal handler: text and stack to stderr, an "Error"
// box (recorded when headless), exit code -1.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/EventPump.h"
#include "app/Preloader.h"
#include "app/Signal.h"
#include "app/Window.h"

class Texture;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();  // the live application, or null

    // build, company, file, name, packageName, version (set before the window).
    std::map<std::string, std::string> meta;
    // Open the audio device in loopback mode (the harness renders it per step) instead of the default.
    bool loopbackAudio = loopbackAudioByDefault;
    // What new applications take for loopbackAudio (the screenshot tool renders its own sound, so the
    // song clock follows its frames exactly).
    static inline bool loopbackAudioByDefault = false;

    // Opens the window (and the audio device), with a fresh stage and display root of its size.
    // Throws std::runtime_error when SDL or GL cannot start.
    Window* createWindow(const WindowAttributes& attributes);
    Window* window() const { return window_.get(); }

    Preloader preloader;

    // Runs frames, paced by stage.frameRate on the monotonic clock (no vsync), until exit; returns the
    // code. Frames are scheduled from their ideal times (each target one period after the last), so
    // an oversleep delays one frame without lengthening the period; a frame more than a period late
    // restarts the schedule from now. A frame on schedule is measured to its ideal time. While it
    // waits, the loop pumps events in slices of at most 1 ms so each is stamped when it arrived.
    int exec();
    // One frame measured to now (the time since the previous frame's reading); false once the
    // application has ended.
    bool frame();
    bool running() const { return running_; }
    int exitCode() const { return exitCode_; }

    // Exit listeners run in order (any may call cancelExit); then every bound save slot is flushed.
    // exit() from inside a listener is ignored (the exit under way goes on).
    Signal<int> onExit{false};  // not owned by any state
    void exit(int code);
    void cancelExit() { exitCancelled_ = true; }

    // Runs fn; an escaping exception goes to fatal() and false is returned.
    bool guard(const std::function<void()>& fn);
    void fatal(const std::string& text);
    const std::string& fatalText() const { return fatalText_; }

    // The game picture (display list drawn in game px) and the draw calls of the last frame.
    std::shared_ptr<Texture> gamePicture() const { return picture_; }
    int lastFrameDrawCalls() const { return lastDrawCalls_; }
    // Where the picture sits in the window (letterbox), window px.
    struct Viewport {
        double x = 0, y = 0, width = 0, height = 0;
    };
    Viewport viewport() const;

    // Replaceable browser launcher for FlxG::openURL (tests record calls); empty: xdg-open.
    static inline std::function<void(const std::string&)> urlOpener;

    static std::vector<std::string> arguments(int argc, char** argv);  // without argv[0]

    // When set, exec() hands the application to this driver instead of running the paced loop
    // (the screenshot tool steps the program's own start-up frame by frame); its result is exec()'s.
    static inline std::function<int(Application&)> loopOverride;

private:
    bool frameAt(double readingMs);  // one frame whose elapsed is measured to readingMs
    void waitForFrame(double targetMs);
    void runFrame(double elapsedMs);
    void handleEvents();
    void render();
    void present(int pictureWidth, int pictureHeight);  // letterboxed blit to the window, swap
    void pictureSize(int& width, int& height) const;

    std::unique_ptr<Window> window_;
    EventPump events_;
    std::shared_ptr<Texture> picture_;
    bool running_ = true;
    bool exitCancelled_ = false;
    bool runningExitListeners_ = false;
    int exitCode_ = 0;
    std::string fatalText_;
    double lastFrameMs_ = -1;
    bool lastFullscreen_ = false;
    int lastDrawCalls_ = 0;
};

// Exported for drivers of dual-GPU machines (no effect on Linux).
extern "C" {
extern int NvOptimusEnablement;
extern int AmdPowerXpressRequestHighPerformance;
}
