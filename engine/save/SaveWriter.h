// The one thread that writes save slots, so a flush costs the main thread no disk time. Writes run
// in the order they were queued, each atomic (temporary file, fsync, rename); when several writes of
// one file wait, only the newest is written (the last one wins). Survives fork: a child process
// starts its own writer and drops the parent's queue.
#pragma once

#include <cstdint>
#include <string>

class SaveWriter {
public:
    // Queues text for file and returns the write's ticket (increasing).
    static std::uint64_t queue(const std::string& file, std::string text);
    // Blocks until the write of that ticket (or a newer one of the same file) is done; true when it
    // reached the disk.
    static bool wait(const std::string& file, std::uint64_t ticket);
    // Whether the write of that ticket is done and failed (a later flush writes again).
    static bool failed(const std::string& file, std::uint64_t ticket);
    // Blocks until every queued write is done (exit).
    static void waitAll();
};
