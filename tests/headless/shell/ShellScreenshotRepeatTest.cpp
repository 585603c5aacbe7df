// qvt-screenshot runs the whole program headless: the same command, run twice, writes the same
// picture, whether it stops while the start-up screens load (60 frames) or at the title (2,000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "sys/File.h"

TEST(ShellScreenshotRepeat, TheSameCommandWritesTheSamePicture) {
    for (int frames : {60, 2000}) {
        std::vector<std::vector<std::uint8_t>> pngs;
        for (int run = 0; run < 2; ++run) {
            // A first start each time: a fresh per-user folder, so no save slot from the run before.
            const std::string home = TestPaths::freshTempDir("shot-user");
            const std::string out = TestPaths::freshTempDir("shot") + "frame.png";
            const std::string command = "XDG_DATA_HOME='" + home + "' ./qvt-screenshot --frames " +
                                        std::to_string(frames) + " --out '" + out + "' 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            pngs.push_back(File::getBytes(out));
        }
        ASSERT_FALSE(pngs[0].empty());
        EXPECT_TRUE(pngs[0] == pngs[1]) << frames << " frames: the two runs wrote different pictures";
    }
}
