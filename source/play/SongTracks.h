// The song's two tracks and the song clock they keep: the vocals and the instrumental are preloaded
// before the countdown, started together, paused and realigned together; the song position is
// stamped with the frame clock it was measured at, so a key press is judged at its own moment.
#pragma once

#include <memory>
#include <string>

class PlayState;
class FlxSound;
class Sound;

class SongPreload;

class SongTracks {
public:
    explicit SongTracks(PlayState& play);

    void loadVocals();  // the vocals' sound, empty until takePreloaded()
    // Lists the instrumental and the vocals for the song's preload. A StepMania track is a file,
    // not an asset: it is taken from decodedAhead() when LoadingState decoded it, else decoded now;
    // when it is missing or undecodable it is reported (an alert naming the file) and the free-play
    // list follows.
    void listAssets(SongPreload& preload);

    // The StepMania music file the statics' song plays in free play, when it may be read; "" for
    // a song that plays its own assets.
    static std::string stepManiaMusicFile();
    // Decodes that file (any thread); null, traced, when it cannot be read.
    static std::shared_ptr<Sound> decodeStepManiaMusic(const std::string& file);
    // The track a loader decoded before the switch, for the set-up to take (main thread).
    static void handOver(std::string file, std::shared_ptr<Sound> track);
    void takePreloaded();  // the preload is ready: the tracks take their sounds from the cache
    void startSong();  // the instrumental and vocals start at the start point

    // Realigns clock and vocals to the instrumental; resyncIfDrifted only when they are more than
    // 20 ms apart.
    void resync();
    void resyncIfDrifted();
    void pauseTracks();
    void stopTracks();
    // The instrumental no longer ends this screen's song (the screen is leaving).
    void release();

    // The song clock: a position stamped with the frame clock it stands at. Each frame moves it to
    // the frame's clock (by the frame's time, unless something set it during the frame); a pause
    // holds it (the time under the pause menu does not count).
    void advanceClock();
    void holdClock();
    void setSongPosition(double ms);
    // The song position at a moment of the monotonic clock (ms), e.g. a key event's timestamp.
    double positionAt(double clockMs) const;

    static constexpr double resyncThresholdMs = 20;

private:
    void playInstrumental();
    double musicAtFrameClock() const;  // ms; the music must be there
    PlayState& play_;
    std::shared_ptr<Sound> instrumental_;
    static inline std::string handedOverFile_;
    static inline std::shared_ptr<Sound> handedOver_;
    std::weak_ptr<FlxSound> music_;  // the engine music this screen started
    double positionClockMs_ = 0;  // FlxG::frameClock when Conductor::songPosition was last set
};
