// One font file opened with FreeType: line metrics and glyphs per pixel size, each glyph rasterised
// once per (font, size) into the shared glyph atlas.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

class FontFace {
public:
    struct Metrics {
        float ascender = 0;   // px above the baseline
        float descender = 0;  // px below the baseline (positive)
        float lineHeight = 0; // px from one baseline to the next
    };
    struct Glyph {
        float advance = 0;        // px the pen moves
        int left = 0, top = 0;    // bitmap's top-left relative to the pen on the baseline (top: px above)
        int width = 0, height = 0;
        int page = -1;            // glyph atlas page, −1 when nothing is drawn (spaces)
        int atlasX = 0, atlasY = 0;
    };

    // Opens a font file; nullptr and a trace when it cannot be read or parsed.
    static std::shared_ptr<FontFace> fromFile(const std::string& path);
    ~FontFace();

    const std::string& path() const { return path_; }
    Metrics metrics(int pixelSize);
    const Glyph& glyph(uint32_t codepoint, int pixelSize);

private:
    FontFace() = default;
    void selectSize(int pixelSize);

    std::string path_;
    std::vector<unsigned char> bytes_;  // FreeType reads the face from this memory
    FT_FaceRec_* face_ = nullptr;
    int selectedSize_ = 0;
    std::map<int, Metrics> metrics_;
    std::map<std::pair<int, uint32_t>, Glyph> glyphs_;
};
