// Loading and merging the description files.
#include "AssetDescription.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Gathers asset descriptions from a folder of JSON files into one list per kind. load() finds,
// sorts and parses the files and hands each to add(), which appends the entries to the list at the
// kind's index in kinds(); entries() finds a list by the same index. The names returned here
// therefore fix both the number of lists and their order. The free functions read single members
// of an entry, with a fallback or with an error that names the entry.
const std::vector<std::string>& AssetDescription::kinds() {
    static const std::vector<std::string> names{"images", "atlases", "sounds", "music", "texts", "fonts", "songs", "videos"};
    return names;
}

AssetDescription AssetDescription::load(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("description folder not found: " + folder.string());
    std::vector<std::filesystem::path> files;
    // The extension must match exactly, so a file ending in ".JSON" is passed over.
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    // Directory iteration has no fixed order; sorting keeps the order of the merged entries the
    // same on each run.
    std::sort(files.begin(), files.end());

    AssetDescription description;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        Json parsed;
        try {
            parsed = Json::parse(text.str());
        } catch (const std::exception& error) {
            // The parser knows only the text, so the file name is added here.
            throw std::runtime_error(file.string() + ": " + error.what());
        }
        description.add(parsed, file.string());
    }
    return description;
}

void AssetDescription::add(const Json& file, const std::string& source) {
    if (!file.is_object()) throw std::runtime_error(source + ": the top level must be an object");
    for (const auto& [kind, list] : file.items()) {
        const auto& names = kinds();
        const auto found = std::find(names.begin(), names.end(), kind);
        if (found == names.end()) {
            // True only when the key starts with "//". The remark's value may be of any kind,
            // since it is skipped before the array check.
            if (kind.rfind("//", 0) == 0) continue;  // a remark
            throw std::runtime_error(source + ": unknown kind \"" + kind + "\"");
        }
        if (!list.is_array()) throw std::runtime_error(source + ": \"" + kind + "\" must be an array");
        auto& target = byKind_[static_cast<size_t>(found - names.begin())];
        for (const auto& entry : list) {
            if (!entry.is_object()) throw std::runtime_error(source + ": every \"" + kind + "\" entry must be an object");
            // Entries are appended as they are checked, so those before a bad one are already
            // stored when the error is thrown.
            target.push_back(entry);
        }
    }
}

const std::vector<Json>& AssetDescription::entries(const std::string& kind) const {
    const auto& names = kinds();
    const auto found = std::find(names.begin(), names.end(), kind);
    // A logic_error, unlike the runtime_error for bad files, because this name comes from the
    // calling code.
    if (found == names.end()) throw std::logic_error("unknown description kind " + kind);
    // The list is returned by reference; a later add() may move its entries, so do not hold
    // references to them across that call.
    return byKind_[static_cast<size_t>(found - names.begin())];
}

// Takes the first text found of path and title, or else the first 60 characters of the entry's
// JSON, so an error message can name even a malformed entry.
std::string describe(const Json& entry) {
    if (entry.contains("path") && entry["path"].is_string()) return entry["path"].get<std::string>();
    if (entry.contains("title") && entry["title"].is_string()) return entry["title"].get<std::string>();
    return entry.dump().substr(0, 60);
}

std::string requireString(const Json& entry, const char* member) {
    // contains() must come first, because operator[] on a const object requires the key to exist.
    // A member of the wrong kind is reported as missing.
    if (!entry.contains(member) || !entry[member].is_string())
        throw std::runtime_error(describe(entry) + ": missing text member \"" + member + "\"");
    return entry[member].get<std::string>();
}

double requireNumber(const Json& entry, const char* member) {
    if (!entry.contains(member) || !entry[member].is_number())
        throw std::runtime_error(describe(entry) + ": missing number member \"" + member + "\"");
    return entry[member].get<double>();
}

// A member of the wrong kind gives the fallback without an error: "radius": "0.3" is text, so it
// is ignored.
double numberOr(const Json& entry, const char* member, double fallback) {
    return entry.contains(member) && entry[member].is_number() ? entry[member].get<double>() : fallback;
}

std::string stringOr(const Json& entry, const char* member, const std::string& fallback) {
    return entry.contains(member) && entry[member].is_string() ? entry[member].get<std::string>() : fallback;
}

}  // namespace assetgen
