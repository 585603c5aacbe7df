// Mod overlay built by walking each mod folder once; lookups read a map under a shared lock.
#include "assets/Polymod.h"

#include "assets/Assets.h"
#include "core/Trace.h"
#include "sys/Path.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace fs = std::filesystem;

namespace {
// Keeps the map from manifest paths to the mod files that replace them. init scans the folders
// into a map of its own without holding the lock, swaps it in under the exclusive lock and then
// empties the asset cache if the map differs. Lookups take the lock shared, so a reader sees the
// old overlay or the new one, never a mix.
std::shared_mutex overlayMutex;
std::map<std::string, std::string> overlay;  // "assets/<p>" -> mod file

// Works on path components without touching the disk, so both arguments must already be canonical.
// Against /mods/a, the file /mods/ab/x gives "../../ab/x" or the like, starting with "..", and is
// outside although the text shares a prefix.
bool inside(const fs::path& file, const fs::path& folder) {
    const auto rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

// Adds every regular file of one mod folder; later calls overwrite earlier entries.
void addFolder(const fs::path& folder, std::map<std::string, std::string>& into) {
    std::error_code ec;
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) return;
    for (fs::recursive_directory_iterator it(realFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        // Resolves links, so a link is judged by where its target lies; the key below still comes
        // from the link's own place in the folder.
        const fs::path real = fs::canonical(it->path(), fileEc);
        if (fileEc || !inside(real, realFolder)) {
            trace("mod file " + it->path().string() + " leaves its mod folder; ignored");
            continue;
        }
        const std::string relative = it->path().lexically_relative(realFolder).generic_string();
        into["assets/" + relative] = it->path().string();
    }
}
}  // namespace

void Polymod::init(const PolymodParams& params) {
    std::map<std::string, std::string> built;
    for (const std::string& dir : params.dirs) {
        const auto folder = Path::within(params.modRoot, dir);
        if (!folder) {
            trace("mod folder \"" + dir + "\" leaves " + params.modRoot + "; ignored");
            continue;
        }
        std::error_code ec;
        if (!fs::is_directory(*folder, ec)) {
            trace("mod folder " + *folder + " is missing");
            continue;
        }
        addFolder(*folder, built);
    }
    bool changed;
    {
        std::unique_lock lock(overlayMutex);
        changed = built != overlay;
        overlay = std::move(built);
    }
    if (changed) Assets::cache.clear();  // decoded copies may come from files that are no longer in effect
}

// Without dirs the built map is empty, so the cache is dropped only if an overlay was in effect.
void Polymod::clear() { init({}); }

std::optional<std::string> Polymod::replacementFor(const std::string& assetPath) {
    std::shared_lock lock(overlayMutex);
    if (overlay.empty()) return std::nullopt;
    const auto it = overlay.find(assetPath);
    // Returns a copy made under the lock, since the next init may free the map's strings.
    return it == overlay.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::size_t Polymod::size() {
    std::shared_lock lock(overlayMutex);
    return overlay.size();
}
