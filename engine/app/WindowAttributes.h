// What the program hands the window creation: window and drawing-context fields, each optional
// (unset takes SDL's default), plus the key=value parameters of the command line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct RenderContextAttributes {
    std::optional<int> antialiasing;  // MSAA samples, 0 = none
    std::optional<int> background;    // RGB clear colour
    std::optional<int> colorDepth;    // 32
    std::optional<bool> depth;
    std::optional<bool> stencil;
    std::optional<bool> hardware;
    std::optional<std::string> type;
    std::optional<bool> vsync;        // false = swap interval 0
};

struct WindowAttributes {
    std::optional<bool> allowHighDPI;
    std::optional<bool> alwaysOnTop;
    std::optional<bool> borderless;
    std::optional<std::string> element;
    std::optional<double> frameRate;  // frames delivered per s
    std::optional<bool> fullscreen;
    std::optional<int> height;        // px
    std::optional<bool> hidden;
    std::optional<bool> maximized;
    std::optional<bool> minimized;
    std::map<std::string, std::string> parameters;
    std::optional<bool> resizable;
    std::optional<std::string> title;
    std::optional<int> width;         // px
    std::optional<int> x, y;          // px
    RenderContextAttributes context;

    // "--window-<field>=<value>" sets the window or context field of that name (numbers parsed,
    // a boolean true only for "true"); any other "key=value" goes into parameters; nothing else is read.
    void applyCommandLine(const std::vector<std::string>& args);
    // Sets one field by name; false when neither record has it or the value does not parse.
    bool setField(const std::string& field, const std::string& value);
};
