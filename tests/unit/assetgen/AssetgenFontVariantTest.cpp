// The generator's font variant: read back with FreeType it has the metrics asked, the source's glyphs and
// licence, a new family name and valid checksums; a damaged source stops it with a message.
#include "TrueTypeFont.h"

#include "support/TestPaths.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using assetgen::TrueTypeFont;

namespace {

// Makes a font with new metrics and a new family name from an installed source font, then examines
// it in two ways: through FreeType, as a program using the font would, and by reading the table
// directory from the raw bytes. Face wraps the FreeType side, while directory() and tableOf()
// serve the byte comparisons. The variant is built anew from the source where a test needs it, so
// no state passes between tests. The last test reads the shipped font from the asset root instead
// and does not need the source font.
const char* sourcePath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// A file that cannot be opened gives an empty vector, which the tests check for before they use
// the bytes.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> sourceBytes() { return fileBytes(sourcePath); }

// TrueType numbers are big-endian: bytes 00 01 00 00 read as 65536. The caller makes sure that
// four bytes exist at the position.
uint32_t word(const std::vector<uint8_t>& data, size_t at) {
    return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
}

// The checksum is the one stored in the file, not a computed one; offset counts bytes from the
// start of the file.
struct DirectoryEntry {
    std::string tag;
    uint32_t checksum, offset, length;
};

// The table count is in bytes 4 and 5. Records of 16 bytes follow the 12-byte header, each with
// tag, checksum, offset and length, so the third record starts at 12 + 16 * 2 = 44. Offsets are
// not checked, so the file must be complete.
std::vector<DirectoryEntry> directory(const std::vector<uint8_t>& file) {
    std::vector<DirectoryEntry> entries;
    const size_t count = file[4] << 8 | file[5];
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 12 + 16 * i;
        entries.push_back({std::string(file.begin() + long(at), file.begin() + long(at) + 4), word(file, at + 4),
                           word(file, at + 8), word(file, at + 12)});
    }
    return entries;
}

// Returns a copy the caller may change. A missing tag gives an empty vector, so a table absent
// from both of two fonts compares equal.
std::vector<uint8_t> tableOf(const std::vector<uint8_t>& file, const std::string& tag) {
    for (const DirectoryEntry& entry : directory(file))
        if (entry.tag == tag) return {file.begin() + entry.offset, file.begin() + entry.offset + entry.length};
    return {};
}

// A FreeType face over bytes that outlive it.
class Face {
public:
    // Keeps its own copy because FT_New_Memory_Face reads from the caller's buffer for as long as
    // the face exists. A font FreeType refuses leaves the face null, so test the object before
    // using the arrow operator.
    explicit Face(const std::vector<uint8_t>& bytes) : bytes_(bytes) {
        FT_Init_FreeType(&library_);
        if (FT_New_Memory_Face(library_, bytes_.data(), FT_Long(bytes_.size()), 0, &face_) != 0) face_ = nullptr;
    }
    ~Face() {
        // The face has to go before the library that owns it, and both before the byte copy, which
        // is destroyed after this body.
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FT_Face operator->() const { return face_; }
    explicit operator bool() const { return face_ != nullptr; }

    // nameId -> text of every record, Macintosh and Windows, each record's UTF-16 reduced to ASCII.
    std::multimap<int, std::string> names() const {
        std::multimap<int, std::string> out;
        for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face_); ++i) {
            FT_SfntName name;
            FT_Get_Sfnt_Name(face_, i, &name);
            std::string text;
            const FT_UInt step = name.platform_id == TT_PLATFORM_MACINTOSH ? 1 : 2;
            // Windows records hold two bytes per character with the high byte first, so k starts
            // at 1 and takes the low one: 00 54 gives 'T'. Macintosh records hold one byte each,
            // so k starts at 0.
            for (FT_UInt k = step - 1; k < name.string_len; k += step) text += char(name.string[k]);
            out.emplace(name.name_id, text);
        }
        return out;
    }

    struct Bitmap {
        int left, top, width, rows;
        long advance;  // 26.6 px
        std::vector<uint8_t> coverage;
        // Compares position, size, advance and every coverage byte, so equal bitmaps mean the
        // glyph is drawn identically.
        bool operator==(const Bitmap&) const = default;
    };
    // Changes the pixel size of the face and leaves it set. A glyph that cannot be loaded gives an
    // empty Bitmap.
    Bitmap render(char32_t codepoint, int pixelSize) const {
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
        if (FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return {};
        const FT_GlyphSlot slot = face_->glyph;
        Bitmap out{slot->bitmap_left, slot->bitmap_top, int(slot->bitmap.width), int(slot->bitmap.rows), slot->advance.x, {}};
        // Rows in FreeType's buffer may be padded to the pitch, so only the first width bytes of
        // each are copied; padding would upset the comparison.
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            out.coverage.insert(out.coverage.end(), slot->bitmap.buffer + row * slot->bitmap.pitch,
                                slot->bitmap.buffer + row * slot->bitmap.pitch + slot->bitmap.width);
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

std::vector<uint8_t> compactVariant() {
    TrueTypeFont font(sourceBytes());
    // Ascent, descent and line gap in font units. The descent is passed as a positive number and
    // reads back as -512; the three add up to the line height, 1408 + 512 + 128 = 2048.
    font.setVerticalMetrics({1408, 512, 128});
    font.renameFamily("Tide Mono");
    return font.bytes();
}

}  // namespace

TEST(AssetgenFontVariant, ReadsBackWithTheMetricsAskedAndTheSourcesGlyphs) {
    const auto source = sourceBytes();
    ASSERT_FALSE(source.empty()) << sourcePath << " is missing: install fonts-dejavu-core";
    const auto variantBytes = compactVariant();
    Face original(source), variant(variantBytes);
    ASSERT_TRUE(variant);

    EXPECT_EQ(variant->ascender, 1408);
    EXPECT_EQ(variant->descender, -512);
    EXPECT_EQ(variant->height, 2048);
    // The returned table belongs to the face and must not be freed.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(variant.operator->(), FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    EXPECT_EQ(os2->sTypoAscender, 1408);
    EXPECT_EQ(os2->sTypoDescender, -512);
    EXPECT_EQ(os2->sTypoLineGap, 128);
    EXPECT_EQ(os2->usWinAscent, 1408u);
    EXPECT_EQ(os2->usWinDescent, 512u);
    FT_Set_Pixel_Sizes(variant.operator->(), 0, 16);  // the size of the screens' edge lines
    EXPECT_EQ(variant->size->metrics.ascender, 11 * 64);
    EXPECT_EQ(variant->size->metrics.height, 16 * 64);

    EXPECT_EQ(variant->num_glyphs, original->num_glyphs);
    // These tables must be copied byte for byte, since only metrics and names may change. Tags are
    // four characters long, hence the space in "cvt ".
    for (const char* tag : {"glyf", "loca", "hmtx", "cmap", "post", "fpgm", "prep", "cvt ", "GPOS", "GSUB"})
        EXPECT_EQ(tableOf(variantBytes, tag), tableOf(source, tag)) << tag;
    for (int size : {16, 32})
        for (char32_t c : std::u32string(U"Aagjpy(|_0!\u00C9"))
            EXPECT_EQ(variant.render(c, size), original.render(c, size)) << "U+" << std::hex << uint32_t(c) << std::dec << " at " << size;
}

TEST(AssetgenFontVariant, TheFamilyIsRenamedAndTheCopyrightAndLicenceStay) {
    const auto source = sourceBytes();
    ASSERT_FALSE(source.empty());
    const auto variantBytes = compactVariant();
    Face original(source), variant(variantBytes);
    ASSERT_TRUE(variant);
    EXPECT_STREQ(variant->family_name, "Tide Mono");
    EXPECT_STREQ(variant->style_name, "Bold");

    const auto names = variant.names(), originalNames = original.names();
    // Keys are the name IDs of the TrueType name table: family, unique identifier, full name and
    // PostScript name. The last may not contain spaces, so it is joined and hyphenated.
    const std::map<int, std::string> renamed{{1, "Tide Mono"}, {3, "Tide Mono Bold"}, {4, "Tide Mono Bold"}, {6, "TideMono-Bold"}};
    for (const auto& [id, expected] : renamed) {
        ASSERT_EQ(names.count(id), 2u) << "name " << id << ": a Macintosh and a Windows record";
        for (auto [at, end] = names.equal_range(id); at != end; ++at) {
            EXPECT_EQ(at->second, expected) << "name " << id;
            for (const char* old : {"DejaVu", "Bitstream", "Vera"}) EXPECT_EQ(at->second.find(old), std::string::npos);
        }
    }
    for (int kept : {0, 2, 13, 14}) {  // copyright, style, licence text and its address
        auto [at, end] = names.equal_range(kept);
        auto [was, wasEnd] = originalNames.equal_range(kept);
        // The counts must agree before the loop, which advances both iterators but tests only one.
        // Equal keys in a multimap keep insertion order, so records pair up in file order.
        ASSERT_EQ(std::distance(at, end), std::distance(was, wasEnd)) << "name " << kept;
        for (; at != end; ++at, ++was) EXPECT_EQ(at->second, was->second) << "name " << kept;
    }
    EXPECT_NE(names.find(13)->second.find("Bitstream Vera Fonts Copyright"), std::string::npos);
}

// Checked against the source too: a font tool wrote its checksums, so the same sum must reproduce them.
TEST(AssetgenFontVariant, EveryTableChecksumAndTheFileChecksumAreValid) {
    const auto source = sourceBytes();
    ASSERT_FALSE(source.empty());
    for (const auto& [label, file] : {std::pair{"source", source}, std::pair{"variant", compactVariant()}}) {
        std::string previousTag;
        for (const DirectoryEntry& entry : directory(file)) {
            auto data = tableOf(file, entry.tag);
            // The table checksum is defined with this field as zero, because its value is worked
            // out later from the whole file.
            if (entry.tag == "head") std::fill(data.begin() + 8, data.begin() + 12, 0);  // checkSumAdjustment
            EXPECT_EQ(TrueTypeFont::checksum(data), entry.checksum) << label << " " << entry.tag;
            // The empty start value sorts before any tag, and the strict comparison also rules out
            // a tag listed twice.
            EXPECT_LT(previousTag, entry.tag) << label << ": tags in ascending order";
            previousTag = entry.tag;
            EXPECT_EQ(entry.offset % 4, 0u) << label << " " << entry.tag;
        }
        // The adjustment stored in head is chosen so that the sum over the complete file, itself
        // included, comes to this constant.
        EXPECT_EQ(TrueTypeFont::checksum(file), 0xB1B0AFBAu) << label;
    }
    const auto variant = compactVariant();
    EXPECT_EQ(TrueTypeFont(variant).bytes(), variant) << "writing an unchanged variant again changes nothing";
}

TEST(AssetgenFontVariant, DamagedFontsAndBadRequestsStopWithAMessage) {
    const auto source = sourceBytes();
    ASSERT_FALSE(source.empty());
    const auto entries = directory(source);
    // Renames a table in the directory only and leaves its data in place. The new tag must have
    // four characters, or the copy would not fill the field exactly.
    auto retagged = [&](const std::string& from, const std::string& to) {
        auto bytes = source;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].tag == from) std::copy(to.begin(), to.end(), bytes.begin() + long(12 + 16 * i));
        return bytes;
    };
    // Writes the value high byte first, the reverse of word().
    auto withWord = [&](size_t at, uint32_t value) {
        auto bytes = source;
        for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(value >> (24 - 8 * k));
        return bytes;
    };
    const size_t headAt = [&] {
        for (const DirectoryEntry& entry : entries)
            if (entry.tag == "head") return size_t(entry.offset);
        return size_t(0);
    }();
    // Each case damages one thing and names part of the message expected. A cut at 100 bytes
    // leaves the 12-byte header and five whole records, 92 bytes, with the sixth incomplete;
    // cutting 4000 bytes off the end keeps the directory but not all the table data.
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{}, "field lies past"},
        {std::vector<uint8_t>(source.begin(), source.begin() + 100), "directory lies past"},
        {std::vector<uint8_t>(source.begin(), source.end() - 4000), "lies past the file's end"},
        {withWord(0, 0x12345678), "not a TrueType"},
        {retagged("name", "nope"), "no name table"},
        {retagged("maxp", "glyf"), "listed twice"},
        {withWord(headAt + 12, 0), "no magic number"},
    };
    for (const auto& [bytes, expected] : cases) {
        try {
            TrueTypeFont font(bytes);
            ADD_FAILURE() << "accepted, expected: " << expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << "got: " << error.what();
        }
    }
    TrueTypeFont font(source);
    // The metrics are stored as signed 16-bit numbers, which end at 32767.
    EXPECT_THROW(font.setVerticalMetrics({40000, 0, 0}), std::runtime_error);
    EXPECT_THROW(font.renameFamily(""), std::runtime_error);
    EXPECT_THROW(font.renameFamily("Tide\nMono"), std::runtime_error);
}

// The sizes the screens draw Tide Mono at; a line shorter than its letters' ink lets a descender touch the
// letters of the line below.
TEST(AssetgenFontVariant, TheShippedTideMonosLinesAreAtLeastAsTallAsTheirLetters) {
    const auto shipped = fileBytes(TestPaths::assetRoot() + "assets/fonts/vcr.ttf");
    Face face(shipped);
    ASSERT_TRUE(face);
    EXPECT_STREQ(face->family_name, "Tide Mono");
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.'!?()-:";
    for (int size : {16, 24, 28, 32, 42}) {
        int above = 0, below = 0;  // ink rows
        for (char32_t c : letters) {
            const Face::Bitmap glyph = face.render(c, size);
            above = std::max(above, glyph.top);
            // The bitmap's top is measured upwards from the baseline, so 14 rows with a top of 10
            // reach 4 rows below it. Glyphs that stay above the baseline give zero or less and do
            // not lower the maximum.
            below = std::max(below, glyph.rows - glyph.top);
        }
        FT_Set_Pixel_Sizes(face.operator->(), 0, FT_UInt(size));
        // The tallest rise and the deepest descent may come from different letters, since either
        // can meet the other on neighbouring lines.
        EXPECT_GE(face->size->metrics.height / 64, above + below) << size << " px";
        if (size == 16) {
            EXPECT_LE(face->size->metrics.ascender / 64, 11) << "the bottom edge lines need an 11 px ascender";
        }
    }
}
