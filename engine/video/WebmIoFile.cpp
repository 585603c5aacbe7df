// Local-file checks and the locked-down FFmpeg open of a WebM input.
#include "video/WebmIoFile.h"

#include <filesystem>
#include <system_error>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "core/Trace.h"

namespace fs = std::filesystem;

namespace {

// Matches whole path components from the root, so /data/video2/a.webm is not inside /data/video
// although the text begins alike. Both paths must already be resolved, since a ".." or a link
// would be compared as a plain name.
bool inside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (part->empty()) continue;  // the trailing "" of a folder written with a final '/'
        if (f == file.end() || *f != *part) return false;
    }
    return true;
}

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

WebmIoFile::WebmIoFile(const std::string& path, const std::string& folder) : path_(path) {
    std::error_code error;
    // The path later goes to FFmpeg as a C string, which would end at a NUL and name a different
    // file.
    if (path.empty() || path.find('\0') != std::string::npos) {
        trace("video file refused: empty name or a NUL byte");
        return;
    }
    const fs::path file = fs::canonical(path, error);
    if (error || !fs::is_regular_file(file, error)) {
        trace("cannot open video file " + path + ": not a readable file");
        return;
    }
    if (!folder.empty()) {
        // Links in the folder are resolved as well, or a folder reached through a link would not
        // match the resolved file.
        const fs::path allowed = fs::weakly_canonical(folder, error);
        if (error || !inside(file, allowed)) {
            trace("video file refused: " + path + " leads outside " + folder);
            return;
        }
    }
    // Set only once the checks have passed; an early return leaves it empty, which is what valid()
    // tests.
    resolved_ = file.string();
}

void WebmIoFile::FormatCloser::operator()(AVFormatContext* context) const { avformat_close_input(&context); }

WebmIoFile::Format WebmIoFile::openFormat() const {
    if (!valid()) return nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const AVInputFormat* webm = av_find_input_format("matroska");
    AVFormatContext* context = nullptr;
    // "file:" keeps a name with a colon in it from reading as another protocol.
    int result = avformat_open_input(&context, ("file:" + resolved_).c_str(), webm, &options);
    // avformat_open_input leaves unused options in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        trace("cannot open video " + path_ + ": " + ffmpegError(result));
        return nullptr;
    }
    // Owned from here, so the early return below closes the input. After a failed open FFmpeg has
    // already freed the context.
    Format format(context);
    result = avformat_find_stream_info(context, nullptr);
    if (result < 0) {
        trace("cannot read the streams of video " + path_ + ": " + ffmpegError(result));
        return nullptr;
    }
    return format;
}
