// One opened WebM video stream: demuxing, VP8/VP9 decoding (libavcodec, with its own threads) and
// conversion of the current picture to RGBA (sws_scale). Other tracks are discarded unread.
#pragma once

#include <cstdint>
#include <memory>

class Sound;
class WebmIoFile;

class VideoStream {
public:
    static constexpr int maxSide = 4096;  // px; larger pictures are refused

    // Null and a trace when the file has no VP8 or VP9 stream within maxSide, or cannot be decoded.
    static std::unique_ptr<VideoStream> open(const WebmIoFile& io);
    // The file's first audio track decoded whole to 16-bit stereo PCM at `rate`; null without one.
    // At most maxSoundS seconds are kept.
    static std::shared_ptr<Sound> decodeSoundTrack(const WebmIoFile& io, int rate);
    static constexpr double maxSoundS = 600;

    ~VideoStream();

    int width() const;   // px
    int height() const;  // px
    double fps() const;  // frames per second of the stream

    // Decodes the next picture; false at the end of the stream or on a decoding error (failed()).
    bool decodeNext();
    bool failed() const;
    // Writes the last decoded picture as RGBA rows of width·4 bytes.
    void convertInto(std::uint8_t* rgba);
    // Back before the first picture; false when the file cannot seek.
    bool rewind();

private:
    struct Impl;
    explicit VideoStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
