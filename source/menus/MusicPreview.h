// The free-play list's preview of a StepMania song's music: the file is decoded on a loader thread, so
// choosing a song never stalls the list, and a file larger than any song's music is not read at all.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Sound;
class Thread;

class MusicPreview {
public:
    MusicPreview() = default;
    ~MusicPreview();  // waits for the decodes still running
    MusicPreview(const MusicPreview&) = delete;
    MusicPreview& operator=(const MusicPreview&) = delete;

    // Starts decoding `path`; an earlier request still decoding is dropped. A file over
    // SMFile::maxMusicBytes or missing gives an empty sound at once (traced).
    void request(const std::string& path);
    // Drops the pending request (another song's preview plays now).
    void cancel();
    // Main thread, each frame: the requested sound once decoded (empty when it does not decode), then
    // nullptr until the next request.
    std::shared_ptr<Sound> takeReady();

private:
    struct Job {
        std::string path;
        std::shared_ptr<Sound> sound;  // written by the loader before `done`
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Job> pending_;
    std::vector<std::pair<std::shared_ptr<Job>, std::shared_ptr<Thread>>> running_;  // pending and dropped ones
};
