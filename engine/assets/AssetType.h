// Kinds of asset a library manifest lists.
#pragma once

#include <optional>
#include <string>

enum class AssetType { TEXT, IMAGE, SOUND, MUSIC, FONT, BINARY };

// "TEXT", "IMAGE", ... as manifests write them.
const char* assetTypeName(AssetType type);
std::optional<AssetType> assetTypeFromName(const std::string& name);
