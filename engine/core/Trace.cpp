// Debug traces with the caller's file and line, echoed to stderr and captured for tests.
#include "core/Trace.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex sinkMutex;
std::vector<TraceLine> captured;
bool capturing = false;
bool echo = true;

std::string baseName(const char* path) {
    std::string_view view(path);
    // "a/b/Foo.cpp" gives "Foo.cpp"; a path without a slash is kept whole.
    const auto slash = view.find_last_of('/');
    return std::string(slash == std::string_view::npos ? view : view.substr(slash + 1));
}
}  // namespace

void trace(std::string_view text, std::source_location where) {
    traceAt(text, baseName(where.file_name()), static_cast<int>(where.line()));
}

void traceAt(std::string_view text, std::string file, int line) {
    // Built before locking, so the text is copied outside the lock.
    TraceLine entry{std::string(text), std::move(file), line};
    std::lock_guard lock(sinkMutex);
    // Printing and capturing share one lock, so both outputs keep the same order across threads;
    // the entry is moved away only after printing.
    if (echo) std::fprintf(stderr, "%s:%d: %s\n", entry.file.c_str(), entry.line, entry.text.c_str());
    if (capturing) captured.push_back(std::move(entry));
}

namespace TraceSink {
void setCapturing(bool on) {
    std::lock_guard lock(sinkMutex);
    // Turning capture off keeps the lines already held; only clear() drops them.
    capturing = on;
}
void setEcho(bool toStderr) {
    std::lock_guard lock(sinkMutex);
    echo = toStderr;
}
std::vector<TraceLine> lines() {
    std::lock_guard lock(sinkMutex);
    // Returns a copy made under the lock, so callers can walk it while other threads trace.
    return captured;
}
void clear() {
    std::lock_guard lock(sinkMutex);
    captured.clear();
}
bool contains(std::string_view fragment) {
    std::lock_guard lock(sinkMutex);
    // Searches the text alone, not the file name or line number.
    for (const auto& entry : captured)
        if (entry.text.find(fragment) != std::string::npos) return true;
    return false;
}
}  // namespace TraceSink
