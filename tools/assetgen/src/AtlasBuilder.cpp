// Frame layout first (names, sizes, trimming), then packing, then drawing each frame in place.
#include "AtlasBuilder.h"

#include "ArtRecipe.h"
#include "ShelfPacker.h"

#include <filesystem>
#include <stdexcept>

namespace assetgen {

namespace {

// Lays out an atlas and draws it on a single sheet, with a matching text that tells where each
// frame lies. planFrames expands the animations into PlannedFrame records, and build relies on one
// index meaning the same frame in planned, sizes and the packed rectangles. Each record points
// into the entry's JSON, so the entry must outlive it. outputPaths serves both the caller that
// claims the files and build itself, so the two agree on the names.
struct PlannedFrame {
    AtlasFrame frame;
    const Json* animation = nullptr;
    int index = 0, count = 1;
};

// The animation's own size wins over the atlas's; axis 0 is the width and 1 the height. With
// neither present the value is null and fails the array check.
int sizeMember(const Json& animation, const Json& atlas, size_t axis) {
    const Json& source = animation.contains("size") ? animation["size"] : atlas.contains("size") ? atlas["size"] : Json();
    if (!source.is_array() || source.size() != 2)
        throw std::runtime_error(describe(atlas) + ": every animation needs \"size\": [width, height] (own or the atlas's)");
    const int value = source[axis].get<int>();
    if (value < 1 || value > 4096) throw std::runtime_error(describe(atlas) + ": frame size out of range");
    return value;
}

// The animation's recipe, with the atlas's members as defaults.
Json recipeOf(const Json& animation, const Json& atlas) {
    // Works on a copy, since the entry is const. The atlas fills only gaps, and only for these
    // five members; its padding or format does not reach the recipe.
    Json recipe = animation;
    for (const char* member : {"color", "shape", "motion", "background", "direction"})
        if (!recipe.contains(member) && atlas.contains(member)) recipe[member] = atlas[member];
    return recipe;
}

// Trim cuts the same margin from all four sides. A 100 by 80 frame with trim 10 is stored as 80 by
// 60, with frameX and frameY -10 and the full size kept in frameWidth and frameHeight.
std::vector<PlannedFrame> planFrames(const Json& entry) {
    if (!entry.contains("animations") || !entry["animations"].is_array())
        throw std::runtime_error(describe(entry) + ": an atlas needs an \"animations\" array");
    std::vector<PlannedFrame> planned;
    for (const auto& animation : entry["animations"]) {
        const std::string base = requireString(animation, "name");
        const int count = static_cast<int>(numberOr(animation, "frames", 1));
        const int w = sizeMember(animation, entry, 0), h = sizeMember(animation, entry, 1);
        const int trim = static_cast<int>(numberOr(animation, "trim", 0));
        if (count < 1 || count > 999) throw std::runtime_error(describe(entry) + ": " + base + ": frames must be 1..999");
        // Both margins together must be smaller than the shorter side, so some pixels remain: a
        // side of 20 allows at most 9, which leaves 2.
        if (trim < 0 || 2 * trim >= std::min(w, h)) throw std::runtime_error(describe(entry) + ": " + base + ": trim too large");
        for (int i = 0; i < count; ++i) {
            PlannedFrame p;
            p.frame.name = SparrowXml::frameName(base, i);
            p.frame.w = w - 2 * trim;
            p.frame.h = h - 2 * trim;
            if (trim > 0) {
                p.frame.trimmed = true;
                p.frame.frameX = p.frame.frameY = -trim;
                p.frame.frameWidth = w;
                p.frame.frameHeight = h;
            }
            // The loop variable is a reference, so this is the address of the element inside the
            // entry, not of a local copy.
            p.animation = &animation;
            p.index = i;
            p.count = count;
            planned.push_back(p);
        }
    }
    return planned;
}

// Gives lines such as "idle0000 = 0 0 80 60": position and stored size only, with no trim offsets.
std::string packerText(const std::vector<AtlasFrame>& frames) {
    std::string text;
    for (const auto& f : frames)
        text += f.name + " = " + std::to_string(f.x) + " " + std::to_string(f.y) + " " + std::to_string(f.w) + " " +
                std::to_string(f.h) + "\n";
    return text;
}

// outputPaths calls this too, so an unknown format is already reported when the paths are claimed.
bool isPacker(const Json& entry) {
    const std::string format = stringOr(entry, "format", "sparrow");
    if (format != "sparrow" && format != "packer") throw std::runtime_error(describe(entry) + ": format is sparrow or packer");
    return format == "packer";
}

}  // namespace

// The path in the entry has no extension. build depends on the order, image first and description
// second.
std::vector<std::string> AtlasBuilder::outputPaths(const Json& entry) {
    const std::string base = requireString(entry, "path");
    return {base + ".png", base + (isPacker(entry) ? ".txt" : ".xml")};
}

BuiltAtlas AtlasBuilder::build(const Json& entry, TextPainter& text) {
    auto planned = planFrames(entry);
    std::vector<PackedRect> sizes;
    // The trimmed sizes are packed; the positions are filled in from the result.
    for (const auto& p : planned) sizes.push_back({0, 0, p.frame.w, p.frame.h});
    const PackResult packed = ShelfPacker::pack(sizes, static_cast<int>(numberOr(entry, "padding", 2)));

    PixelCanvas sheet(packed.width, packed.height);
    BuiltAtlas built;
    for (size_t i = 0; i < planned.size(); ++i) {
        auto& frame = planned[i].frame;
        frame.x = packed.rects[i].x;
        frame.y = packed.rects[i].y;
        const Json& animation = *planned[i].animation;
        // The art is laid out in the untrimmed box. In the 100 wide example, a frame packed at x
        // 200 gets a box from 190 to 290, while the clip keeps only 200 to 280, so trimming cuts
        // the art and does not shrink it.
        const Box full{static_cast<double>(frame.x + frame.frameX), static_cast<double>(frame.y + frame.frameY),
                       static_cast<double>(frame.trimmed ? frame.frameWidth : frame.w),
                       static_cast<double>(frame.trimmed ? frame.frameHeight : frame.h)};
        sheet.setClip(frame.x, frame.y, frame.w, frame.h);
        ArtRecipe::draw(sheet, text, full, recipeOf(animation, entry),
                        {stringOr(animation, "label", requireString(animation, "name")), planned[i].index, planned[i].count});
        // Copied only now, when the position is set, because the description text is made from
        // these frames.
        built.frames.push_back(frame);
    }
    sheet.resetClip();

    const auto paths = outputPaths(entry);
    built.imagePath = paths[0];
    built.descriptionPath = paths[1];
    built.png = sheet.encodePng();
    // The XML names the image by file name alone, without its folder.
    built.description = isPacker(entry) ? packerText(built.frames)
                                        : SparrowXml::write(std::filesystem::path(paths[0]).filename().string(), built.frames);
    return built;
}

}  // namespace assetgen
