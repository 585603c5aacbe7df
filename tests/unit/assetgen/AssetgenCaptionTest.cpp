// The art carries no captions: no picture of the committed description shows its own animation's name
// or a frame number, and the short recipe draws text only when a description gives it.
#include "ArtRecipe.h"
#include "PixelCanvas.h"
#include "TextPainter.h"
#include "unit/assetgen/AssetgenTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using assetgen_test::Json;

namespace {

std::string letters(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

// Frame prefixes of a Sparrow XML text entry (its SubTexture names without the four-digit index).
std::set<std::string> prefixesOf(const Json& xmlLines) {
    static const std::regex name("name=\"([^\"]*?)\\d{4}\"");
    std::set<std::string> prefixes;
    for (const auto& line : xmlLines) {
        std::smatch m;
        const std::string text = line.get<std::string>();
        if (std::regex_search(text, m, name)) prefixes.insert(m[1]);
    }
    return prefixes;
}

struct Picture {
    std::string path;
    std::vector<std::string> texts;  // every text the recipe draws
    std::set<std::string> names;     // its animations' names
};

void collectTexts(const Json& recipe, std::vector<std::string>& texts) {
    if (recipe.contains("label")) texts.push_back(recipe["label"].get<std::string>());
    for (const auto& layer : recipe.value("layers", Json::array()))
        if (layer.value("shape", "") == "text") texts.push_back(layer.value("text", ""));
}

std::vector<Picture> describedPictures() {
    std::vector<Picture> pictures;
    std::map<std::string, std::set<std::string>> namesByPicture;  // flattened sheets name frames in their XML
    for (const auto& file : std::filesystem::recursive_directory_iterator(QVT_ASSET_DESCRIPTION)) {
        if (file.path().extension() != ".json") continue;
        const Json description = assetgen_test::readJson(file.path().string());
        for (const auto& text : description.value("texts", Json::array())) {
            const std::string path = text.value("path", "");
            if (path.size() > 4 && path.substr(path.size() - 4) == ".xml" && text.contains("lines"))
                namesByPicture[path.substr(0, path.size() - 4) + ".png"] = prefixesOf(text["lines"]);
        }
        for (const auto& image : description.value("images", Json::array())) {
            Picture picture{image.value("path", ""), {}, {}};
            collectTexts(image, picture.texts);
            for (const auto& cell : image.value("cells", Json::array())) collectTexts(cell, picture.texts);
            pictures.push_back(picture);
        }
        for (const auto& atlas : description.value("atlases", Json::array()))
            for (const auto& animation : atlas.value("animations", Json::array())) {
                Picture picture{atlas.value("path", "") + ":" + animation.value("name", ""), {}, {animation.value("name", "")}};
                collectTexts(animation, picture.texts);
                pictures.push_back(picture);
            }
    }
    for (auto& picture : pictures)
        if (const auto found = namesByPicture.find(picture.path); found != namesByPicture.end()) picture.names = found->second;
    return pictures;
}

}  // namespace

TEST(AssetgenCaptions, NoPictureShowsItsAnimationsNamesOrFrameNumbers) {
    const auto pictures = describedPictures();
    ASSERT_GT(pictures.size(), 100u);
    for (const auto& picture : pictures)
        for (const auto& text : picture.texts) {
            EXPECT_EQ(text.find("{label}"), std::string::npos) << picture.path;
            EXPECT_EQ(text.find("{frame}"), std::string::npos) << picture.path;
            // A name of two words or more is a caption, not a word the game shows ("Text Box Appear"); the
            // title's prompt is the one picture whose frames are named after its own wording.
            if (picture.path.rfind("assets/images/titleEnter:", 0) == 0) continue;
            for (const auto& name : picture.names) {
                if (name.find(' ') != std::string::npos) {
                    EXPECT_EQ(letters(text).find(letters(name)), std::string::npos)
                        << picture.path << " shows \"" << text << "\", its animation \"" << name << "\"";
                }
            }
        }
}

TEST(AssetgenCaptions, TheShortRecipeDrawsTextOnlyWhenGivenALabel) {
    assetgen::TextPainter text;
    const auto inkedPixels = [&](const Json& recipe) {
        assetgen::PixelCanvas canvas(200, 80);
        assetgen::ArtRecipe::draw(canvas, text, {0, 0, 200, 80}, recipe, {"singLEFT", 3, 12});
        int white = 0;  // the recipe's shape is violet; text is white
        const auto& rgba = canvas.pixels();
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 240 && rgba[i + 1] > 240 && rgba[i + 2] > 240) ++white;
        return white;
    };
    EXPECT_EQ(inkedPixels({{"shape", "rect"}, {"color", "#7a6fd0"}}), 0);
    EXPECT_GT(inkedPixels({{"shape", "rect"}, {"color", "#7a6fd0"}, {"label", "GO!"}}), 50);
}
