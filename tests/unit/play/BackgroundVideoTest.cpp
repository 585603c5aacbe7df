// The paths a script may start a video from.
#include <gtest/gtest.h>

#include "play/BackgroundVideo.h"

namespace {

// Runs isAcceptedPath over a table of paths: a relative path under assets/videos/ with a named
// .webm file passes, subfolders included.
TEST(BackgroundVideoPaths, OnlyWebmFilesInsideTheVideoFolder) {
    // The path assets/videos/a/../b.webm would resolve to a file inside the folder and is refused
    // all the same, so the check judges the text of the path and not where it leads.
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"assets/videos/intro.webm", true},
                 {"assets/videos/daWeirdVid/dontDelete.webm", true},
                 {"assets/videos/.webm", false},
                 {"assets/videos/intro.mp4", false},
                 {"assets/videos/../../secret.webm", false},
                 {"assets/videos/a/../b.webm", false},
                 {"/assets/videos/intro.webm", false},
                 {"/etc/videos/intro.webm", false},
                 {"assets/images/intro.webm", false},
                 {"assets/videos/c:intro.webm", false},
                 {"assets/videos/a\\..\\b.webm", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(BackgroundVideo::isAcceptedPath(c.path), c.accepted) << c.path;
    EXPECT_FALSE(BackgroundVideo::isAcceptedPath(std::string("assets/videos/a\0b.webm", 23)));
}

}  // namespace
