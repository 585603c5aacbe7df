// A named save slot (FlxG::save): a Value object kept in memory and written as compact JSON to
// <per-user folder>/<path>/<name>.json. Writes are atomic, so a crash never leaves a broken slot.
#pragma once

#include "reflect/Value.h"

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

    // Loads the slot file. Missing file: empty data. Unreadable or unparsable file: traced, moved aside as
    // "<name>.json.bad-<ms since epoch>" and empty data. Binding the same name and path again keeps memory.
    // A slot bound elsewhere before is flushed first. Returns true once bound.
    bool bind(const std::string& name, const std::string& path = "");

    // Writes the file (temp file, fsync, rename) when the data differ from the last write.
    // Returns whether the slot is on disk; an unbound slot writes nothing and returns false.
    bool flush();

    // Unbinds without writing; data stays in memory.
    void close();

    bool isBound() const { return bound_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Full file path of the bound slot ("" when unbound).
    std::string filePath() const;

    // Flushes every bound slot (at exit). Returns true when all are on disk.
    static bool flushAllBound();

    // Called after every bind that (re)loads a slot, with that slot (main thread; listeners stay for the run).
    static void addBindListener(std::function<void(FlxSave&)> listener);

private:
    void load();

    std::string name_;
    std::string path_;
    bool bound_ = false;
    bool blocked_ = false;  // a bad file could not be moved aside: never overwrite it
    std::string lastWritten_;  // compact text of the last write (or of the loaded file)
    Value lastData_;           // data as of the last write, for the cheap unchanged check
    bool onDisk_ = false;
};
