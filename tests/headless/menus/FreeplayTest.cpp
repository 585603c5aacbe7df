// Free-play list: rows, icons and the score panel; selection and difficulty wrap; the score count;
// the preview; missing and unreadable charts; StepMania folders; ENTER; the hidden code; an empty list.
#include "headless/menus/MenusFixture.h"

#include <filesystem>
#include <fstream>

#include "assets/Polymod.h"
#include "characters/HealthIcon.h"
#include "menus/Alphabet.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/smTools/SMFile.h"
#include "rhythm/smTools/SMHeader.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestPaths.h"
#include "sys/Std.h"
#include "text/FlxText.h"

namespace fs = std::filesystem;

namespace {
// Drives the song list with key presses and stepped frames, and checks the texts on screen
// together with the static songs and songData behind them. Selection, difficulty, the unlock flag
// and the StepMania root are statics that outlive a screen, so SetUp resets them before the
// harness starts. A test that needs other assets or StepMania folders writes them to temporary
// directories first, through overlay(), smFile() and oggFile(), and calls open() afterwards,
// because the list is built from them as the screen opens.
class Freeplay : public MenusHeadless {
protected:
    void SetUp() override {
        FreeplayState::curSelected = 0;
        FreeplayState::curDifficulty = 1;
        FreeplayState::secretUnlocked = false;
        // The slash at the end is needed: paths below the root are made by plain concatenation, as
        // in songsRoot + "good/a.sm".
        SMFile::songsRoot = TestPaths::freshTempDir("sm") + "/";
        MenusHeadless::SetUp();
    }
    void TearDown() override {
        // The harness and its screens go first, so the mods and the root change only when no list
        // is left to use them.
        MenusHeadless::TearDown();
        Polymod::clear();
        SMFile::songsRoot = "assets/sm/";
    }
    // Gives null when the list has not become the current screen within the steps switchTo allows.
    std::shared_ptr<FreeplayState> open() { return switchTo(std::make_shared<FreeplayState>()); }
    // Replaces shipped assets for this test: each (path under assets/, content).
    void overlay(const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string root = TestPaths::freshTempDir("mods");
        for (const auto& [path, content] : files) {
            // An ofstream creates no directories, so the parents must exist before the file is
            // written. "over" is the name of the one mod that init() is given below.
            fs::create_directories(fs::path(root + "/over/" + path).parent_path());
            std::ofstream(root + "/over/" + path) << content;
        }
        Polymod::init({root, {"over"}});
    }
    // A minimal StepMania file with a single Hard chart: one measure of four rows, with one note
    // in each lane. At 120 beats a minute a beat lasts 0.5 s, so the notes fall at 0, 0.5, 1 and
    // 1.5 s.
    static std::string smText(const std::string& title, const std::string& music) {
        return "#TITLE:" + title + ";\n#MUSIC:" + music + ";\n#OFFSET:0;\n#BPMS:0.000=120.000;\n#NOTES:\n"
               "     dance-single:\n     :\n     Hard:\n     10:\n     0,0,0,0,0:\n1000\n0100\n0010\n0001\n;\n";
    }
    void smFile(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(SMFile::songsRoot + path).parent_path());
        std::ofstream(SMFile::songsRoot + path) << content;
    }
    void oggFile(const std::string& path) {
        fs::create_directories(fs::path(SMFile::songsRoot + path).parent_path());
        // A shipped sound serves as the song, so the file really decodes. Without options
        // copy_file throws if the target exists, so a test can make each path only once.
        fs::copy_file(TestPaths::assetRoot() + "assets/sounds/confirmMenu.ogg", SMFile::songsRoot + path);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& song : FreeplayState::songs) out.push_back(song.songName);
        return out;
    }
};
}  // namespace

TEST_F(Freeplay, ListsTheSongsWithIconsAndThePanel) {
    auto list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tutorial", "Asteroids", "Weightless", "Event Horizon", "Ultraviolet",
                                                 "Gravity", "Singularity"}));
    EXPECT_EQ(FreeplayState::songs[1].week, 7);
    EXPECT_EQ(FreeplayState::songs[1].songCharacter, "zarn");
    ASSERT_EQ(list->grpSongs->length(), 7);
    ASSERT_EQ(list->iconArray.size(), 7u);
    EXPECT_EQ(list->iconArray[0]->sprTracker, list->grpSongs->members[0]);
    EXPECT_EQ(list->scoreText->x, 896);
    // 30 frames of 50 ms, enough for the rating to arrive and the rows to settle before they are
    // checked.
    wait(1.5);
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:0");
    EXPECT_EQ(list->diffText->text(), "NORMAL");
    // rfind with position 0 can only match at the very start, so this tests the prefix and leaves
    // the number open.
    EXPECT_EQ(list->diffCalcText->text().rfind("RATING: ", 0), 0u);
    EXPECT_NE(list->diffCalcText->text(), "RATING: N/A");
    EXPECT_NEAR(list->grpSongs->members[0]->y, 345.6, 0.5) << "the selected row on the menu line";
    picture("freeplay");
}

TEST_F(Freeplay, SelectionAndDifficultyWrapAndOnlyASelectionRestartsThePreview) {
    auto list = open();  // the first UP/DOWN already works under the entry fade
    press(FlxKey::UP);
    // Seven songs are listed, so one up from entry 0 lands on 6, the last.
    EXPECT_EQ(FreeplayState::curSelected, 6);
    press(FlxKey::DOWN);
    EXPECT_EQ(FreeplayState::curSelected, 0);
    const auto preview = FlxG::sound.music;
    ASSERT_NE(preview, nullptr);
    wait(0.5);
    // The time is in milliseconds: of the 500 waited, 300 must have been played, which leaves
    // slack for the start.
    EXPECT_GT(preview->time(), 300);
    EXPECT_GT(preview->volume, 0.2) << "the preview climbs from 0";
    for (int expected : {2, 0, 1}) {  // right on hard gives easy
        press(FlxKey::RIGHT);
        EXPECT_EQ(FreeplayState::curDifficulty, expected);
    }
    // Two presses from normal (1): the first gives easy (0), the second wraps to hard (2).
    press(FlxKey::LEFT);
    press(FlxKey::LEFT);
    EXPECT_EQ(FreeplayState::curDifficulty, 2) << "left on easy gives hard";
    EXPECT_EQ(list->diffText->text(), "HARD");
    EXPECT_EQ(FlxG::sound.music, preview) << "a difficulty change keeps the preview";
    EXPECT_GT(preview->time(), 300);
    // A change of 0 keeps the same song selected and still runs the whole selection path, preview
    // included.
    list->changeSelection(0);
    EXPECT_LT(FlxG::sound.music->time(), 100) << "any selection call restarts it";
    EXPECT_EQ(FlxG::sound.music->volume, 0);
}

TEST_F(Freeplay, TheScoreCountsTowardTheBestScore) {
    // Saved under the plain song name, which is the score the list shows at normal; hard has its
    // own and finds none further down.
    Highscore::setScore("Tutorial", 1000);
    auto list = open();
    list->lerpScore = 0;  // as opened, before its first update
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        // update() is called directly, so each entry in shown is exactly one counting step and no
        // harness frame comes between.
        list->update(1.0 / 60);
        shown.push_back(list->lerpScore);
    }
    // Each update covers 40% of the gap and drops the fraction: 0 to 400, then 400 + 240 = 640,
    // and 784 + 86.4 gives 870. A result within 10 of the target jumps onto it: 989 is 11 short
    // and stays, the next step gives 993 and so shows 1000.
    EXPECT_EQ(shown, (std::vector<int>{400, 640, 784, 870, 922, 953, 971, 982, 989, 1000}));
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:1000");
    list->changeDiff(1);  // hard: no score
    shown.clear();
    for (int i = 0; i < 9; ++i) {
        list->update(1.0 / 60);
        shown.push_back(list->lerpScore);
    }
    // The same rule downwards keeps 60% each time: 216 gives 129.6, shown as 129. From 16 the step
    // gives 9, which is close enough to become 0.
    EXPECT_EQ(shown, (std::vector<int>{600, 360, 216, 129, 77, 46, 27, 16, 0}));
}

TEST_F(Freeplay, AMissingOrUnreadableChartLeavesItsOwnSlotEmpty) {
    // Each line is song, character and week. "Nowhere" has neither a week nor chart files, and
    // Asteroids appears twice with different weeks, so the tests below can tell the two entries
    // apart.
    overlay({{"data/freeplaySonglist.txt", "Asteroids:zarn:7\nNowhere:bf\nAsteroids:zarn:3"},
             {"data/asteroids/asteroids-easy.json", "{\"song\": broken"}});
    auto list = open();
    ASSERT_EQ(FreeplayState::songs.size(), 3u);
    EXPECT_EQ(FreeplayState::songs[1].week, 0);
    EXPECT_EQ(FreeplayState::songs[2].week, 3);
    EXPECT_EQ(FreeplayState::chartAt(0, 0), nullptr) << "unreadable easy chart";
    ASSERT_NE(FreeplayState::chartAt(0, 1), nullptr);
    EXPECT_EQ((*FreeplayState::chartAt(0, 1))["song"], "Asteroids");
    EXPECT_NE(FreeplayState::chartAt(0, 2), nullptr) << "the hard chart stays at hard";
    // With no chart files, all three slots are empty, yet the song keeps its row in the list.
    for (int d = 0; d < 3; ++d) EXPECT_EQ(FreeplayState::chartAt(1, d), nullptr);

    // A marker tempo: if the empty slot set a tempo of its own, the check below would no longer
    // find 77.
    Conductor::changeBPM(77);
    press(FlxKey::LEFT);  // easy
    EXPECT_EQ(list->diffCalcText->text(), "RATING: N/A");
    EXPECT_EQ(Conductor::bpm, 77) << "an empty slot sets no tempo";
    press(FlxKey::ENTER);
    // A second of frames, so that a screen change, had one been started, would have time to show.
    wait(1);
    EXPECT_EQ(harness->state(), list) << "ENTER on an empty slot does nothing";

    press(FlxKey::DOWN);
    EXPECT_EQ(list->diffCalcText->text(), "RATING: N/A");
    press(FlxKey::DOWN);  // the second Asteroids entry, week 3
    // The difficulty is still easy from the LEFT above and is kept across selections, so one RIGHT
    // brings it to normal.
    press(FlxKey::RIGHT);  // normal
    press(FlxKey::ENTER);
    ASSERT_NE(waitFor<PlayState>(3), nullptr);
    // Week 3 comes from the chosen row; looking the song up by name would have found the first
    // Asteroids and given 7.
    EXPECT_EQ(PlayState::storyWeek, 3);
    EXPECT_EQ(PlayState::storyDifficulty, 1);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_FALSE(PlayState::isSM);
    EXPECT_EQ(PlayState::SONG["song"], "Asteroids");
    EXPECT_TRUE(harness->traced("CUR WEEK3"));
}

// The charts next to the selection are read and rated on a loader: a step down finds its chart read,
// with the same rating as one read on the spot, and an unreadable one still leaves its slot empty.
TEST_F(Freeplay, TheChartsNearTheSelectionAreReadAheadOnALoader) {
    overlay({{"data/freeplaySonglist.txt", "Tutorial:gf:0\nAsteroids:zarn:7\nWeightless:zarn:7\nGravity:ac-zarn:8"},
             {"data/asteroids/asteroids-easy.json", "{\"song\": broken"}});
    auto list = open();
    ASSERT_EQ(FreeplayState::songs.size(), 4u);
    wait(0.1);
    // Slots that are not listed are let through; each of the others must have been read without
    // having been selected. Entry 2 is no neighbour and is not checked.
    for (std::size_t entry : {1u, 3u})  // both neighbours of the first entry (the list wraps)
        for (const auto& slot : FreeplayState::songData[entry]) EXPECT_TRUE(!slot.listed || slot.loaded) << entry;
    // Loaded means that the read was tried, not that it gave a chart: here it is true while the
    // chart is null.
    EXPECT_TRUE(FreeplayState::songData[1][0].loaded);
    EXPECT_TRUE(FreeplayState::songData[1][0].chart.is_null()) << "the unreadable easy chart";
    ASSERT_FALSE(FreeplayState::songData[1][1].chart.is_null());
    // Kept from the loader's read, to be compared with the text after DOWN and with the second
    // read through chartAt().
    const double readAhead = FreeplayState::songData[1][1].rating;
    EXPECT_GT(readAhead, 0);
    press(FlxKey::DOWN);
    EXPECT_EQ(list->diffCalcText->text(), "RATING: " + Std::string(readAhead));
    FreeplayState::songData[1][1].loaded = false;  // read it again on the spot: the same rating
    ASSERT_NE(FreeplayState::chartAt(1, 1), nullptr);
    EXPECT_EQ(FreeplayState::songData[1][1].rating, readAhead);
}

// Opening the list reads no chart on the main thread: the selection's charts go to the loader first,
// and its rating and tempo show once they arrive, before the list is first drawn.
TEST_F(Freeplay, TheFirstSelectionsChartIsReadOnTheLoaderAndShownWhenItArrives) {
    // Records the state at the end of create(), before a frame can deliver the loader's result.
    // From outside this moment cannot be seen, because switchTo() returns only after stepping.
    struct Opening : FreeplayState {
        bool readAtCreate = true;
        std::string ratingAtCreate;
        void create() override {
            FreeplayState::create();
            // Entry 0 at difficulty 1 is the selection SetUp leaves, so this is the chart the
            // screen needs first.
            readAtCreate = songData[0][1].loaded;
            ratingAtCreate = diffCalcText->text();
        }
    };
    // Set so that a tempo left over from the title screen cannot satisfy the last check.
    Conductor::changeBPM(77);
    const auto list = switchTo(std::make_shared<Opening>());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->readAtCreate);
    // A rating still on its way is shown as nothing after the label, unlike "N/A", which stands
    // for an empty slot.
    EXPECT_EQ(list->ratingAtCreate, "RATING: ");
    harness->step();
    const auto& slot = FreeplayState::songData[0][1];
    ASSERT_TRUE(slot.loaded);
    ASSERT_FALSE(slot.chart.is_null());
    EXPECT_EQ(list->diffCalcText->text(), "RATING: " + Std::string(slot.rating));
    EXPECT_EQ(Conductor::bpm, slot.chart["bpm"].get<double>()) << "the selection's tempo, once read";
}

TEST_F(Freeplay, StepManiaFoldersGiveOneSongEachAndSkipWhatCannotBeUsed) {
    smFile("good/my song.sm", smText("Good Song", "my music.ogg"));
    oggFile("good/my music.ogg");
    // Its music name matches the file once that has been renamed, so only the rule of one song per
    // folder keeps this one out.
    smFile("good/zz second.sm", smText("Second", "my_music.ogg"));
    smFile("later/a.sm", smText("Later Music", "z music.ogg"));  // its music is renamed after it sorts
    oggFile("later/z music.ogg");
    // The music is there, so the .ssc ending is the only reason to skip this folder.
    smFile("ssconly/a.ssc", smText("Newer Format", "music.ogg"));
    oggFile("ssconly/music.ogg");
    smFile("nomusic/a.sm", smText("No Music", "gone.ogg"));
    // Replacing the space would give a_b.txt, which the next line creates, so this file has to
    // keep its name.
    smFile("clash/a b.txt", "spaces");
    smFile("clash/a_b.txt", "already there");
    smFile("notogg/a.sm", smText("Not Ogg", "music.mp3"));
    // Lies directly in the root and not in a folder of its own, so it gives no song.
    smFile("loose.sm", smText("Loose", "x.ogg"));
    // A complete header without a #NOTES part, with its music present, so the refusal comes from
    // the missing chart.
    smFile("nochart/a.sm", "#TITLE:No Chart;\n#MUSIC:music.ogg;\n#OFFSET:0;\n#BPMS:0.000=120.000;\n");
    oggFile("nochart/music.ogg");
    smFile("unwritable/a.sm", smText("Unwritable", "music.ogg"));
    oggFile("unwritable/music.ogg");
    // A directory that is not empty holds the output's name, so it can be neither opened as a file
    // nor replaced by one.
    fs::create_directories(SMFile::songsRoot + "unwritable/converted.json/in the way");  // the write cannot land
    auto list = open();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> sm;
    for (const auto& song : FreeplayState::songs)
        if (song.songCharacter == "sm") sm.push_back(song.songName);
    EXPECT_EQ(sm, (std::vector<std::string>{"Good Song", "Later Music"})) << "every song on the first visit";
    EXPECT_TRUE(harness->traced("renamed " + SMFile::songsRoot + "later/z music.ogg to z_music.ogg"));
    EXPECT_TRUE(harness->traced("skipping " + SMFile::songsRoot + "ssconly/a.ssc: only .sm files are read"));
    const std::string good = SMFile::songsRoot + "good";
    EXPECT_TRUE(fs::exists(good + "/my_song.sm"));
    EXPECT_TRUE(fs::exists(good + "/my_music.ogg"));
    EXPECT_TRUE(fs::exists(good + "/converted.json"));
    EXPECT_TRUE(fs::exists(SMFile::songsRoot + "clash/a b.txt")) << "a rename never replaces a file";
    EXPECT_TRUE(harness->traced("one StepMania song per folder"));
    EXPECT_TRUE(harness->traced("gone.ogg is missing"));
    EXPECT_TRUE(harness->traced("skipping " + SMFile::songsRoot + "nochart/a.sm: the reader refused it"));
    EXPECT_TRUE(harness->traced("could not write " + SMFile::songsRoot + "unwritable/converted.json"));
    // The StepMania songs follow the seven listed ones: of nine entries, 9 - 2 = 7 is the first of
    // the two.
    const std::size_t entry = FreeplayState::songs.size() - 2;  // "Good Song"
    // The file holds only a Hard chart, yet every difficulty has one to play.
    for (int d = 0; d < 3; ++d) ASSERT_NE(FreeplayState::chartAt(entry, d), nullptr);

    // Setting the index and then changing by 0 selects the row in one call, without a key press
    // for each row before it.
    FreeplayState::curSelected = static_cast<int>(entry);
    list->changeSelection(0);
    EXPECT_TRUE(harness->traced("Loading " + good + "/my_music.ogg"));
    harness->step();  // decoded on a loader: the frame after it has finished plays it
    ASSERT_TRUE(FlxG::sound.music && FlxG::sound.music->playing());
    EXPECT_GT(FlxG::sound.music->volume, 0.98) << "a StepMania preview starts at full volume (one frame ago)";
    press(FlxKey::ENTER);
    ASSERT_NE(waitFor<PlayState>(3), nullptr);
    EXPECT_TRUE(PlayState::isSM);
    EXPECT_EQ(PlayState::pathToSm, good);
    EXPECT_EQ(PlayState::sm->header->TITLE, "Good Song");
}

TEST_F(Freeplay, AStepManiaPreviewThatDoesNotDecodeStaysSilent) {
    smFile("broken/a.sm", smText("Broken Music", "music.ogg"));
    smFile("broken/music.ogg", "not an ogg stream");
    auto list = open();
    ASSERT_NE(list, nullptr);
    // The only StepMania song comes last, after the shipped list.
    ASSERT_EQ(FreeplayState::songs.back().songName, "Broken Music");
    FreeplayState::curSelected = static_cast<int>(FreeplayState::songs.size() - 1);
    list->changeSelection(0);
    harness->step();
    EXPECT_TRUE(harness->traced("does not decode"));
    // Holds both when there is no music object and when there is one that is not playing.
    EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing()) << "the previous song's preview stops too";
    wait(0.5);
    EXPECT_EQ(harness->state(), list);
}

TEST_F(Freeplay, AStepManiaMusicFileLargerThanAnySongsIsNotRead) {
    smFile("huge/a.sm", smText("Huge Music", "music.ogg"));
    smFile("huge/music.ogg", "");
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(SMFile::songsRoot + "huge/music.ogg", SMFile::maxMusicBytes + 1);  // sparse: no disk used
    auto list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(FreeplayState::songs.back().songName, "Huge Music");
    FreeplayState::curSelected = static_cast<int>(FreeplayState::songs.size() - 1);
    list->changeSelection(0);
    harness->step();
    EXPECT_TRUE(harness->traced("music.ogg is larger than 64 MiB and is not read"));
    EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing());
}

TEST_F(Freeplay, WithoutAStepManiaFolderOnlyTheListShows) {
    // Only the outer directory is created, so the root names a folder that does not exist. It must
    // be set before open().
    SMFile::songsRoot = TestPaths::freshTempDir("sm") + "/missing/";
    open();
    EXPECT_EQ(FreeplayState::songs.size(), 7u);
    EXPECT_TRUE(harness->traced("no StepMania folder"));
}

TEST_F(Freeplay, TheHiddenCodeSwitchesToTheAlternateList) {
    auto list = open();
    // K, X, L, O, M: the fifth letter empties the buffer even though the code did not match, so
    // the next try starts clean.
    for (int key : {FlxKey::K, FlxKey::X, FlxKey::L, FlxKey::O, FlxKey::M}) press(key);  // a wrong letter
    EXPECT_EQ(harness->state(), list);
    EXPECT_EQ(list->charInputs, "") << "emptied at five characters";
    // Of these six keys only K, L and O add a letter, and DOWN moves the selection from 0 to 1 as
    // well.
    for (int key : {FlxKey::K, FlxKey::L, FlxKey::SPACE, FlxKey::NUMPADONE, FlxKey::DOWN, FlxKey::O}) press(key);
    EXPECT_EQ(list->charInputs, "KLO") << "keys that append nothing keep the code";
    EXPECT_EQ(FreeplayState::curSelected, 1) << "arrows still move";
    // The fourth letter completes KLOM and unlocks at once, before the limit of five empties the
    // buffer.
    press(FlxKey::M);
    EXPECT_TRUE(FreeplayState::secretUnlocked);
    ASSERT_NE(waitFor<MainMenuState>(2), nullptr);
    // The unlock flag is static, so it survives the trip to the main menu and the new screen
    // builds the other list.
    open();
    EXPECT_EQ(FreeplayState::songs.front().songName, "Singularity");
    picture("freeplay-alt");
}

TEST_F(Freeplay, AnEmptyListTakesOnlyBack) {
    overlay({{"data/freeplaySonglist.txt", ""}});
    // A selection left from a longer list, which an empty one must cope with when it opens.
    FreeplayState::curSelected = 3;
    auto list = open();
    ASSERT_NE(list, nullptr);
    // Accepts none or one entry, since reading an empty text as lines may give a single blank one.
    EXPECT_TRUE(FreeplayState::songs.size() <= 1u);
    for (int key : {FlxKey::UP, FlxKey::DOWN, FlxKey::LEFT, FlxKey::ENTER}) press(key);
    EXPECT_EQ(harness->state(), list);
    press(FlxKey::ESCAPE);
    EXPECT_NE(waitFor<MainMenuState>(2), nullptr);
}
