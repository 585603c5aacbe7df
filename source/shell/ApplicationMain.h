// Program entry: application meta, the window's attributes (with the command line's window
// options), the asset libraries, then the event loop; start() puts the root game object on stage.
#pragma once

#include <optional>
#include <string>
#include <vector>

class Application;
class Stage;
struct WindowAttributes;

// Overrides of the entry's configuration (the program passes none; tests and tools may).
struct ApplicationConfig {
    std::optional<std::string> rootPath;
    std::optional<int> width, height;  // window px
};

class ApplicationMain {
public:
    // The process entry: create, run frames until the window closes, return the exit code
    // (-1 after an exception nothing caught).
    static int run(int argc, char** argv);

    // Everything up to the event loop: meta, window, libraries, preloader (start() runs on completion).
    static void create(Application& app, const ApplicationConfig* config, const std::vector<std::string>& args);
    static void start(Stage& stage);

    // The window record the program hands the application layer.
    static WindowAttributes windowAttributes(const ApplicationConfig* config, const std::vector<std::string>& args);
};
