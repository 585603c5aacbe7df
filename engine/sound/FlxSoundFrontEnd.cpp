// The sound front end bound as FlxG::sound.
#include "sound/FlxSoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/AudioDevice.h"
#include "sound/Sound.h"

// Ties the engine's sounds to one master volume and mute, and drives them once per frame. A frame
// first settles the device and the tray keys, then updates the music and the listed sounds, so a
// volume change reaches their gain in the same frame. Volume and mute go out to the save slot on
// each tray change and come back when the slot is bound.
static FlxSoundFrontEnd soundInstance;
FlxSoundFrontEnd& FlxG::sound = soundInstance;

FlxSoundFrontEnd::FlxSoundFrontEnd()
    : volumeUpKeys{FlxKey::PLUS, FlxKey::NUMPADPLUS},
      volumeDownKeys{FlxKey::MINUS, FlxKey::NUMPADMINUS},
      muteKeys{FlxKey::ZERO, FlxKey::NUMPADZERO} {
    // The listener hears of other slots too; comparing addresses lets only FlxG::save change the
    // master volume.
    FlxSave::addBindListener([this](FlxSave& slot) {
        if (&slot == &FlxG::save) readSavedVolume(slot);
    });
}

void FlxSoundFrontEnd::playMusic(const std::string& id, double musicVolume, bool looped) {
    auto next = std::make_shared<FlxSound>();
    next->loadEmbedded(id, looped);
    startMusic(std::move(next), musicVolume);
}

void FlxSoundFrontEnd::playMusic(std::shared_ptr<Sound> sound, double musicVolume, bool looped) {
    auto next = std::make_shared<FlxSound>();
    next->loadEmbedded(std::move(sound), looped);
    startMusic(std::move(next), musicVolume);
}

void FlxSoundFrontEnd::startMusic(std::shared_ptr<FlxSound> next, double musicVolume) {
    if (music) music->destroy();
    music = std::move(next);
    // Set before play(), which computes the source's gain from it as it starts.
    music->volume = musicVolume;
    music->persist = true;
    music->play();
}

std::shared_ptr<FlxSound> FlxSoundFrontEnd::play(const std::string& id, double soundVolume, bool looped,
                                                 bool autoDestroy, std::function<void()> onComplete) {
    return load(id, soundVolume, looped, autoDestroy, true, std::move(onComplete));
}

std::shared_ptr<FlxSound> FlxSoundFrontEnd::load(const std::string& id, double soundVolume, bool looped,
                                                 bool autoDestroy, bool autoPlay,
                                                 std::function<void()> onComplete) {
    auto sound = std::make_shared<FlxSound>();
    sound->loadEmbedded(id, looped, autoDestroy, std::move(onComplete));
    sound->volume = soundVolume;
    list.add(sound);
    if (autoPlay) sound->play();
    return sound;
}

void FlxSoundFrontEnd::update(double elapsed) {
    AudioDevice::reopenIfDisconnected();  // playing sounds move to the new device in their update
    AudioDevice::sampleClock();
    handleTrayKeys();
    if (auto current = music) current->update(elapsed);  // held: onComplete may replace the music
    // A copy, so the loop survives changes to the list; a sound added by a callback gets its first
    // update next frame.
    const auto members = list.members();  // callbacks may add or destroy sounds
    for (const auto& sound : members) {
        if (sound->exists && sound->active) sound->update(elapsed);
    }
    list.removeDestroyed();
}

void FlxSoundFrontEnd::destroyNonPersistent() {
    for (const auto& sound : list.members()) {
        if (!sound->persist) sound->destroy();
    }
    list.removeDestroyed();
    if (music && !music->persist) {
        music->destroy();
        music.reset();
    }
}

void FlxSoundFrontEnd::clearUnused() {
    // A count of 1 is the cache's own reference. A stopped or paused FlxSound still holds its
    // Sound, which keeps it cached.
    Assets::cache.removeSoundsIf([](const std::shared_ptr<Sound>& sound) { return !sound->persist && sound.use_count() == 1; });
}

void FlxSoundFrontEnd::pause() {
    auto sounds = list.members();
    if (music) sounds.push_back(music);
    for (const auto& sound : sounds) {
        if (!sound->playing()) continue;
        sound->pause();
        // Held weakly, so a focus loss doesn't keep a dropped sound alive. A second pause() adds
        // nothing, since these sounds no longer play.
        pausedByFocus_.push_back(sound);
    }
}

void FlxSoundFrontEnd::resume() {
    for (const auto& paused : pausedByFocus_) {
        // FlxSound::resume acts only on a paused sound, so one stopped in the meantime stays
        // silent.
        if (auto sound = paused.lock()) sound->resume();
    }
    pausedByFocus_.clear();
}

void FlxSoundFrontEnd::changeVolume(double delta) {
    // Rounding puts an off-step volume back on tenths: 0.33 + 0.1 gives 0.43, stored as 0.4. From
    // 1.0 a step up gives 1.1, clamped to 1.0.
    volume = std::clamp(std::round((volume + delta) * 10.0) / 10.0, 0.0, 1.0);
    muted = false;
    storeVolume();
}

void FlxSoundFrontEnd::toggleMuted() {
    muted = !muted;
    storeVolume();
}

void FlxSoundFrontEnd::skewAudio(double ms) {
    if (music && music->playing()) music->skew(ms);
    for (const auto& sound : list.members()) {
        // Checked because skewing a paused or stopped sound would move the position it starts
        // from.
        if (sound->playing()) sound->skew(ms);
    }
}

void FlxSoundFrontEnd::handleTrayKeys() {
    const FlxKeyboard& keys = FlxG::keys;
    // Mute comes first: with a volume key in the same frame, changeVolume then leaves the sound
    // unmuted.
    if (keys.anyJustPressed(muteKeys)) toggleMuted();
    if (keys.anyJustPressed(volumeDownKeys)) changeVolume(-0.1);
    if (keys.anyJustPressed(volumeUpKeys)) changeVolume(0.1);
}

void FlxSoundFrontEnd::readSavedVolume(const FlxSave& slot) {
    const Value& storedVolume = slot.get("volume");
    // A stored value of another type leaves the current setting; a number outside the range is
    // clamped, 1.7 to 1.0.
    if (storedVolume.is_number()) volume = std::clamp(storedVolume.get<double>(), 0.0, 1.0);
    const Value& storedMute = slot.get("mute");
    if (storedMute.is_boolean()) muted = storedMute.get<bool>();
}

void FlxSoundFrontEnd::storeVolume() {
    FlxSave& save = FlxG::save;
    // Without a bound slot the change still applies, but is not saved.
    if (!save.isBound()) return;
    save.set("volume", volume);
    save.set("mute", muted);
    save.flush();
}
