// A named save slot (FlxG::save): a Value object kept in memory and written as compact JSON to
// <per-user folder>/<path>/<name>.json. Writes are atomic, so a crash never leaves a broken slot, and
// run on the save writer thread (SaveWriter), so a flush costs the main thread no disk time.
#pragma once

#include "reflect/Value.h"

#include <cstdint>
#include <functional>
#include <string>

class FlxSave {
public:
    FlxSave();
    ~FlxSave();
    FlxSave(const FlxSave&) = delete;
    FlxSave& operator=(const FlxSave&) = delete;

    // The slot's fields (always an object). Writes change memory only; flush() writes the file.
    Value data = Value::object();

    // Reads a field; one never written (or set to null) reads null.
    const Value& get(const std::string& field) const;
    void set(const std::string& field, Value value);

    // Loads the slot file. Missing file: empty data. Unreadable or unparsable file, or one above
    // maxFileBytes: traced, moved aside as "<name>.json.bad-<ms since epoch>" and empty data. Temporary
    // files that interrupted writes left beside it are removed. Binding the same resolved file again
    // keeps memory. A slot bound elsewhere before is flushed first. Returns true once bound.
    bool bind(const std::string& name, const std::string& path = "");

    // Queues a write of the file (temp file, fsync, rename, on the writer thread) when the data differ
    // from the last write. Returns whether the slot is, or is being put, on disk; an unbound slot writes
    // nothing and returns false. With wait, returns once the write is done, with its real outcome.
    bool flush(bool wait = false);

    // Unbinds without writing (a write already queued still completes first); data stays in memory.
    void close();

    static constexpr long long maxFileBytes = 16ll << 20;  // a slot file larger than this is not read

    bool isBound() const { return bound_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Full file path of the bound slot ("" when unbound).
    std::string filePath() const;

    // Flushes every bound slot and waits for the writes (at exit). Returns true when all are on disk.
    static bool flushAllBound();

    // Called after every bind that (re)loads a slot, with that slot (main thread; listeners stay for the run).
    static void addBindListener(std::function<void(FlxSave&)> listener);

private:
    void load();
    void removeStaleTemporaryFiles() const;

    std::string name_;
    std::string path_;
    std::string file_;  // the resolved file, fixed at bind
    std::uint64_t lastTicket_ = 0;  // the writer's ticket of the last queued write
    bool bound_ = false;
    bool blocked_ = false;  // a bad file could not be moved aside: never overwrite it
    std::string lastWritten_;  // compact text of the last write (or of the loaded file)
    Value lastData_;           // data as of the last write, for the cheap unchanged check
    bool onDisk_ = false;
};
