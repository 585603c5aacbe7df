// The Sparrow XML description of an atlas: one SubTexture per frame, in frame order.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct AtlasFrame {
    std::string name;          // frame base + four-digit index, e.g. "Zarn Idle0000"
    int x = 0, y = 0, w = 0, h = 0;  // region in the sheet, pixels
    bool trimmed = false;      // when set, the region is the visible part of a larger frame:
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;  // the region sits at (-frameX, -frameY) in it
};

class SparrowXml {
public:
    static std::string write(const std::string& imagePath, const std::vector<AtlasFrame>& frames);
    // Reads back what write produced (also any Sparrow file with these attributes); throws on malformed XML.
    static std::vector<AtlasFrame> read(const std::string& xml, std::string* imagePath = nullptr);
    static std::string frameName(const std::string& base, int index);
};

}  // namespace assetgen
