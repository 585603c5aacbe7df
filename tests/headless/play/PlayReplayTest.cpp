// Replays on the song screen: a keyboard play recorded, saved, loaded and played back gives the same
// totals (whatever the offsets did in between), the playback rules for recorded chords, misses and
// older files, the settings a playback takes and gives back, and the same from outside through
// qvt-screenshot --replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Replay.h"
#include "settings/PlayStateChangeables.h"
#include "support/PlayScript.h"
#include "support/TestPaths.h"
#include "sys/File.h"
#include "text/FlxText.h"

namespace fs = std::filesystem;

namespace {

struct Totals {
    int sicks, goods, bads, shits, misses, score, scoreDef, highestCombo, combo, played;
    double accuracy, health;
    static Totals of(const PlayState& play) {
        return {PlayState::sicks,     PlayState::goods, PlayState::bads, PlayState::shits,
                PlayState::misses,    play.songScore,   play.songScoreDef, PlayState::highestCombo,
                play.combo,           play.totalPlayed, play.accuracy,   play.health};
    }
};

void expectSameTotals(const Totals& played, const Totals& replayed) {
    EXPECT_EQ(replayed.sicks, played.sicks);
    EXPECT_EQ(replayed.goods, played.goods);
    EXPECT_EQ(replayed.bads, played.bads);
    EXPECT_EQ(replayed.shits, played.shits);
    EXPECT_EQ(replayed.misses, played.misses);
    EXPECT_EQ(replayed.score, played.score);
    EXPECT_EQ(replayed.scoreDef, played.scoreDef);
    EXPECT_EQ(replayed.highestCombo, played.highestCombo);
    EXPECT_EQ(replayed.combo, played.combo);
    EXPECT_EQ(replayed.played, played.played);
    EXPECT_NEAR(replayed.accuracy, played.accuracy, 1e-9);
    EXPECT_NEAR(replayed.health, played.health, 1e-9);
}

// Taps in every lane, a chord, a hold, and a note nobody presses (120 bpm).
Value fixtureChart() {
    return PlaySession::chart({{true, {{1000, 0}, {1500, 1}, {1500, 2}, {2000, 3}, {2500, 0, 400}, {3000, 1}, {3500, 2}}},
                               {false, {{3750, 0}}}});
}

struct PlayReplay : ::testing::Test {
    fs::path previous = fs::current_path();
    void SetUp() override { fs::current_path(TestPaths::freshTempDir("replay-play")); }
    void TearDown() override {
        fs::current_path(previous);
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
    }

    static PlaySession::Setup setup(double savedOffsetMs, Value chart = fixtureChart()) {
        PlaySession::Setup s;
        s.song = std::move(chart);
        s.settings = {{"offset", savedOffsetMs}};
        return s;
    }
    // Sick, good, bad and shit hits, the hold kept down, one note left to pass, and a press with
    // nothing to hit; the song is then ended. Returns the totals and the saved replay's file name.
    static std::pair<Totals, std::string> playByKeyboard(double savedOffsetMs) {
        PlayScript script(setup(savedOffsetMs));
        script.startSong();
        script.press(0, 970 + savedOffsetMs);
        script.press(2, 1400 + savedOffsetMs);  // the chord's two notes, each on its own
        script.press(1, 1560 + savedOffsetMs);
        script.press(3, 1850 + savedOffsetMs);
        script.press(0, 2510 + savedOffsetMs, 520);
        script.press(3, 3200 + savedOffsetMs);
        script.press(2, 3520 + savedOffsetMs);
        script.stepTo(4200 + savedOffsetMs);
        const auto play = script.play();
        const Totals totals = Totals::of(*play);
        EXPECT_TRUE(play->replayAna.anaArray.empty()) << "a keyboard play records no analysis";
        play->endSong();
        return {totals, PlayState::rep->path};
    }
    static Totals playBack(const std::string& file, double savedOffsetMs, const Value& chart = fixtureChart()) {
        PlaySession::Setup s = setup(savedOffsetMs, chart);
        s.beforeCreate = [file] {
            PlayState::rep = Replay::LoadReplay(file);
            PlayState::loadRep = true;
        };
        PlayScript script(s);
        script.startSong();
        script.stepTo(4200 + savedOffsetMs);
        return Totals::of(*script.play());
    }
    // A replay file written by hand: entries [time, sustain, lane, error] and their judgements.
    static std::string writeReplay(const Value& members) {
        Value record = {{"replayGameVer", Replay::version}, {"songName", "Tutorial"}, {"songDiff", 1}, {"sf", 10}};
        for (const auto& [key, value] : members.items()) record[key] = value;
        fs::create_directories("assets/replays");
        File::saveContent("assets/replays/hand.veskReplay", record.dump());
        return "hand.veskReplay";
    }
};

TEST_F(PlayReplay, APlaybackGivesTheRecordedTotalsWhateverTheOffsetsDidSince) {
    const auto [played, file] = playByKeyboard(0);
    EXPECT_GT(played.sicks, 0);
    EXPECT_GT(played.goods + played.bads + played.shits, 2);
    EXPECT_GT(played.misses, 1);
    const Value record = Json::parse(File::getContent("assets/replays/" + file));
    EXPECT_EQ(record["noteOffset"], 0);
    EXPECT_EQ(record["ana"]["anaArray"], Value::array());
    // The note nobody pressed: recorded as a miss with the safe window of 10 frames.
    const auto& notes = record["songNotes"];
    const auto miss = std::find_if(notes.begin(), notes.end(), [](const Value& n) { return n[0] == 3000; });
    ASSERT_NE(miss, notes.end());
    EXPECT_EQ(*miss, Value::array({3000, 0, 1, 166}));

    for (const double offsetMs : {0.0, 30.0, -12.5}) {
        SCOPED_TRACE(offsetMs);
        expectSameTotals(played, playBack(file, offsetMs));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("assets/replays"), fs::directory_iterator()), 1)
        << "a playback saves no replay";
}

TEST_F(PlayReplay, AnOffsetChangedBeforeTheRecordingIsTakenAlong) {
    const auto [played, file] = playByKeyboard(25);
    EXPECT_EQ(Json::parse(File::getContent("assets/replays/" + file))["noteOffset"], 25);
    expectSameTotals(played, playBack(file, 0));
}

TEST_F(PlayReplay, RecordedChordsMissesAndEntriesWithoutANote) {
    // The chord's lanes judged apart, a recorded miss, and a note without any entry.
    const std::string file = writeReplay(
        {{"noteOffset", 0},
         {"songNotes", Json::parse("[[1000, 0, 0, 5], [1500, 0, 2, -60], [1500, 0, 1, 100], [2000, 0, 3, 166]]")},
         {"songJudgements", Json::parse(R"(["sick", "good", "bad", "miss"])")}});
    const Value chart = PlaySession::chart({{true, {{1000, 0}, {1500, 1}, {1500, 2}, {2000, 3}, {2500, 0}}}});
    const Totals totals = playBack(file, 0, chart);
    EXPECT_EQ(totals.sicks, 1);
    EXPECT_EQ(totals.goods, 1);
    EXPECT_EQ(totals.bads, 1);
    EXPECT_EQ(totals.misses, 2) << "the recorded miss and the note without an entry run out";
    EXPECT_EQ(totals.score, 350 + 200 + 0 - 10 - 10);
    EXPECT_EQ(totals.combo, 0);
}

TEST_F(PlayReplay, AnOlderFileMatchesExactStrumTimes) {
    // Saved before plays kept their offsets: its times are the strum times of its own play.
    const std::string file = writeReplay({{"songNotes", Json::parse("[[1020, 0, 0, 5], [1500, 0, 1, 5]]")},
                                          {"songJudgements", Json::parse(R"(["sick", "sick"])")}});
    const Value chart = PlaySession::chart({{true, {{1000, 0}, {1480, 1}}}});
    const Totals totals = playBack(file, 20, chart);
    EXPECT_EQ(totals.sicks, 2);
    EXPECT_EQ(totals.misses, 0);
    const Totals elsewhere = playBack(file, 0, chart);
    EXPECT_EQ(elsewhere.sicks, 0) << "at other offsets its times are no note's";
    EXPECT_EQ(elsewhere.misses, 2);
}

TEST_F(PlayReplay, APlaybackTakesTheReplaysSettingsAndGivesThemBack) {
    const struct {
        Value sf;
        int safeFrames;
        bool downscroll;
    } cases[] = {{7, 7, true}, {0, 10, false}, {2.5, 10, true}, {"ten", 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sf.dump());
        const std::string file = writeReplay({{"sf", c.sf}, {"isDownscroll", c.downscroll}, {"songNotes", Value::array()}});
        PlaySession::Setup s = setup(0, PlaySession::chart({{true, {{500, 0}}}}));
        s.settings["botplay"] = false;
        s.settings["downscroll"] = !c.downscroll;
        s.settings["scrollSpeed"] = 2.5;
        s.beforeCreate = [file] {
            PlayState::rep = Replay::LoadReplay(file);
            PlayState::loadRep = true;
        };
        PlayScript script(s);
        const auto play = script.play();
        EXPECT_TRUE(PlayStateChangeables::botPlay);
        EXPECT_EQ(PlayStateChangeables::useDownscroll, c.downscroll);
        EXPECT_EQ(play->strumLine->y, c.downscroll ? 555 : 50);
        EXPECT_EQ(PlayStateChangeables::safeFrames, c.safeFrames);
        EXPECT_EQ(script.harness().traced("it plays with 10"), c.safeFrames == 10);
        EXPECT_GE(play->indexOf(play->replayTxt), 0) << "the REPLAY label";
        script.startSong();
        play->endSong();
        EXPECT_EQ(PlayStateChangeables::scrollSpeed, 1);
        EXPECT_FALSE(PlayStateChangeables::botPlay);
        EXPECT_FALSE(PlayStateChangeables::useDownscroll);
    }
}

// A replay is judged with the safe frames it was recorded with, whatever the save holds, and the
// save's come back when the screen goes.
TEST_F(PlayReplay, APlaybackIsJudgedWithItsOwnSafeFramesAndTheSavesComeBack) {
    const struct {
        int recordedFrames, savedFrames;
        std::string error, judgement;
        int goods, misses;  // after 300 ms past the last note
    } cases[] = {
        // Hits late by 200 ms fall within 20 frames' windows: played back at 10 they must not run out first.
        {20, 10, "200", "good", 4, 0},
        // Recorded misses run out at the late edge of 10 frames (166 ms), not of the save's 20.
        {10, 20, "0", "miss", 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("recorded at " + std::to_string(c.recordedFrames));
        std::string notes = "[", judgements = "[";
        for (int i = 0; i < 4; ++i) {
            const std::string sep = i ? ", " : "";
            notes += sep + "[" + std::to_string(1000 + 500 * i) + ", 0, " + std::to_string(i) + ", " + c.error + "]";
            judgements += sep + "\"" + c.judgement + "\"";
        }
        const std::string file = writeReplay({{"sf", c.recordedFrames},
                                              {"noteOffset", 0},
                                              {"songNotes", Json::parse(notes + "]")},
                                              {"songJudgements", Json::parse(judgements + "]")}});
        PlaySession::Setup s = setup(0, PlaySession::chart({{true, {{1000, 0}, {1500, 1}, {2000, 2}, {2500, 3}}}}));
        s.settings["frames"] = c.savedFrames;
        s.beforeCreate = [file] {
            PlayState::rep = Replay::LoadReplay(file);
            PlayState::loadRep = true;
        };
        PlayScript script(s);
        EXPECT_EQ(Conductor::safeFrames, c.recordedFrames);
        EXPECT_EQ(Conductor::safeZoneOffset, Conductor::safeZoneFor(c.recordedFrames));
        script.startSong();
        script.stepTo(2500 + 200);
        EXPECT_EQ(PlayState::goods, c.goods);
        EXPECT_EQ(PlayState::misses, c.misses);
        FlxG::switchState(std::make_shared<FlxState>());
        script.harness().step(1.0 / 60);
        EXPECT_EQ(Conductor::safeFrames, c.savedFrames) << "the save's safe frames once the screen is left";
        EXPECT_EQ(Conductor::safeZoneOffset, Conductor::safeZoneFor(c.savedFrames));
    }
}

// From outside: a keyboard play of a shipped song written here, played back by the tool.
TEST_F(PlayReplay, TheToolPlaysAReplayFileBackWithTheSameTotals) {
    PlaySession::Setup s;
    s.title = "Tutorial";
    PlayScript script(s, 1.0 / 20);
    std::vector<std::shared_ptr<Note>> taps;
    for (const auto& note : script.play()->unspawnNotes)
        if (note->mustPress && !note->isSustainNote) taps.push_back(note);
    ASSERT_GT(taps.size(), 20u);
    script.startSong();
    const double errors[] = {-30, 12, 60, -100, 20, 4, -140, 8};  // mostly good enough to live to the end
    for (std::size_t i = 0; i < taps.size(); ++i) {
        if (i % 11 == 10) continue;  // left to pass
        script.press(taps[i]->noteData, taps[i]->strumTime + errors[i % 8], taps[i]->sustainLength + 40);
    }
    const auto play = script.play();
    for (int i = 0; i < 20000 && play->canPause; ++i) script.harness().step(1.0 / 20);  // to the song's end
    ASSERT_FALSE(play->canPause) << "at " << Conductor::songPosition << " ms, health " << play->health;
    const Totals played = Totals::of(*play);
    const std::string file = fs::absolute("assets/replays/" + PlayState::rep->path);

    const std::string report = fs::absolute("report.json");
    const std::string command = "cd '" + TestPaths::assetRoot() + "' && ./qvt-screenshot --replay '" + file +
                                "' --frames 330 --elapsed 200 --out '" + fs::absolute("shot.png").string() +
                                "' --report '" + report + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report);
    const Value song = Value::parse(in)["songs"][0];
    EXPECT_EQ(song["song"], "Tutorial");
    EXPECT_EQ(song["replayed"], fs::path(file).filename().string());
    EXPECT_EQ(song["ended"], true);
    EXPECT_EQ(song["sicks"], played.sicks);
    EXPECT_EQ(song["goods"], played.goods);
    EXPECT_EQ(song["bads"], played.bads);
    EXPECT_EQ(song["shits"], played.shits);
    EXPECT_EQ(song["misses"], played.misses);
    EXPECT_EQ(song["score"], played.score);
    EXPECT_EQ(song["highestCombo"], played.highestCombo);
    EXPECT_NEAR(song["accuracy"].get<double>(), played.accuracy, 1e-9);
}

}  // namespace
