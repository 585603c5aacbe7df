// The committed asset description: every JSON file under the description folder, merged by kind
// ("images", "atlases", "sounds", "music", "texts", "fonts", "songs").
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

using Json = nlohmann::ordered_json;

class AssetDescription {
public:
    // Reads every *.json file below folder (sorted by path). Throws std::runtime_error naming the file on bad input.
    static AssetDescription load(const std::filesystem::path& folder);
    // Adds the entries of one parsed description file; source names it in error messages.
    void add(const Json& file, const std::string& source);

    const std::vector<Json>& entries(const std::string& kind) const;

    static const std::vector<std::string>& kinds();

private:
    std::vector<std::vector<Json>> byKind_ = std::vector<std::vector<Json>>(kinds().size());
};

// Member access with clear errors: description mistakes must stop the build, naming the entry.
std::string requireString(const Json& entry, const char* member);
double requireNumber(const Json& entry, const char* member);
double numberOr(const Json& entry, const char* member, double fallback);
std::string stringOr(const Json& entry, const char* member, const std::string& fallback);
std::string describe(const Json& entry);  // short text naming an entry (its path or title)

}  // namespace assetgen
