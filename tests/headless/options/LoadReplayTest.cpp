// The replay loader over small replay files in the test's own working folder: rows, labels, details,
// selection, the week lookup, and every way ACCEPT can end (refusals with their alerts, or a song start).
#include <string>
#include <vector>

#include "headless/options/OptionsFixture.h"
#include "input/FlxKey.h"
#include "menus/Alphabet.h"
#include "options/LoadReplayState.h"
#include "options/OptionsMenu.h"
#include "rhythm/Replay.h"
#include "rhythm/ReplayRecord.h"
#include "support/TextInk.h"
#include "text/FlxText.h"

namespace {

// Opens the replay loader over replay files and StepMania folders written by the test, then reads
// its rows, details text and alerts. A test writes its files first and calls openLoader
// afterwards, because the rows reflect the folder as the screen found it. Whether ACCEPT started a
// song is judged by the static PlayState fields it fills, such as rep, loadRep, isSM and SONG, not
// by playing the song. The base fixture clears those fields after the test, so one test's replay
// does not reach the next.
class ReplayLoader : public OptionsFixture {
protected:
    void TearDown() override {
        loader.reset();
        OptionsFixture::TearDown();
    }

    // A replay file made from a fresh record with some fields replaced.
    static void replayFile(const std::string& name, const Value& fields) {
        // Starting from a complete record lets a case name just the fields it cares about. A file
        // without its own replayGameVer carries the current version and so counts as playable.
        Value record = ReplayRecord::fresh();
        for (const auto& [key, value] : fields.items()) record[key] = value;
        // The name is used as given: the caller supplies the extension and, where wanted, the
        // "time" part that the row label cuts off.
        writeFile(Replay::folder() + name, Json::stringify(record));
    }
    // A StepMania song folder with its converted chart and .sm file, as the free-play list leaves it.
    static std::string smFolder(const std::string& name) {
        // Relative to the temporary working folder, like the chartPath stored in a replay.
        const std::string folder = "assets/sm/" + name;
        writeFile(folder + "/converted.json", R"({"song": {"song": "Sm Song", "bpm": 120, "notes": []}})");
        // The space in the song's name becomes an underscore in the file name; the loader builds
        // the same name from the replay's songName when it looks for this file.
        writeFile(folder + "/Sm_Song.sm",
                  "#TITLE:Sm Song;\n#MUSIC:Sm_Song.ogg;\n#OFFSET:0;\n#BPMS:0.000=120.000;\n#NOTES:\n"
                  "     dance-single:\n     :\n     Hard:\n     10:\n     0,0,0,0,0:\n1000\n0000\n0000\n0000\n;\n");
        // The folder, not the chart: callers append "/converted.json" for chartPath and compare
        // the bare folder with pathToSm.
        return folder;
    }
    std::shared_ptr<LoadReplayState> openLoader() {
        loader = open(std::make_shared<LoadReplayState>());
        return loader;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const auto& row : loader->grpControls->members) texts.push_back(row->text);
        return texts;
    }
    std::string details() const { return loader->poggerDetails->text(); }
    // ACCEPT's frame only: what it sets is read before a requested switch is carried out.
    void accept() {
        h->keyDown(FlxKey::ENTER);
        h->step();
        h->keyUp(FlxKey::ENTER);
    }

    std::shared_ptr<LoadReplayState> loader;
};

TEST_F(ReplayLoader, WithoutReplaysOneRowSaysSoAndNothingActs) {
    ASSERT_NE(openLoader(), nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{"No Replays..."}));
    // The placeholder row has no file behind it. The group has one row while this list is empty,
    // so the keys below must not use the selection as an index into it.
    EXPECT_TRUE(loader->actualNames.empty());
    EXPECT_NE(details().find("\nSong: No Song Found\nReplay Version: 1.2 (Latest)\n"), std::string::npos);
    press(FlxKey::UP);
    press(FlxKey::DOWN);
    EXPECT_EQ(loader->curSelected, 0);
    press(FlxKey::ENTER);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_EQ(h->state(), loader);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(loader->versionShit->text().rfind("Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!!", 0), 0u);
}

// Both lines of the notice, letters and outline, show whole: its ink at the bottom edge has the size of the
// same notice's ink 100 px higher.
TEST_F(ReplayLoader, TheNoticeShowsWholeAtThePicturesBottomEdge) {
    ASSERT_NE(openLoader(), nullptr);
    const auto ink = inkInPlaceAndLifted(*h, *loader->versionShit);
    expectShowsWhole(ink);
    // y grows downwards, so the notice in place starts exactly 100 px below its lifted copy.
    EXPECT_EQ(ink.inPlace.top, ink.lifted.top + 100);
    // The ink has to end before the picture's right edge; text that ran on past it would be cut
    // there.
    EXPECT_LT(ink.inPlace.right, FlxG::width);
}

TEST_F(ReplayLoader, RowsAreTheFilesInOrderWithTheirDifficultyAndDetailsFollowTheSelection) {
    replayFile("replay-Bopeebo-time1767225600000.veskReplay",
               {{"songName", "Bopeebo"}, {"songDiff", 2}, {"timestamp", "2026-01-01 10:00:00"}});
    replayFile("plain.veskReplay", {{"songName", "Fresh"}, {"songDiff", 0}});
    // No label belongs to difficulty 7, so the row ends after the space.
    replayFile("replay-Odd-time5.veskReplay", {{"songName", "Odd"}, {"songDiff", 7}, {"replayGameVer", "1.1"}});
    // A file that does not parse still gets a row, labelled NORMAL because its difficulty cannot
    // be read.
    writeFile(Replay::folder() + "broken-time1.veskReplay", "{not json");
    // Over 16 MiB: listed, not read (read, it would say HARD).
    writeFile(Replay::folder() + "big-time2.veskReplay",
              R"({"songDiff": 2, "songName": "Big", "pad": ")" + std::string(16u << 20, 'x') + "\"}");
    // A folder among the replays gets no row, so five entries are expected, not six.
    std::filesystem::create_directories(Replay::folder() + "a-folder");

    ASSERT_NE(openLoader(), nullptr);
    // The label is the file name up to "time", then the difficulty: "replay-Odd-time5.veskReplay"
    // becomes "replay-Odd-". "plain.veskReplay" contains no "time" and keeps its whole name.
    // Difficulty 0 reads EASY and 2 reads HARD.
    EXPECT_EQ(rows(), (std::vector<std::string>{"big- NORMAL", "broken- NORMAL", "plain.veskReplay EASY",
                                                "replay-Bopeebo- HARD", "replay-Odd- "}));
    // The full file name is kept at the same index as its row, since the shortened label is not
    // enough to open the file.
    EXPECT_EQ(loader->actualNames[3], "replay-Bopeebo-time1767225600000.veskReplay");
    EXPECT_TRUE(h->traced("is larger than 16 MiB and is not read"));
    EXPECT_EQ(loader->grpControls->members[0]->alpha, 1);
    EXPECT_EQ(loader->grpControls->members[1]->alpha, 0.6);

    press(FlxKey::UP);
    EXPECT_EQ(loader->curSelected, 4) << "up from the first row wraps to the last";
    EXPECT_NE(details().find("\nSong: Odd\nReplay Version: 1.1 (OUTDATED not useable!)\n"), std::string::npos);
    press(FlxKey::DOWN);
    EXPECT_EQ(loader->curSelected, 0);
    // Three steps down from row 0 reach row 3, Bopeebo. The whole text is compared here, including
    // the date taken from the record's timestamp.
    for (int i = 0; i < 3; ++i) press(FlxKey::DOWN);
    EXPECT_EQ(details(),
              "Replay Details - \nDate Created: 2026-01-01 10:00:00\nSong: Bopeebo\nReplay Version: 1.2 (Latest)\n");
}

TEST_F(ReplayLoader, TheWeekIsFoundByTheFolderKeyOfTheSongName) {
    ASSERT_NE(openLoader(), nullptr);
    struct Case {
        const char* song;
        int week;
    };
    // "Event Horizon" and "event-horizon" both give 7, so case and spaces do not matter once the
    // name is a folder key. "Dad Battle" matches no listed song and gives 0, the same result as an
    // unknown name.
    for (const Case& c : {Case{"Event Horizon", 7}, Case{"event-horizon", 7}, Case{"Thorns", 6}, Case{"Bopeebo", 1},
                          Case{"Winter Horrorland", 5}, Case{"Dad Battle", 0}, Case{"Unknown", 0}})
        EXPECT_EQ(loader->getWeekNumbFromSong(c.song), c.week) << c.song;
    EXPECT_EQ(loader->songs.size(), 21u);
    // Checks one entry inside the list, so a shifted order shows even when the count is right.
    EXPECT_EQ(loader->songs[14].songCharacter, "monster-christmas");
}

TEST_F(ReplayLoader, AReplayThatCannotBePlayedAlertsClearsTheReplayModeAndStays) {
    const std::string good = smFolder("good");
    // Holds a chart that does not parse, while "empty" below holds none and "gone" is never
    // created. Together with "good" they let a case fail at the folder, at the chart or at the .sm
    // file.
    writeFile("assets/sm/bad/converted.json", "{ not json");
    std::filesystem::create_directories("assets/sm/empty");
    struct Case {
        const char* what;
        Value fields;
        const char* title;    // "" : no alert
        std::string message;  // a part of the alert's text
    };
    // A StepMania chart is accepted only as assets/sm/<one folder>/converted.json: a path with
    // "..", a deeper folder or another file name is refused with that path in the alert. The last
    // two cases have a usable chart and fail on the song name, "Other Song" being looked for as
    // Other_Song.sm. The outdated replay is the one refused without an alert.
    const std::vector<Case> cases{
        {"outdated", {{"replayGameVer", "1.1"}}, "", ""},
        {"no data chart", {{"songName", "No Such Song"}}, "Replays", "Failed to load the song! Does the JSON exist?"},
        {"chart outside assets/sm", {{"sm", true}, {"chartPath", "assets/sm/../../x/converted.json"}}, "SM Replays",
         "assets/sm/../../x/converted.json"},
        {"chart two folders down", {{"sm", true}, {"chartPath", "assets/sm/a/b/converted.json"}}, "SM Replays",
         "assets/sm/a/b/converted.json"},
        {"not a converted chart", {{"sm", true}, {"chartPath", good + "/Sm_Song.sm"}}, "SM Replays", good + "/Sm_Song.sm"},
        {"folder gone", {{"sm", true}, {"chartPath", "assets/sm/gone/converted.json"}}, "SM Replays",
         "The SM file in this replay does not exist!"},
        {"chart text unreadable", {{"sm", true}, {"chartPath", "assets/sm/bad/converted.json"}}, "SM Replays",
         "assets/sm/bad/converted.json"},
        {"no chart text", {{"sm", true}, {"chartPath", "assets/sm/empty/converted.json"}}, "SM Replays",
         "assets/sm/empty/converted.json"},
        {"song name is a path", {{"sm", true}, {"chartPath", good + "/converted.json"}, {"songName", "../Sm Song"}},
         "SM Replays", "Make sure that the SM file is called"},
        {"no .sm file", {{"sm", true}, {"chartPath", good + "/converted.json"}, {"songName", "Other Song"}}, "SM Replays",
         "Make sure that the SM file is called " + good + "/Other_Song.sm!\nAs I couldn't read it."},
    };
    // The harness keeps alerts from earlier cases, so the expected total is carried along: a
    // refusal with a title adds exactly one, the silent one adds none.
    std::size_t alerts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves this case's replay as the only row, so ENTER chooses it without moving the
        // selection.
        std::filesystem::remove_all(Replay::folder());
        replayFile("replay-Case-time1.veskReplay", c.fields);
        ASSERT_NE(openLoader(), nullptr);
        // Set after the loader has opened, so finding it false afterwards shows that ACCEPT
        // cleared it.
        PlayState::isSM = true;
        press(FlxKey::ENTER);
        EXPECT_EQ(PlayState::rep, nullptr);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_FALSE(PlayState::isSM);
        EXPECT_EQ(h->state(), loader) << "the screen stays";
        if (std::string(c.title).empty()) {
            EXPECT_EQ(h->alerts().size(), alerts);
            continue;
        }
        ASSERT_EQ(h->alerts().size(), ++alerts);
        EXPECT_EQ(h->alerts().back().title, c.title);
        EXPECT_NE(h->alerts().back().message.find(c.message), std::string::npos) << h->alerts().back().message;
    }
}

// A replay file that cannot be read says why, where the song's failure would otherwise be reported.
TEST_F(ReplayLoader, ChoosingAReplayThatCannotBeReadSaysWhy) {
    // The first text is valid JSON that is too large; the second is small but breaks off in the
    // middle of the object.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"songDiff": 2, "songName": "Tutorial", "pad": ")" + std::string(16u << 20, 'x') + "\"}",
         "is larger than 16 MiB"},
        {R"({"songName": "Tutorial", )", "cannot be played: "},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(message);
        std::filesystem::remove_all(Replay::folder());
        writeFile(Replay::folder() + "replay-Tutorial-time1.veskReplay", content);
        ASSERT_NE(openLoader(), nullptr);
        // Counted after opening, so an alert raised while the folder was being listed would not be
        // taken for ACCEPT's.
        const std::size_t before = h->alerts().size();
        press(FlxKey::ENTER);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(h->state(), loader);
        // Exactly one alert: the reading error is reported in place of the missing song, not in
        // addition to it.
        ASSERT_EQ(h->alerts().size(), before + 1);
        const std::string& alert = h->alerts().back().message;
        EXPECT_EQ(alert.rfind("The replay replay-Tutorial-time1.veskReplay cannot be played: ", 0), 0u) << alert;
        EXPECT_NE(alert.find(message), std::string::npos) << alert;
        EXPECT_EQ(alert.find("Failed to load the song"), std::string::npos) << alert;
    }
}

TEST_F(ReplayLoader, AcceptHandsTheChartAndTheReplayToANewSong) {
    replayFile("replay-Event Horizon-time1.veskReplay", {{"songName", "Event Horizon"}, {"songDiff", 2}});
    ASSERT_NE(openLoader(), nullptr);
    // Made true beforehand, so the false below shows that ACCEPT itself turns story mode off.
    PlayState::isStoryMode = true;
    accept();
    ASSERT_NE(PlayState::rep, nullptr);
    // The bare file name, without the replay folder in front.
    EXPECT_EQ(PlayState::rep->path, "replay-Event Horizon-time1.veskReplay");
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::isSM);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    // Found from the song's name, as in the week lookup test.
    EXPECT_EQ(PlayState::storyWeek, 7);
    EXPECT_EQ(PlayState::SONG["song"], "Event Horizon");
    EXPECT_TRUE(h->traced("loading replay-Event Horizon-time1.veskReplay"));
    EXPECT_TRUE(h->alerts().empty());
}

TEST_F(ReplayLoader, AStepManiaReplayPlaysItsConvertedChartFromItsFolder) {
    const std::string folder = smFolder("good");
    // chartPath names the chart file. The loader derives the rest from it: the folder for pathToSm
    // and, with songName, the Sm_Song.sm that fills PlayState::sm.
    replayFile("replay-Sm Song-time1.veskReplay",
               {{"songName", "Sm Song"}, {"sm", true}, {"chartPath", folder + "/converted.json"}, {"songDiff", 1}});
    ASSERT_NE(openLoader(), nullptr);
    accept();
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_TRUE(PlayState::isSM);
    EXPECT_EQ(PlayState::pathToSm, folder);
    ASSERT_NE(PlayState::sm, nullptr);
    EXPECT_EQ(PlayState::SONG["song"], "Sm Song");
    // The song belongs to no listed week, so the lookup's 0 is what gets stored.
    EXPECT_EQ(PlayState::storyWeek, 0);
}

TEST_F(ReplayLoader, BackReturnsToTheOptionsMenu) {
    ASSERT_NE(openLoader(), nullptr);
    // With the fade skipped, the switch is complete after the key press and the step that follows
    // it.
    FlxTransitionableState::skipNextTransOut = true;
    press(FlxKey::ESCAPE);
    h->step();
    EXPECT_NE(h->stateAs<OptionsMenu>(), nullptr);
}

}  // namespace
