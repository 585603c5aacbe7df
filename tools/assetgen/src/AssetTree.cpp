// Output files and manifests.
#include "AssetTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

// Writes assets under one root and keeps a map of their paths, each flagged once its file is
// written. claim enters a path unflagged; a write goes through prepare, does its file work without
// the lock, then calls record to set the flag. mutex_ guards only the map, so threads can write
// different files at the same time. writeManifests lists just the flagged paths, so it belongs
// after the last write.
AssetTree::AssetTree(std::filesystem::path root) : root_(std::move(root)) {}

const std::vector<std::string>& AssetTree::libraries() {
    static const std::vector<std::string> names{"songs", "shared", "tutorial", "week1", "week2", "week3",
                                                "week4", "week5", "week6", "sm", "default"};
    return names;
}

// assets/week1/images/a.png belongs to week1. assets/images/a.png goes to "default" because images
// is not a library, and assets/a.txt because it has no folder below assets.
std::string AssetTree::libraryOf(const std::string& path) {
    const std::string prefix = "assets/";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (path.rfind(prefix, 0) != 0) return "default";
    const auto slash = path.find('/', prefix.size());
    if (slash == std::string::npos) return "default";
    const std::string folder = path.substr(prefix.size(), slash - prefix.size());
    const auto& names = libraries();
    return folder != "default" && std::find(names.begin(), names.end(), folder) != names.end() ? folder : "default";
}

// Extensions are compared with case, so ".PNG" is BINARY. An .ogg file is a SOUND only with a
// sounds folder somewhere above it.
std::string AssetTree::typeOf(const std::string& path) {
    const auto extension = std::filesystem::path(path).extension().string();
    if (extension == ".png") return "IMAGE";
    if (extension == ".ogg") return path.find("/sounds/") != std::string::npos ? "SOUND" : "MUSIC";
    if (extension == ".ttf" || extension == ".otf") return "FONT";
    for (const char* text : {".txt", ".xml", ".json", ".lua", ".sm"})
        if (extension == text) return "TEXT";
    return "BINARY";
}

void AssetTree::claim(const std::string& path) {
    // Any two dots in a row are refused, even inside a file name such as a..b.png.
    if (path.rfind("assets/", 0) != 0 || path.find("..") != std::string::npos)
        throw std::runtime_error(path + ": asset paths start with \"assets/\" and stay inside it");
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone and reports false, which is how the second claim is
    // noticed.
    if (!paths_.emplace(path, false).second) throw std::runtime_error(path + ": written by two description entries");
}

// Adds an unclaimed path as not yet written, without the checks made in claim. The inner scope
// releases the lock before the slower folder creation.
std::filesystem::path AssetTree::prepare(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (!paths_.count(path)) paths_.emplace(path, false);
    }
    const auto target = root_ / path;
    std::filesystem::create_directories(target.parent_path());
    return target;
}

// Called only after the file work succeeded, so a failed output stays out of the manifests.
void AssetTree::record(const std::string& path) {
    std::lock_guard lock(mutex_);
    paths_[path] = true;
}

void AssetTree::writeBytes(const std::string& path, const void* data, size_t size) {
    const auto target = prepare(path);
    // Binary mode keeps newlines as given on every platform, for writeText too. An existing file
    // is replaced.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + target.string());
    record(path);
}

void AssetTree::writeText(const std::string& path, const std::string& text) { writeBytes(path, text.data(), text.size()); }

void AssetTree::copyFile(const std::filesystem::path& source, const std::string& path) {
    const auto target = prepare(path);
    // Without overwrite_existing the copy would fail when an earlier run had left the file there.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    record(path);
}

std::vector<std::string> AssetTree::writtenPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> written;
    // The map is sorted by path, so the manifests do not depend on the order in which threads
    // finished.
    for (const auto& [path, done] : paths_)
        if (done) written.push_back(path);
    return written;
}

void AssetTree::writeManifests() const {
    std::map<std::string, nlohmann::ordered_json> assets;
    // Starting from explicit arrays makes an empty library come out as [] and not null.
    for (const auto& library : libraries()) assets[library] = nlohmann::ordered_json::array();
    for (const auto& path : writtenPaths())
        assets[libraryOf(path)].push_back({{"id", path}, {"type", typeOf(path)}, {"path", path}});
    std::filesystem::create_directories(root_ / "manifest");
    for (const auto& library : libraries()) {
        // Screens list some library folders through the file system (assets/sm), so each one exists.
        if (library != "default") std::filesystem::create_directories(root_ / "assets" / library);
        const nlohmann::ordered_json manifest{{"name", library}, {"assets", assets[library]}};
        std::ofstream out(root_ / "manifest" / (library + ".json"), std::ios::trunc);
        out << manifest.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write the manifest of " + library);
    }
}

}  // namespace assetgen
