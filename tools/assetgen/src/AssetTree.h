// The output tree: writes asset files under the output root and lists each one in its library's manifest.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

class AssetTree {
public:
    explicit AssetTree(std::filesystem::path root);

    // path is relative to the root and starts with "assets/". Creates folders; safe from several threads.
    void writeText(const std::string& path, const std::string& text);
    void writeBytes(const std::string& path, const void* data, size_t size);
    void copyFile(const std::filesystem::path& source, const std::string& path);
    // Claims a path before a job writes it, so two description entries cannot write the same file.
    void claim(const std::string& path);
    // Writes manifest/<library>.json for every library, empty ones included, and makes every library's folder.
    void writeManifests() const;

    std::vector<std::string> writtenPaths() const;

    static const std::vector<std::string>& libraries();
    static std::string libraryOf(const std::string& path);  // "default" unless assets/<library>/...
    static std::string typeOf(const std::string& path);     // manifest type from folder and extension

private:
    void record(const std::string& path);
    std::filesystem::path prepare(const std::string& path);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, bool> paths_;  // path -> written
};

}  // namespace assetgen
