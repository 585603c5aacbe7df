// Application lifetime, frame loop, letterboxed presentation, exit listeners and the fatal handler.
#include "app/Application.h"

#include <SDL2/SDL.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxState.h"
#include "core/MonotonicClock.h"
#include "display/FlxBitmapFrontEnd.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "input/InputSystem.h"
#include "render/DrawList.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "render/FrameFence.h"
#include "render/QuadRenderer.h"
#include "render/Texture.h"
#include "save/FlxSave.h"
#include "sound/AudioDevice.h"
#include "sys/AppStorage.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

extern "C" {
// Looked up by exact name, so both need C linkage and default visibility: unmangled, and exported
// even when the build hides symbols. The value 1 asks a hybrid-graphics driver for the faster GPU.
__attribute__((visibility("default"))) int NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

namespace {
Application* currentApplication = nullptr;
constexpr double defaultFrameRate = 60;
constexpr int maxStackFrames = 64;
constexpr double pumpSliceMs = 0.9;  // a sleep overshoots a little: slices stay within 1 ms

// The stack of the handler's caller (which entry point the exception escaped from), one frame a line.
void printStack() {
    void* frames[maxStackFrames];
    const int count = backtrace(frames, maxStackFrames);
    std::fputs("Stack:\n", stderr);
    // backtrace_symbols_fd writes straight to the descriptor, past stdio's buffer, so the heading
    // has to be flushed to come first.
    std::fflush(stderr);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

// Drops everything the previous run left in the engine's globals.
void resetEngineGlobals() {
    // The state goes first, while the cameras, timers, tweens and bitmap cache it may use are
    // still there.
    if (FlxG::state) FlxG::state->destroy();
    FlxG::state = nullptr;
    FlxG::game = nullptr;
    for (const auto& camera : FlxG::cameras.list) camera->destroy();
    FlxG::cameras.list.clear();
    FlxCamera::defaultCameras.clear();
    FlxG::camera = nullptr;
    FlxTimer::globalManager->clear();
    FlxTween::globalManager->clear();
    FlxG::bitmap.clearCache();
    ListenerOwner::set(nullptr);
}
}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    // Teardown runs from the engine's objects down to the window: the picture, audio, event source
    // and input are all let go while the window still exists.
    resetEngineGlobals();
    Lib::reset();
    picture_.reset();
    AudioDevice::close();
    events_.stop();
    InputSystem::shutdown();
    window_.reset();
    // An Application built after this one has already taken the pointer and keeps it.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::current() { return currentApplication; }

std::vector<std::string> Application::arguments(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

Window* Application::createWindow(const WindowAttributes& attributes) {
    // Clearing first lets a second call start from empty globals. The steps after it depend on
    // order, since the stage, the picture and the fullscreen flag are all set from the window just
    // made.
    resetEngineGlobals();
    Lib::reset();
    // The per-user folder (and the save slots inside it) is named after the application meta.
    if (meta.count("company") && meta.count("file")) AppStorage::setMeta(meta["company"], meta["file"]);
    window_ = std::make_unique<Window>(attributes);
    InputSystem::init();
    events_.start();
    AudioDevice::open(loopbackAudio ? AudioDevice::Mode::Loopback : AudioDevice::Mode::Default);
    auto stage = Lib::current()->stage();
    // Taken from the window itself, whose size may differ from the one asked for.
    stage->stageWidth = window_->width();
    stage->stageHeight = window_->height();
    stage->setFrameRate(attributes.frameRate.value_or(defaultFrameRate));
    picture_ = Texture::renderTarget(stage->stageWidth, stage->stageHeight);
    lastFrameMs_ = MonotonicClock::nowMs();  // the first frame measures from here
    lastFullscreen_ = window_->fullscreen();
    // The viewport is worked out afresh on every call, so resizing needs no new mapping. For a
    // 1280x720 picture in a 1920x1200 window, shown 1920x1080 with 60 px bars, the window point
    // (960, 660) becomes (640, 400).
    InputSystem::setWindowToGame([this](double wx, double wy, double& gx, double& gy) {
        const Viewport vp = viewport();
        int pw = 0, ph = 0;
        pictureSize(pw, ph);
        gx = vp.width > 0 ? (wx - vp.x) * pw / vp.width : wx;
        gy = vp.height > 0 ? (wy - vp.y) * ph / vp.height : wy;
    });
    // The Application keeps ownership; the pointer ends with the next createWindow or the
    // destructor.
    return window_.get();
}

void Application::pictureSize(int& width, int& height) const {
    // Until a game is on the stage there is no game size, so the picture takes the window's.
    if (FlxG::game && FlxG::game->stage()) {
        width = FlxG::width;
        height = FlxG::height;
    } else {
        width = window_ ? window_->width() : 0;
        height = window_ ? window_->height() : 0;
    }
}

Application::Viewport Application::viewport() const {
    if (!window_) return {};
    int pw = 0, ph = 0;
    pictureSize(pw, ph);
    const double ww = window_->width(), wh = window_->height();
    if (pw <= 0 || ph <= 0) return {};
    // The smaller ratio keeps the whole picture visible: 1280x720 in 1920x1200 gives min(1.5,
    // 1.67) = 1.5, so 1920x1080, centred with y = 60.
    const double scale = std::min(ww / pw, wh / ph);
    return Viewport{(ww - pw * scale) / 2, (wh - ph * scale) / 2, pw * scale, ph * scale};
}

int Application::exec() {
    if (loopOverride) return loopOverride(*this);
    // Starts from the time createWindow noted, so the first frame falls due one period after it.
    double targetMs = lastFrameMs_ >= 0 ? lastFrameMs_ : MonotonicClock::nowMs();
    while (running_) {
        // Read on every turn, so a changed frame rate counts from the next frame.
        const double rate = Lib::current()->stage()->frameRate();
        const double periodMs = 1000.0 / (rate > 0 ? rate : defaultFrameRate);
        // Added to the last target rather than to the current time, so small delays in waking do
        // not pile up.
        targetMs += periodMs;
        waitForFrame(targetMs);
        const double now = MonotonicClock::nowMs();
        // At 60 fps the period is 16.7 ms: a frame 10 ms late keeps the schedule and the next wait
        // is shorter, while one 20 ms late moves the schedule to now.
        if (now - targetMs >= periodMs) targetMs = now;  // too far behind to catch up: start afresh
        // Passes the planned time, not the actual one, so elapsed stays exactly one period while
        // the loop keeps up.
        frameAt(targetMs);
    }
    return exitCode_;
}

void Application::waitForFrame(double targetMs) {
    if (MonotonicClock::isManual()) {
        MonotonicClock::waitUntilMs(targetMs);  // nothing arrives on its own under the manual clock
        return;
    }
    for (;;) {
        // Pumping during the wait collects events between frames; handleEvents acts on them later.
        if (window_) events_.pump();
        AudioDevice::sampleClock();  // dates the mixer's periods to within a slice for the song clock
        const double now = MonotonicClock::nowMs();
        // Tested after pumping and sampling, so both happen at least once even when the frame is
        // already late.
        if (now >= targetMs) return;
        MonotonicClock::waitUntilMs(std::min(targetMs, now + pumpSliceMs));
    }
}

bool Application::frame() { return frameAt(MonotonicClock::nowMs()); }

bool Application::frameAt(double readingMs) {
    if (!running_) return false;
    // A negative lastFrameMs_ means no frame has been timed yet. A reading earlier than the last
    // one counts as 0, so time never runs backwards for the stage.
    const double elapsed = lastFrameMs_ < 0 ? 0 : std::max(0.0, readingMs - lastFrameMs_);
    lastFrameMs_ = readingMs;
    // An exception from the frame ends in fatal(), which clears running_, so the caller sees
    // false.
    guard([&] { runFrame(elapsed); });
    return running_;
}

void Application::runFrame(double elapsedMs) {
    // Events come first so that a quit ends the frame before anything is updated or drawn.
    handleEvents();
    if (!running_) return;
    auto stage = Lib::current()->stage();
    stage->frameTimeMs = lastFrameMs_;
    // Dispatched before enterFrame, so key listeners have run by the time this frame updates.
    for (const auto& event : InputSystem::takeKeyboardEvents()) stage->dispatchEvent(event);
    if (!preloader.complete()) preloader.update();
    stage->enterFrame(elapsedMs);
    render();
}

void Application::handleEvents() {
    if (!window_) return;
    auto stage = Lib::current()->stage();
    events_.pump();
    for (const auto& [event, timestampMs] : events_.take()) {
        InputSystem::handleSdlEvent(event, timestampMs);
        if (event.type == SDL_QUIT) {
            // A listener may cancel the exit, so the loop goes on with the remaining events.
            exit(0);
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The stage size is set before RESIZE goes out, so listeners read the new one.
                    stage->stageWidth = event.window.data1;
                    stage->stageHeight = event.window.data2;
                    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: window_->onFocusOut.dispatch(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: window_->onFocusIn.dispatch(); break;
                case SDL_WINDOWEVENT_CLOSE: exit(0); break;
                default: break;
            }
        }
    }
    // Announced once per change, whoever made it (FlxG::setFullscreen, the window manager).
    if (window_->fullscreen() != lastFullscreen_) {
        // Noted before the dispatch, so a listener that throws does not get the same change
        // announced again.
        lastFullscreen_ = window_->fullscreen();
        stage->dispatchEvent(FullScreenEvent(lastFullscreen_, true));
    }
}

void Application::render() {
    if (!window_ || !picture_) return;
    FrameFence::waitForPrevious();
    QuadRenderer::resetDrawCalls();
    int pw = 0, ph = 0;
    pictureSize(pw, ph);
    // Has to be read before resize(), after which the sizes would always agree.
    const bool sameSize = picture_->width() == pw && picture_->height() == ph;
    picture_->resize(pw, ph);
    auto stage = Lib::current()->stage();
    DrawList list;
    if (!preloader.complete()) preloader.draw(list, pw, ph);
    stage->draw(list, DisplayTransform{0, 0, stage->pictureScale, 1});
    // The exchange stands first so that the hold is used up by this frame even when the size
    // differs. A resized picture is drawn anew in spite of a hold.
    const bool held = std::exchange(stage->holdPicture, false) && sameSize;
    // Alpha is forced to opaque: 0x112233 becomes 0xFF112233, and no background means opaque
    // black.
    const auto background = 0xFF000000u | static_cast<std::uint32_t>(window_->attributes().context.background.value_or(0));
    if (!held) QuadRenderer::render(list, *picture_, &background);
    lastDrawCalls_ = QuadRenderer::drawCalls();
    // Headless nobody sees the window: the picture is what tests and captures read.
    if (!Window::headless()) present(pw, ph);
    FrameFence::markFrameEnd();
}

void Application::present(int pw, int ph) {
    const Viewport vp = viewport();
    DrawList blit;
    QuadDraw quad;
    quad.texture = picture_;
    quad.setRect(static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.width),
                 static_cast<float>(vp.height));
    // Filtering is needed only when the picture is scaled; at its own size it is copied pixel for
    // pixel.
    quad.smoothing = vp.width != pw || vp.height != ph;
    blit.add(quad);
    const std::uint32_t black = 0xFF000000u;
    // Clearing to black gives the bars around the picture.
    QuadRenderer::renderToWindow(blit, window_->width(), window_->height(), &black);
    window_->swap();
    lastDrawCalls_ = QuadRenderer::drawCalls();
}

void Application::exit(int code) {
    if (runningExitListeners_) return;  // a listener asking again: the exit under way decides
    // Cleared before the listeners run, so a cancel from an earlier attempt does not block this
    // one.
    exitCancelled_ = false;
    {
        runningExitListeners_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{runningExitListeners_};  // also when a listener throws
        onExit.dispatch(code);
    }
    // A cancelled exit leaves the saves unflushed and the loop running.
    if (exitCancelled_) return;
    // Flushed after the listeners, so what they put into bound saves is written too.
    FlxSave::flushAllBound();
    exitCode_ = code;
    // Only ends the loop: exec() returns exitCode_ once the current frame has unwound.
    running_ = false;
}

// Returns false when fn threw. Strings are caught as well as exceptions, so their text reaches the
// message.
bool Application::guard(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        fatal(e.what());
    } catch (const std::string& text) {
        fatal(text);
    } catch (const char* text) {
        // A std::string cannot be built from a null pointer.
        fatal(text ? text : "null");
    } catch (...) {
        fatal("null");
    }
    return false;
}

void Application::fatal(const std::string& text) {
    // Written before the message box, which may wait for the user, so the log already has the
    // text.
    std::fprintf(stderr, "Uncaught exception: %s\n", text.c_str());
    printStack();
    fatalText_ = text;
    if (window_) {
        window_->alert(text, "Error");
    } else if (!Window::headless()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
    }
    // Unlike exit(), this path runs no exit listeners and flushes no saves; the loop ends with
    // code -1.
    exitCode_ = -1;
    running_ = false;
}
