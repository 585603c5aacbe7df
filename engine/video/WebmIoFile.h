// A WebM file input for the video player: a local file only, checked once more after links are
// resolved, opened by FFmpeg with the "file" protocol alone and the matroska/webm demuxer forced.
#pragma once

#include <memory>
#include <string>

struct AVFormatContext;

class WebmIoFile {
public:
    // Any path that is not a regular local file (inside `folder` after links are resolved, when a
    // folder is given) gives an invalid input and a trace; nothing throws.
    explicit WebmIoFile(const std::string& path, const std::string& folder = "");

    bool valid() const { return !resolved_.empty(); }
    const std::string& path() const { return path_; }          // as asked for
    const std::string& resolvedPath() const { return resolved_; }  // absolute, links resolved; "" when invalid

    struct FormatCloser {
        void operator()(AVFormatContext* context) const;
    };
    using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
    // A new demuxer over the file with its stream information read; null and a trace on failure.
    Format openFormat() const;

private:
    std::string path_;
    std::string resolved_;
};
