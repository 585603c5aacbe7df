// Library table and the split into registered libraries and names to load.
#include "shell/ManifestResources.h"

#include "assets/Assets.h"
#include "shell/ApplicationMain.h"

// Registers a manifest path for each library of a fixed table, then sorts the names by whether
// Assets already holds the library. init refills the static fields on each call, so they describe
// the latest call only.
std::optional<std::string> ManifestResources::rootPath;
std::vector<std::string> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

const std::vector<ManifestResources::Library>& ManifestResources::libraries() {
    static const std::vector<Library> table = {
        {"songs", "manifest/songs.json"},   {"shared", "manifest/shared.json"}, {"tutorial", "manifest/tutorial.json"},
        {"week1", "manifest/week1.json"},   {"week2", "manifest/week2.json"},   {"week3", "manifest/week3.json"},
        {"week4", "manifest/week4.json"},   {"week5", "manifest/week5.json"},   {"week6", "manifest/week6.json"},
        {"sm", "manifest/sm.json"},         {"default", "manifest/default.json"},
    };
    return table;
}

void ManifestResources::init(const ApplicationConfig* config) {
    // Without clearing, a second init would list each library twice.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath = config && config->rootPath ? *config->rootPath : std::string("./");

    // The fonts are registered by the engine's font registry under their asset paths and families.
    Assets::setRootPath(*rootPath);
    // Root and manifest are joined without a separator, so a configured root has to end in a
    // slash; the default gives "./manifest/songs.json". Paths are registered for the whole table
    // before the split below asks hasLibrary.
    for (const auto& library : libraries()) Assets::registerLibraryPath(library.name, *rootPath + library.manifest);
    for (const auto& library : libraries()) {
        if (Assets::hasLibrary(library.name))
            preloadLibraries.push_back(library.name);
        else
            preloadLibraryNames.push_back(library.name);
    }
}
