// Asset generator end to end on a small description: every written file is in its library's manifest,
// and description mistakes stop the run with a message naming the entry.
#include "unit/assetgen/AssetgenTestSupport.h"

#include "AssetDescription.h"
#include "AssetGenerator.h"
#include "AssetTree.h"

#include "support/TestPaths.h"

#include "stb_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using assetgen::Json;

namespace {

// A description with an entry in each section, spread over several libraries. The font entry reads
// an installed system font, so tests using this fixture need the fonts-dejavu-core package on the
// machine.
const char* fixture = R"({
  "images": [{"path": "assets/images/logo.png", "size": [64, 32], "color": "#ff8800", "label": "LOGO"},
             {"path": "assets/week6/images/strip.png", "cell": [7, 6], "columns": 4,
              "cells": [{"shape": "rect"}, {"shape": "ellipse"}, {}, {}, {"shape": "arrow", "direction": "left"}, {}]}],
  "atlases": [{"path": "assets/shared/images/characters/dummy", "size": [24, 24],
               "animations": [{"name": "Dummy Idle", "frames": 2}]},
              {"path": "assets/week3/images/packed", "size": [16, 16], "format": "packer",
               "animations": [{"name": "left_", "frames": 2}]}],
  "sounds": [{"path": "assets/shared/sounds/click.ogg", "length": 0.1, "tones": [{"freq": 880, "wave": "square"}]}],
  "music": [{"path": "assets/music/loop.ogg", "bpm": 240, "bars": 1}],
  "texts": [{"path": "assets/data/weekNames.txt", "lines": ["One", "Two"]},
            {"path": "assets/fonts/fonts-go-here.txt", "text": ""}],
  "fonts": [{"path": "assets/fonts/vcr.ttf", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
             "package": "fonts-dejavu-core"}],
  "songs": [{"title": "Tiny Song", "seed": 3, "bpm": 240, "sections": 4, "player1": "bf", "player2": "dad",
             "gfVersion": "gf", "noteStyle": "normal", "stage": "stage"}]
})";

// Runs the generator over the given description texts and returns the error message, or an empty
// string on success. Only the run is inside the try block: bad JSON or an entry refused by add
// leaves this function as an exception.
std::string generate(const std::vector<std::string>& files, const std::string& root) {
    assetgen::AssetDescription description;
    for (size_t i = 0; i < files.size(); ++i) description.add(Json::parse(files[i]), "file" + std::to_string(i));
    assetgen::AssetTree tree(root);
    try {
        assetgen::AssetGenerator(description, tree).run(3);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(AssetgenTree, EveryWrittenFileIsListedInItsLibrarysManifest) {
    const std::string root = TestPaths::freshTempDir("assetgen-tree");
    // Comparing with the empty string prints the generator's message when the run fails, and ends
    // the test before it reads manifests that may not exist.
    ASSERT_EQ(generate({fixture}, root), "");

    std::map<std::string, std::string> listed;  // path -> library
    for (const auto& library : assetgen::AssetTree::libraries()) {
        const Json manifest = assetgen_test::readJson(root + "manifest/" + library + ".json");
        EXPECT_EQ(manifest["name"], library);
        for (const auto& asset : manifest["assets"]) {
            EXPECT_EQ(asset["id"], asset["path"]);
            EXPECT_EQ(asset["type"], assetgen::AssetTree::typeOf(asset["path"]));
            // emplace refuses a path that is already there, so this catches a file listed twice in
            // one manifest as well as one claimed by two libraries.
            EXPECT_TRUE(listed.emplace(asset["path"].get<std::string>(), library).second) << "listed twice: " << asset["path"];
        }
    }
    // Each named library needs its folder even when the fixture puts no file in it; default has
    // none because its files sit directly in the common asset folders.
    for (const auto& library : assetgen::AssetTree::libraries())
        if (library != "default") { EXPECT_TRUE(std::filesystem::is_directory(root + "assets/" + library)) << library; }
    std::set<std::string> written;
    // Paths are made relative to the root so they take the same form as in the manifests, for
    // example "assets/images/logo.png".
    for (const auto& item : std::filesystem::recursive_directory_iterator(root + "assets"))
        if (item.is_regular_file()) written.insert(std::filesystem::relative(item.path(), root).string());
    std::set<std::string> listedPaths;
    for (const auto& [path, library] : listed) listedPaths.insert(path);
    // Comparing whole sets works both ways: a written file missing from the manifests fails, and
    // so does a listed file that was never written.
    EXPECT_EQ(written, listedPaths);

    const std::map<std::string, std::string> expected = {
        {"assets/images/logo.png", "default"},
        {"assets/shared/images/characters/dummy.xml", "shared"},
        {"assets/week3/images/packed.txt", "week3"},
        {"assets/songs/tiny-song/Voices.ogg", "songs"},
        {"assets/data/tiny-song/tiny-song-hard.json", "default"},
        {"assets/fonts/vcr.ttf", "default"},
    };
    // Indexing adds an empty library for an unknown path, so a missing file shows up as a plain
    // mismatch. That no longer affects the comparison above, which used its own copy of the paths.
    for (const auto& [path, library] : expected) EXPECT_EQ(listed[path], library) << path;
    // Two images, two files for each of the two atlases, one sound, one music loop, two texts and
    // one font make 11; the song adds two audio files and three charts.
    EXPECT_EQ(written.size(), 16u);

    std::ifstream packer(root + "assets/week3/images/packed.txt");
    std::vector<std::string> packerLines;
    for (std::string line; std::getline(packer, line);) packerLines.push_back(line);
    // Each line gives x, y, width and height. The frames are stacked with a 2 pixel gap, so the
    // second starts at y = 2 + 16 + 2 = 20.
    EXPECT_EQ(packerLines, (std::vector<std::string>{"left_0000 = 2 2 16 16", "left_0001 = 2 20 16 16"}));

    int w = 0, h = 0, channels = 0;  // six 7x6 cells in rows of four
    ASSERT_TRUE(stbi_info((root + "assets/week6/images/strip.png").c_str(), &w, &h, &channels));
    // Four columns of 7 pixels make 28. Six cells fill one row and half of another, and the partly
    // filled row still counts in full: 2 * 6 = 12.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(28, 12));
}

TEST(AssetgenTree, LibraryAndTypeFollowThePath) {
    // The folder right after "assets/" decides the library and has to match a library name in
    // full, so "assets/songs.txt" falls to default. The type comes mostly from the extension, but
    // an .ogg file is MUSIC under the songs library or assets/music and SOUND under a sounds
    // folder.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"assets/shared/images/x.png", "shared", "IMAGE"},
        {"assets/images/x.png", "default", "IMAGE"},
        {"assets/week6/data/x.xml", "week6", "TEXT"},
        {"assets/week7/images/x.png", "default", "IMAGE"},  // no such library
        {"assets/default/x.txt", "default", "TEXT"},
        {"assets/shared/sounds/x.ogg", "shared", "SOUND"},
        {"assets/songs/a/Inst.ogg", "songs", "MUSIC"},
        {"assets/music/x.ogg", "default", "MUSIC"},
        {"assets/fonts/pixel.otf", "default", "FONT"},
        {"assets/sm/song/song.sm", "sm", "TEXT"},
        {"assets/videos/x.webm", "default", "BINARY"},
        {"assets/songs.txt", "default", "TEXT"},
    };
    for (const auto& [path, library, type] : cases) {
        EXPECT_EQ(assetgen::AssetTree::libraryOf(path), library) << path;
        EXPECT_EQ(assetgen::AssetTree::typeOf(path), type) << path;
    }
}

TEST(AssetgenTree, DescriptionMistakesStopTheRunNamingTheEntry) {
    // Each case pairs the description files of one run with text its error must contain. The first
    // case uses two files because the clash it tests is between entries from different files; the
    // others need one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{R"({"images": [{"path": "assets/a.png", "size": [4, 4]}]})", R"({"images": [{"path": "assets/a.png", "size": [4, 4]}]})"},
         "assets/a.png: written by two description entries"},
        {{R"({"fonts": [{"path": "assets/fonts/x.ttf", "source": "/nonexistent/x.ttf", "package": "fonts-nothing"}]})"},
         "fonts-nothing"},
        {{R"({"fonts": [{"path": "assets/fonts/m.ttf", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                         "metrics": {"ascender": 0.7, "descender": 0.2, "lineGap": 0}}]})"},
         "\"family\""},
        {{R"({"fonts": [{"path": "assets/fonts/n.ttf", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                         "family": "Narrow", "metrics": {"ascender": -0.7, "descender": 0.2, "lineGap": 0}}]})"},
         "assets/fonts/n.ttf: font metric ascender is 0..4 em"},
        {{R"({"images": [{"path": "assets/b.png", "size": [4, 4], "layers": [{"shape": "hexagon"}]}]})"}, "assets/b.png: unknown layer shape"},
        {{R"({"images": [{"path": "../b.png", "size": [4, 4]}]})"}, "../b.png"},
        {{R"({"images": [{"path": "assets/c.png", "cell": [4, 4], "cells": []}]})"}, "assets/c.png: a cell sheet needs"},
        {{R"({"images": [{"path": "assets/d.png", "size": [0, 4]}]})"}, "assets/d.png: picture sizes are 1..8192"},
        {{R"({"sounds": [{"path": "assets/s.ogg", "length": 1, "tones": [{"freq": 1, "wave": "pulse"}]}]})"}, "assets/s.ogg: unknown wave"},
        {{R"({"sounds": [{"path": "assets/t.ogg", "length": 1, "tones": [{"freq": 0}]}]})"}, "tone frequencies must be positive"},
    };
    for (const auto& [files, expected] : cases) {
        // A fresh folder for each case keeps files left by one stopped run out of the next. If the
        // generator accepts the mistake, the message is empty and the search below fails the case.
        const std::string message = generate(files, TestPaths::freshTempDir("assetgen-bad"));
        EXPECT_NE(message.find(expected), std::string::npos) << "got: " << message;
    }
    // These two mistakes, an unknown section name and a section that is not a list, are refused by
    // add itself. They are tested directly because generate does not catch what add throws.
    assetgen::AssetDescription description;
    EXPECT_THROW(description.add(Json::parse(R"({"pictures": []})"), "f"), std::runtime_error);
    EXPECT_THROW(description.add(Json::parse(R"({"images": {}})"), "f"), std::runtime_error);
}
