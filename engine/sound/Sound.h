// A decoded sound: 16-bit PCM held in memory, decoded from OGG Vorbis by libvorbisfile.
// Decoding makes no AL call, so the factories are safe on a worker thread; the AL buffer is
// made lazily on the main thread the first time a source plays the sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Sound {
public:
    // The factories never return null: a file that cannot be read or decoded is traced and gives
    // an empty sound (no frames, length 0).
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

    bool empty() const { return frames() == 0; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }  // frames per second
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    double length() const;  // ms
    const std::vector<std::int16_t>& samples() const { return samples_; }  // interleaved

    // Main thread only: the AL buffer holding the samples (always stereo), made on first use for the
    // open device (0 when no device is open or the sound is empty).
    unsigned alBuffer();

private:
    std::vector<std::int16_t> samples_;
    int channels_ = 0;
    int sampleRate_ = 0;
    unsigned buffer_ = 0;
    unsigned bufferDevice_ = 0;  // AudioDevice::generation() the buffer belongs to
};
