// Asset type names as manifests write them.
#include "assets/AssetType.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<AssetType, const char*>, 6> NAMES{{
    {AssetType::TEXT, "TEXT"},
    {AssetType::IMAGE, "IMAGE"},
    {AssetType::SOUND, "SOUND"},
    {AssetType::MUSIC, "MUSIC"},
    {AssetType::FONT, "FONT"},
    {AssetType::BINARY, "BINARY"},
}};
}  // namespace

// A value outside the table gives "BINARY", never null, so callers can append the result to a
// string directly.
const char* assetTypeName(AssetType type) {
    for (const auto& [t, name] : NAMES)
        if (t == type) return name;
    return "BINARY";
}

// Matches whole names, case included: "image" gives nullopt, and readManifest then skips that
// entry.
std::optional<AssetType> assetTypeFromName(const std::string& name) {
    for (const auto& [t, n] : NAMES)
        if (name == n) return t;
    return std::nullopt;
}
