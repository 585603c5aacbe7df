// Decoding the free-play preview off the main thread.
#include "menus/MusicPreview.h"

#include <algorithm>

#include "core/Trace.h"
#include "rhythm/smTools/SMFile.h"
#include "sound/Sound.h"
#include "sys/FileSystem.h"
#include "sys/Thread.h"

MusicPreview::~MusicPreview() = default;  // each Thread joins as its handle goes

void MusicPreview::request(const std::string& path) {
    // Finished loaders are let go here, on the main thread, where joining them costs nothing.
    std::erase_if(running_, [](const auto& entry) { return entry.first->done.load(std::memory_order_acquire); });
    auto job = std::make_shared<Job>();
    job->path = path;
    pending_ = job;
    const long long bytes = FileSystem::fileSize(path);
    if (bytes < 0 || bytes > SMFile::maxMusicBytes) {
        const std::string why = bytes < 0 ? " cannot be read"
                                          : " is larger than " + std::to_string(SMFile::maxMusicBytes >> 20) +
                                                " MiB and is not read";
        trace("no preview: " + path + why);
        job->sound = std::make_shared<Sound>();
        job->done.store(true, std::memory_order_release);
        return;
    }
    running_.emplace_back(job, Thread::createLoader([job] {
        job->sound = Sound::fromFile(job->path);
        job->done.store(true, std::memory_order_release);
    }));
}

void MusicPreview::cancel() { pending_ = nullptr; }

std::shared_ptr<Sound> MusicPreview::takeReady() {
    if (!pending_ || !pending_->done.load(std::memory_order_acquire)) return nullptr;
    auto sound = std::move(pending_->sound);
    pending_ = nullptr;
    return sound;
}
