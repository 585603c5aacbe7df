// The week's library as current level, then the switch; a song screen's pictures and sounds (and a
// StepMania song's track) decoded first.
#include "shell/LoadingState.h"

#include <atomic>
#include <string>

#include "assets/ImagePreload.h"
#include "sound/SoundPreload.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "play/SongTracks.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/Thread.h"

namespace {
// A StepMania song's own music file, decoded and put into the device on a loader.
struct TrackAhead {
    std::string file;
    std::shared_ptr<Sound> track;
    std::atomic<bool> done{false};
    std::shared_ptr<Thread> loader;

    explicit TrackAhead(std::string path) : file(std::move(path)) {
        loader = Thread::createLoader([this] {
            track = SongTracks::decodeStepManiaMusic(file);
            if (track) track->upload();
            done = true;
        });
    }
    ~TrackAhead() { loader.reset(); }  // joins before the fields go
};
}  // namespace

std::shared_ptr<FlxState> LoadingState::getNextState(std::shared_ptr<FlxState> target, bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic) {
    auto next = getNextState(std::move(target), stopMusic);
    if (std::dynamic_pointer_cast<PlayState>(next)) decodeAhead(*next);
    FlxG::switchState(std::move(next));
}

// The current screen keeps running while loaders decode; the switch waits until every picture and
// sound is cached and the track decoded, so the new screen's set-up decodes none of them on the main
// thread.
void LoadingState::decodeAhead(FlxState& target) {
    auto images = std::make_shared<ImagePreload>(PlayState::setUpImages());
    auto sounds = std::make_shared<SoundPreload>(PlayState::setUpSounds());
    const std::string file = SongTracks::stepManiaMusicFile();
    auto track = file.empty() ? nullptr : std::make_shared<TrackAhead>(file);
    target.startWhen([images, sounds, track](bool requested) {
        const bool imagesReady = images->ready(requested);  // every frame: caches what has arrived
        const bool soundsReady = sounds->ready(requested);
        if (!imagesReady || !soundsReady || (track && !track->done)) return false;
        if (track) SongTracks::handOver(track->file, track->track);
        return true;
    });
}
