// Vocals and instrumental of the song in play, and the stamped song clock.
#include "play/SongTracks.h"

#include <algorithm>

#include "app/Application.h"
#include "app/Window.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "media/Discord.h"
#include "menus/FreeplayState.h"
#include "play/BackgroundVideo.h"
#include "play/PlayHud.h"
#include "play/PlayPresence.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "rhythm/smTools/SMFile.h"
#include "rhythm/smTools/SMHeader.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/File.h"
#include "sys/FileSystem.h"

namespace {
// Free play of a StepMania chart plays the chart's own music file.
bool playsStepManiaMusic() { return PlayState::isSM && !PlayState::isStoryMode; }
bool hasVoices() { return Record::getBool(PlayState::SONG, "needsVoices") && !PlayState::isSM; }
}  // namespace

SongTracks::SongTracks(PlayState& play) : play_(play) {}

void SongTracks::loadVocals() {
    play_.vocals = std::make_shared<FlxSound>();
    FlxG::sound.list.add(play_.vocals);
}

void SongTracks::takePreloaded() {
    if (hasVoices()) play_.vocals->loadEmbedded(Assets::cache.getSound(Paths::voices(play_.curSong)));
    trace("loaded vocals");
    if (!playsStepManiaMusic()) instrumental_ = Assets::cache.getSound(Paths::inst(play_.curSong));
}

void SongTracks::listAssets(SongPreload& preload) {
    if (hasVoices()) preload.addSound(Paths::voices(play_.curSong));
    if (!playsStepManiaMusic()) {
        preload.addSound(Paths::inst(play_.curSong));
        return;
    }
    const std::string name = PlayState::sm && PlayState::sm->header ? PlayState::sm->header->MUSIC : "";
    const std::string file = PlayState::pathToSm + "/" + name;
    trace("Loading " + file);
    if (!handedOverFile_.empty() && handedOverFile_ == file) instrumental_ = std::move(handedOver_);
    else if (const std::string readable = stepManiaMusicFile(); !readable.empty()) instrumental_ = decodeStepManiaMusic(readable);
    handedOverFile_.clear();
    handedOver_ = nullptr;
    if (instrumental_ && !instrumental_->empty()) return;
    instrumental_ = nullptr;
    if (auto* app = Application::current(); app && app->window())
        app->window()->alert("The song's music file " + file + " is missing or cannot be played.", "Vesk Engine");
    FlxG::switchState(std::make_shared<FreeplayState>());
}

std::string SongTracks::stepManiaMusicFile() {
    if (!playsStepManiaMusic() || !PlayState::sm || !PlayState::sm->header) return "";
    const std::string& name = PlayState::sm->header->MUSIC;
    const std::string file = PlayState::pathToSm + "/" + name;
    if (!SMFile::isAllowedMusic(name, PlayState::sm->filePath) || !FileSystem::exists(file) ||
        FileSystem::isDirectory(file))
        return "";
    if (FileSystem::fileSize(file) > SMFile::maxMusicBytes) {
        trace(file + " is larger than " + std::to_string(SMFile::maxMusicBytes >> 20) + " MiB and is not read");
        return "";
    }
    return file;
}

std::shared_ptr<Sound> SongTracks::decodeStepManiaMusic(const std::string& file) {
    try {
        auto track = Sound::loadCompressedDataFromByteArray(File::getBytes(file), SIZE_MAX);
        if (!track->empty()) return track;
    } catch (const std::exception& error) {
        trace(std::string("cannot read the song's music: ") + error.what());
    }
    return nullptr;
}

void SongTracks::handOver(std::string file, std::shared_ptr<Sound> track) {
    handedOverFile_ = std::move(file);
    handedOver_ = std::move(track);
}

void SongTracks::startSong() {
    play_.startingSong = false;
    play_.songStarted = true;
    play_.previousFrameTime = FlxG::game ? FlxG::game->ticks() : 0;
    play_.lastReportedPlayheadPosition = 0;
    if (!play_.paused) playInstrumental();
    if (const auto music = music_.lock()) {
        // A looped StepMania track completes at every loop end; the song ends at the first.
        std::weak_ptr<FlxBasic> screen = play_.shared_from_this();
        music->onComplete = [screen] {
            if (const auto play = std::static_pointer_cast<PlayState>(screen.lock())) play->endSong();
        };
        play_.songLength = music->length();
    }
    play_.vocals->play();
    play_.hud().rebuildSongPositionBar();

    static const std::vector<std::string> headbangers{"Blammed", "Bopeebo", "Cocoa", "Eggnog",
                                                      "Event Horizon", "Philly Nice", "Weightless"};
    play_.allowedToHeadbang =
        std::find(headbangers.begin(), headbangers.end(), play_.curSong) != headbangers.end();
    BackgroundVideo::resumeAtSongStart(play_);
    DiscordClient::changePresence(PlayPresence::details(play_), PlayPresence::state(play_, true), play_.iconRPC);

    // The count-in ends where its clock crosses 0, not where the frame happens to fall: the song
    // starts that far in, so the music lines up with the same moments at any frame rate. An output
    // with latency plays what is mixed now that much later: the tracks start that much further in,
    // so what is first heard stands where the count-in's clock is by then, and the clock runs on
    // without a step.
    const bool musicPlays = FlxG::sound.music && FlxG::sound.music->playing();
    const double onItsWayMs = musicPlays ? FlxG::sound.music->latencyMs() : 0.0;
    const double startMs = PlayState::startTime + std::max(0.0, Conductor::songPosition);
    if (FlxG::sound.music) FlxG::sound.music->setTime(startMs + onItsWayMs);
    play_.vocals->setTime(startMs + onItsWayMs);
    // The device's own reading, not the asked position: the mixer takes the music from its next period.
    setSongPosition(musicPlays ? musicAtFrameClock() : startMs);
    PlayState::startTime = 0;
}

void SongTracks::playInstrumental() {
    if (!instrumental_) return;
    FlxG::sound.playMusic(instrumental_, 1, playsStepManiaMusic());
    music_ = FlxG::sound.music;
}

void SongTracks::release() {
    if (const auto music = music_.lock()) music->onComplete = nullptr;
}

void SongTracks::resync() {
    play_.vocals->pause();
    if (!FlxG::sound.music) return;
    const bool resuming = !FlxG::sound.music->playing();
    FlxG::sound.music->play();
    // A resume goes on that much further in, as the start does: what is first heard then stands where
    // the clock stood when paused, and the clock goes on without stepping back by the output's latency.
    if (resuming) FlxG::sound.music->setTime(FlxG::sound.music->time() + FlxG::sound.music->latencyMs());
    setSongPosition(musicAtFrameClock());
    play_.vocals->setTime(FlxG::sound.music->time());
    play_.vocals->play();
    DiscordClient::changePresence(PlayPresence::details(play_), PlayPresence::state(play_, true), play_.iconRPC);
}

void SongTracks::resyncIfDrifted() {
    if (!FlxG::sound.music) return;
    // Both at this frame's moment: the clock may not have moved for this frame yet.
    const double drift = musicAtFrameClock() - positionAt(FlxG::frameClock);
    if (drift > resyncThresholdMs || drift < -resyncThresholdMs) resync();
}

void SongTracks::pauseTracks() {
    if (!FlxG::sound.music) return;
    FlxG::sound.music->pause();
    play_.vocals->pause();
}

void SongTracks::stopTracks() {
    play_.vocals->stop();
    if (FlxG::sound.music) FlxG::sound.music->stop();
}

// The music's position read now, taken back to this frame's clock (a busy frame reads it later). Its
// line, not its time: right after a start the time holds at the start until the output plays it.
double SongTracks::musicAtFrameClock() const {
    return FlxG::sound.music->heardLine() - (MonotonicClock::nowMs() - FlxG::frameClock);
}

void SongTracks::advanceClock() { setSongPosition(positionAt(FlxG::frameClock)); }

void SongTracks::holdClock() { setSongPosition(Conductor::songPosition); }

void SongTracks::setSongPosition(double ms) {
    Conductor::songPosition = ms;
    positionClockMs_ = FlxG::frameClock;
}

double SongTracks::positionAt(double clockMs) const { return Conductor::songPosition + (clockMs - positionClockMs_); }
