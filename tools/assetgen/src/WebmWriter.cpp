// VP8 + Vorbis in WebM, written to a memory buffer; and the frame-index block code.
#include "WebmWriter.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace assetgen {

namespace {

// Builds a WebM file in memory from drawn pictures and an optional tone, and draws or reads
// pictures that carry their own index. The encoder opens the codecs and describes their streams
// before the header is written, then sends the pictures, then the sound, through encodeInto,
// flushing each codec before the trailer. Every libav result passed to check becomes an exception
// when negative, and the closers then release what was already made. FrameIndexCode's draw and
// read depend on the same block layout and bit order.
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// Closes the memory output first, since freeing the format context does not free pb. On success
// encode has already taken the bytes and set pb to null, so the buffer is not closed twice.
struct MuxerCloser {
    void operator()(AVFormatContext* f) const {
        if (f->pb) {
            uint8_t* buffer = nullptr;
            avio_close_dyn_buf(f->pb, &buffer);
            av_free(buffer);
        }
        avformat_free_context(f);
    }
};
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Frame = std::unique_ptr<AVFrame, FrameCloser>;
using Packet = std::unique_ptr<AVPacket, PacketCloser>;

void check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("webm: ") + what + " failed (" + std::to_string(result) + ")");
}

Codec openEncoder(const char* name, const std::function<void(AVCodecContext&)>& configure, bool globalHeader) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) throw std::runtime_error(std::string("webm: libavcodec has no ") + name + " encoder");
    Codec context(avcodec_alloc_context3(codec));
    // Settings and the global header flag must be in place before avcodec_open2, which reads them.
    // With the flag set, the codec headers go to extradata, from where they are copied into the
    // stream parameters.
    configure(*context);
    if (globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(context.get(), codec, nullptr), "opening the encoder");
    return context;
}

// Sends one frame (null: flush) and writes every packet the encoder gives back.
void encodeInto(AVFormatContext& muxer, AVCodecContext& encoder, AVStream& stream, AVFrame* frame) {
    check(avcodec_send_frame(&encoder, frame), "encoding");
    Packet packet(av_packet_alloc());
    for (;;) {
        const int got = avcodec_receive_packet(&encoder, packet.get());
        // Both are normal ends: EAGAIN means the encoder wants another frame first, EOF that a
        // flush has been drained.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        check(got, "receiving a packet");
        // The muxer may change the stream's time base when it writes the header, so times are
        // converted for each packet. With millisecond ticks, frame 15 at 30 fps becomes 500.
        av_packet_rescale_ts(packet.get(), encoder.time_base, stream.time_base);
        packet->stream_index = stream.index;
        // Takes over the packet's data and leaves the packet blank, so the same one can receive
        // the next output.
        check(av_interleaved_write_frame(&muxer, packet.get()), "writing a packet");
    }
}

}  // namespace

std::vector<uint8_t> WebmWriter::encode(const VideoClip& clip) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' banners are noise in the build log
    AVFormatContext* made = nullptr;
    check(avformat_alloc_output_context2(&made, nullptr, "webm", nullptr), "making the muxer");
    std::unique_ptr<AVFormatContext, MuxerCloser> muxer(made);
    const bool globalHeader = muxer->oformat->flags & AVFMT_GLOBALHEADER;

    Codec video = openEncoder("libvpx", [&](AVCodecContext& c) {
        c.width = clip.width;
        c.height = clip.height;
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame, which lets the picture loop use the frame index as its pts.
        c.time_base = AVRational{1, clip.fps};
        c.framerate = AVRational{clip.fps, 1};
        c.gop_size = clip.fps;
        // Widened to 64 bits before multiplying, so large clips do not overflow int. The default
        // 64 x 36 at 30 fps gives 17280 bits per second.
        c.bit_rate = int64_t(clip.width) * clip.height * clip.fps / 4;
        c.thread_count = 2;
        av_opt_set(c.priv_data, "deadline", "realtime", 0);
        av_opt_set_int(c.priv_data, "cpu-used", 8, 0);
        av_opt_set_int(c.priv_data, "lag-in-frames", 0, 0);
    }, globalHeader);
    AVStream* videoStream = avformat_new_stream(muxer.get(), nullptr);
    check(avcodec_parameters_from_context(videoStream->codecpar, video.get()), "describing the picture track");
    videoStream->time_base = video->time_base;

    Codec audio;
    AVStream* audioStream = nullptr;
    if (clip.toneHz > 0) {
        audio = openEncoder("libvorbis", [](AVCodecContext& c) {
            c.sample_rate = 44100;
            c.sample_fmt = AV_SAMPLE_FMT_FLTP;
            c.ch_layout = AV_CHANNEL_LAYOUT_STEREO;
            c.bit_rate = 96000;
            c.time_base = AVRational{1, 44100};
        }, globalHeader);
        audioStream = avformat_new_stream(muxer.get(), nullptr);
        check(avcodec_parameters_from_context(audioStream->codecpar, audio.get()), "describing the sound track");
        audioStream->time_base = audio->time_base;
    }

    // The header is written into this buffer, and it needs both streams described by then.
    check(avio_open_dyn_buf(&muxer->pb), "opening the memory output");
    check(avformat_write_header(muxer.get(), nullptr), "writing the header");

    Frame picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = clip.width;
    picture->height = clip.height;
    check(av_frame_get_buffer(picture.get(), 0), "making a picture");
    // Source and target have the same size, so this changes the pixel format without resizing the
    // picture.
    SwsContext* scaler = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGBA, clip.width, clip.height,
                                        AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    for (int i = 0; i < clip.frames; ++i) {
        const PixelCanvas canvas = clip.draw(i);
        // The encoder may still hold a reference to the previous picture; in that case the frame
        // gets a new buffer instead of being overwritten.
        check(av_frame_make_writable(picture.get()), "reusing a picture");
        const uint8_t* rows[1] = {canvas.pixels().data()};
        const int strides[1] = {clip.width * 4};
        sws_scale(scaler, rows, strides, 0, clip.height, picture->data, picture->linesize);
        picture->pts = i;
        encodeInto(*muxer, *video, *videoStream, picture.get());
    }
    sws_freeContext(scaler);
    encodeInto(*muxer, *video, *videoStream, nullptr);

    if (audio) {
        // The sound lasts as long as the pictures: 45 frames at 30 fps are 1.5 s, or 66150
        // samples.
        const int total = int(double(clip.frames) / clip.fps * audio->sample_rate);
        Frame block(av_frame_alloc());
        block->format = audio->sample_fmt;
        block->sample_rate = audio->sample_rate;
        // An encoder with a fixed block length states it in frame_size; 0 leaves the choice to the
        // caller.
        block->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
        check(av_channel_layout_copy(&block->ch_layout, &audio->ch_layout), "describing the sound");
        check(av_frame_get_buffer(block.get(), 0), "making a sound block");
        for (int at = 0; at < total; at += block->nb_samples) {
            check(av_frame_make_writable(block.get()), "reusing a sound block");
            for (int s = 0; s < block->nb_samples; ++s) {
                // Time comes from the position in the whole clip, so the sine continues without a
                // jump between blocks.
                const double t = double(at + s) / audio->sample_rate;
                // The last block is filled up with silence. With 44100 samples in blocks of 1024,
                // block 44 ends at 45056 and its last 956 samples are zero.
                const float v = at + s < total ? float(clip.toneVolume * std::sin(2 * std::numbers::pi * clip.toneHz * t)) : 0.f;
                for (int ch = 0; ch < 2; ++ch) reinterpret_cast<float*>(block->data[ch])[s] = v;
            }
            block->pts = at;
            encodeInto(*muxer, *audio, *audioStream, block.get());
        }
        encodeInto(*muxer, *audio, *audioStream, nullptr);
    }

    check(av_write_trailer(muxer.get()), "writing the trailer");
    uint8_t* buffer = nullptr;
    // Closing hands the buffer over to this function, which must free it; pb is cleared so that
    // MuxerCloser leaves it alone.
    const int size = avio_close_dyn_buf(muxer->pb, &buffer);
    muxer->pb = nullptr;
    std::vector<uint8_t> bytes(buffer, buffer + std::max(size, 0));
    av_free(buffer);
    return bytes;
}

namespace {
const Rgba kOne{255, 214, 40, 255};   // a set bit
const Rgba kZero{24, 40, 110, 255};   // a clear bit
}  // namespace

// The bits, most significant first, as a row of blocks across the top half; a band below moves
// with the index so the clip also looks like it plays.
PixelCanvas FrameIndexCode::draw(int index, int width, int height) {
    PixelCanvas canvas(width, height);
    canvas.fillRect({0, 0, double(width), double(height)}, Rgba{16, 16, 24, 255});
    // Kept fractional so that the blocks span the full width even when it is not a multiple of
    // bits.
    const double block = double(width) / bits;
    for (int bit = 0; bit < bits; ++bit) {
        // Index 5 is 00000101, so blocks 5 and 7 from the left, counting from 0, are lit. Higher
        // bits are not drawn: 256 looks like 0.
        const bool set = (index >> (bits - 1 - bit)) & 1;
        canvas.fillRect({bit * block, 0, block, height / 2.0}, set ? kOne : kZero);
    }
    const double band = width / 8.0;
    // Starts just outside the left edge and wraps once it has left on the right. At width 64 the
    // band is 8 wide, moves about 1.07 px per index and wraps after a distance of 72.
    const double x = std::fmod(index * width / 60.0, width + band) - band;
    canvas.fillRect({x, height * 0.6, band, height * 0.3}, Rgba{220, 60, 120, 255});
    return canvas;
}

int FrameIndexCode::read(const uint8_t* rgba, int width, int height) {
    if (width < bits || height < 2) return -1;
    int index = 0;
    for (int bit = 0; bit < bits; ++bit) {
        // Samples the middle of each block, away from edges that lossy coding blurs. At width 64
        // the first block is read at x = 4 and the last at x = 60; a quarter of the height is the
        // middle of the top half.
        const int x = int((bit + 0.5) * width / bits), y = height / 4;
        const uint8_t* p = rgba + (size_t(y) * width + x) * 4;
        // Weighted brightness in integers: kOne gives 208 and kZero 42, so the threshold of 128
        // leaves room on both sides for coding errors.
        const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        index = index << 1 | (luma > 128 ? 1 : 0);
    }
    return index;
}

}  // namespace assetgen
