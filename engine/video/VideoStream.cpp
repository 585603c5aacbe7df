// FFmpeg behind VideoStream: demuxer, decoder, scaler, and the whole-track audio decode through libswresample.
#include "video/VideoStream.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "core/Trace.h"
#include "sound/Sound.h"
#include "video/WebmIoFile.h"

namespace {

// Decodes a video's pictures one by one and, separately, its whole sound track to 16-bit stereo.
// open picks and checks the picture track and builds the decoder; decodeNext reads packets until a
// picture is out and moves it to current, from which convertInto writes RGBA. rewind goes back to
// the start and clears the decoder. decodeSoundTrack works on a format and decoder of its own, so
// it does not disturb the picture side. The closers let unique_ptr free FFmpeg objects through
// their own release calls.
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResamplerCloser {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Frame = std::unique_ptr<AVFrame, FrameCloser>;
using Packet = std::unique_ptr<AVPacket, PacketCloser>;

constexpr double defaultFps = 30;  // when the file does not say

// A decoder for stream `index` of the format; null on failure.
Codec openDecoder(const AVFormatContext& format, int index, int threads) {
    const AVCodecParameters* parameters = format.streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    Codec context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), parameters) < 0) return nullptr;
    // Must be set before avcodec_open2, which sets up the threads.
    context->thread_count = threads;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}

// Only the wanted stream is read; the demuxer drops every other one.
void keepOnly(AVFormatContext& format, int index) {
    for (unsigned i = 0; i < format.nb_streams; ++i)
        format.streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

double streamFps(const AVStream& stream) {
    // The average rate is tried first, and a rate with a zero part counts as missing. 30000/1001
    // gives about 29.97, while 1000/1 is cut to 240.
    for (AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate})
        if (rate.num > 0 && rate.den > 0) return std::clamp(av_q2d(rate), 1.0, 240.0);
    return defaultFps;
}

}  // namespace

struct VideoStream::Impl {
    WebmIoFile::Format format;
    Codec decoder;
    Frame frame{av_frame_alloc()};    // being received
    // Kept apart from frame, so a receive that fails leaves the last good picture for convertInto.
    Frame current{av_frame_alloc()};  // the last picture decoded
    Packet packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerCloser> scaler;
    int stream = -1;
    int width = 0, height = 0;
    double fps = defaultFps;
    bool draining = false;  // the demuxer is done; the decoder gives back what it holds
    bool failed = false;
    std::string path;

    bool receive();
};

// Asks the decoder first and feeds it a packet only when it wants more, since one packet need not
// give a picture at once. True means a picture is in frame; false means the end or, with failed
// set, an error.
bool VideoStream::Impl::receive() {
    for (;;) {
        const int got = avcodec_receive_frame(decoder.get(), frame.get());
        if (got == 0) return true;
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) {
            trace("video " + path + " cannot be decoded further");
            failed = true;
            return false;
        }
        // The decoder wants input but there is none left, so this counts as the end.
        if (draining) return false;
        const int read = av_read_frame(format.get(), packet.get());
        if (read == AVERROR_EOF) {
            draining = true;
            // A null packet starts the draining: the decoder hands out the pictures it still
            // holds, then reports AVERROR_EOF.
            avcodec_send_packet(decoder.get(), nullptr);
            continue;
        }
        if (read < 0) {
            trace("video " + path + " cannot be read further");
            failed = true;
            return false;
        }
        const bool ours = packet->stream_index == stream;
        const int sent = ours ? avcodec_send_packet(decoder.get(), packet.get()) : 0;
        // Released whether it was ours or not and whatever the decoder answered; the decoder keeps
        // its own reference to data it still needs. Without this each read would leak a packet's
        // buffer.
        av_packet_unref(packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            trace("video " + path + " has a damaged frame");
            failed = true;
            return false;
        }
    }
}

VideoStream::VideoStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
VideoStream::~VideoStream() = default;

std::unique_ptr<VideoStream> VideoStream::open(const WebmIoFile& io) {
    auto impl = std::make_unique<Impl>();
    impl->path = io.path();
    impl->format = io.openFormat();
    if (!impl->format) return nullptr;
    AVFormatContext& format = *impl->format;
    impl->stream = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->stream < 0) {
        trace("video " + io.path() + " has no picture track");
        return nullptr;
    }
    const AVCodecParameters& parameters = *format.streams[impl->stream]->codecpar;
    if (parameters.codec_id != AV_CODEC_ID_VP8 && parameters.codec_id != AV_CODEC_ID_VP9) {
        trace("video " + io.path() + " is neither VP8 nor VP9");
        return nullptr;
    }
    if (parameters.width < 1 || parameters.height < 1 || parameters.width > maxSide || parameters.height > maxSide) {
        trace("video " + io.path() + " is " + std::to_string(parameters.width) + "x" +
              std::to_string(parameters.height) + ", outside 1 to " + std::to_string(maxSide) + " px a side");
        return nullptr;
    }
    impl->decoder = openDecoder(format, impl->stream, 0);  // 0: libavcodec picks its thread count
    if (!impl->decoder) {
        trace("video " + io.path() + ": no decoder for its picture track");
        return nullptr;
    }
    keepOnly(format, impl->stream);
    // Fixed for the life of the stream: decodeNext refuses a picture of another size, so a caller
    // can size its buffer once.
    impl->width = parameters.width;
    impl->height = parameters.height;
    impl->fps = streamFps(*format.streams[impl->stream]);
    return std::unique_ptr<VideoStream>(new VideoStream(std::move(impl)));
}

int VideoStream::width() const { return impl_->width; }
int VideoStream::height() const { return impl_->height; }
double VideoStream::fps() const { return impl_->fps; }
bool VideoStream::failed() const { return impl_->failed; }

bool VideoStream::decodeNext() {
    // A failure is lasting; rewind does not clear it either.
    if (impl_->failed) return false;
    if (!impl_->receive()) return false;
    if (impl_->frame->width != impl_->width || impl_->frame->height != impl_->height) {
        trace("video " + impl_->path + " changes its picture size; playback stops");
        impl_->failed = true;
        return false;
    }
    // av_frame_move_ref overwrites its target without freeing it, so the old picture is released
    // first. The move leaves frame empty for the next receive.
    av_frame_unref(impl_->current.get());
    av_frame_move_ref(impl_->current.get(), impl_->frame.get());
    return true;
}

// The buffer must hold width * height * 4 bytes with no padding between rows: 640x360 takes 2560
// bytes a row and 921600 in all.
void VideoStream::convertInto(std::uint8_t* rgba) {
    const AVFrame& frame = *impl_->current;
    // Before the first decoded picture current is 0x0, so the buffer is left untouched.
    if (frame.width != impl_->width || frame.height != impl_->height) return;
    // sws_getCachedContext returns the same scaler while the parameters match, else frees it and
    // makes a new one. So ownership is given up for the call and taken back from the result;
    // keeping it in the unique_ptr meanwhile could free it twice.
    impl_->scaler.reset(sws_getCachedContext(impl_->scaler.release(), frame.width, frame.height,
                                             AVPixelFormat(frame.format), impl_->width, impl_->height,
                                             AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!impl_->scaler) return;
    uint8_t* planes[1] = {rgba};
    const int strides[1] = {impl_->width * 4};
    sws_scale(impl_->scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
}

bool VideoStream::rewind() {
    // If the seek within the picture track fails, the second try seeks the file as a whole (stream
    // -1) to a point no later than 0.
    if (av_seek_frame(impl_->format.get(), impl_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(impl_->format.get(), -1, INT64_MIN, 0, 0, 0) < 0) {
        trace("video " + impl_->path + " cannot go back to its start");
        return false;
    }
    // The decoder still holds data from before the seek, and once drained it takes no packets
    // until it is flushed. Clearing draining then lets receive read again; current keeps the old
    // picture until the next decode.
    avcodec_flush_buffers(impl_->decoder.get());
    impl_->draining = false;
    return true;
}

std::shared_ptr<Sound> VideoStream::decodeSoundTrack(const WebmIoFile& io, int rate) {
    const auto format = io.openFormat();
    if (!format) return nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A video without a sound track gives null with no trace line, unlike a missing decoder or
    // converter.
    if (index < 0) return nullptr;
    const Codec decoder = openDecoder(*format, index, 1);
    if (!decoder) {
        trace("video " + io.path() + ": no decoder for its sound track");
        return nullptr;
    }
    keepOnly(*format, index);
    SwrContext* made = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, rate, &decoder->ch_layout, decoder->sample_fmt,
                            decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(made) < 0) {
        // No unique_ptr owns the resampler yet, so it is freed by hand; swr_free also accepts a
        // pointer to null.
        swr_free(&made);
        trace("video " + io.path() + ": its sound cannot be converted");
        return nullptr;
    }
    const std::unique_ptr<SwrContext, ResamplerCloser> resampler(made);
    // Counts single samples, two for each stereo frame: 10 s at 44100 Hz would be 882000.
    const size_t limit = size_t(maxSoundS * rate) * 2;
    std::vector<std::int16_t> samples;
    Frame frame(av_frame_alloc());
    Packet packet(av_packet_alloc());
    auto convert = [&](const uint8_t** in, int inFrames) {
        // An upper bound that includes what the resampler has buffered. The vector grows by that
        // much and is then cut to what was written: with room for 1100 frames and 1024 made, it
        // grows by 2200 samples and keeps 2048.
        const int room = swr_get_out_samples(resampler.get(), inFrames);
        if (room <= 0 || samples.size() >= limit) return;
        const size_t at = samples.size();
        samples.resize(at + size_t(room) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
        const int made = swr_convert(resampler.get(), out, room, in, inFrames);
        // A negative result is an error code and counts as no frames, which restores the old size.
        samples.resize(at + size_t(std::max(made, 0)) * 2);
    };
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0)
            convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    };
    while (av_read_frame(format.get(), packet.get()) >= 0 && samples.size() < limit) {
        // A packet the decoder refuses is passed over and reading goes on. Draining after each
        // accepted packet keeps the decoder ready for the next one.
        if (packet->stream_index == index && avcodec_send_packet(decoder.get(), packet.get()) >= 0) drain();
        av_packet_unref(packet.get());
    }
    // The decoder is emptied before the resampler, since its last frames must still pass through
    // convert ahead of the resampler's tail.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    convert(nullptr, 0);  // what the resampler still holds
    // convert checks the limit only before it adds samples, so the last call can go past it.
    samples.resize(std::min(samples.size(), limit));
    return Sound::fromPcm(std::move(samples), 2, rate);
}
