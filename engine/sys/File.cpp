// File reads through stdio, atomic writes through POSIX (temp file + fsync + rename).
#include "sys/File.h"

#include "sys/IOError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Reads whole files into a string or a byte vector and replaces files in one step. getContent and
// getBytes go through readWhole; saveContent, saveBytes and, by way of saveBytes, copy end in
// saveAtomically. There the data is written and synced under a temporary name beside the target,
// then renamed over it, and only then is the folder synced. Read and write failures leave as
// IOError, which copy turns into false.
template <class Container>
Container readWhole(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw IOError("cannot read " + path + ": " + std::strerror(errno));
    Container out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error. ferror tells them apart and
    // must be asked before fclose ends the stream.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw IOError("cannot read " + path);
    return out;
}

// `a/b` gives `a`, `/b` gives `/` and a bare `b` gives `.`.
std::string parentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // durability only; the rename already happened
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so data and size move on by n until nothing is
        // left; an interrupted call is repeated with the same range.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void saveAtomically(const std::string& path, const char* data, std::size_t size) {
    static std::atomic<unsigned> sequence{0};  // two writers in one process never share a temporary file
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IOError("cannot write " + temp + ": " + std::strerror(errno));
    // fsync has to precede the rename: after a crash the final name could otherwise point at data
    // that never reached the disk.
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(written && closed ? errno : savedErrno);
        std::remove(temp.c_str());
        throw IOError("cannot write " + path + ": " + reason);
    }
    syncFolder(parentFolder(path));
}
}  // namespace

std::string File::getContent(const std::string& path) { return readWhole<std::string>(path); }

std::vector<std::uint8_t> File::getBytes(const std::string& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

void File::saveContent(const std::string& path, const std::string& text) {
    saveAtomically(path, text.data(), text.size());
}

void File::saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    saveAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool File::copy(const std::string& from, const std::string& to) {
    try {
        saveBytes(to, getBytes(from));
        return true;
    } catch (const IOError&) {
        return false;
    }
}
