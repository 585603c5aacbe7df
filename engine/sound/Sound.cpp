// OGG Vorbis decoding from memory into 16-bit PCM, and the lazy AL buffer of a decoded sound.
#include "sound/Sound.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

struct Pcm {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
};

std::string atSeconds(std::size_t frames, int rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", rate > 0 ? double(frames) / rate : 0.0);
    return text;
}

// Whether the stream's last page is whole and marks the end of its stream: a file cut short ends
// inside a page or after a page that is not the last.
bool endsWithItsLastPage(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 27;
    constexpr std::size_t kLongestPage = kHeader + 255 + 255 * 255;
    const std::size_t stop = size > kLongestPage + 4 ? size - kLongestPage - 4 : 0;
    for (std::size_t at = size >= 4 ? size - 4 + 1 : 0; at-- > stop;) {
        if (std::memcmp(data + at, "OggS", 4) != 0) continue;
        if (at + kHeader > size) return false;  // the last page's header itself is cut
        const std::size_t segments = data[at + 26];
        if (at + kHeader + segments > size) return false;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += data[at + kHeader + i];
        return at + kHeader + segments + body <= size && (data[at + 5] & 0x04) != 0;
    }
    return false;
}

// The channel count every part of a chained stream is decoded to (the largest; mono parts are
// doubled), or 0 when the parts change sample rate or carry more than two channels (traced).
int sharedChannels(OggVorbis_File& file, const std::string& label) {
    const long links = ov_streams(&file);
    const vorbis_info* first = ov_info(&file, 0);
    int channels = 0;
    for (long i = 0; i < links; ++i) {
        const vorbis_info* info = ov_info(&file, int(i));
        if (info->channels < 1 || info->channels > 2) {
            trace("could not decode sound " + label + ": " + std::to_string(info->channels) + " channels (1 or 2 supported)");
            return 0;
        }
        if (info->rate != first->rate) {
            trace("could not decode sound " + label + ": its parts change sample rate (" + std::to_string(first->rate) +
                  " Hz, then " + std::to_string(info->rate) + " Hz)");
            return 0;
        }
        channels = std::max(channels, info->channels);
    }
    return channels;
}

// What to reserve for the decoded samples. The last page's position says how long the stream is, but
// a damaged or hostile file can claim anything (2^62 frames): a Vorbis packet of at least one byte
// gives at most half a long block of frames, so a claim beyond that is traced, and the reservation is
// only a hint capped at a generous 32 frames per byte; longer audio still decodes, the vector grows.
std::size_t framesToReserve(OggVorbis_File& file, std::size_t bytes, const std::string& label) {
    constexpr std::size_t kHintFramesPerByte = 32;
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    if (claimed <= 0) return 0;
    const double mostFrames = double(bytes) * double(vorbis_info_blocksize(ov_info(&file, 0), 1)) / 2.0;
    if (double(claimed) > mostFrames) {
        trace("sound " + label + " claims " + std::to_string(claimed) + " frames, more than its " +
              std::to_string(bytes) + " bytes can hold; decoding what is there");
    }
    return std::size_t(std::min<double>(double(claimed), double(bytes) * kHintFramesPerByte));
}

// Decodes the whole stream. A damaged stretch is traced with its time and filled with the silence it
// stood for, so what follows keeps its place; damage that stops decoding and a file cut short are
// traced too, keeping what decoded.
Pcm decodeVorbis(const std::uint8_t* data, std::size_t size, const std::string& label) {
    MemoryStream stream{data, size};
    const ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) < 0) {
        trace("could not decode sound " + label + ": not an OGG Vorbis stream");
        return {};
    }
    Pcm out;
    out.channels = sharedChannels(file, label);
    if (out.channels == 0) {
        ov_clear(&file);
        return {};
    }
    out.rate = int(ov_info(&file, 0)->rate);
    out.samples.reserve(framesToReserve(file, size, label) * std::size_t(out.channels));
    if (ov_streams(&file) > 1) ov_pcm_seek(&file, 0);  // opening a chain may leave it past its first part
    // After a hole the decoder learns where it is again at the next page position it reads: the
    // silence the stretch stood for then goes where the hole was.
    constexpr std::size_t kLongestGapFrames = 60 * 48000;  // a missing stretch longer than this is not filled
    constexpr std::size_t kNoHole = SIZE_MAX;
    std::size_t holeAt = kNoHole;  // frame where an unfilled hole is
    char chunk[16384];
    int link = 0;
    for (;;) {
        const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &link);
        const std::size_t decoded = out.samples.size() / std::size_t(out.channels);
        if (got == 0) break;
        if (got == OV_HOLE) {
            trace("sound " + label + " is damaged at " + atSeconds(decoded, out.rate) + ": a stretch could not be decoded");
            if (holeAt == kNoHole) holeAt = decoded;
            continue;
        }
        if (got < 0) {
            trace("sound " + label + " is damaged at " + atSeconds(decoded, out.rate) + ": decoding stopped there");
            break;
        }
        const int channels = ov_info(&file, link)->channels;
        const std::size_t frames = std::size_t(got) / 2 / std::size_t(channels);
        if (holeAt != kNoHole) {
            const ogg_int64_t missing = ov_pcm_tell(&file) - ogg_int64_t(decoded + frames);
            if (missing > 0 && std::size_t(missing) <= kLongestGapFrames) {
                out.samples.insert(out.samples.begin() + std::ptrdiff_t(holeAt * std::size_t(out.channels)),
                                   std::size_t(missing) * std::size_t(out.channels), std::int16_t(0));
                holeAt = kNoHole;
            }
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk);
        if (channels == out.channels) {
            out.samples.insert(out.samples.end(), samples, samples + frames * std::size_t(channels));
        } else {  // a mono part of a stereo chain: both sides
            for (std::size_t i = 0; i < frames; ++i) out.samples.insert(out.samples.end(), {samples[i], samples[i]});
        }
    }
    ov_clear(&file);
    const std::size_t frames = out.samples.size() / std::size_t(out.channels);
    if (frames == 0) {
        trace("could not decode sound " + label + ": no audio in the stream");
        return {};
    }
    if (!endsWithItsLastPage(data, size))
        trace("sound " + label + " is cut short: it ends at " + atSeconds(frames, out.rate) + " without its last page");
    return out;
}

std::shared_ptr<Sound> soundOf(Pcm pcm) {
    return pcm.channels == 0 ? std::make_shared<Sound>() : Sound::fromPcm(std::move(pcm.samples), pcm.channels, pcm.rate);
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes)) {
        trace("could not read sound file " + path);
        return std::make_shared<Sound>();
    }
    auto sound = soundOf(decodeVorbis(bytes.data(), bytes.size(), path));
    if (!sound->empty()) sound->file_ = path;
    return sound;
}

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& label) {
    return soundOf(decodeVorbis(bytes.data(), bytes.size(), label));
}

std::shared_ptr<Sound> Sound::loadCompressedDataFromByteArray(const std::vector<std::uint8_t>& bytes,
                                                              std::size_t length) {
    return soundOf(decodeVorbis(bytes.data(), std::min(length, bytes.size()), "byte array"));
}

std::shared_ptr<Sound> Sound::fromPcm(std::vector<std::int16_t> interleaved, int channels, int sampleRate) {
    auto sound = std::make_shared<Sound>();
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        trace("PCM sound needs 1 or 2 channels and a positive rate");
        return sound;
    }
    interleaved.resize(interleaved.size() - interleaved.size() % channels);  // whole frames only
    sound->frames_ = interleaved.size() / std::size_t(channels);
    sound->samples_ = std::move(interleaved);
    sound->channels_ = channels;
    sound->sampleRate_ = sampleRate;
    return sound;
}

Sound::~Sound() {
    if (buffer_ != 0 && bufferDevice_ == AudioDevice::generation()) alDeleteBuffers(1, &buffer_);
    forgetBuffer();
}

void Sound::forgetBuffer() {
    bufferedBytes_ -= bufferBytes_;
    bufferBytes_ = 0;
}

double Sound::length() const { return empty() ? 0.0 : double(frames_) * 1000.0 / sampleRate_; }

std::size_t Sound::residentBytes() const {
    const bool buffered = buffer_ != 0 && bufferDevice_ == AudioDevice::generation();
    return samples_.capacity() * sizeof(std::int16_t) + (buffered ? bufferBytes_ : 0);
}

unsigned Sound::alBuffer() {
    const unsigned device = AudioDevice::generation();
    if (empty() || device == 0) return 0;
    std::lock_guard lock(bufferMutex_);
    if (buffer_ != 0 && bufferDevice_ == device) return buffer_;
    if (samples_.empty()) {  // the last device held them: decode the file again for this one
        trace("decoding " + file_ + " again for the new audio device");
        const auto again = fromFile(file_);
        if (again->frames_ != frames_ || again->channels_ != channels_) return 0;
        samples_ = std::move(again->samples_);
    }
    // Mono goes up as mono (half the device memory of two equal channels); AlSource gives its source
    // back the level the mixer's centre pan takes.
    const ALenum format = channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const std::size_t bytes = samples_.size() * sizeof(std::int16_t);
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, format, samples_.data(), ALsizei(bytes), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        trace("could not upload a sound of " + std::to_string(frames_) + " frames to the audio device");
        alDeleteBuffers(1, &id);
        return 0;
    }
    forgetBuffer();  // one made for an older device went with it
    buffer_ = id;
    bufferDevice_ = device;
    bufferBytes_ = bytes;
    bufferedBytes_ += bufferBytes_;
    if (!file_.empty()) std::vector<std::int16_t>().swap(samples_);
    return buffer_;
}

