// Free-play song entries: the three-argument form and a StepMania song's entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rhythm/SongMetadata.h"
#include "rhythm/smTools/SMFile.h"

TEST(SongMetadata, ThreeArgumentsMakeAPackagedSongsEntry) {
    const SongMetadata entry("Fresh", 1, "dad");
    EXPECT_EQ(entry.songName, "Fresh");
    EXPECT_EQ(entry.week, 1);
    EXPECT_EQ(entry.songCharacter, "dad");
    EXPECT_EQ(entry.sm, nullptr);
    EXPECT_EQ(entry.path, "");

    // The character comes third, before the file and its folder.
    const auto sm = std::make_shared<SMFile>(std::vector<std::string>{});
    const SongMetadata stepMania("Song", 0, "sm", sm, "assets/sm/Song");
    EXPECT_EQ(stepMania.songCharacter, "sm");
    EXPECT_EQ(stepMania.sm, sm);
    EXPECT_EQ(stepMania.path, "assets/sm/Song");
}
