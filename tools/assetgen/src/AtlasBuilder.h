// Builds a sprite atlas from its description: frames named base + four-digit index, shelf-packed into
// one sheet, each drawn from its animation's recipe, with a Sparrow XML or sprite-sheet-packer description.
#pragma once

#include "AssetDescription.h"
#include "SparrowXml.h"
#include "TextPainter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct BuiltAtlas {
    std::vector<uint8_t> png;
    std::string description;      // the XML or packer text
    std::string descriptionPath;  // entry path + ".xml" or ".txt"
    std::string imagePath;        // entry path + ".png"
    std::vector<AtlasFrame> frames;
};

class AtlasBuilder {
public:
    static BuiltAtlas build(const Json& entry, TextPainter& text);
    static std::vector<std::string> outputPaths(const Json& entry);  // image, then description
};

}  // namespace assetgen
