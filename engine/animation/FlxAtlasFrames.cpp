// Atlas parsing (Sparrow XML, sprite-sheet-packer text, grids) and the per-(image, description) cache.
#include "animation/FlxAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "assets/Assets.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

namespace {
// No image holds more pixels a side than this; a frame measured beyond it (or not a finite number) would
// overflow the integer sizes sprites and the renderer take from it.
constexpr float kMaxFrameExtent = 65536;

// Negative sizes read as 0; NaN stays NaN for usable() to refuse.
float atLeastZero(float v) { return v < 0 ? 0 : v; }

// NaN and infinities are refused by isfinite, and fabs lets negative places and offsets through
// down to the same limit. A value of exactly 65536 still passes.
bool withinExtent(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxFrameExtent; }

// A frame from a description file that can be drawn; a refused one is traced by name.
bool usable(const FlxFrame& f, const char* kind) {
    // The offsets and the source box are checked as well as the region, since all eight values
    // come from the description text.
    const float values[] = {f.x, f.y, f.width, f.height, f.offsetX, f.offsetY, f.sourceWidth, f.sourceHeight};
    if (std::all_of(std::begin(values), std::end(values), withinExtent)) return true;
    trace(std::string(kind) + " atlas frame \"" + f.name + "\" refused: its place or size is not a number within " +
          std::to_string(int(kMaxFrameExtent)) + " px");
    return false;
}

// Markup is told from an asset id by its first non-blank character. Empty or blank text counts as
// an id.
bool looksLikeSparrowText(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r\n");
    return first != std::string::npos && s[first] == '<';
}

// An id such as "images/ghost.txt" holds neither character. An id containing '=' would be parsed
// as inline text.
bool looksLikePackerText(const std::string& s) { return s.find('=') != std::string::npos || s.find('\n') != std::string::npos; }

// Inline text is keyed by hash and length, so the cache key stays short however long the text is.
std::string hashKey(const std::string& text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "text:%zx:%zu", std::hash<std::string>{}(text), text.size());
    return buf;
}

// Adapts parseSparrow to the Parser signature. The nullopt is passed on so that load() can tell a
// broken document from one without frames.
std::optional<std::vector<FlxFrame>> sparrowParser(const std::string& text, const std::string& label) {
    std::string error;
    auto frames = FlxAtlasFrames::parseSparrow(text, &error);
    if (!frames) trace("bad Sparrow atlas " + label + ": " + error);
    return frames;
}

// Never gives nullopt: bad lines are skipped one by one, so even a list without a single good line
// counts as parsed and is cached by load().
std::optional<std::vector<FlxFrame>> packerParser(const std::string& text, const std::string&) {
    return FlxAtlasFrames::parseSpriteSheetPacker(text);
}

// The digits a frame name ends in, without leading zeros ("" = 0).
std::string_view trailingNumber(std::string_view name) {
    // "idle0012" gives "12", while "idle000" and "idle" both give "" and so sort as equal. The
    // result points into the caller's string, which must outlive it.
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    while (start < name.size() && name[start] == '0') ++start;
    return name.substr(start);
}

// Without leading zeros a shorter number is the smaller one: "9" comes before "10" by length, "12"
// before "15" by characters. Nothing is converted, so long digit runs cannot overflow.
bool numberLess(std::string_view a, std::string_view b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

// The value of a non-empty all-digit text, or -1 when it is not one (or too long to matter).
long long digitsValue(std::string_view text) {
    // Eighteen digits fit in a long long, so the loop below cannot overflow. Leading zeros count
    // towards the eighteen.
    if (text.empty() || text.size() > 18) return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

FlxAtlasFrames::FlxAtlasFrames(std::shared_ptr<FlxGraphic> parent_) : parent(std::move(parent_)) {}

// The pointer goes into frames_, so a later addFrame may leave it dangling.
const FlxFrame* FlxAtlasFrames::getByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &frames_[it->second];
}

void FlxAtlasFrames::addFrame(FlxFrame frame) {
    // Must run before push_back: size() is still the index the new frame will get, and the name
    // has not been moved away yet. emplace leaves an existing entry alone, so the first frame of a
    // name wins.
    byName_.emplace(frame.name, frames_.size());
    frames_.push_back(std::move(frame));
    // A cached prefix list or number table could lack the new frame.
    forgetLookups();
}

void FlxAtlasFrames::forgetLookups() {
    // The mutex is not recursive, so a caller must not already hold it.
    std::lock_guard lock(lookupMutex_);
    nameOrder_.clear();
    prefixFrames_.clear();
    numberedFrames_.clear();
}

std::vector<int> FlxAtlasFrames::prefixRange(const std::string& prefix) const {
    // addFrame empties nameOrder_, so differing sizes mean the order has to be built. One sort
    // then serves every prefix until frames are added again.
    if (nameOrder_.size() != frames_.size()) {
        nameOrder_.resize(frames_.size());
        for (size_t i = 0; i < frames_.size(); ++i) nameOrder_[i] = int(i);
        std::stable_sort(nameOrder_.begin(), nameOrder_.end(),
                         [&](int a, int b) { return frames_[a].name < frames_[b].name; });
    }
    // In sorted order the names sharing a prefix form one run, which starts at the first name not
    // less than the prefix. With "idle0", "idle1", "run0" and prefix "idle", the scan starts at
    // "idle0" and stops at "run0". An empty prefix matches every frame.
    auto first = std::lower_bound(nameOrder_.begin(), nameOrder_.end(), prefix,
                                  [&](int i, const std::string& p) { return frames_[i].name < p; });
    std::vector<int> found;
    for (auto it = first; it != nameOrder_.end() && frames_[*it].name.starts_with(prefix); ++it) found.push_back(*it);
    // Back from name order to file order, on which both callers rely to settle ties.
    std::sort(found.begin(), found.end());
    return found;
}

// Returns a copy made under the lock, so a later addFrame cannot pull the list away from the
// caller. Prefixes without a match are cached too, as empty lists.
std::vector<int> FlxAtlasFrames::framesWithPrefix(const std::string& prefix) const {
    std::lock_guard lock(lookupMutex_);
    auto cached = prefixFrames_.find(prefix);
    if (cached != prefixFrames_.end()) return cached->second;
    std::vector<int> found = prefixRange(prefix);
    // Names "run2", "run10", "run1" come out as run1, run2, run10. The stable sort keeps the file
    // order of prefixRange for equal numbers.
    std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
        return numberLess(trailingNumber(frames_[a].name), trailingNumber(frames_[b].name));
    });
    return prefixFrames_.emplace(prefix, std::move(found)).first->second;
}

// The first call for a prefix and postfix pair tabulates all its numbers, so further indices of
// the same animation cost one hash lookup each.
int FlxAtlasFrames::frameWithNumber(const std::string& prefix, int number, const std::string& postfix) const {
    std::lock_guard lock(lookupMutex_);
    auto key = std::make_pair(prefix, postfix);
    auto numbered = numberedFrames_.find(key);
    if (numbered == numberedFrames_.end()) {
        std::unordered_map<long long, int> byNumber;
        for (int i : prefixRange(prefix)) {
            std::string_view name = frames_[i].name;
            // Requires at least one character between prefix and postfix, and keeps the two from
            // overlapping: "ab" starts with "ab" and ends with "b", yet holds no number. It also
            // keeps the length computed below from wrapping.
            if (name.size() <= prefix.size() + postfix.size() || !name.ends_with(postfix)) continue;
            // For "idle0003.png" with prefix "idle" and postfix ".png", 12 - 4 - 4 leaves "0003",
            // value 3. Anything but digits in between gives -1 and is passed over.
            long long value = digitsValue(name.substr(prefix.size(), name.size() - prefix.size() - postfix.size()));
            if (value >= 0) byNumber.emplace(value, i);  // file order: the first of equal numbers stays
        }
        numbered = numberedFrames_.emplace(std::move(key), std::move(byNumber)).first;
    }
    // Only values from 0 up are stored, so a negative number always ends in -1.
    auto it = numbered->second.find(number);
    return it == numbered->second.end() ? -1 : it->second;
}

// A valid atlas without SubTexture elements gives an empty list, not nullopt. error may be null.
std::optional<std::vector<FlxFrame>> FlxAtlasFrames::parseSparrow(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error) *error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node atlas = doc.child("TextureAtlas");
    if (!atlas) {
        if (error) *error = "no TextureAtlas element";
        return std::nullopt;
    }
    std::vector<FlxFrame> frames;
    for (pugi::xml_node sub : atlas.children("SubTexture")) {
        FlxFrame f;
        f.name = sub.attribute("name").as_string();
        f.x = sub.attribute("x").as_float();
        f.y = sub.attribute("y").as_float();
        // Sizes are clamped before the upright size is taken from them below.
        f.width = atLeastZero(sub.attribute("width").as_float());
        f.height = atLeastZero(sub.attribute("height").as_float());
        f.rotated = std::string(sub.attribute("rotated").as_string()) == "true";
        // The presence of frameX alone decides whether the frame counts as trimmed.
        if (sub.attribute("frameX")) {
            // Trimmed: frameX/frameY place the source box relative to the region (usually ≤ 0).
            f.offsetX = -sub.attribute("frameX").as_float();
            // The sign turns because the offset is the region's place in the source box, not the
            // reverse: frameY -5 becomes offsetY 5.
            f.offsetY = -sub.attribute("frameY").as_float();
            // A missing size falls back to the upright region, as the source box is never turned:
            // a rotated region stored 40 by 100 falls back to a width of 100.
            f.sourceWidth = sub.attribute("frameWidth").as_float(f.uprightWidth());
            f.sourceHeight = sub.attribute("frameHeight").as_float(f.uprightHeight());
        } else {
            f.sourceWidth = f.uprightWidth();
            f.sourceHeight = f.uprightHeight();
        }
        if (usable(f, "Sparrow")) frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<FlxFrame> FlxAtlasFrames::parseSpriteSheetPacker(const std::string& text) {
    std::vector<FlxFrame> frames;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // '\r' is among the blanks so that empty lines of a CRLF file are skipped without a trace.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The spaces are part of the separator, so "a=1 2 3 4" is reported as a bad line.
        size_t eq = line.find(" = ");
        FlxFrame f;
        std::istringstream numbers(eq == std::string::npos ? "" : line.substr(eq + 3));
        // "walk_0 = 0 48 16 24" gives x 0, y 48, width 16, height 24. Text after the fourth number
        // is ignored, including a trailing '\r'.
        if (eq == std::string::npos || !(numbers >> f.x >> f.y >> f.width >> f.height)) {
            trace("sprite sheet line " + std::to_string(lineNumber) + " is not \"name = x y width height\": " + line);
            continue;
        }
        f.name = line.substr(0, eq);
        f.width = atLeastZero(f.width);
        f.height = atLeastZero(f.height);
        // This format carries no trimming, so the source box equals the region and the offsets
        // stay 0.
        f.sourceWidth = f.width;
        f.sourceHeight = f.height;
        if (usable(f, "sprite sheet")) frames.push_back(std::move(f));
    }
    return frames;
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::load(std::shared_ptr<FlxGraphic> graphic,
                                                     const std::string& description, bool descriptionIsText,
                                                     const std::string& kind, Parser parser) {
    if (!graphic) {
        trace("no image for " + kind + " atlas " + (descriptionIsText ? std::string("(inline text)") : description));
        return std::make_shared<FlxAtlasFrames>(nullptr);
    }
    // The kind is part of the key, so one description read by two parsers gets two entries.
    std::string descriptionKey = kind + ":" + (descriptionIsText ? hashKey(description) : description);
    if (auto cached = FlxG::bitmap.findFrames(graphic->key, descriptionKey)) return cached;

    auto result = std::make_shared<FlxAtlasFrames>(graphic);
    std::optional<std::string> text = descriptionIsText ? std::optional<std::string>(description)
                                                        : Assets::getText(description);
    // Both early returns below skip the cache, so a missing or broken description is tried again
    // on the next load.
    if (!text) return result;  // the missing id was traced
    auto frames = parser(*text, descriptionIsText ? "(inline text)" : description);
    if (!frames) return result;
    for (FlxFrame& f : *frames) result->addFrame(std::move(f));
    // Cached only once filled. Later loads get this same object, so a frame added to it shows up
    // for all its users.
    FlxG::bitmap.addFrames(graphic->key, descriptionKey, result);
    return result;
}

namespace {
std::shared_ptr<FlxGraphic> graphicOf(const std::string& imageId) {
    auto graphic = FlxG::bitmap.add(imageId);
    // A graphic without width is treated as missing, which makes load() trace it and return empty
    // frames.
    return graphic && graphic->width() > 0 ? graphic : nullptr;
}
}  // namespace

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(std::shared_ptr<FlxGraphic> graphic,
                                                            const std::string& xmlIdOrText) {
    return load(std::move(graphic), xmlIdOrText, looksLikeSparrowText(xmlIdOrText), "sparrow", sparrowParser);
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const std::string& imageId,
                                                            const std::string& xmlIdOrText) {
    return fromSparrow(graphicOf(imageId), xmlIdOrText);
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(std::shared_ptr<FlxGraphic> graphic,
                                                                      const std::string& txtIdOrText) {
    return load(std::move(graphic), txtIdOrText, looksLikePackerText(txtIdOrText), "packer", packerParser);
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const std::string& imageId,
                                                                      const std::string& txtIdOrText) {
    return fromSpriteSheetPacker(graphicOf(imageId), txtIdOrText);
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::fromGrid(std::shared_ptr<FlxGraphic> graphic, int frameWidth,
                                                         int frameHeight) {
    auto result = std::make_shared<FlxAtlasFrames>(graphic);
    if (!graphic) return result;
    int imageW = graphic->width(), imageH = graphic->height();
    // A strip of 600 by 100 with both sizes 0 is cut into six cells of 100 by 100.
    if (frameWidth <= 0) frameWidth = imageH;
    if (frameHeight <= 0) frameHeight = imageH;
    // Still zero only for an image without height; a zero step would keep the loops below from
    // ending.
    if (frameWidth <= 0 || frameHeight <= 0) return result;
    // Only whole cells are cut: a width of 100 with cells of 30 gives columns at 0, 30 and 60, and
    // the last 10 px belong to no frame.
    for (int row = 0; row + frameHeight <= imageH; row += frameHeight) {
        for (int col = 0; col + frameWidth <= imageW; col += frameWidth) {
            FlxFrame f;
            // The name is the frame's index, counted along each row and then down.
            f.name = std::to_string(result->numFrames());
            f.x = float(col);
            f.y = float(row);
            f.width = f.sourceWidth = float(frameWidth);
            f.height = f.sourceHeight = float(frameHeight);
            result->addFrame(std::move(f));
        }
    }
    return result;
}
