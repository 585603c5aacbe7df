// A decoded sound: 16-bit PCM decoded from OGG Vorbis by libvorbisfile. Decoding makes no AL call,
// so the factories are safe on a worker thread. The samples go into an AL buffer at the first play on
// the main thread, or earlier through upload() (a loader, before a countdown); a sound that can be decoded again from its file
// then frees its own copy, so its samples are held once: here until uploaded, then in the device.
// A new device decodes the file again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Sound {
public:
    // The factories never return null: a file that cannot be read or decoded is traced and gives
    // an empty sound (no frames, length 0). Damage inside a stream is traced with the file and time.
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    static std::shared_ptr<Sound> fromBytes(const std::vector<std::uint8_t>& bytes,
                                            const std::string& label = "bytes");
    // Decodes the first `length` bytes of `bytes` (all of them when length exceeds the size).
    static std::shared_ptr<Sound> loadCompressedDataFromByteArray(const std::vector<std::uint8_t>& bytes,
                                                                  std::size_t length);
    // Wraps PCM made in memory (interleaved, 1 or 2 channels).
    static std::shared_ptr<Sound> fromPcm(std::vector<std::int16_t> interleaved, int channels, int sampleRate);

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();

    bool empty() const { return frames_ == 0; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }  // frames per second
    std::size_t frames() const { return frames_; }
    double length() const;  // ms
    // Interleaved samples while they are held here: empty once the device holds them (see above).
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Bytes this sound holds: its own samples and its device buffer.
    std::size_t residentBytes() const;

    bool persist = false;  // kept in the sound cache through every screen switch

    // The AL buffer holding the samples (in their own channel count), made on first use for the open device (0 when
    // no device is open or the sound is empty). Any thread: one at a time makes it.
    unsigned alBuffer();
    void upload() { alBuffer(); }  // the same, where a hitch is harmless (a loader, before a countdown)

    // Bytes of the device buffers that sounds in memory hold (leak checks).
    static std::size_t bufferedBytes() { return bufferedBytes_; }
private:
    void forgetBuffer();  // before the buffer is deleted or replaced

    static inline std::atomic<std::size_t> bufferedBytes_ = 0;

    std::vector<std::int16_t> samples_;
    std::size_t frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::string file_;  // decoded from this file, so it can be decoded again; empty otherwise
    std::mutex bufferMutex_;  // guards the buffer fields and the release of samples_
    unsigned buffer_ = 0;
    unsigned bufferDevice_ = 0;  // AudioDevice::generation() the buffer belongs to
    std::size_t bufferBytes_ = 0;
};
