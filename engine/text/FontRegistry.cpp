// Font lookup by family or asset path, opening each font file once from the asset root.
#include "text/FontRegistry.h"

#include <map>
#include <set>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "text/FontFace.h"

// A name is resolved to a table entry and then to a face opened once per asset path, so texts
// naming the same font share one face and its glyph cache. face falls back to the default font
// both for an unknown name and for a file that did not open. The result can still be null, which
// TextLayout::build turns into an empty layout.
const std::string FontRegistry::defaultFamily = "Engine Small";

const std::vector<FontRegistry::Entry>& FontRegistry::entries() {
    static const std::vector<Entry> list = {
        {"Tide Mono", "assets/fonts/vcr.ttf"},
        {"Tide Pixel Bold", "assets/fonts/pixel.otf"},
        {"Tide Sans Bold", "assets/fonts/exo-bold.otf"},
        {"Engine Small", "assets/fonts/engine-small.ttf"},
        {"Engine Sans", "assets/fonts/engine-sans.ttf"},
    };
    return list;
}

const FontRegistry::Entry* FontRegistry::find(const std::string& nameOrPath) {
    std::string name = nameOrPath == "_sans" ? "Engine Sans" : nameOrPath;
    size_t colon = name.find(':');
    // The part after the colon is compared with paths only: "library:assets/fonts/vcr.ttf"
    // matches, while "library:Tide Mono" does not.
    std::string unqualified = colon == std::string::npos ? name : name.substr(colon + 1);
    for (const Entry& e : entries())
        if (e.family == name || e.path == name || e.path == unqualified) return &e;
    return nullptr;
}

namespace {

std::shared_ptr<FontFace> open(const FontRegistry::Entry& entry) {
    static std::map<std::string, std::shared_ptr<FontFace>> opened;
    auto it = opened.find(entry.path);
    if (it != opened.end()) return it->second;
    std::string file = Assets::exists(entry.path) ? Assets::getPath(entry.path) : Assets::rootPath() + entry.path;
    auto face = FontFace::fromFile(file);
    opened[entry.path] = face;  // a failed open is remembered too, so it is traced once
    return face;
}

}  // namespace

std::shared_ptr<FontFace> FontRegistry::face(const std::string& nameOrPath) {
    const Entry* entry = find(nameOrPath);
    if (!entry) {
        static std::set<std::string> reported;
        if (reported.insert(nameOrPath).second) trace("unknown font " + nameOrPath + "; using " + defaultFamily);
        // defaultFamily must stay listed in entries(), because the result is dereferenced without
        // a check.
        entry = find(defaultFamily);
    }
    if (auto f = open(*entry)) return f;
    return open(*find(defaultFamily));
}
