// Building the results screen, its texts and graph, and its three ways on.
#include "scenes/ResultsScreen.h"

#include <cmath>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "math/FlxRandom.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "render/FlxCameraFrontEnd.h"
#include "rhythm/Conductor.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/Song.h"
#include "rhythm/smTools/SMFile.h"
#include "scenes/EndTrueSubState.h"
#include "scenes/EndWeekSubState.h"
#include "scenes/HitGraph.h"
#include "scenes/OFLSprite.h"
#include "settings/Highscore.h"
#include "settings/KeyBinds.h"
#include "settings/PlayerSettings.h"
#include "shell/AlertBox.h"
#include "shell/CoolUtil.h"
#include "shell/HelperFunctions.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/Path.h"
#include "sys/StringTools.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"

namespace {

// Shows the outcome of a finished song and leads on from it. create() lays out the texts and the
// graph, fills the graph from the replay record and slides everything in; update() then polls for
// ACCEPT, F1 and F2. Each way on saves the scores and fades the music before it switches state.
// Nearly everything shown is read from PlayState's static fields, so the order of reading, saving
// and overwriting them matters in accept(), watchReplay() and playAgain().
std::string number(double x) { return Dyn::formatFloat(x); }
// A zero divisor gives 0, so a song without goods or bads shows "0:1" instead of dividing by zero.
double ratio(int a, int b) { return b == 0 ? 0 : HelperFunctions::truncateFloat(double(a) / b, 1); }
std::string songName() { return Dyn::toString(Record::get(PlayState::SONG, "song")); }
std::string difficultyName(int difficulty) {
    return StringTools::toUpperCase(CoolUtil::difficultyFromInt(difficulty).value_or(""));
}

std::shared_ptr<FlxText> outlinedText(double x, double y, const std::string& content, int size, double border) {
    auto t = std::make_shared<FlxText>(x, y, 0, content, size);
    t->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, border, 1);
    t->color = FlxColor::WHITE;
    t->scrollFactor.set(0, 0);
    return t;
}
}  // namespace

// ---- Building the screen ----

void ResultsScreen::create() {
    background = std::make_shared<FlxSprite>(0, 0);
    background->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    background->scrollFactor.set(0, 0);
    add(background);

    // The screen's own music is made only when PlayState::inResults is unset. Otherwise music
    // stays null, which is why its later uses test it.
    if (!PlayState::inResults) {
        music = std::make_shared<FlxSound>();
        music->loadEmbedded(Paths::music("breakfast"), true, true);
        music->volume = 0;
        music->play(false, FlxG::random.int_(0, int(music->length() / 2)));
        FlxG::sound.list.add(music);
    }
    background->setAlpha(0);

    // The texts start outside the visible area, above the top or below the bottom edge, and the
    // tweens further down bring them in.
    text = outlinedText(20, -55, "Song Cleared!", 34, 4);
    add(text);
    if (PlayState::isStoryMode) text->setText("Week Cleared!");
    comboText = outlinedText(20, -75, judgementBlock(), 28, 4);
    add(comboText);
    contText = outlinedText(FlxG::width - 475, FlxG::height + 50,
                            std::string("Press ") + (KeyBinds::gamepad ? "A" : "ENTER") + " to continue.", 28, 4);
    add(contText);

    anotherBackground = std::make_shared<FlxSprite>(FlxG::width - 500, 45);
    anotherBackground->makeGraphic(450, 240, FlxColor::BLACK);
    anotherBackground->scrollFactor.set(0, 0);
    anotherBackground->setAlpha(0);
    add(anotherBackground);

    graph = HitGraph::create(FlxG::width - 500, 45, 495, 240);
    graph->alpha = 0;
    // The copy reaches the screen's right edge, as far as the graph draws: the latest hits sit there.
    const double graphSpriteX = FlxG::width - 510;
    // The sprite starts at width - 510 and takes the remaining 510 px. Its constructor already
    // copies the graph, at this point with only axes and labels.
    graphSprite = std::make_shared<OFLSprite>(graphSpriteX, 45, int(FlxG::width - graphSpriteX), 240, graph);
    graphSprite->scrollFactor.set(0, 0);
    graphSprite->setAlpha(0);
    add(graphSprite);

    fillGraph();
    // Draws the points just collected. They reach the screen through the copies that graphSprite
    // makes in its first updates, so this has to happen before those.
    graph->update();

    settingsText = outlinedText(20, FlxG::height + 50, statisticsLine(meanError(Replay::recordOf(PlayState::rep))), 16, 2);
    add(settingsText);

    const double fadeS = 0.5;
    FlxTween::tween(background, {{"alpha", 0.5}}, fadeS);
    FlxTween::tween(text, {{"y", 20}}, fadeS, {.ease = FlxEase::expoInOut});
    FlxTween::tween(comboText, {{"y", 145}}, fadeS, {.ease = FlxEase::expoInOut});
    FlxTween::tween(contText, {{"y", FlxG::height - 45}}, fadeS, {.ease = FlxEase::expoInOut});
    FlxTween::tween(settingsText, {{"y", FlxG::height - 35}}, fadeS, {.ease = FlxEase::expoInOut});
    // Weak pointers keep the tween from owning the graph and its copy: if the screen goes first,
    // lock() fails and the callback does nothing.
    std::weak_ptr<HitGraph> weakGraph = graph;
    std::weak_ptr<OFLSprite> weakCopy = graphSprite;
    // One tween drives three fades: the panel stops at 0.6, while the graph and its copy follow
    // the tween's own progress.
    FlxTween::tween(anotherBackground, {{"alpha", 0.6}}, fadeS, {.onUpdate = [weakGraph, weakCopy](FlxTween& tween) {
                        if (auto g = weakGraph.lock()) g->alpha = tween.percent();
                        if (auto copy = weakCopy.lock()) copy->setAlpha(tween.percent());
                    }});

    // The last camera draws on top, so the results cover the song screen.
    if (!FlxG::cameras.list.empty()) setCameras(CameraList{FlxG::cameras.list.back()});
    FlxSubState::create();
}

// Copies the replay's notes into the graph. As read here, a note entry holds its time at index 0,
// its length at 1 and its timing error at 3.
void ResultsScreen::fillGraph() {
    const Value& notes = Record::get(Replay::recordOf(PlayState::rep), "songNotes");
    const Value& judgements = Record::get(Replay::recordOf(PlayState::rep), "songJudgements");
    if (!notes.is_array()) return;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Value& entry = notes[i];
        // Sustain pieces (-1 as their length) count in the mean but draw no point.
        if (Dyn::toFloat(Record::at(entry, 1)) == -1) continue;
        // Judgements are matched by the note's index, and skipped sustain pieces use up an index
        // too. Counting only the plotted notes would shift the judgements after the first sustain.
        const Value& judge = Record::at(judgements, i);
        // An entry without a text judgement passes "", which the graph draws in white.
        graph->addToHistory(Dyn::toFloat(Record::at(entry, 3)), judge.is_string() ? judge.get<std::string>() : "",
                            Dyn::toFloat(Record::at(entry, 0)));
    }
}

std::string ResultsScreen::judgementBlock() {
    // Story mode shows the misses of the whole campaign, other modes those of this song.
    const int comboBreaks = PlayState::isStoryMode ? PlayState::campaignMisses : PlayState::misses;
    const double accuracy = PlayState::instance ? PlayState::instance->accuracy : 0;
    const int score = PlayState::instance ? PlayState::instance->songScore : 0;
    std::string block = "Judgements:\nSicks - " + std::to_string(PlayState::sicks) +
                        "\nGoods - " + std::to_string(PlayState::goods) + "\nBads - " + std::to_string(PlayState::bads) +
                        "\n\nCombo Breaks: " + std::to_string(comboBreaks) +
                        "\nHighest Combo: " + std::to_string(PlayState::highestCombo + 1) +
                        "\nScore: " + std::to_string(score) +
                        "\nAccuracy: " + number(HelperFunctions::truncateFloat(accuracy, 2)) + "%\n\n" +
                        Ratings::GenerateLetterRank(accuracy) + "\n\n";
    // The hints are left out while a replay is showing, because update() ignores F1 and F2 then.
    if (!PlayState::loadRep) block += "F1 - View replay\nF2 - Replay song";
    return block + "\r\n        ";
}

// Averages the timing errors of a replay record, and gives 0 for a record without notes so that
// nothing is divided by zero.
double ResultsScreen::meanError(const Value& record) {
    const Value& notes = Record::get(record, "songNotes");
    if (!notes.is_array() || notes.empty()) return 0;
    const double missError = Conductor::safeZoneFor(Record::getInt(record, "sf"));
    double sum = 0;
    for (const Value& entry : notes) {
        const double error = Dyn::toFloat(Record::at(entry, 3));
        // An error exactly equal to the safe zone marks a miss and adds nothing, but the note
        // still counts in the divisor. Errors of 10 and 20 plus one miss give 30 / 3 = 10.
        if (error != missError) sum += error;
    }
    return HelperFunctions::truncateFloat(sum / double(notes.size()), 2);
}

// The ratios are rounded to whole numbers for display: 5 sicks to 2 goods is 2.5, shown as "3:1".
std::string ResultsScreen::statisticsLine(double meanMs) {
    const double sa = ratio(PlayState::sicks, PlayState::goods), ga = ratio(PlayState::goods, PlayState::bads);
    return "SF: " + Dyn::toString(Record::get(Replay::recordOf(PlayState::rep), "sf")) + " | Ratio (SA/GA): " +
           std::to_string(HelperFunctions::roundHalfUp(sa)) + ":1 " + std::to_string(HelperFunctions::roundHalfUp(ga)) + ":1 | Mean: " + number(meanMs) +
           "ms | Played on " + songName() + " " + difficultyName(PlayState::storyDifficulty);
}

// Turns a song name into the name its chart files use: the score key, except for two songs whose
// charts are named differently. Both loading paths go through it.
std::string ResultsScreen::chartName(const std::string& name) {
    const std::string key = SongEnd::scoreKey(name);
    if (key == "dad-battle") return "Dadbattle";
    if (key == "philly-nice") return "Philly";
    return key;
}

// ---- Each frame ----

void ResultsScreen::update(double elapsed) {
    // At 0.01 per second the volume needs about 50 s to reach 0.5.
    if (music && music->volume < 0.5) music->volume += 0.01 * elapsed;

    // The first way out taken decides: the rest of this frame's keys are not read.
    const auto& controls = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    if (controls && controls->ACCEPT()) {
        accept();
    } else if (!PlayState::loadRep && FlxG::keys.justPressed(FlxKey::F1)) {
        // A refused attempt ends this frame's update here and leaves the screen open, so the
        // player can try again or choose another way.
        if (!watchReplay()) return;
    } else if (!PlayState::loadRep && FlxG::keys.justPressed(FlxKey::F2)) {
        if (!playAgain()) return;
    }
    FlxSubState::update(elapsed);
}

void ResultsScreen::destroy() {
    if (music) music->destroy();
    FlxSubState::destroy();
}

void ResultsScreen::fadeMusic() {
    if (music) music->fadeOut(0.3, 0);
}

// Reads the song, the difficulty and the live PlayState, so callers must run it before they
// replace PlayState::SONG or storyDifficulty; otherwise the score would be filed under the wrong
// song. Without a PlayState instance it saves a score and accuracy of 0.
void ResultsScreen::saveHighscores() {
    const std::string key = SongEnd::scoreKey(songName());
    const double accuracy = PlayState::instance ? PlayState::instance->accuracy : 0;
    const int score = PlayState::instance ? PlayState::instance->songScore : 0;
    Highscore::saveScore(key, score, PlayState::storyDifficulty);
    Highscore::saveCombo(key, Ratings::GenerateLetterRank(accuracy), PlayState::storyDifficulty);
}

void ResultsScreen::accept() {
    fadeMusic();
    PlayState::loadRep = false;
    // Drops the replay, so the next song does not start with this one's record.
    PlayState::rep = nullptr;
    saveHighscores();
    if (!PlayState::isStoryMode) {
        FlxG::switchState(std::make_shared<FreeplayState>());
        return;
    }
    // Only the story path starts the menu music here and sets the conductor to 120 BPM; the
    // freeplay path has returned above.
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    Conductor::changeBPM(120);
    // Normalises the name for the comparison: "Event Horizon" becomes "event-horizon". Songs other
    // than the two named lead to the main menu.
    const std::string week = StringTools::toLowerCase(StringTools::replace(songName(), " ", "-"));
    if (week == "event-horizon") FlxG::switchState(std::make_shared<EndWeekSubState>());
    else if (week == "singularity") FlxG::switchState(std::make_shared<EndTrueSubState>());
    else FlxG::switchState(std::make_shared<MainMenuState>());
}

// Loads everything the replay needs into locals first and touches PlayState only once nothing can
// fail. Returning false therefore leaves the results, scores and music as they were.
bool ResultsScreen::watchReplay() {
    trace(PlayState::rep ? PlayState::rep->path : std::string("(no replay)"));
    if (!PlayState::rep) return false;
    // Reads the record again from its file. The reference taken next points into this object, so
    // reloaded has to stay alive while record is used.
    const auto reloaded = Replay::LoadReplay(PlayState::rep->path);
    const Value& record = reloaded->replay;
    const bool isSM = Record::getBool(record, "sm");
    const std::string recordSong = Dyn::toString(Record::get(record, "songName"));
    const int difficulty = Record::getInt(record, "songDiff");

    Value song;
    std::shared_ptr<SMFile> smFile;
    if (isSM) {
        const auto chart = Replay::readStepManiaChart(Dyn::toString(Record::get(record, "chartPath")));
        if (!chart) return false;
        // The chart file is expected under the song's name with underscores: "My Song" is looked
        // for as My_Song.sm in pathToSm.
        const std::string smName = StringTools::replace(recordSong, " ", "_");
        const std::string smPath = PlayState::pathToSm + "/" + smName + ".sm";
        // The chart and the song's music are read from one folder: the one of the song just played.
        const bool sameFolder = chart->folder == PlayState::pathToSm && Path::isSingleComponent(smName + ".sm");
        // The two throws send a wrong folder and an invalid chart to the same alert as a file that
        // fails to load. The folder is checked first, so a chart from elsewhere is never opened.
        try {
            if (!sameFolder) throw std::runtime_error("not the folder of the song just played");
            smFile = SMFile::loadFile(smPath);
            if (!smFile->isValid) throw std::runtime_error("not a chart this game plays");
        } catch (const std::exception&) {
            AlertBox::show("Make sure that the SM file is called " + smPath + "!\nAs I couldn't read it.", Replay::stepManiaAlertTitle);
            return false;
        }
        song = chart->song;
    } else {
        try {
            // Builds the path from the recorded song and difficulty, not the current ones, since
            // the replay may differ from what PlayState holds.
            song = Song::loadFromJson(Highscore::formatSong(chartName(recordSong), difficulty), recordSong);
        } catch (const std::exception& error) {
            AlertBox::show(std::string("This replay's chart cannot be read:\n") + error.what(), "Replays");
            return false;
        }
    }

    // Every check passed: the way is taken.
    saveHighscores();
    // From here on PlayState is overwritten. The scores are saved just above because
    // storyDifficulty and SONG soon describe the replay instead of the song just played.
    fadeMusic();
    PlayState::rep = reloaded;
    PlayState::loadRep = true;
    PlayState::isSM = isSM;
    // For an ordinary song PlayState::sm keeps its old value; isSM tells which kind is loaded.
    if (isSM) PlayState::sm = smFile;
    PlayState::SONG = std::move(song);
    // A replay runs as a single song, so accepting its results leads to freeplay and not to a
    // story ending.
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    return true;
}

// Restarts the song just played, with its chart read afresh. As in watchReplay(), loading comes
// first, so a chart that cannot be read leaves the screen unchanged.
bool ResultsScreen::playAgain() {
    Value song;
    if (PlayState::isSM) {
        // A StepMania song has no data/ chart: its converted chart is read again from its folder.
        const auto chart = Replay::readStepManiaChart(PlayState::pathToSm + "/converted.json");
        if (!chart) return false;
        song = chart->song;
    } else {
        try {
            // Unlike the replay path, this uses the current song and difficulty, so
            // storyDifficulty needs no change below.
            song = Song::loadFromJson(Highscore::formatSong(chartName(songName()), PlayState::storyDifficulty), songName());
        } catch (const std::exception& error) {
            AlertBox::show(std::string("This song's chart cannot be read:\n") + error.what(), "Replays");
            return false;
        }
    }
    // With no replay and loadRep off, the new run is played by hand; isSM and pathToSm stay, since
    // the song is the same.
    PlayState::rep = nullptr;
    PlayState::loadRep = false;
    // Has to come before SONG is replaced, as the score key is taken from the current song's name.
    saveHighscores();
    fadeMusic();
    PlayState::SONG = std::move(song);
    // Playing again leaves story mode, even when the song was reached through a week.
    PlayState::isStoryMode = false;
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    return true;
}
