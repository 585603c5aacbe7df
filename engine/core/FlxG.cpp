// FlxG statics owned by core, the switch request rules and the system services behind FlxG.
#include "core/FlxG.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "app/Application.h"
#include "core/FlxGame.h"
#include "core/Trace.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "math/FlxRect.h"

// Holds the running game's shared values and passes requests on to the game object, the window or
// the system. Switching states only files a request here: resetState makes a fresh state and goes
// through switchState, which hands it to FlxGame to carry out in an update step.
extern char** environ;

namespace {
FlxRect worldBoundsInstance;
}

std::shared_ptr<FlxGame> FlxG::game;
std::shared_ptr<FlxState> FlxG::state;
std::shared_ptr<FlxCamera> FlxG::camera;
int FlxG::width = 1280;
int FlxG::height = 720;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
int FlxG::updateFramerate = 60;
int FlxG::drawFramerate = 60;
bool FlxG::fixedTimestep = true;
double FlxG::frameClock = 0;
// The header only forward-declares FlxRect, so the public name is a reference bound to the object
// in this file.
FlxRect& FlxG::worldBounds = worldBoundsInstance;

void FlxG::switchState(std::shared_ptr<FlxState> next) {
    if (!next) return;
    if (!game) {
        trace("FlxG::switchState: no game object yet; request ignored");
        return;
    }
    // A state with an exit transition starts it now and asks again when it ends; the next state
    // prepares meanwhile.
    if (state && !state->switchTo(next)) return game->awaitSwitch(std::move(next));
    // Reached when there is no current state or when its switchTo returned true, meaning it need
    // not finish anything first.
    game->requestSwitch(std::move(next));
}

void FlxG::resetState() {
    if (!state) return;
    // Made before the current state is touched, so without a factory that state simply keeps
    // running.
    auto fresh = FlxState::createLike(*state);
    if (!fresh) {
        trace("FlxG::resetState: no factory registered for the current state's class");
        return;
    }
    switchState(std::move(fresh));
}

Stage& FlxG::stage() { return *Lib::current()->stage(); }

bool FlxG::fullscreen() {
    const auto app = Application::current();
    return app && app->window() && app->window()->fullscreen();
}

void FlxG::setFullscreen(bool on) {
    const auto app = Application::current();
    if (app && app->window()) app->window()->setFullscreen(on);
}

void FlxG::openURL(const std::string& url, const std::string&) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        trace("FlxG::openURL: refused a non-web address: " + url);
        return;
    }
    // A set urlOpener takes the place of xdg-open, but sees only addresses that passed the check
    // above.
    if (Application::urlOpener) {
        Application::urlOpener(url);
        return;
    }
    // argv needs writable char pointers, hence the local copies; the address stays one argument
    // whatever characters it holds.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno, so anything but 0 means no child
    // was started.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        trace("FlxG::openURL: could not start xdg-open");
        return;
    }
    // Reaped in the background so the browser launcher leaves no zombie.
    std::thread([pid] {
        // waitpid blocks until the child exits, which would stall the caller; pid is captured by
        // value because the thread outlives this call.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}
