// The asset libraries and their manifests, and which of them are loaded before the game begins.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ApplicationConfig;

class ManifestResources {
public:
    // The libraries in registration order, each with its manifest path (relative to rootPath).
    struct Library {
        std::string name;
        std::string manifest;
    };
    static const std::vector<Library>& libraries();

    static std::optional<std::string> rootPath;           // folder the manifest paths are relative to
    static std::vector<std::string> preloadLibraries;     // already registered: preloaded as they are
    static std::vector<std::string> preloadLibraryNames;  // loaded from their manifests before the game

    static void init(const ApplicationConfig* config);
};
