// High scores and combo ranks: keys, ranking, bot play, portal posts, and writing the slot only on a change.
#include "unit/settings/SettingsFixture.h"

#include "json/Json.h"
#include "save/SaveWriter.h"
#include "sys/File.h"

#include <filesystem>
#include <utility>

namespace {
class HighscoreTest : public SettingsFixture {
protected:
    // The slot file as it is on disk now.
    Value onDisk() const {
        SaveWriter::waitAll();  // flushes are written on the writer thread
        // The file is parsed afresh on each call, bypassing the slot in memory, so a value that
        // was set but not flushed does not show up here.
        return Json::parse(File::getContent(FlxG::save.filePath()));
    }

    // One recorded call to the portal's submitScore.
    struct Post {
        std::string board;
        int score;
        std::string tag;
    };
    std::vector<Post> posts;

    void logInWithBoards(std::vector<std::string> boards) {
        XQio::isLoggedIn = true;
        XQio::scoreboards = std::move(boards);
        // The callback captures this fixture and appends to its list, so it must not be called
        // after the fixture is gone.
        XQio::submitScore = [this](const std::string& board, int score, const std::string& tag) {
            posts.push_back({board, score, tag});
        };
    }
};
}  // namespace

TEST_F(HighscoreTest, SongAndWeekKeys) {
    // Only 0 and 2 add a suffix. Every other difficulty in the table, including the out-of-range 3
    // and -1, gives the bare song name.
    const std::vector<std::pair<int, std::string>> songKeys{{0, "abc-easy"}, {1, "abc"}, {2, "abc-hard"}, {3, "abc"},
                                                            {-1, "abc"}};
    for (const auto& [diff, key] : songKeys) EXPECT_EQ(Highscore::formatSong("abc", diff), key) << diff;
    EXPECT_EQ(Highscore::formatWeek(3, 2), "week3-hard");
}

TEST_F(HighscoreTest, ComboRankValues) {
    // Ranks match exactly. Lower case, brackets or an unknown word all give 0, so a tag such as
    // "(MFC)" has to be stripped of its brackets before it can be ranked.
    const std::vector<std::pair<std::string, int>> ranks{{"MFC", 4}, {"GFC", 3}, {"FC", 2},     {"SDCB", 1},
                                                         {"mfc", 0}, {"", 0},    {"Clear", 0}, {"(MFC)", 0}};
    for (const auto& [rank, value] : ranks) EXPECT_EQ(Highscore::getComboInt(rank), value) << rank;
}

TEST_F(HighscoreTest, ScoreKeepsTheBest) {
    Highscore::saveScore("Tutorial", 500, 2);
    Highscore::saveScore("Tutorial", 300, 2);
    EXPECT_EQ(Highscore::getScore("Tutorial", 2), 500);
    Highscore::saveScore("Tutorial", 800, 2);
    EXPECT_EQ(Highscore::songScores.at("Tutorial-hard"), 800);
    EXPECT_EQ(FlxG::save.get("songScores")["Tutorial-hard"], 800) << "mirrored into the slot";
    // A score of 1 would lose to 800 under the same key; the lower-case name gets an entry of its
    // own instead.
    Highscore::saveScore("tutorial", 1, 2);
    EXPECT_EQ(Highscore::songScores.size(), 2u) << "keys are case-sensitive";
}

TEST_F(HighscoreTest, ComboKeepsTheBetterRank) {
    struct Case {
        std::string stored;  // "" with hasStored false: no entry yet
        bool hasStored;
        std::string tag;
        std::string result;
    };
    // The bracketed part of the tag is the rank and the letter after it is dropped: "(GFC) A"
    // becomes GFC, whose 3 beats the stored FC's 2. A tag without brackets is used as it is. With
    // no entry yet, even a rank worth 0, such as Clear or an empty tag, is stored.
    const std::vector<Case> cases{
        {"FC", true, "(GFC) A", "GFC"},   {"GFC", true, "(FC) S", "GFC"},  {"", true, "(SDCB) B", "SDCB"},
        {"Clear", true, "SDCB", "SDCB"},  {"", false, "MFC", "MFC"},       {"", false, "", ""},
        {"MFC", true, "(MFC) AAAA", "MFC"}, {"", false, "(Clear) C", "Clear"},
    };
    for (const Case& c : cases) {
        // All cases share one key, so the map is emptied to keep one result from deciding the
        // next.
        Highscore::songCombos.clear();
        // Difficulty 1 adds no suffix, so "song" is the very key that saveCombo will look up.
        if (c.hasStored) Highscore::songCombos["song"] = c.stored;
        Highscore::saveCombo("song", c.tag, 1);
        ASSERT_TRUE(Highscore::songCombos.count("song")) << c.tag;
        EXPECT_EQ(Highscore::songCombos.at("song"), c.result) << c.stored << " then " << c.tag;
    }
}

TEST_F(HighscoreTest, GettersCreateAnEmptyEntry) {
    // The whole score map is compared below, so the slot must start without entries from
    // elsewhere.
    bindFreshSlot();
    EXPECT_EQ(Highscore::getScore("never-played", 0), 0);
    EXPECT_EQ(Highscore::getCombo("never-played", 0), "");
    EXPECT_EQ(Highscore::getWeekScore(4, 1), 0);
    // Reading is not free of side effects: a missing key is stored with its default and flushed to
    // disk.
    EXPECT_EQ(onDisk()["songScores"], (Value{{"never-played-easy", 0}, {"week4", 0}}));
    EXPECT_EQ(onDisk()["songCombos"]["never-played-easy"], "");
}

TEST_F(HighscoreTest, SlotIsWrittenOnlyWhenAResultImproves) {
    bindFreshSlot();
    Highscore::saveScore("song", 100, 1);
    Highscore::saveCombo("song", "(FC) A", 1);
    ASSERT_EQ(onDisk()["songScores"]["song"], 100);

    // set() changes only memory, so this marker reaches the file with the next flush, whatever
    // causes it.
    FlxG::save.set("unflushed", true);  // shows whether a later save operation wrote the slot
    Highscore::saveScore("song", 100, 1);
    Highscore::saveScore("song", 99, 1);
    Highscore::saveCombo("song", "(FC) A", 1);
    Highscore::saveCombo("song", "(SDCB) B", 1);
    EXPECT_FALSE(onDisk().contains("unflushed")) << "an equal or worse result writes nothing";

    // GFC ranks 3 against the stored FC's 2, so this result is flushed, and the marker goes to
    // disk with it.
    Highscore::saveCombo("song", "(GFC) S", 1);
    EXPECT_EQ(onDisk()["unflushed"], true);
    EXPECT_EQ(onDisk()["songCombos"]["song"], "GFC");
}

TEST_F(HighscoreTest, BotPlayStoresNothingButStillPosts) {
    bindFreshSlot();
    FlxG::save.set("botplay", true);
    // The boards "song" and "Song" differ only in case, which shows that the post goes to the
    // exact name.
    logInWithBoards({"Week 1", "song", "Song"});
    Highscore::saveScore("song", 100, 2);
    Highscore::saveWeekScore();
    Highscore::saveCombo("song", "(MFC)", 2);
    EXPECT_TRUE(Highscore::songScores.empty());
    EXPECT_TRUE(Highscore::songCombos.empty());
    EXPECT_FALSE(std::filesystem::exists(FlxG::save.filePath())) << "nothing flushed";
    int botTraces = 0;
    // Each comparison adds 0 or 1, which counts the lines with exactly this text.
    for (const TraceLine& line : TraceSink::lines()) botTraces += line.text == "BotPlay detected. Score saving is disabled.";
    EXPECT_EQ(botTraces, 2) << "the score operations trace, the combo one does not";
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].board, "song") << "exact board name";
    EXPECT_EQ(posts[0].score, 100);
    EXPECT_EQ(posts[0].tag, "Uhh meow?");
    EXPECT_EQ(posts[1].board, "Week 1");
    EXPECT_EQ(posts[1].score, 0);
}

TEST_F(HighscoreTest, WeekScoreDefaultsToWeekOne) {
    Highscore::saveWeekScore(1, 4000, 0);
    // Without arguments the score is 0, as the post in the bot-play test shows, so the 4000 must
    // survive.
    Highscore::saveWeekScore();
    EXPECT_EQ(Highscore::songScores.at("week1-easy"), 4000);
    EXPECT_TRUE(posts.empty()) << "no portal session";
}

TEST_F(HighscoreTest, LoadTakesStoredMapsAndDropsUnusableEntries) {
    Highscore::songScores["kept"] = 5;
    // A stored value of the wrong type is reported and passed over, and does not stop the load.
    FlxG::save.set("songCombos", "not a map");
    Highscore::load();
    EXPECT_EQ(Highscore::songScores.at("kept"), 5) << "no stored map: the static stays";

    FlxG::save.set("songScores", Value{{"a", 10}, {"b", "lots"}, {"c", 7.9}});
    FlxG::save.set("songCombos", Value{{"a", "FC"}, {"b", 3}});
    Highscore::load();
    // A stored map replaces the static one, so "kept" is gone. The text score for b is dropped and
    // 7.9 is cut to 7.
    EXPECT_EQ(Highscore::songScores, (std::map<std::string, int>{{"a", 10}, {"c", 7}}));
    EXPECT_EQ(Highscore::songCombos, (std::map<std::string, std::string>{{"a", "FC"}}));
    EXPECT_TRUE(TraceSink::contains("unusable entry for b"));
    EXPECT_TRUE(TraceSink::contains("songCombos is not a map"));
}

TEST_F(HighscoreTest, ResetScoresKeepsKeys) {
    Highscore::saveScore("song", 100, 1);
    Highscore::saveCombo("song", "FC", 1);
    Highscore::resetScores();
    // The slot loses its map, while the static maps keep their keys with the values set back to 0
    // and an empty rank.
    EXPECT_TRUE(FlxG::save.get("songScores").is_null());
    EXPECT_EQ(Highscore::songScores.at("song"), 0);
    EXPECT_EQ(Highscore::songCombos.at("song"), "");
}

TEST_F(HighscoreTest, SavingBeforeLoadKeepsTheStoredResults) {
    FlxG::save.set("songScores", Value{{"old", 900}});
    FlxG::save.set("songCombos", Value{{"old", "MFC"}});
    // Nothing has been loaded, so the static maps do not know "old". Saving has to take in the
    // stored entries first, or writing the static map back would erase them.
    Highscore::saveScore("new", 50, 1);
    Highscore::saveCombo("new", "(FC)", 1);
    EXPECT_EQ(FlxG::save.get("songScores"), (Value{{"old", 900}, {"new", 50}}));
    EXPECT_EQ(FlxG::save.get("songCombos"), (Value{{"old", "MFC"}, {"new", "FC"}}));
    // Loading afterwards confirms that the old results can still be read through the getters.
    Highscore::load();
    EXPECT_EQ(Highscore::getScore("old", 1), 900);
    EXPECT_EQ(Highscore::getCombo("old", 1), "MFC");
}
