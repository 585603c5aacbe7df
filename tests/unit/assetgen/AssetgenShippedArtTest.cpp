// The shipped art in the build folder carries every frame prefix and frame grid the game asks for.
#include "SparrowXml.h"

#include "support/TestPaths.h"

#include "stb_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

namespace {

// The path is joined to the asset root with no separator between them, so the root has to end in
// one.
std::vector<assetgen::AtlasFrame> atlasFrames(const std::string& path) {
    std::ifstream in(TestPaths::assetRoot() + path);
    std::stringstream text;
    text << in.rdbuf();
    return assetgen::SparrowXml::read(text.str());
}

// With a start position of 0, rfind can match only at the front of the name, which makes this a
// starts-with test. Each comparison adds 0 or 1: "left press0003" counts for "left press", but a
// name holding those words further along does not.
int framesWithPrefix(const std::vector<assetgen::AtlasFrame>& frames, const std::string& prefix) {
    int count = 0;
    for (const auto& frame : frames) count += frame.name.rfind(prefix, 0) == 0;
    return count;
}

}  // namespace

TEST(AssetgenShippedArt, NoteSkinsHaveEveryNoteAndReceptorPrefix) {
    const std::vector<std::pair<std::string, std::string>> lanes = {{"purple", "LEFT"}, {"blue", "DOWN"}, {"green", "UP"}, {"red", "RIGHT"}};
    for (const char* skin : {"NOTE_assets", "NOTE_assets_dark", "NOTE_assets_spacey"}) {
        const auto frames = atlasFrames(std::string("assets/shared/images/") + skin + ".xml");
        for (const auto& [colour, direction] : lanes) {
            std::string lower = direction;
            // The cast to unsigned char comes first because tolower is undefined for negative char
            // values.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Notes and resting receptors are single pictures, so a second frame under the same
            // prefix fails as surely as a missing one.
            for (const std::string& prefix : {colour + " alone", colour + " hold", colour + " tail", "arrow" + direction})
                EXPECT_EQ(framesWithPrefix(frames, prefix), 1) << skin << ": " << prefix;
            // Press and confirm are animations and need at least two frames each. Their prefixes
            // take the direction in lower case, while the resting receptor has it in capitals:
            // "left press" beside "arrowLEFT".
            for (const std::string& prefix : {lower + " press", lower + " confirm"})
                EXPECT_GT(framesWithPrefix(frames, prefix), 1) << skin << ": " << prefix;
        }
    }
}

// These sheets are plain pictures cut by position, so their pixel size is what gets checked. Four
// columns by five rows of 17 pixels give 68x85, enough for frames 0 to 19, and the ends sheet is
// 28x12 for its eight frames.
TEST(AssetgenShippedArt, PixelNoteSheetsHoldTheirFrameGrids) {
    // Arrows: 17x17 frames, receptors index up to frame 19; sustain ends: 7x6 frames, bodies 0-3 and tails 4-7.
    const std::vector<std::tuple<std::string, int, int>> sheets = {
        {"assets/week6/images/weeb/pixelUI/arrows-pixels.png", 4 * 17, 5 * 17},
        {"assets/week6/images/weeb/pixelUI/arrowEnds.png", 4 * 7, 2 * 6},
    };
    for (const auto& [path, width, height] : sheets) {
        int w = 0, h = 0, channels = 0;
        // stbi_info reads the dimensions without decoding the pixels. The assertion ends the test
        // if that fails, since width and height would still be 0.
        ASSERT_TRUE(stbi_info((TestPaths::assetRoot() + path).c_str(), &w, &h, &channels)) << path;
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(width, height)) << path;
    }
}
