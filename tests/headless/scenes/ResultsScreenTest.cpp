// The results screen: its texts, the mean and ratios, the graph of the play, the next screen by the
// song's name, high scores on every way out, keys pressed in one frame, and watching a replay (F1)
// or playing again (F2) with crafted or unreadable StepMania charts.
#include <gtest/gtest.h>


#include "core/EngineCounts.h"
#include "display/BitmapData.h"
#include "headless/scenes/OverlayFixture.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "play/SongEnd.h"
#include "rhythm/Ratings.h"
#include "rhythm/Replay.h"
#include "rhythm/smTools/SMFile.h"
#include "scenes/EndTrueSubState.h"
#include "scenes/EndWeekSubState.h"
#include "scenes/HitGraph.h"
#include "scenes/OFLSprite.h"
#include "scenes/ResultsScreen.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestPaths.h"
#include "text/FlxText.h"

namespace {
// The judgement block is compared character by character, so the CRLF and the eight spaces count.
// They end the text even when the key prompts are left out.
constexpr const char* tail = "\r\n        ";

// Sets up a play that has just ended and opens the results screen over it. The member results
// keeps the last opened screen alive, even after it closes, until the next openResults replaces
// it. Call useReplay before openResults where the screen needs a record.
struct Results : OverlayFixture {
    std::shared_ptr<ResultsScreen> results;

    // A replay of the play, written where F1 reads it again.
    void useReplay(Value record, const std::string& name = "") {
        // Naming the file after the running test keeps tests from overwriting each other's
        // records. A second call in the same test does overwrite the first.
        const std::string file = name.empty() ? std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                                    ".veskReplay"
                                              : name;
        // Only absent keys get a default: a record with songDiff 2 keeps it and gains the song
        // name, sf and sm. This must come before the dump, so that the file and the record in
        // memory agree.
        if (!record.contains("songName")) record["songName"] = "Tutorial";
        if (!record.contains("songDiff")) record["songDiff"] = 1;
        if (!record.contains("sf")) record["sf"] = 10;
        if (!record.contains("sm")) record["sm"] = false;
        writeFile(Replay::folder() + file, record.dump());
        PlayState::rep = std::make_shared<Replay>(file);
        // The record is also set in memory, so the screen's texts and graph don't depend on what
        // the constructor reads. The file matters once F1 loads it again.
        PlayState::rep->replay = record;
    }
    void openResults() {
        results = std::make_shared<ResultsScreen>();
        open(results);
    }
    // A StepMania song folder under assets/sm/ with its converted chart and .sm file.
    std::string smFolder(const std::string& name, bool withChart = true) {
        const std::string folder = makeFolder("assets/sm/" + name);
        // Without the chart the folder holds just the .sm file, which makes the case of a song
        // that was never converted.
        if (withChart) writeFile(folder + "/converted.json", R"({"song": {"song": "Sm Song", "bpm": 120, "notes": []}})");
        // The song name "Sm Song" maps to the file name Sm_Song.sm, with the space as an
        // underscore. The single measure has four rows and one tap, in the first column of the
        // first row.
        writeFile(folder + "/Sm_Song.sm",
                  "#TITLE:Sm Song;\n#MUSIC:Sm_Song.ogg;\n#OFFSET:0;\n#BPMS:0.000=120.000;\n//---- chart ----\n#NOTES:\n"
                  "     dance-single:\n"
                  "     :\n     Hard:\n     10:\n     0,0,0,0,0:\n1000\n0000\n0000\n0000\n;\n");
        return folder;
    }
};
}  // namespace

// Two values are not shown as stored: a highestCombo of 41 reads 42, and the combo breaks are
// misses (3) in free play but campaignMisses (5) in story mode.
TEST_F(Results, TheJudgementBlockShowsTheCountsComboScoreAccuracyAndRating) {
    PlayState::sicks = 7;
    PlayState::goods = 2;
    PlayState::bads = 1;
    PlayState::misses = 3;
    PlayState::campaignMisses = 5;
    PlayState::highestCombo = 41;
    PlayState::instance->songScore = 12345;
    struct Case {
        bool story, watching;
        double accuracy;
        std::string breaks, shown, end;
    };
    // Accuracy is rounded to two decimals without padding: 95.456 gives 95.46, while 100 and 0
    // stay whole. The last case watches a replay, so the F1 and F2 lines are gone.
    const Case cases[] = {
        {false, false, 95.456, "3", "95.46", std::string("F1 - View replay\nF2 - Replay song") + tail},
        {true, false, 100, "5", "100", std::string("F1 - View replay\nF2 - Replay song") + tail},
        {false, true, 0, "3", "0", tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PlayState::isStoryMode = c.story;
        PlayState::loadRep = c.watching;
        PlayState::instance->accuracy = c.accuracy;
        // The expected rank comes from the unrounded accuracy through GenerateLetterRank itself,
        // so this checks where the rank stands and not the limits of each letter.
        EXPECT_EQ(ResultsScreen::judgementBlock(),
                  "Judgements:\nSicks - 7\nGoods - 2\nBads - 1\n\nCombo Breaks: " + c.breaks +
                      "\nHighest Combo: 42\nScore: 12345\nAccuracy: " + c.shown + "%\n\n" +
                      Ratings::GenerateLetterRank(c.accuracy) + "\n\n" + c.end);
    }
}

TEST_F(Results, TheStatisticsLineRoundsTheRatiosAndLeavesMissesOutOfTheMeansSum) {
    struct Case {
        int sicks, goods, bads;
        const char* ratios;
    };
    // Ratios are rounded to whole numbers, and a zero divisor prints 0. 7 sicks to 2 goods is 3.5,
    // shown as 4:1; 2 goods to 0 bads is 0:1; 10 goods to 3 bads is 3.33, shown as 3:1.
    for (const Case& c : {Case{7, 2, 0, "4:1 0:1"}, Case{7, 0, 3, "0:1 0:1"}, Case{30, 10, 3, "3:1 3:1"}}) {
        PlayState::sicks = c.sicks;
        PlayState::goods = c.goods;
        PlayState::bads = c.bads;
        useReplay(Json::parse(R"({"sf": 10})"));
        // The record holds the default songDiff of 1, so HARD in the line shows that the
        // difficulty is taken from storyDifficulty.
        PlayState::storyDifficulty = 2;
        EXPECT_EQ(ResultsScreen::statisticsLine(-1.5),
                  std::string("SF: 10 | Ratio (SA/GA): ") + c.ratios + " | Mean: -1.5ms | Played on Tutorial HARD");
    }

    // At 10 safe frames a miss records 166 ms: left out of the sum, counted in the divisor, as are
    // sustain pieces (-1) and entries without an error.
    const Value notes = Json::parse(R"([[0, 0, 0, 10], [100, 0, 1, 166], [200, -1, 1, -4], [300, 0, 2, -2.5], [400, 0, 3]])");
    // The sustain piece's error does enter the sum: 10 - 4 - 2.5 = 3.5, over all five entries.
    EXPECT_EQ(ResultsScreen::meanError({{"sf", 10}, {"songNotes", notes}}), 0.7);  // 3.5 / 5
    // The miss value follows the record's sf, so here 166 is an ordinary error: 3.5 + 166 = 169.5,
    // and 169.5 / 5 = 33.9.
    EXPECT_EQ(ResultsScreen::meanError({{"sf", 5}, {"songNotes", notes}}), 33.9);  // 83 ms is the miss there
    // No notes, or no record at all, must give 0 and not a division by zero.
    EXPECT_EQ(ResultsScreen::meanError({{"sf", 10}, {"songNotes", Value::array()}}), 0);
    EXPECT_EQ(ResultsScreen::meanError(Value()), 0);
}

TEST_F(Results, NamesForHighScoresAndChartsShortenTheTwoLongFolders) {
    struct Case {
        const char* song;
        const char* key;
        const char* chart;
    };
    // The two names follow different rules. scoreKey shortens "Dad Battle" but turns "dad battle"
    // into "dad-battle", whereas chartName shortens both spellings. Other names just get hyphens
    // for spaces. Making scoreKey as lenient as chartName would look for scores under another key
    // than the one they were saved with.
    for (const Case& c : {Case{"Dad Battle", "Dadbattle", "Dadbattle"}, Case{"dad battle", "dad-battle", "Dadbattle"},
                          Case{"Philly Nice", "Philly", "Philly"}, Case{"philly-nice", "philly-nice", "Philly"},
                          Case{"Event Horizon", "Event-Horizon", "Event-Horizon"}}) {
        EXPECT_EQ(SongEnd::scoreKey(c.song), c.key) << c.song;
        EXPECT_EQ(ResultsScreen::chartName(c.song), c.chart) << c.song;
    }
}

TEST_F(Results, TheScreenRisesIntoPlaceWithTheGraphOfTheWholeSong) {
    // The gameplay screen leaves its instrumental as the engine's music, stopped, so its length reads.
    FlxG::sound.playMusic(Paths::inst("Tutorial"), 1, false);
    FlxG::sound.music->stop();
    const double songMs = FlxG::sound.music->length();
    // With a length of zero all the notes below would fall at time 0 and the check of the last
    // hit's place would mean nothing.
    ASSERT_GT(songMs, 10000);
    Value notes = Value::array(), judgements = Value::array();
    const char* names[] = {"sick", "good", "bad", "shit", "miss"};
    // Both ends are included, which makes 41 notes, the last exactly at songMs.
    for (int i = 0; i <= 40; ++i) {
        // Each fifth note is a miss at 166 ms, in step with "miss" as the fifth name. The others
        // run from -80 to 80 ms in steps of 20.
        const double error = i % 5 == 4 ? 166 : (i % 9) * 20 - 80;
        notes.push_back(Value::array({songMs * i / 40, 0, i % 4, error}));
        judgements.push_back(names[i % 5]);
    }
    useReplay({{"songNotes", notes}, {"songJudgements", judgements}});
    PlayState::sicks = 9;
    PlayState::goods = 8;
    PlayState::instance->songScore = 4200;
    PlayState::instance->accuracy = 87.5;
    openResults();
    EXPECT_TRUE(results->music && results->music->playing());
    // Checked before any further step, because the music starts silent and fades in; the check
    // after the tweens expects it to be audible.
    EXPECT_LT(results->music->volume, 0.001);
    h->steps(40);  // past the 0.5 s tweens

    EXPECT_EQ(results->text->text(), "Song Cleared!");
    EXPECT_EQ(results->text->y, 20);
    EXPECT_EQ(results->comboText->y, 145);
    EXPECT_EQ(results->contText->text(), "Press ENTER to continue.");
    EXPECT_EQ(results->contText->x, 805);
    EXPECT_EQ(results->contText->y, 675);
    EXPECT_EQ(results->settingsText->y, 685);
    // The expected mean comes from meanError, whose arithmetic has its own test; here the wording
    // and number format count. 9 sicks to 8 goods is 1.125, shown as 1:1.
    EXPECT_EQ(results->settingsText->text(),
              "SF: 10 | Ratio (SA/GA): 1:1 0:1 | Mean: " + Dyn::formatFloat(ResultsScreen::meanError(PlayState::rep->replay)) +
                  "ms | Played on Tutorial NORMAL");
    EXPECT_EQ(results->background->alpha, 0.5);
    EXPECT_EQ(results->anotherBackground->alpha, 0.6);
    EXPECT_EQ(results->graphSprite->alpha, 1);
    EXPECT_EQ(results->graphSprite->x, 770);
    // 770 + 510 = 1280, so the graph ends at the screen's right edge.
    EXPECT_EQ(results->graphSprite->frameWidth, 510);
    EXPECT_GT(results->music->volume, 0);

    // Every hit is plotted, the last one at the song's end inside the copy, at the screen's right edge.
    EXPECT_EQ(results->graph->history.size(), 41u);
    const auto& px = *results->graphSprite->pixels();
    const auto& last = results->graph->history.back();
    // Errors from -261 to 261 ms are spread over 240 pixels, with late hits higher up. The last
    // note, i = 40, has error 0: 261 / 522 * 240 = 120, 239 - 120 = 119, and 2 more gives row 121.
    const int lastY = int(239 - (last.error + 261) / 522 * 240) + 2;
    int lastX = -1;
    // The scan keeps the rightmost match in that row. If there is none, lastX stays -1 and the
    // check below fails.
    for (int x = 0; x < px.width(); ++x)
        if (px.getPixel32(x, lastY) == 0xFF00FFFFu) lastX = x;  // the last hit is a sick
    EXPECT_GT(lastX, 490);
    ASSERT_TRUE(h->capture(TestPaths::picture("results", "results.png")));
}

TEST_F(Results, AcceptSavesTheScoreAndLeadsOnByTheSongsName) {
    struct Case {
        bool story;
        const char* song;
        std::string next;
    };
    // "Event Horizon" appears in both modes to show that the mode is asked first: free play goes
    // back to the list, and the song's name decides only in story mode.
    const Case cases[] = {{false, "Event Horizon", "free-play list"},
                          {true, "Event Horizon", "end of week"},
                          {true, "singularity", "true ending"},
                          {true, "Gravity", "main menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        resetStatics();
        PlayState::isStoryMode = c.story;
        PlayState::SONG["song"] = c.song;
        PlayState::SONG["validScore"] = false;  // saved here all the same
        PlayState::instance->songScore = 777;
        useReplay(Json::parse("{}"));
        // A tempo other than 120, so that the check after leaving can tell that it was set back.
        Conductor::changeBPM(150);
        // The previous case's ENTER left the song screen for another state, so each case needs a
        // new one to open the results over.
        freshSongScreen();
        openResults();
        EXPECT_EQ(results->text->text(), c.story ? "Week Cleared!" : "Song Cleared!");
        press(FlxKey::ENTER);
        const auto next = h->state();
        if (c.next == "free-play list") { EXPECT_TRUE(std::dynamic_pointer_cast<FreeplayState>(next)); }
        if (c.next == "end of week") { EXPECT_TRUE(std::dynamic_pointer_cast<EndWeekSubState>(next)); }
        if (c.next == "true ending") { EXPECT_TRUE(std::dynamic_pointer_cast<EndTrueSubState>(next)); }
        if (c.next == "main menu") { EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(next)); }
        if (c.story) { EXPECT_EQ(Conductor::bpm, 120); }  // the free-play list takes its selected chart's tempo
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::rep, nullptr);
        // The score is looked up under scoreKey and not under the song's plain name.
        EXPECT_EQ(Highscore::getScore(SongEnd::scoreKey(c.song), 1), 777);
        h->steps(3);  // the next screen runs
    }
}

TEST_F(Results, TheFirstWayOutOfAFrameDecides) {
    useReplay(Json::parse("{}"));
    openResults();
    // Accepting clears the replay, so an F1 handled after it in the same frame would have no
    // record to load.
    press({FlxKey::ENTER, FlxKey::F1});
    EXPECT_TRUE(h->stateAs<FreeplayState>()) << "accept, not a replay of a cleared record";
    EXPECT_FALSE(PlayState::loadRep);

    resetStatics();
    freshSongScreen();
    useReplay(Json::parse("{}"));
    openResults();
    press({FlxKey::F1, FlxKey::F2});
    EXPECT_TRUE(h->stateAs<PlayState>());
    EXPECT_TRUE(PlayState::loadRep) << "F1 stands; F2 would have undone it";
    EXPECT_EQ(PlayState::rep->path, "TheFirstWayOutOfAFrameDecides.veskReplay");
}

TEST_F(Results, WatchingAReplayReloadsItAndItsChart) {
    // The record's difficulty differs from the fixture's usual one, so the later check on
    // storyDifficulty and the "-hard" chart shows that both follow the record.
    useReplay({{"songDiff", 2}, {"songNotes", Json::parse("[[1000, 0, 1, 12]]")}});
    PlayState::isStoryMode = true;
    openResults();
    press(FlxKey::F1);
    ASSERT_TRUE(h->stateAs<PlayState>());
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep->replay["songNotes"], Json::parse("[[1000, 0, 1, 12]]")) << "read again from its file";
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::SONG["song"], "Tutorial");
    EXPECT_TRUE(h->traced("loading tutorial/tutorial-hard"));
}

TEST_F(Results, AReplayThatCannotBePlayedChangesNothingAndTheOtherWaysStillWork) {
    // Four folders, each failing at another point: a complete one, one without a converted chart,
    // one whose chart is not JSON, and one whose .sm file holds no chart.
    const std::string good = smFolder("qvt-results-good");
    smFolder("qvt-results-nochart", false);
    makeFolder("assets/sm/qvt-results-bad");
    writeFile("assets/sm/qvt-results-bad/converted.json", "{ not json");
    const std::string invalid = smFolder("qvt-results-invalid");
    writeFile(invalid + "/Sm_Song.sm", "#TITLE:Sm Song;\n#MUSIC:Sm_Song.ogg;\n");  // no chart in it
    struct Case {
        std::string chartPath, songName, pathToSm, alertPart;
    };
    // The first four paths don't have the form assets/sm/<folder>/converted.json and are refused
    // as they stand. The next three have it but give no readable chart. The rest have a good chart
    // but fail at the .sm file, whose name is built from the record's songName and whose folder is
    // pathToSm, as the last case shows.
    const Case cases[] = {
        {"assets/sm/../../etc/converted.json", "Sm Song", good, "assets/sm/../../etc/converted.json"},
        {"assets/sm/a/b/converted.json", "Sm Song", good, "assets/sm/a/b/converted.json"},
        {"/tmp/converted.json", "Sm Song", good, "/tmp/converted.json"},
        {good + "/other.json", "Sm Song", good, good + "/other.json"},
        {"assets/sm/qvt-results-missing/converted.json", "Sm Song", good, "does not exist"},
        {"assets/sm/qvt-results-bad/converted.json", "Sm Song", "assets/sm/qvt-results-bad", "qvt-results-bad/converted.json"},
        {"assets/sm/qvt-results-nochart/converted.json", "Sm Song", "assets/sm/qvt-results-nochart", "nochart/converted.json"},
        {good + "/converted.json", "../../Sm Song", good, "../../Sm_Song.sm"},
        {good + "/converted.json", "Other Song", good, good + "/Other_Song.sm"},
        {invalid + "/converted.json", "Sm Song", invalid, invalid + "/Sm_Song.sm"},
        {good + "/converted.json", "Sm Song", invalid, invalid + "/Sm_Song.sm"},  // not the played song's folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chartPath + " / " + c.songName);
        resetStatics();
        PlayState::isSM = true;
        PlayState::pathToSm = c.pathToSm;
        useReplay({{"sm", true}, {"chartPath", c.chartPath}, {"songName", c.songName}});
        // Kept to compare afterwards: a failed F1 must leave the very same Replay object and the
        // same chart in place, so nothing may be replaced before everything has loaded.
        const auto rep = PlayState::rep;
        const Value song = PlayState::SONG;
        freshSongScreen();
        openResults();
        // Alerts pile up over the cases, so only a larger count proves that this F1 raised one.
        const auto alertsBefore = h->alerts().size();
        press(FlxKey::F1);
        ASSERT_GT(h->alerts().size(), alertsBefore);  // the StepMania reader may have shown its own first
        EXPECT_EQ(h->alerts().back().title, "SM Replays");
        EXPECT_NE(h->alerts().back().message.find(c.alertPart), std::string::npos) << h->alerts().back().message;
        EXPECT_EQ(h->state(), songScreen);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::rep, rep);
        EXPECT_EQ(PlayState::SONG, song);
        EXPECT_EQ(PlayState::sm, nullptr);
    }
    // The screen still answers: F1 with a sound record, then F2.
    PlayState::pathToSm = good;
    // This uses the screen left open by the last failing case. The corrected record has to be
    // written to its file as well, because F1 reads it from there.
    PlayState::rep->replay["chartPath"] = good + "/converted.json";
    PlayState::rep->replay["songName"] = "Sm Song";
    writeFile(Replay::folder() + PlayState::rep->path, PlayState::rep->replay.dump());
    press(FlxKey::F1);
    ASSERT_TRUE(h->stateAs<PlayState>());
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_TRUE(PlayState::isSM);
    ASSERT_NE(PlayState::sm, nullptr);
    // TITLE comes from the .sm file and the song name below from converted.json, so the two checks
    // cover both loads.
    EXPECT_EQ(PlayState::sm->header->TITLE, "Sm Song");
    EXPECT_EQ(PlayState::SONG["song"], "Sm Song");
}

TEST_F(Results, PlayingAStepManiaSongAgainReadsItsConvertedChart) {
    PlayState::isSM = true;
    PlayState::pathToSm = smFolder("qvt-results-again");
    // A name unlike the one in the folder's chart shows two things: the chart is read again, and
    // the score is saved before that replaces the name.
    PlayState::SONG["song"] = "Whatever It Was";
    useReplay({{"sm", true}});
    openResults();
    pressDown(FlxKey::F2);  // the statics as the results screen leaves them, before the new song starts
    EXPECT_EQ(PlayState::SONG["song"], "Sm Song");
    EXPECT_TRUE(PlayState::isSM);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep, nullptr);
    EXPECT_TRUE(Highscore::songScores.count("Whatever-It-Was")) << "saved under the played song's name";
    h->step();
    EXPECT_TRUE(h->stateAs<PlayState>());
}

TEST_F(Results, OpenedAgainForOnePlayItPlaysNoMusicAndStillLeaves) {
    // Marks the results as already shown for this play. It must be set before the screen opens,
    // and the steps that follow run its updates with music left null.
    PlayState::inResults = true;
    useReplay(Json::parse("{}"));
    openResults();
    EXPECT_EQ(results->music, nullptr);
    h->steps(5);
    press(FlxKey::F2);
    EXPECT_TRUE(h->stateAs<PlayState>());
}

TEST_F(Results, WhileWatchingAReplayF1AndF2DoNothingAndTheGamepadPromptNamesA) {
    KeyBinds::gamepad = true;
    PlayState::loadRep = true;
    useReplay(Json::parse("{}"));
    openResults();
    EXPECT_EQ(results->contText->text(), "Press A to continue.");
    press(FlxKey::F1);
    // Pressed apart from F1, so that each key is shown to be ignored by itself and not because the
    // other came first.
    press(FlxKey::F2);
    EXPECT_EQ(h->state(), songScreen);
    EXPECT_TRUE(PlayState::loadRep);
}

TEST_F(Results, FiftyOpeningsLeaveTheEnginesCountsLevel) {
    Value notes = Value::array();
    for (int i = 0; i < 300; ++i) notes.push_back(Value::array({i * 100, 0, i % 4, i % 40 - 20}));
    useReplay({{"songNotes", notes}});
    // Closed right after the graph's copies, while its 0.5 s fades still run: what they hold must go too.
    auto cycle = [&] {
        // Replacing results drops the previous cycle's screen, so one closed screen is held both
        // at the first count and at the last.
        openResults();
        h->steps(3);
        songScreen->closeSubState();
        h->step();
    };
    // A count taken after the first cycle would include fewer running fades than later ones and
    // would look like a leak. Eight cycles of at least four steps each let the oldest fades end,
    // so the number running stays steady.
    for (int i = 0; i < 8; ++i) cycle();  // as many fades still running as in any later cycle
    const EngineCounts before = EngineCounts::now();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(EngineCounts::now(), before) << EngineCounts::now().toString() << " vs " << before.toString();
}
