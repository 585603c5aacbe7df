// FlxG::sound: the music, the list of sounds the engine updates, the master volume and mute,
// and the sound tray keys (volume steps of 0.1 and mute), kept in FlxG::save as `volume` and `mute`
// and read back whenever that slot is bound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/SoundList.h"

class FlxSave;

class FlxSoundFrontEnd {
public:
    std::shared_ptr<FlxSound> music;  // persistent: plays on through state switches
    SoundList list;
    double volume = 1.0;  // master volume, 0 to 1
    bool muted = false;

    // Sound tray keys (key codes); the game may replace or empty them.
    std::vector<int> volumeUpKeys;
    std::vector<int> volumeDownKeys;
    std::vector<int> muteKeys;

    FlxSoundFrontEnd();

    // Stops and destroys the previous music, then plays the new one from 0.
    void playMusic(const std::string& id, double musicVolume = 1.0, bool looped = true);
    void playMusic(std::shared_ptr<Sound> sound, double musicVolume = 1.0, bool looped = true);
    // A started sound, added to the list.
    std::shared_ptr<FlxSound> play(const std::string& id, double soundVolume = 1.0, bool looped = false,
                                   bool autoDestroy = true, std::function<void()> onComplete = {});
    // A sound in the list, started only when autoPlay is set.
    std::shared_ptr<FlxSound> load(const std::string& id, double soundVolume = 1.0, bool looped = false,
                                   bool autoDestroy = false, bool autoPlay = false,
                                   std::function<void()> onComplete = {});

    // Once per frame: tray keys, then music and list.
    void update(double elapsed);  // s
    // At a state switch: every listed sound that is not persistent is stopped and destroyed.
    void destroyNonPersistent();
    // At a state switch, after the old screen is gone: drops every cached sound that is not persistent
    // and that nothing else holds (no FlxSound, no SoundPreload), freeing its device buffer.
    void clearUnused();
    // Focus loss: pauses the music and every playing listed sound; resume() continues only those,
    // so a sound the game had paused itself stays paused.
    void pause();
    void resume();

    void changeVolume(double delta);  // tray step: rounded to 0.1, clamped, unmutes, stored
    void toggleMuted();               // stored

    // Test seam: skews the music and every playing listed sound by ms (see FlxSound::skew).
    void skewAudio(double ms);

private:
    void startMusic(std::shared_ptr<FlxSound> next, double musicVolume);
    void handleTrayKeys();
    void readSavedVolume(const FlxSave& slot);  // at every bind of FlxG::save

    std::vector<std::weak_ptr<FlxSound>> pausedByFocus_;
    void storeVolume();
};
