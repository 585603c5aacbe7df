// How a screen's preloaded sounds are cached, decoded and put into the device.
#include "sound/SoundPreload.h"

#include "sound/Sound.h"
#include "sys/Sys.h"

std::shared_ptr<Sound> SoundPreload::cached(const std::string& id) { return Assets::cache.getSound(id); }

void SoundPreload::store(const std::string& id, const std::shared_ptr<Sound>& sound) { Assets::cache.setSound(id, sound); }

std::shared_ptr<Sound> SoundPreload::decode(const std::string& path) {
    auto sound = Sound::fromFile(path);  // traces why when it fails
    return sound->empty() ? nullptr : sound;
}

void SoundPreload::prepare(Sound& sound) {
    sound.upload();
    Sys::returnFreedMemory();  // the copy of the samples the device now holds
}
