// Loads the sounds a screen needs before it starts playing (the gameplay screen before its countdown),
// so nothing is decoded or uploaded on the main thread mid-song. One worker decodes every listed id
// that is not cached yet; the main thread moves each finished sound into Assets::cache, and every
// listed sound (cached ones too) into the device. The handle holds every sound it names, so they count
// as in use (kept at a screen switch) while it lives.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "sys/LockedDeque.h"

class Sound;
class Thread;

class SoundPreload {
public:
    // Starts at once. Ids not listed as sounds, and sounds that cannot be decoded, are traced and
    // given up; the worker catches per id.
    explicit SoundPreload(std::vector<std::string> ids);
    ~SoundPreload();  // the worker stops after the sound it is decoding
    SoundPreload(const SoundPreload&) = delete;
    SoundPreload& operator=(const SoundPreload&) = delete;

    // Main thread, once per frame: caches what has finished; true once every id is cached or given up.
    bool ready();
    // Main thread: waits until ready() would be true and caches everything.
    void wait();

private:
    struct Decoded {
        std::string id;
        std::shared_ptr<Sound> sound;
    };
    void decodeAll(const std::vector<std::string>& ids);
    void cacheFinished();

    LockedDeque<Decoded> finished_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> decoded_{false};  // the worker has handed over its last sound
    std::vector<std::shared_ptr<Sound>> held_;
    bool uploaded_ = false;
    std::shared_ptr<Thread> worker_;
};
