// The frames of one graphic: from a Sparrow XML atlas, a sprite-sheet-packer list or a grid.
// Loads are cached per (image, description); a missing image or description gives empty frames.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/FlxFrame.h"

class FlxGraphic;

class FlxAtlasFrames {
public:
    explicit FlxAtlasFrames(std::shared_ptr<FlxGraphic> parent);

    std::shared_ptr<FlxGraphic> parent;  // null for frames of a missing image
    const std::vector<FlxFrame>& frames() const { return frames_; }
    size_t numFrames() const { return frames_.size(); }
    const FlxFrame* getByName(const std::string& name) const;  // first frame of that name, or null
    void addFrame(FlxFrame frame);

    // Frames whose name begins with prefix (case-sensitive), ordered by the number their name ends in
    // (file order for ties). Looked up once per prefix and kept with the atlas, so the many sprites
    // sharing one atlas pay the search once.
    std::vector<int> framesWithPrefix(const std::string& prefix) const;
    // The first frame (file order) named prefix + digits + postfix whose digits have the value number, or -1.
    int frameWithNumber(const std::string& prefix, int number, const std::string& postfix) const;

    // imageIdOrGraphic: an image asset id or a graphic; description: an asset id or the text itself.
    static std::shared_ptr<FlxAtlasFrames> fromSparrow(const std::string& imageId, const std::string& xmlIdOrText);
    static std::shared_ptr<FlxAtlasFrames> fromSparrow(std::shared_ptr<FlxGraphic> graphic,
                                                       const std::string& xmlIdOrText);
    static std::shared_ptr<FlxAtlasFrames> fromSpriteSheetPacker(const std::string& imageId,
                                                                 const std::string& txtIdOrText);
    static std::shared_ptr<FlxAtlasFrames> fromSpriteSheetPacker(std::shared_ptr<FlxGraphic> graphic,
                                                                 const std::string& txtIdOrText);
    // Cuts the image row by row into frameWidth×frameHeight cells (0 = the image's height).
    static std::shared_ptr<FlxAtlasFrames> fromGrid(std::shared_ptr<FlxGraphic> graphic, int frameWidth,
                                                    int frameHeight);

    // Parsers over description text, in file order. A malformed document gives nullopt and sets error.
    static std::optional<std::vector<FlxFrame>> parseSparrow(const std::string& xml, std::string* error = nullptr);
    static std::vector<FlxFrame> parseSpriteSheetPacker(const std::string& text);  // bad lines are traced and skipped

private:
    using Parser = std::optional<std::vector<FlxFrame>> (*)(const std::string&, const std::string&);
    static std::shared_ptr<FlxAtlasFrames> load(std::shared_ptr<FlxGraphic> graphic, const std::string& description,
                                                bool descriptionIsText, const std::string& kind, Parser parser);

    // Frame indices whose names begin with prefix, in file order (caller holds lookupMutex_).
    std::vector<int> prefixRange(const std::string& prefix) const;
    void forgetLookups();

    std::vector<FlxFrame> frames_;
    std::unordered_map<std::string, size_t> byName_;

    // Lookup caches, filled on first use and dropped by addFrame.
    mutable std::mutex lookupMutex_;
    mutable std::vector<int> nameOrder_;  // frame indices sorted by name
    mutable std::unordered_map<std::string, std::vector<int>> prefixFrames_;
    mutable std::map<std::pair<std::string, std::string>, std::unordered_map<long long, int>> numberedFrames_;
};
