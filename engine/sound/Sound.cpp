// OGG Vorbis decoding from memory into 16-bit PCM, and the lazy AL buffer of a decoded sound.
#include "sound/Sound.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Trace.h"
#include "sound/AudioDevice.h"

namespace {

// libvorbisfile reads through these callbacks, so files and byte arrays share one decoder.
struct MemoryStream {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

size_t memRead(void* dst, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, s->size - s->pos);
    if (n == 0) return 0;
    std::memcpy(dst, s->data + s->pos, n);
    s->pos += n;
    return size == 0 ? 0 : n / size;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->pos) : ogg_int64_t(s->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(s->size)) return -1;
    s->pos = std::size_t(target);
    return 0;
}

long memTell(void* source) { return long(static_cast<MemoryStream*>(source)->pos); }

std::shared_ptr<Sound> decodeVorbis(const std::uint8_t* data, std::size_t size, const std::string& label) {
    MemoryStream stream{data, size};
    const ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) < 0) {
        trace("could not decode sound " + label + ": not an OGG Vorbis stream");
        return std::make_shared<Sound>();
    }
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info->channels;
    const int rate = int(info->rate);
    if (channels < 1 || channels > 2) {
        ov_clear(&file);
        trace("could not decode sound " + label + ": " + std::to_string(channels) + " channels (1 or 2 supported)");
        return std::make_shared<Sound>();
    }
    std::vector<std::int16_t> pcm;
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) pcm.reserve(std::size_t(total) * channels);
    char chunk[16384];
    int link = 0;
    for (;;) {
        const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &link);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: skip it, keep decoding
        if (got < 0) {
            trace("sound " + label + " is damaged: decoding stopped after " +
                  std::to_string(pcm.size() / channels) + " frames");
            break;
        }
        if (ov_info(&file, link)->channels != channels) {
            trace("sound " + label + " changes its channel count: decoding stopped");
            break;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk);
        pcm.insert(pcm.end(), samples, samples + got / 2);
    }
    ov_clear(&file);
    if (pcm.empty()) trace("could not decode sound " + label + ": no audio in the stream");
    return Sound::fromPcm(std::move(pcm), channels, rate);
}

}  // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("could not read sound file " + path);
        return std::make_shared<Sound>();
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decodeVorbis(bytes.data(), bytes.size(), path);
}

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& label) {
    return decodeVorbis(bytes.data(), bytes.size(), label);
}

std::shared_ptr<Sound> Sound::loadCompressedDataFromByteArray(const std::vector<std::uint8_t>& bytes,
                                                              std::size_t length) {
    return decodeVorbis(bytes.data(), std::min(length, bytes.size()), "byte array");
}

std::shared_ptr<Sound> Sound::fromPcm(std::vector<std::int16_t> interleaved, int channels, int sampleRate) {
    auto sound = std::make_shared<Sound>();
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        trace("PCM sound needs 1 or 2 channels and a positive rate");
        return sound;
    }
    interleaved.resize(interleaved.size() - interleaved.size() % channels);  // whole frames only
    sound->samples_ = std::move(interleaved);
    sound->channels_ = channels;
    sound->sampleRate_ = sampleRate;
    return sound;
}

Sound::~Sound() {
    if (buffer_ != 0 && bufferDevice_ == AudioDevice::generation()) alDeleteBuffers(1, &buffer_);
}

double Sound::length() const { return empty() ? 0.0 : double(frames()) * 1000.0 / sampleRate_; }

unsigned Sound::alBuffer() {
    const unsigned device = AudioDevice::generation();
    if (empty() || device == 0) return 0;
    if (buffer_ != 0 && bufferDevice_ == device) return buffer_;
    // Mono goes up as two equal channels: played straight to the outputs, it keeps unity gain
    // (the mixer pans a mono source about 4.5 dB down on each side).
    std::vector<std::int16_t> stereo;
    if (channels_ == 1) {
        stereo.reserve(samples_.size() * 2);
        for (auto s : samples_) stereo.insert(stereo.end(), {s, s});
    }
    const auto& upload = channels_ == 1 ? stereo : samples_;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_STEREO16, upload.data(), ALsizei(upload.size() * sizeof(std::int16_t)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        trace("could not upload a sound of " + std::to_string(frames()) + " frames to the audio device");
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffer_ = id;
    bufferDevice_ = device;
    return buffer_;
}
