// qvt-screenshot's song options, run as the program itself: a song started directly in bot play and
// the JSON report of the screens visited and the song played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "json/Json.h"
#include "reflect/Value.h"
#include "support/TestPaths.h"

namespace {

int runTool(const std::string& arguments) {
    // The result is the shell's status: 0 only if the cd and the tool both succeed, so callers
    // compare it with 0 and nothing else. The arguments are pasted in unquoted, so the shell
    // splits them at spaces.
    return std::system(("cd '" + TestPaths::assetRoot() + "' && ./qvt-screenshot " + arguments + " 2>/dev/null").c_str());
}

TEST(ScreenshotSong, StartsTheSongDirectlyAndReportsIt) {
    const std::string dir = TestPaths::freshTempDir("song-shot");
    ASSERT_EQ(runTool("--song event-horizon --difficulty 2 --botplay --frames 150 --out " + dir + "/shot.png --report " +
                      dir + "/report.json"),
              0);
    std::ifstream in(dir + "/report.json");
    const Value report = Value::parse(in);
    EXPECT_EQ(report["screens"], Value::array({"Caching", "PlayState"}));
    ASSERT_EQ(report["songs"].size(), 1u);
    const Value& song = report["songs"][0];
    EXPECT_EQ(song["song"], "Event Horizon");
    EXPECT_EQ(song["difficulty"], 2);
    // For these keys the loop checks presence alone; apart from misses, their values are left
    // open.
    for (const char* counter : {"sicks", "goods", "bads", "shits", "misses", "score", "accuracy", "highestCombo",
                                "health", "ended"})
        EXPECT_TRUE(song.contains(counter)) << counter;
    EXPECT_EQ(song["misses"], 0);
    std::ifstream picture(dir + "/shot.png");
    EXPECT_TRUE(picture.good());
}

TEST(ScreenshotSong, RejectsBadSongOptions) {
    const std::string dir = TestPaths::freshTempDir("song-shot-bad");
    // Difficulty 2 is accepted above with a song and 3 is not; --botplay and --difficulty need a
    // --song beside them.
    for (const std::string bad : {"--song", "--song tutorial --difficulty 3", "--botplay", "--difficulty 2"})
        EXPECT_NE(runTool(bad + " --frames 1 --out " + dir + "/x.png"), 0) << bad;
    // These options are well formed, so the failure has to come from the song's name.
    EXPECT_NE(runTool("--song no-such-song --frames 30 --out " + dir + "/x.png"), 0);
}

}  // namespace
