// Every asset the options screens load is in the manifests, found by the same path lookups the screens
// use, and the receptor atlas has every prefix the layout screen animates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SparrowXml.h"
#include "assets/Assets.h"
#include "shell/ManifestResources.h"
#include "shell/Paths.h"
#include "support/TestPaths.h"
#include "text/FontRegistry.h"

namespace {

// Checks the options screens' assets in two ways: ids are looked up in the loaded manifests, and
// the receptor atlas is read from disk and searched for animation names. The manifests are global
// state, so the fixture loads every library before each test and unloads them all afterwards.
class OptionsAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::setRootPath(TestPaths::assetRoot());
        // The root path must be set before a manifest is loaded. A library that fails to load is a
        // fatal failure in SetUp, so the test body is skipped instead of reporting every id as
        // absent.
        for (const auto& library : ManifestResources::libraries()) ASSERT_TRUE(Assets::loadManifest(library.name));
    }
    void TearDown() override { Assets::unloadAll(); }
};

TEST_F(OptionsAssets, EveryIdTheScreensAskForIsListed) {
    struct Case {
        std::string id;
        AssetType type;
    };
    // The ids come from Paths so that a change in how it builds them shows up here. The "shared"
    // argument picks that library, and an atlas needs two entries, the image and its XML listed as
    // text.
    const Case cases[] = {
        {Paths::image("menuDesat"), AssetType::IMAGE},
        {Paths::image("alphabet"), AssetType::IMAGE},
        {Paths::file("images/alphabet.xml"), AssetType::TEXT},
        {Paths::sound("scrollMenu"), AssetType::SOUND},
        {Paths::sound("confirmMenu"), AssetType::SOUND},
        {Paths::sound("cancelMenu"), AssetType::SOUND},
        {Paths::music("freakyMenu"), AssetType::MUSIC},
        {Paths::image("sick", "shared"), AssetType::IMAGE},
        {Paths::image("stageback", "shared"), AssetType::IMAGE},
        {Paths::image("stagecurtains", "shared"), AssetType::IMAGE},
        {Paths::image("stagefront", "shared"), AssetType::IMAGE},
        {Paths::image("NOTE_assets", "shared"), AssetType::IMAGE},
        {Paths::file("images/NOTE_assets.xml", AssetType::TEXT, "shared"), AssetType::TEXT},
        {Paths::image("characters/BOYFRIEND", "shared"), AssetType::IMAGE},
        {Paths::image("characters/DADDY_DEAREST", "shared"), AssetType::IMAGE},
        {Paths::image("characters/GF_assets", "shared"), AssetType::IMAGE},
    };
    for (const Case& c : cases) EXPECT_TRUE(Assets::exists(c.id, c.type)) << c.id;
    // The font's path comes from the registry, not from Paths. The fatal check on the pointer has
    // to stay ahead of the line that dereferences it.
    const auto* font = FontRegistry::find("Tide Mono");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(Assets::exists(font->path, AssetType::FONT)) << font->path;
}

TEST_F(OptionsAssets, TheReceptorAtlasHasEveryPrefixTheLayoutScreenAnimates) {
    // The path is appended without a separator, so assetRoot has to end in one.
    std::ifstream in(TestPaths::assetRoot() + "assets/shared/images/NOTE_assets.xml");
    std::stringstream text;
    text << in.rdbuf();
    const auto frames = assetgen::SparrowXml::read(text.str());
    // Four lanes in three states make twelve prefixes. A frame counts when its name starts with
    // the prefix, so "left press0001" would satisfy "left press".
    for (const char* prefix : {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT", "left press", "down press", "up press",
                               "right press", "left confirm", "down confirm", "up confirm", "right confirm"})
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.name.rfind(prefix, 0) == 0; }))
            << prefix;
}

}  // namespace
