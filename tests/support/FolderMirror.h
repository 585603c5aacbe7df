// A folder that leads to another by links, except along one path of real folders, where files can
// be added without touching the original (the test suites and the benchmarks lay songs out this way).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace FolderMirror {

// dest/<entry> links to source/<entry> for every entry of source, except the first part of
// realPath, which becomes a real folder laid out the same way one level down.
inline void mirror(const std::filesystem::path& source, const std::filesystem::path& dest,
                   const std::vector<std::string>& realPath) {
    namespace fs = std::filesystem;
    fs::create_directories(dest);
    for (const auto& entry : fs::directory_iterator(source)) {
        const auto name = entry.path().filename();
        if (!realPath.empty() && name == realPath.front() && entry.is_directory())
            mirror(entry.path(), dest / name, {realPath.begin() + 1, realPath.end()});
        else
            fs::create_symlink(entry.path(), dest / name);
    }
    if (!realPath.empty()) fs::create_directories(dest / realPath.front());
}

// A game folder at root whose manifest/ and assets/ lead to build's, with assets/data/<songKey>/ real.
inline void layOutSong(const std::filesystem::path& build, const std::filesystem::path& root, const std::string& songKey) {
    std::filesystem::create_symlink(build / "manifest", root / "manifest");
    mirror(build / "assets", root / "assets", {"data", songKey});
}

}  // namespace FolderMirror
