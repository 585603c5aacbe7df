// Table directory, the few metric fields, the name records and the checksums of an sfnt file. Every read is
// bounds-checked: a damaged font stops the generator with a message instead of writing a broken face.
#include "TrueTypeFont.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

constexpr uint32_t headMagic = 0x5F0F3CF5;
constexpr uint32_t checksumTarget = 0xB1B0AFBA;  // the whole file's word sum once checkSumAdjustment is set
// Offsets are in bytes from the start of the named table, not of the file.
constexpr size_t headAdjustmentAt = 8, headMagicAt = 12, headUnitsPerEmAt = 18;
constexpr size_t hheaAscenderAt = 4, hheaDescenderAt = 6, hheaLineGapAt = 8;
constexpr size_t os2TypoAscenderAt = 68, os2TypoDescenderAt = 70, os2TypoLineGapAt = 72;
constexpr size_t os2WinAscentAt = 74, os2WinDescentAt = 76;
// Name IDs: family, unique ID, full name, PostScript name, typographic family, WWS family; style, typographic style.
constexpr int familyId = 1, styleId = 2, uniqueId = 3, fullNameId = 4, postScriptId = 6;
constexpr int typographicFamilyId = 16, typographicStyleId = 17, wwsFamilyId = 21;

// Reads big-endian. The result is unsigned and 32 bits wide, so read32 can shift it by 16; a
// signed field would come back as its raw bits.
uint32_t read16(const std::vector<uint8_t>& data, size_t at) {
    if (at + 2 > data.size()) throw std::runtime_error("font: a field lies past its table's end");
    return uint32_t(data[at]) << 8 | data[at + 1];
}

uint32_t read32(const std::vector<uint8_t>& data, size_t at) { return read16(data, at) << 16 | read16(data, at + 2); }

// Overwrites in place and never grows the table. Bits above the low 16 are dropped without an
// error, so callers check ranges themselves.
void write16(std::vector<uint8_t>& data, size_t at, uint32_t value) {
    if (at + 2 > data.size()) throw std::runtime_error("font: a field lies past its table's end");
    data[at] = uint8_t(value >> 8);
    data[at + 1] = uint8_t(value);
}

void write32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
    write16(data, at, value >> 16);
    write16(data, at + 2, value & 0xFFFF);
}

// Grows the vector, so unlike write16 it needs no bounds check.
void append16(std::vector<uint8_t>& data, uint32_t value) {
    data.push_back(uint8_t(value >> 8));
    data.push_back(uint8_t(value));
}

void append32(std::vector<uint8_t>& data, uint32_t value) {
    append16(data, value >> 16);
    append16(data, value & 0xFFFF);
}

// Unicode (0) and Windows (3) records hold UTF-16BE; Macintosh (1) records one byte per character (ASCII here).
std::vector<uint8_t> encodeName(int platform, const std::string& ascii) {
    std::vector<uint8_t> out;
    for (char c : ascii) {
        if (platform == 1) {
            out.push_back(uint8_t(c));
        } else if (platform == 0 || platform == 3) {
            // 'A' becomes 00 41. The cast keeps a negative char from spreading its sign into the
            // high byte.
            append16(out, uint8_t(c));
        } else {
            // Any other platform stops the rename instead of getting text in an encoding this code
            // does not know.
            throw std::runtime_error("font: a name record of platform " + std::to_string(platform) +
                                     " cannot be renamed");
        }
    }
    return out;
}

// Reverses encodeName but keeps only ASCII; other characters are dropped. An odd last byte of
// two-byte text is ignored.
std::string decodeName(int platform, const uint8_t* text, size_t length) {
    std::string out;
    const size_t step = platform == 1 ? 1 : 2;
    for (size_t i = 0; i + step <= length; i += step) {
        const uint32_t c = step == 1 ? text[i] : uint32_t(text[i]) << 8 | text[i + 1];
        if (c < 0x80) out += char(c);
    }
    return out;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The text stays in its encoded bytes, so records that are not renamed are written back unchanged.
struct NameRecord {
    int platform, encoding, language, nameId;
    std::vector<uint8_t> text;
};

// Copies every string out of the table on reading and lays the table out afresh in bytes(), so a
// new name may be longer or shorter than the old one.
struct NameTable {
    uint32_t format = 0;
    std::vector<NameRecord> records;
    std::vector<std::vector<uint8_t>> languageTags;  // format 1 only

    explicit NameTable(const std::vector<uint8_t>& data) {
        format = read16(data, 0);
        if (format > 1) throw std::runtime_error("font: unknown name table format " + std::to_string(format));
        // Storage is counted from the table's start, and each string's offset from the start of
        // storage.
        const size_t count = read16(data, 2), storage = read16(data, 4);
        auto string = [&](size_t length, size_t offset) {
            // Each of these values is at most 65535, so the sum cannot overflow.
            if (storage + offset + length > data.size()) throw std::runtime_error("font: a name lies past its table");
            return std::vector<uint8_t>(data.begin() + long(storage + offset), data.begin() + long(storage + offset + length));
        };
        for (size_t i = 0; i < count; ++i) {
            // A 6-byte header precedes 12-byte records, so record 2 starts at byte 30. Its last
            // two fields are the string's length and offset.
            const size_t at = 6 + 12 * i;
            records.push_back({int(read16(data, at)), int(read16(data, at + 2)), int(read16(data, at + 4)),
                               int(read16(data, at + 6)), string(read16(data, at + 8), read16(data, at + 10))});
        }
        if (format == 1) {
            // In format 1 the tag count follows the records directly, then 4 bytes of length and
            // offset per tag.
            const size_t tagsAt = 6 + 12 * count, tagCount = read16(data, tagsAt);
            for (size_t i = 0; i < tagCount; ++i)
                languageTags.push_back(string(read16(data, tagsAt + 2 + 4 * i), read16(data, tagsAt + 4 + 4 * i)));
        }
    }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> head, storage;
        // Writes a string's length and offset into the header and its bytes into storage. The
        // offset must be taken before the insert, and each call must come right where the header
        // expects that pair.
        auto place = [&](const std::vector<uint8_t>& text) {
            // Length and offset are 16-bit fields. Only a string's start is limited, so the last
            // one may run past 65535.
            if (text.size() > 0xFFFF || storage.size() > 0xFFFF) throw std::runtime_error("font: name table too large");
            append16(head, uint32_t(text.size()));
            append16(head, uint32_t(storage.size()));
            storage.insert(storage.end(), text.begin(), text.end());
        };
        // Must equal the number of bytes appended to head below, since readers find the strings
        // through it: three records in format 0 give 6 + 36 = 42.
        const size_t headerSize = 6 + 12 * records.size() + (format == 1 ? 2 + 4 * languageTags.size() : 0);
        append16(head, format);
        append16(head, uint32_t(records.size()));
        append16(head, uint32_t(headerSize));
        for (const NameRecord& record : records) {
            for (int field : {record.platform, record.encoding, record.language, record.nameId})
                append16(head, uint32_t(field));
            place(record.text);
        }
        if (format == 1) {
            append16(head, uint32_t(languageTags.size()));
            for (const auto& tag : languageTags) place(tag);
        }
        head.insert(head.end(), storage.begin(), storage.end());
        return head;
    }
};

}  // namespace

// Splits the file into owned copies of its tables and then probes the required ones, so the later
// methods can count on their fields being there. The checksums stored in the directory are not
// compared; bytes() computes new ones.
TrueTypeFont::TrueTypeFont(std::vector<uint8_t> file) {
    sfntVersion_ = read32(file, 0);
    if (sfntVersion_ != 0x00010000 && sfntVersion_ != 0x4F54544F && sfntVersion_ != 0x74727565)
        throw std::runtime_error("font: not a TrueType or OpenType file");
    const size_t count = read16(file, 4);
    // Ensures the whole directory is present before its entries are copied: ten tables need 12 +
    // 160 = 172 bytes.
    if (12 + 16 * count > file.size()) throw std::runtime_error("font: the table directory lies past the file's end");
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 12 + 16 * i;
        const std::string tag(file.begin() + long(entry), file.begin() + long(entry) + 4);
        // Held in 64 bits, so the sum of two 32-bit values cannot wrap around and slip past the
        // check below.
        const uint64_t offset = read32(file, entry + 8), length = read32(file, entry + 12);
        if (offset + length > file.size())
            throw std::runtime_error("font: table " + tag + " lies past the file's end");
        if (!tables_.emplace(tag, std::vector<uint8_t>(file.begin() + long(offset), file.begin() + long(offset + length))).second)
            throw std::runtime_error("font: table " + tag + " is listed twice");
    }
    // Reading the fields now reports a short or foreign table before anything is changed.
    if (read32(table("head"), headMagicAt) != headMagic) throw std::runtime_error("font: head table has no magic number");
    // The magic number check above has already read further into the table than
    // checkSumAdjustment, so bytes() can write that field.
    if (unitsPerEm() < 16 || unitsPerEm() > 16384) throw std::runtime_error("font: units per em out of range");
    // Reads the furthest hhea field that setVerticalMetrics writes; if it fits, the earlier ones
    // do too. The next line does the same for OS/2.
    read16(table("hhea"), hheaLineGapAt);
    read16(table("OS/2"), os2WinDescentAt);
    // Parsed and thrown away, only to report a damaged name table here.
    NameTable{table("name")};
    // A digital signature would vouch for the original file, not for a changed one.
    tables_.erase("DSIG");
}

// Opened in binary mode, since newline translation would corrupt the tables on some platforms.
TrueTypeFont TrueTypeFont::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open font " + path.string());
    return TrueTypeFont(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

const std::vector<uint8_t>& TrueTypeFont::table(const char* tag) const {
    auto found = tables_.find(tag);
    if (found == tables_.end()) throw std::runtime_error(std::string("font: no ") + tag + " table");
    return found->second;
}

std::vector<uint8_t>& TrueTypeFont::table(const char* tag) {
    // Reuses the const lookup with its error. Casting const away is valid because this overload
    // runs only on a non-const font.
    return const_cast<std::vector<uint8_t>&>(std::as_const(*this).table(tag));
}

int TrueTypeFont::unitsPerEm() const { return int(read16(table("head"), headUnitsPerEmAt)); }

void TrueTypeFont::setVerticalMetrics(const VerticalMetrics& metrics) {
    // All three values are checked before the first write, so a rejected set leaves the font
    // unchanged. The upper limit is the largest signed 16-bit value.
    for (int value : {metrics.ascender, metrics.descender, metrics.lineGap})
        if (value < 0 || value > 0x7FFF) throw std::runtime_error("font: vertical metrics are 0..32767 font units");
    auto& hhea = table("hhea");
    write16(hhea, hheaAscenderAt, uint32_t(metrics.ascender));
    // A descender of 200 is stored as 0xFF38, which is -200 in 16-bit two's complement.
    write16(hhea, hheaDescenderAt, uint32_t(-metrics.descender) & 0xFFFF);  // stored negative: below the baseline
    write16(hhea, hheaLineGapAt, uint32_t(metrics.lineGap));
    auto& os2 = table("OS/2");
    write16(os2, os2TypoAscenderAt, uint32_t(metrics.ascender));
    write16(os2, os2TypoDescenderAt, uint32_t(-metrics.descender) & 0xFFFF);
    write16(os2, os2TypoLineGapAt, uint32_t(metrics.lineGap));
    write16(os2, os2WinAscentAt, uint32_t(metrics.ascender));
    // The Windows descent is a positive depth, unlike the two descenders above.
    write16(os2, os2WinDescentAt, uint32_t(metrics.descender));
}

// The style in English: the typographic style before the legacy one, Windows US English before Macintosh
// Roman; "Regular" when the font names none.
std::string TrueTypeFont::englishStyle() const {
    const NameTable names(table("name"));
    std::string found;
    int foundRank = 0;
    for (const NameRecord& record : names.records) {
        const bool english = (record.platform == 3 && record.language == 0x409) || (record.platform == 1 && record.language == 0);
        if (!english || (record.nameId != styleId && record.nameId != typographicStyleId)) continue;
        // Ranks run from 4 for the typographic style on Windows, through 3 for it on Macintosh and
        // 2 for the legacy style on Windows, to 1 for the legacy one on Macintosh.
        const int rank = (record.nameId == typographicStyleId ? 2 : 0) + (record.platform == 3 ? 1 : 0) + 1;
        // The strict comparison keeps the first of several records with equal rank.
        if (rank > foundRank) {
            found = decodeName(record.platform, record.text.data(), record.text.size());
            foundRank = rank;
        }
    }
    // Also covers a style whose name has no ASCII characters, as decodeName then returns an empty
    // string.
    return found.empty() ? "Regular" : found;
}

// Edits a parsed copy of the name table and stores it only at the end, so a throw on the way
// leaves the font unchanged. Existing records get new text; none are added.
void TrueTypeFont::renameFamily(const std::string& family) {
    if (family.empty()) throw std::runtime_error("font: the new family name is empty");
    for (char c : family)
        if (c < 0x20 || c > 0x7E) throw std::runtime_error("font: the new family name must be printable ASCII");
    const std::string style = englishStyle();
    // "My Font" in Bold becomes "My Font Bold" and "MyFont-Bold". In Regular the full name is just
    // "My Font", while the PostScript name keeps its suffix: "MyFont-Regular".
    const std::string fullName = style == "Regular" ? family : family + " " + style;
    NameTable names(table("name"));
    for (NameRecord& record : names.records) {
        switch (record.nameId) {
            case familyId:
            case typographicFamilyId:
            case wwsFamilyId: record.text = encodeName(record.platform, family); break;
            // The unique ID gets the same text as the full name.
            case uniqueId:
            case fullNameId: record.text = encodeName(record.platform, fullName); break;
            case postScriptId: record.text = encodeName(record.platform, withoutSpaces(family) + "-" + withoutSpaces(style)); break;
            default: break;
        }
    }
    table("name") = names.bytes();
}

// The sum wraps modulo 2^32, as the format intends.
uint32_t TrueTypeFont::checksum(const std::vector<uint8_t>& data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        // Bytes past the end count as zero, so a tail of AB CD adds 0xABCD0000. A table thus has
        // the same sum with or without its padding.
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// Works on a copy of the tables, so the font itself is not changed and can be edited and written
// again. The directory goes out first with offsets computed in advance, then the tables, and the
// whole-file adjustment last.
std::vector<uint8_t> TrueTypeFont::bytes() const {
    auto tables = tables_;
    write32(tables.at("head"), headAdjustmentAt, 0);  // the head checksum is taken with the adjustment zeroed
    const uint32_t count = uint32_t(tables.size());
    // Finds the largest power of two not above the count. Ten tables give power 8 and log2 3, so
    // the three search fields are 128, 3 and 32.
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;

    std::vector<uint8_t> file;
    append32(file, sfntVersion_);
    append16(file, count);
    append16(file, power * 16);              // searchRange
    append16(file, log2);                    // entrySelector
    append16(file, count * 16 - power * 16);  // rangeShift
    // The first table follows the directory directly; 12 + 16 * count is a multiple of 4, so it
    // starts aligned.
    size_t offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {  // std::map keeps the tags in the ascending order readers search
        file.insert(file.end(), tag.begin(), tag.end());
        append32(file, checksum(data));
        append32(file, uint32_t(offset));
        // Records the size without padding, while the offset moves on by the padded size: 54 bytes
        // advance it by 56.
        append32(file, uint32_t(data.size()));
        offset += (data.size() + 3) & ~size_t(3);
    }
    size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headAt = file.size();
        file.insert(file.end(), data.begin(), data.end());
        // Must round exactly as the offsets above did, or the directory would point to the wrong
        // places.
        file.resize((file.size() + 3) & ~size_t(3), 0);
    }
    // The field is still zero here, so adding the difference brings the sum of the whole file to
    // the target. It lies on a 4-byte boundary and so counts as exactly one word. The head
    // checksum in the directory stays the one taken with zero.
    write32(file, headAt + headAdjustmentAt, checksumTarget - checksum(file));
    return file;
}

}  // namespace assetgen
