// The caching screen's song audio: damaged files are left out with a trace and the game goes on;
// what loads stays cached for the run, its samples held once (here, then in the device once played).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "menus/TitleState.h"
#include "shell/Caching.h"
#include "shell/Paths.h"
#include "sound/Sound.h"
#include "support/ProgramBoot.h"
#include "unit/engine/SoundFixtures.h"

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The generated tree with two song folders: "tutorial" as generated, and "broken", whose Inst.ogg is
// not audio and whose Voices.ogg is a real stream whose last page claims 2^62 frames.
std::string treeWithABrokenSong() {
    const fs::path source = TestPaths::assetRoot();
    const fs::path root = TestPaths::freshTempDir("broken-song");
    fs::copy(source / "manifest", root / "manifest");
    fs::create_directories(root / "assets" / "songs" / "broken");
    for (const auto& entry : fs::directory_iterator(source / "assets"))
        if (entry.path().filename() != "songs") fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
    fs::create_directory_symlink(source / "assets" / "songs" / "tutorial", root / "assets" / "songs" / "tutorial");

    const std::string garbage = "this is no OGG file at all";
    writeBytes(root / "assets" / "songs" / "broken" / "Inst.ogg", {garbage.begin(), garbage.end()});
    auto boastful = SoundFixtures::encode(SoundFixtures::noise(1000, 44100), 1, 44100);  // several pages
    SoundFixtures::setPageField(boastful, SoundFixtures::oggPages(boastful).back(), 6, 8, std::uint64_t(1) << 62);
    writeBytes(root / "assets" / "songs" / "broken" / "Voices.ogg", boastful);

    std::ofstream manifest(root / "manifest" / "songs.json");
    manifest << R"({"name": "songs", "assets": [)";
    const char* files[] = {"tutorial/Inst.ogg", "tutorial/Voices.ogg", "broken/Inst.ogg", "broken/Voices.ogg"};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::string path = std::string("assets/songs/") + files[i];
        manifest << (i ? "," : "") << R"({"id": ")" << path << R"(", "type": "MUSIC", "path": ")" << path << R"("})";
    }
    manifest << "]}";
    return root.string() + "/";
}

}  // namespace

TEST(SoundStartupCache, DamagedSongAudioIsLeftOutAndTheRestStaysForTheRun) {
    TestHarness h(programOptions({}, treeWithABrokenSong()));
    ASSERT_NE(stepUntilState<TitleState>(h), nullptr);
    EXPECT_TRUE(h.traced("LOADING: 2 OBJECTS."));
    EXPECT_TRUE(h.traced("could not cache " + Paths::inst("broken")));
    EXPECT_TRUE(h.traced("claims 4611686018427387904 frames"));
    EXPECT_TRUE(h.traced("cached broken"));
    EXPECT_TRUE(h.traced("Finished caching..."));

    EXPECT_FALSE(Assets::cache.hasSound(Paths::inst("broken")));  // not cached empty: a later play tries again
    for (const auto& id : {Paths::voices("broken"), Paths::inst("tutorial"), Paths::voices("tutorial")}) {
        SCOPED_TRACE(id);
        const auto sound = Assets::cache.getSound(id);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->empty());
        EXPECT_TRUE(sound->persist);
        EXPECT_EQ(sound->residentBytes(), sound->samples().capacity() * 2);  // no device copy beside them yet
        sound->upload();
        EXPECT_TRUE(sound->samples().empty());  // then held once, in the device buffer
        EXPECT_EQ(sound->residentBytes(), sound->frames() * std::size_t(sound->channels()) * 2);  // 16-bit, own channels
    }
}
