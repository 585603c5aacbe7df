// The background video player: a display object whose bitmapData holds the current picture of a
// WebM stream. Frames are decoded in the main thread's frame updates (updateAll), paced by the
// monotonic clock at the stream's frame rate; "complete" is dispatched once the stream has played
// to its end. With sound on, the stream's audio plays through an engine FlxSound.
#pragma once

#include <memory>

#include "core/LiveCount.h"
#include "flash/DisplayObject.h"

class BitmapData;
class FlxSound;
class VideoStream;
class WebmIoFile;

class WebmPlayer : public DisplayObject {
public:
    // The most frames one update decodes to catch up with the clock; a player further behind then
    // drops the time it could not catch up (it runs late rather than falling ever further behind).
    static inline int SKIP_STEP_LIMIT = 90;

    WebmPlayer();
    ~WebmPlayer() override;

    // Opens the stream of io, stopped at its first picture. The bitmap becomes a new one of the
    // stream's size. An invalid input or an undecodable stream leaves an empty player (a 0×0 bitmap)
    // that never plays and never completes. soundOn false: the audio track is not decoded.
    void openStream(const WebmIoFile& io, bool soundOn);

    std::shared_ptr<BitmapData> bitmapData;  // the current picture, opaque RGBA

    void stop();                     // stopped; the next play starts from the first picture
    void restart();                  // plays from the first picture
    void changePlaying(bool play);   // pauses or resumes, keeping the position
    void removePause();              // a paused player forgets its position: a resume starts over

    bool isOpen() const { return stream_ != nullptr; }
    bool isPlaying() const { return playing_; }
    int frameIndex() const { return frameIndex_; }  // of the picture in bitmapData; -1 before any
    double fps() const;                             // 0 when empty
    const std::shared_ptr<FlxSound>& sound() const { return sound_; }  // null with sound off

    // Every player's frame update (the game calls it once per delivered frame).
    static void updateAll();
    void update();

    static long liveInstances() { return LiveCount<WebmPlayer>::live(); }

private:
    void toStart();
    void showFrames(int count);
    void finish();

    std::unique_ptr<VideoStream> stream_;
    std::shared_ptr<FlxSound> sound_;
    bool playing_ = false;
    bool atEnd_ = false;           // the stream has no more pictures
    bool keptPause_ = false;       // paused with a position to resume from
    double positionMs_ = 0;        // playback time since the first picture
    double lastUpdateMs_ = 0;      // monotonic clock at the last update while playing
    int frameIndex_ = -1;
    LiveCount<WebmPlayer> liveCount_;
};
