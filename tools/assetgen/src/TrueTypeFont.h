// A TrueType/OpenType file as its tables: sets the vertical metrics and the family name, and writes the file
// back with valid table checksums. How the generator makes a face with the line metrics a layout needs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class TrueTypeFont {
public:
    // Throws std::runtime_error on a truncated or malformed file, or one without head, hhea, OS/2 and name.
    explicit TrueTypeFont(std::vector<uint8_t> file);
    static TrueTypeFont read(const std::filesystem::path& path);

    struct VerticalMetrics {
        int ascender = 0;   // font units above the baseline
        int descender = 0;  // font units below the baseline (positive)
        int lineGap = 0;    // font units between one line's descender and the next one's ascender
    };
    int unitsPerEm() const;
    // Writes the metrics into hhea and into OS/2's typographic and Windows fields, so every reader agrees.
    void setVerticalMetrics(const VerticalMetrics& metrics);
    // Renames the family in every name record that carries it (family, unique, full and PostScript names, and
    // the typographic family); the style, copyright and licence records stay as they are.
    void renameFamily(const std::string& family);

    // The whole file: tables 4-byte aligned in tag order, each checksum recomputed, head.checkSumAdjustment set.
    std::vector<uint8_t> bytes() const;
    static uint32_t checksum(const std::vector<uint8_t>& data);  // big-endian 32-bit word sum, zero padded

private:
    std::vector<uint8_t>& table(const char* tag);
    const std::vector<uint8_t>& table(const char* tag) const;
    std::string englishStyle() const;

    uint32_t sfntVersion_ = 0;
    std::map<std::string, std::vector<uint8_t>> tables_;  // tag -> table contents
};

}  // namespace assetgen
