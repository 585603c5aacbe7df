// The fonts texts can name: the game's three and the engine's two, by asset path or family name.
// Unknown names are traced and fall back to the default font ("Engine Small").
#pragma once

#include <memory>
#include <string>
#include <vector>

class FontFace;

class FontRegistry {
public:
    struct Entry {
        std::string family;  // "Tide Mono"
        std::string path;    // asset path "assets/fonts/vcr.ttf"
    };

    static const std::vector<Entry>& entries();
    static const std::string defaultFamily;  // "Engine Small"

    // The registered entry for a family name, an asset path (optionally "library:"-qualified) or "_sans".
    static const Entry* find(const std::string& nameOrPath);
    // The opened face for a name; unknown names are traced once and give the default; null only when
    // no font file can be opened at all.
    static std::shared_ptr<FontFace> face(const std::string& nameOrPath);
};
