// Root game object: fit, game creation, presence start and shutdown, frame-rate counter.
#include "shell/Main.h"

#include <cmath>
#include <typeinfo>

#include "app/Application.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "media/Discord.h"
#include "menus/TitleState.h"
#include "reflect/Value.h"
#include "settings/VeskEngineData.h"
#include "shell/Caching.h"
#include "text/FPS.h"

// Puts one Main object at the display root and builds the game the first time that object reaches
// a stage. main() adds the object, and onAddedToStage then runs setupGame, which fits the game
// size to the stage, creates the FlxGame and lays the frame-rate counter over it. The cap
// functions talk straight to the stage, while the counter methods have no effect, and getFPS gives
// 0, until setupGame has made the counter.
bool Main::watermarks = true;

// The title screen until setupGame puts the caching screen first.
Main::Main() { initialState = [] { return std::make_shared<TitleState>(); }; }

void Main::main() { Lib::current()->addChild(std::make_shared<Main>()); }

std::shared_ptr<Main> Main::current() {
    auto root = std::dynamic_pointer_cast<Main>(Lib::current()->getChildAt(0));
    if (!root) throw std::bad_cast();
    return root;
}

void Main::setFPSCap(double cap) { FlxG::stage().setFrameRate(cap); }
double Main::getFPSCap() { return FlxG::stage().frameRate(); }

double Main::getFPS() const { return fpsCounter ? std::max(0, fpsCounter->currentFPS()) : 0; }

void Main::changeFPSColor(int rgb) {
    // The alpha byte is forced to opaque, so 0xFF0000 and 0xFFFF0000 set the same colour.
    if (fpsCounter) fpsCounter->setTextColor(int(0xFF000000u) | rgb);
}

void Main::toggleFPS(bool visible) {
    if (fpsCounter) fpsCounter->visible = visible;
}

Main::Fit Main::fitToStage(int stageWidth, int stageHeight, int gameWidth, int gameHeight) {
    // A stage without size (a minimised window) keeps the nominal game instead of dividing by 0.
    if (stageWidth <= 0 || stageHeight <= 0) return {1, gameWidth, gameHeight};
    const double ratioX = static_cast<double>(stageWidth) / gameWidth;
    const double ratioY = static_cast<double>(stageHeight) / gameHeight;
    // The smaller ratio wins, so the whole nominal game fits and the other axis gains game pixels.
    // With a 1280×720 game, a 1600×720 stage gives ratios 1.25 and 1, hence zoom 1 and a 1600×720
    // game.
    const double zoom = (ratioY > ratioX || std::isnan(ratioX)) ? ratioX : ratioY;
    return {zoom, static_cast<int>(std::ceil(stageWidth / zoom)), static_cast<int>(std::ceil(stageHeight / zoom))};
}

void Main::onAddedToStage() {
    // Being added to a stage again must not create a second game and counter.
    if (!setUp_) setupGame();
}

void Main::setupGame() {
    setUp_ = true;
    const auto stage = this->stage();
    if (zoom == -1) {
        const Fit fit = fitToStage(stage->stageWidth, stage->stageHeight, gameWidth, gameHeight);
        zoom = fit.zoom;
        gameWidth = fit.gameWidth;
        gameHeight = fit.gameHeight;
    }
    initialState = [] { return std::make_shared<Caching>(); };
    game = std::make_shared<FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash,
                                     startFullscreen);
    addChild(game);

    DiscordClient::initialize();
    if (auto* app = Application::current()) app->onExit.add([](int) { DiscordClient::shutdown(); });

    fpsCounter = std::make_shared<FPS>(10, 3, int(0xFFFFFFFFu));
    addChild(fpsCounter);
    // Has to follow the creation of the counter, since toggleFPS ignores the saved setting without
    // one.
    toggleFPS(VeskEngineData::get<bool>("fps"));
}
