// FlxSound and FlxG::sound rules without an audio device: playback then runs on the monotonic
// clock alone, which the tests drive by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"
#include "sys/AppStorage.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {

// 1 kHz "rate": one frame per ms keeps lengths readable.
std::shared_ptr<Sound> silence(int ms) { return Sound::fromPcm(std::vector<std::int16_t>(ms), 1, 1000); }

// Each test shares the global front end, clock, tween manager and save slot, so the fixture puts
// them into a known state before and after. Time moves when a test advances the manual clock.
// FlxSound positions follow that clock at once, while completions need an update, which run()
// supplies for the music and for listed sounds.
class SoundRules : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::close();
        MonotonicClock::setManual(true);
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
        resetFrontEnd();
    }
    // The sounds go first, then the tweens, whose callbacks may refer to variables of the finished
    // test. The save slot is closed while storage still points at the test's folder, and the clock
    // becomes automatic again last.
    void TearDown() override {
        resetFrontEnd();
        FlxTween::globalManager->clear();
        FlxG::save.close();
        AppStorage::setOverride("");
        TraceSink::setCapturing(false);
        MonotonicClock::setManual(false);
    }
    // The music needs its own destroy because destroyNonPersistent leaves it playing. Destroying
    // it before the reset stops it even where a test still holds a pointer to it.
    static void resetFrontEnd() {
        FlxG::sound.destroyNonPersistent();
        if (FlxG::sound.music) FlxG::sound.music->destroy();
        FlxG::sound.music.reset();
        FlxG::sound.volume = 1.0;
        FlxG::sound.muted = false;
    }
    // Advances the clock in frames of `stepMs`, running the sound update like the game loop.
    static void run(double ms, double stepMs = 10.0) {
        // The clock moves before the update, so the update sees the new time. Whole steps are
        // taken until at least `ms` have passed: run(15) advances 20 ms, and run(350, 350) is a
        // single update. The update takes seconds.
        for (double done = 0; done < ms; done += stepMs) {
            MonotonicClock::advanceMs(stepMs);
            FlxG::sound.update(stepMs / 1000.0);
        }
    }
    // Being in the front end's list is what lets run() update the sound. At 1000 Hz the silence
    // has one frame per millisecond, so `ms` is also its length.
    static std::shared_ptr<FlxSound> listed(int ms, bool looped = false) {
        auto sound = std::make_shared<FlxSound>();
        sound->loadEmbedded(silence(ms), looped);
        FlxG::sound.list.add(sound);
        return sound;
    }
};

}  // namespace

TEST_F(SoundRules, AnEmptySoundIgnoresEverything) {
    FlxSound empty;
    int completions = 0;
    empty.onComplete = [&] { ++completions; };
    empty.play();
    empty.setTime(300);
    MonotonicClock::advanceMs(500);
    // This sound is not in the list, so the test updates it itself. With a length of 0 any
    // position would count as the end, yet no completion may be reported.
    empty.update(0.5);
    EXPECT_FALSE(empty.playing());
    EXPECT_EQ(empty.time(), 0.0);
    EXPECT_EQ(empty.length(), 0.0);
    empty.pause();
    empty.resume();
    empty.stop();
    EXPECT_FALSE(empty.playing());
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundRules, MissingOrUndecodableSoundsLoadEmpty) {
    FlxSound byId;
    byId.loadEmbedded("assets/sounds/absent.ogg");
    EXPECT_TRUE(byId.empty());
    EXPECT_TRUE(TraceSink::contains("assets/sounds/absent.ogg"));

    FlxSound byBytes;
    byBytes.loadEmbedded(Sound::fromBytes({'n', 'o', 'p', 'e'}, "nope"));
    EXPECT_TRUE(byBytes.empty());
    // play() can be chained even on an empty sound, where it changes nothing.
    EXPECT_EQ(byBytes.play().time(), 0.0);
    EXPECT_FALSE(byBytes.playing());
}

TEST_F(SoundRules, PlayPauseStopAndTimeFollowTheRules) {
    using Action = std::function<void(FlxSound&)>;
    // Waiting moves the clock without any update, so the cases below test the position worked out
    // from the clock when time() is called.
    const auto wait = [](double ms) { return Action([ms](FlxSound&) { MonotonicClock::advanceMs(ms); }); };
    const Action play = [](FlxSound& s) { s.play(); };
    const Action restart = [](FlxSound& s) { s.play(true); };
    // The order is turned round here: playAt takes the time first, play() takes the force flag
    // first. Both are captured by copy because the action runs after this lambda has returned.
    const auto playAt = [](double ms, bool force) { return Action([=](FlxSound& s) { s.play(force, ms); }); };
    const auto setTime = [](double ms) { return Action([ms](FlxSound& s) { s.setTime(ms); }); };
    const Action pause = [](FlxSound& s) { s.pause(); };
    const Action resume = [](FlxSound& s) { s.resume(); };
    const Action stop = [](FlxSound& s) { s.stop(); };
    // This has to come before a seek, since setTime wraps or clamps according to the flag at that
    // moment.
    const Action loop = [](FlxSound& s) { s.looped = true; };
    struct Case {
        const char* name;
        std::vector<Action> actions;
        double timeMs;
        bool playing;
    };
    // Each sound is 1000 ms long. Past the end, a plain sound is clamped, so 5000 becomes 1000,
    // while a looped one wraps, so 2300 becomes 300. The sound clamped at its end still counts as
    // playing because no update runs here to complete it.
    const Case cases[] = {
        {"plays from 0", {play, wait(300)}, 300, true},
        {"play while playing does nothing", {play, wait(300), play}, 300, true},
        {"forced restart goes to 0", {play, wait(300), restart}, 0, true},
        {"forced restart at a start time", {play, wait(300), playAt(120, true)}, 120, true},
        {"a start time from stopped", {playAt(400, false), wait(5)}, 405, true},
        {"pause keeps the position", {play, wait(300), pause, wait(200)}, 300, false},
        {"play resumes a paused sound", {play, wait(300), pause, wait(200), play, wait(50)}, 350, true},
        {"a paused sound resumes, start time or not", {play, wait(300), pause, playAt(900, false)}, 300, true},
        {"resume continues", {play, wait(300), pause, resume, wait(50)}, 350, true},
        {"stop goes back to 0", {play, wait(300), stop, wait(100)}, 0, false},
        {"play after stop starts at 0", {play, wait(300), stop, play, wait(10)}, 10, true},
        {"time set while stopped is the start", {setTime(250), play, wait(10)}, 260, true},
        {"time set while paused is the start", {play, wait(300), pause, setTime(700), play}, 700, true},
        {"time set while playing seeks at once", {play, wait(300), setTime(800)}, 800, true},
        {"stop forgets a time set before", {setTime(250), stop, play}, 0, true},
        {"a position past the end is clamped", {playAt(5000, false)}, 1000, true},
        {"a time set past the end is clamped", {setTime(5000)}, 1000, false},
        {"a negative time is clamped to 0", {setTime(-40), play}, 0, true},
        {"a looped sound seeks within the track", {loop, play, setTime(2300)}, 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sound per case keeps a pause or a pending start time from reaching the next one.
        // The clock runs on between cases, which does no harm because positions depend on time
        // elapsed since the start.
        FlxSound sound;
        sound.loadEmbedded(silence(1000));
        for (const auto& action : c.actions) action(sound);
        EXPECT_DOUBLE_EQ(sound.time(), c.timeMs);
        EXPECT_EQ(sound.playing(), c.playing);
    }
}

TEST_F(SoundRules, TheEndCompletesOnceAndStopDoesNot) {
    auto sound = listed(300);
    int completions = 0;
    sound->onComplete = [&] { ++completions; };
    sound->play();
    run(200);
    sound->stop();
    // Together with the first 200 ms this passes the 300 ms end, so a stop that left the end
    // pending would be counted here.
    run(200);
    EXPECT_EQ(completions, 0);

    sound->play();
    // The stop put the position back to 0, so 290 ms is one step short of the end. The next run
    // crosses it.
    run(290);
    EXPECT_EQ(completions, 0);
    run(20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->time(), 0.0);
    // The sound stays in the list and goes on being updated, but a finished sound must not
    // complete again. It also survives its end, as autoDestroy was not set.
    run(500);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->destroyed());
}

TEST_F(SoundRules, ALoopedSoundCompletesAtEveryEndAndPlaysOn) {
    auto sound = listed(1000, true);
    std::vector<double> timesAtCompletion;
    // The position is read inside the callback, so the test sees that it has already wrapped when
    // the completion is reported. With 10 ms steps it can be just a little past 0.
    sound->onComplete = [&] { timesAtCompletion.push_back(sound->time()); };
    sound->play(false, 600);
    run(2500);  // the track ends 400, 1400 and 2400 ms in
    EXPECT_EQ(timesAtCompletion.size(), 3u);
    EXPECT_TRUE(sound->playing());
    EXPECT_NEAR(sound->time(), 100, 1e-6);  // 600 + 2500 within the track
    for (double t : timesAtCompletion) EXPECT_LT(t, 20);  // just past the start again
}

TEST_F(SoundRules, CompletionCallbacksMayReplaceOrSeekTheirSound) {
    FlxG::sound.playMusic(silence(100), 1.0, false);
    int songsEnded = 0;
    FlxG::sound.music->onComplete = [&] {
        ++songsEnded;
        // The callback belongs to the very sound it replaces, so the update that called it must
        // cope with losing that sound midway. The new music has no callback, which keeps the count
        // at 1.
        FlxG::sound.playMusic(silence(5000));  // the finished music is destroyed inside its own update
    };
    run(150);
    EXPECT_EQ(songsEnded, 1);
    EXPECT_TRUE(FlxG::sound.music->playing());

    auto looping = listed(100, true);
    int loops = 0;
    looping->onComplete = [&] {
        ++loops;
        // The seek starts a new run of the track, so the ends at 200 and 300 ms that this update
        // had still to report no longer apply. Without that rule the count would be 3.
        looping->setTime(0);
    };
    looping->play();
    run(350, 350);  // three ends in one update; the first callback seeks back to the start
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(looping->playing());
}

TEST_F(SoundRules, AutoDestroyComesAfterOnComplete) {
    auto sound = listed(100);
    sound->autoDestroy = true;
    // It starts as true so that the test also fails if the callback is never called.
    bool destroyedInCallback = true;
    sound->onComplete = [&] { destroyedInCallback = sound->destroyed(); };
    sound->play();
    run(150);
    EXPECT_FALSE(destroyedInCallback);
    EXPECT_TRUE(sound->destroyed());
    // The list has let go of the sound, and the local pointer keeps the object alive for the
    // checks that follow.
    EXPECT_FALSE(FlxG::sound.list.contains(sound));
    sound->play();  // a destroyed sound ignores playback
    EXPECT_FALSE(sound->playing());
}

TEST_F(SoundRules, FadesRunOnTheTweenManagerAndASwitchKeepsTheVolume) {
    auto sound = listed(10000);
    sound->volume = 0.0;
    bool faded = false;
    // The arguments are the duration in seconds, the start and the target volume. The fade also
    // starts playback. It advances with the tween manager's update and not with the manual clock:
    // half of 1 s gives half of 0.8.
    sound->fadeIn(1.0, 0.0, 0.8, [&] { faded = true; });
    EXPECT_TRUE(sound->playing());
    FlxTween::globalManager->update(0.5);
    EXPECT_NEAR(sound->volume, 0.4, 1e-9);
    FlxTween::globalManager->update(0.5);
    EXPECT_DOUBLE_EQ(sound->volume, 0.8);
    EXPECT_TRUE(faded);

    sound->fadeOut(2.0, 0.0);
    FlxTween::globalManager->update(1.0);
    // The fade from 0.8 to 0 is half done at this point. Clearing drops it without jumping to its
    // target, so the volume stays at 0.4 through the next update.
    FlxTween::globalManager->clear();  // a state switch
    FlxTween::globalManager->update(1.0);
    EXPECT_NEAR(sound->volume, 0.4, 1e-9);

    // The callback destroys the sound from within the tween manager's own update, after the volume
    // has reached 0. The further update at the end checks that the finished tween causes no
    // trouble afterwards.
    sound->fadeOut(0.5, 0.0, [&] { sound->destroy(); });  // the vocals' fade at a song's end
    FlxTween::globalManager->update(0.5);
    EXPECT_TRUE(sound->destroyed());
    EXPECT_DOUBLE_EQ(sound->volume, 0.0);
    FlxTween::globalManager->update(0.5);
}

TEST_F(SoundRules, MusicIsReplacedAndSurvivesSwitchesListedSoundsDoNot) {
    FlxG::sound.playMusic(silence(5000), 0.7);
    // The extra pointer keeps the first music alive, so that its state can be checked after it has
    // been replaced.
    auto first = FlxG::sound.music;
    ASSERT_TRUE(first && first->playing());
    EXPECT_TRUE(first->looped);
    EXPECT_DOUBLE_EQ(first->volume, 0.7);
    // With the clock moved on, a position of 0 can only come from the new music and not from the
    // old one carried over.
    MonotonicClock::advanceMs(400);
    FlxG::sound.playMusic(silence(5000));
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(FlxG::sound.music->time(), 0.0);

    auto started = FlxG::sound.play("assets/sounds/absent.ogg");  // missing: still returned and listed
    auto loaded = FlxG::sound.load("assets/sounds/absent.ogg", 0.5);
    auto kept = listed(1000);
    kept->persist = true;
    kept->play();
    auto dropped = listed(1000);
    dropped->play();
    EXPECT_TRUE(FlxG::sound.list.contains(started) && FlxG::sound.list.contains(loaded));
    EXPECT_DOUBLE_EQ(loaded->volume, 0.5);
    EXPECT_FALSE(loaded->playing());

    // The two missing sounds go as well, though they never played: what counts is the persist
    // flag. The music is held outside the list and is left alone.
    FlxG::sound.destroyNonPersistent();
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_TRUE(kept->playing());
    EXPECT_TRUE(dropped->destroyed());
    EXPECT_FALSE(dropped->playing());
    EXPECT_EQ(FlxG::sound.list.members(), std::vector<std::shared_ptr<FlxSound>>{kept});
}

TEST_F(SoundRules, FocusPauseResumesOnlyWhatItPaused) {
    FlxG::sound.playMusic(silence(5000));
    auto playing = listed(5000);
    playing->play();
    auto pausedByGame = listed(5000);
    pausedByGame->play();
    // This sound was paused before the focus was lost, so the front end has to tell its own pauses
    // from the game's when it resumes.
    pausedByGame->pause();
    auto stopped = listed(5000);

    FlxG::sound.pause();
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_FALSE(playing->playing());
    // No time passes between the start and the focus pause, so a position that ran on during the
    // pause would read 300 instead of 0.
    MonotonicClock::advanceMs(300);
    FlxG::sound.resume();
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_TRUE(playing->playing());
    EXPECT_EQ(playing->time(), 0.0);  // the focus pause held the position
    EXPECT_FALSE(pausedByGame->playing());
    EXPECT_FALSE(stopped->playing());
}

TEST_F(SoundRules, TrayKeysStepTheVolumeAndToggleMute) {
    struct Case {
        const char* name;
        int key;
        double volumeBefore;
        bool mutedBefore;
        double volumeAfter;
        bool mutedAfter;
    };
    const Case cases[] = {
        {"+ steps up", FlxKey::PLUS, 0.5, false, 0.6, false},
        {"keypad + steps up", FlxKey::NUMPADPLUS, 0.5, false, 0.6, false},
        {"+ stops at 1", FlxKey::PLUS, 1.0, false, 1.0, false},
        {"- steps down and unmutes", FlxKey::MINUS, 0.3, true, 0.2, false},
        {"keypad - stops at 0", FlxKey::NUMPADMINUS, 0.0, false, 0.0, false},
        {"0 mutes", FlxKey::ZERO, 0.7, false, 0.7, true},
        {"keypad 0 unmutes", FlxKey::NUMPADZERO, 0.7, true, 0.7, false},
    };
    // Each case uses two frames, one with the key down and one with it up. Within a frame the
    // keyboard is updated first, since the sound update reads its state. The frame with the key up
    // makes the next case's press a new one and shows that a release changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::sound.volume = c.volumeBefore;
        FlxG::sound.muted = c.mutedBefore;
        FlxG::keys.setKeyDown(c.key, true);
        FlxG::keys.update();
        FlxG::sound.update(0.016);
        FlxG::keys.setKeyDown(c.key, false);
        FlxG::keys.update();
        FlxG::sound.update(0.016);
        EXPECT_DOUBLE_EQ(FlxG::sound.volume, c.volumeAfter);
        EXPECT_EQ(FlxG::sound.muted, c.mutedAfter);
    }
    // The keyboard is global, so its state is reset here for the tests that follow.
    FlxG::keys.reset();
}

TEST_F(SoundRules, TheSlotKeepsVolumeAndMuteAcrossBinds) {
    // The folder has to be set before the bind, so that the slot's file is made in the temporary
    // folder.
    AppStorage::setOverride(TestPaths::freshTempDir("sound-tray"));
    FlxG::save.bind("traytest");
    FlxG::sound.volume = 0.5;
    // Volume and mute go through the methods here because those record the change in the slot: 0.5
    // less 0.1 is the 0.4 looked for in the file.
    FlxG::sound.changeVolume(-0.1);
    FlxG::sound.toggleMuted();
    // The path is taken while the slot is bound. The slot is closed before the file is read, so
    // that the stored values are in it.
    const std::string file = FlxG::save.filePath();
    FlxG::save.close();
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"volume\":0.4"), std::string::npos) << text;
    EXPECT_NE(text.find("\"mute\":true"), std::string::npos) << text;

    // Both values are moved away from the stored ones, so that the checks pass only if the bind
    // brings them back.
    FlxG::sound.volume = 1.0;
    FlxG::sound.muted = false;
    FlxG::save.bind("traytest");
    EXPECT_DOUBLE_EQ(FlxG::sound.volume, 0.4);
    EXPECT_TRUE(FlxG::sound.muted);
}

TEST_F(SoundRules, ABadStoredVolumeIsIgnored) {
    const std::string folder = TestPaths::freshTempDir("sound-tray-bad");
    AppStorage::setOverride(folder);
    // This first bind serves to learn the slot's file path. Closing it lets the test replace the
    // contents, which the next bind then loads.
    FlxG::save.bind("traybad");
    const std::string file = FlxG::save.filePath();
    FlxG::save.close();
    std::ofstream(file) << R"({"volume":"loud","mute":1})";
    // 0.6 differs from the usual 1.0, so the check can tell a volume left alone from one set back
    // to a default. The stored mute is a number, not a boolean, and is ignored too.
    FlxG::sound.volume = 0.6;
    FlxG::save.bind("traybad");
    EXPECT_DOUBLE_EQ(FlxG::sound.volume, 0.6);
    EXPECT_FALSE(FlxG::sound.muted);

    // The slot is still bound from the check above. It must be closed so that the bind below loads
    // the rewritten file.
    FlxG::save.close();
    std::ofstream(file) << R"({"volume":7})";
    FlxG::save.bind("traybad");
    EXPECT_DOUBLE_EQ(FlxG::sound.volume, 1.0);  // clamped into 0..1
}
