// Program entry: configuration, window creation, preloading and the start of the game.
#include "shell/ApplicationMain.h"

#include "app/Application.h"
#include "app/WindowAttributes.h"
#include "flash/DisplayEvent.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "shell/Main.h"
#include "shell/ManifestResources.h"

// Sets up the application inside a guard and enters its main loop only if that succeeds; otherwise
// the exit code is returned at once. create() prepares the manifest and metadata, opens the window
// and queues the libraries to preload. The game itself starts from the preloader's completion
// callback, which calls start() with the current stage.
int ApplicationMain::run(int argc, char** argv) {
    Application app;
    if (!app.guard([&] { create(app, nullptr, Application::arguments(argc, argv)); })) return app.exitCode();
    return app.exec();
}

WindowAttributes ApplicationMain::windowAttributes(const ApplicationConfig* config, const std::vector<std::string>& args) {
    WindowAttributes attributes;
    attributes.allowHighDPI = false;
    attributes.alwaysOnTop = false;
    attributes.borderless = false;
    attributes.fullscreen = false;
    attributes.height = 720;
    attributes.hidden = false;
    attributes.maximized = false;
    attributes.minimized = false;
    attributes.resizable = true;
    attributes.title = "Quavertide: Vs Zarn";
    attributes.width = 1280;
    attributes.context.antialiasing = 0;
    attributes.context.background = 0;
    attributes.context.colorDepth = 32;
    attributes.context.depth = true;
    attributes.context.hardware = true;
    attributes.context.stencil = true;
    attributes.context.vsync = false;
    if (config) {
        // A zero width or height keeps the default, so a config of 0 by 900 gives 1280 by 900;
        // run() passes no config at all.
        if (config->width) attributes.width = config->width;
        if (config->height) attributes.height = config->height;
    }
    // Comes after the defaults and the config so that the command line has the last word.
    attributes.applyCommandLine(args);
    return attributes;
}

void ApplicationMain::create(Application& app, const ApplicationConfig* config, const std::vector<std::string>& args) {
    ManifestResources::init(config);
    app.meta["build"] = "1876";
    app.meta["company"] = "veskdev";
    app.meta["file"] = "Vs Zarn";
    app.meta["name"] = "Quavertide: Vs Zarn";
    app.meta["packageName"] = "com.veskdev.veskengine";
    app.meta["version"] = "0.2.7.1";
    app.createWindow(windowAttributes(config, args));

    for (const auto& name : ManifestResources::preloadLibraries) app.preloader.queueLibrary(name);
    for (const auto& name : ManifestResources::preloadLibraryNames) app.preloader.queueLibrary(name);
    // The stage is looked up when the callback runs, and nothing local is captured, so the
    // callback may outlast create().
    app.preloader.onComplete([] { start(*Lib::current()->stage()); });
}

void ApplicationMain::start(Stage& stage) {
    // Runs before the events below so that stage listeners it adds can receive them.
    Main::main();
    stage.dispatchEvent(DisplayEvent(DisplayEvent::RESIZE, false, false));
    if (auto* app = Application::current(); app && app->window() && app->window()->fullscreen())
        stage.dispatchEvent(FullScreenEvent(true, true));
}
