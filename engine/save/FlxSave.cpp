// Save slot: load with a backup of bad files, flush only on change through an atomic write.
#include "save/FlxSave.h"

#include "save/SaveWriter.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "json/Json.h"
#include "json/JsonError.h"
#include "sys/AppStorage.h"
#include "sys/Date.h"
#include "sys/File.h"
#include "sys/FileSystem.h"
#include "sys/IOError.h"
#include "sys/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {
// Slots between bind() and close(), walked by flushAllBound(). Being built on first use, the list
// does not depend on the order in which static objects start.
std::vector<FlxSave*>& boundSlots() {
    static auto* slots = new std::vector<FlxSave*>;  // never destroyed: slots close during static teardown
    return *slots;
}

std::vector<std::function<void(FlxSave&)>>& bindListeners() {
    static auto* listeners = new std::vector<std::function<void(FlxSave&)>>;
    return *listeners;
}

// Lets get() return a reference even for a missing field.
const Value& nullValue() {
    static const Value none;
    return none;
}

// "<file>.bad-<ms>", with a counter when that name is taken.
std::string backupName(const std::string& file) {
    const std::string stem = file + ".bad-" + std::to_string(static_cast<long long>(Date::nowMs()));
    std::string candidate = stem;
    // If the plain name is taken, "-1" is tried, then "-2", until one is free, so an earlier
    // backup is not replaced.
    for (int n = 1; FileSystem::exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    return candidate;
}

// The size of a file in bytes, or -1 when it cannot be read.
long long fileBytes(const std::string& file) {
    struct stat info{};
    return ::stat(file.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// "<file>.tmp-<pid>-<n>" of a process that no longer runs (ours counts as running: its writes are ours).
bool staleTemporaryOf(const std::string& fileName, const std::string& candidate) {
    const std::string prefix = fileName + ".tmp-";
    if (candidate.rfind(prefix, 0) != 0) return false;
    char* end = nullptr;
    // For "a.json.tmp-4321-7" the number read stops at the second dash and gives 4321.
    const long pid = std::strtol(candidate.c_str() + prefix.size(), &end, 10);
    if (end == candidate.c_str() + prefix.size() || pid <= 0) return true;  // not one of ours: a leftover
    if (pid == ::getpid()) return false;
    // Signal 0 sends nothing and only tests for the process. Any error other than ESRCH, such as
    // EPERM for another user's process, means it may be running, so its file is kept.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

static FlxSave saveInstance;
FlxSave& FlxG::save = saveInstance;

FlxSave::FlxSave() = default;

FlxSave::~FlxSave() { close(); }

const Value& FlxSave::get(const std::string& field) const {
    const auto it = data.find(field);
    return it == data.end() ? nullValue() : *it;
}

void FlxSave::set(const std::string& field, Value value) { data[field] = std::move(value); }

std::string FlxSave::filePath() const { return bound_ ? file_ : ""; }

// Binding the current file again keeps the data in memory and does not reload. For another file,
// the old slot is flushed and closed first, while file_ still names it. Listeners run last, so
// they see the loaded data. The result is true even when load() had to block the slot.
bool FlxSave::bind(const std::string& name, const std::string& path) {
    const std::string file = Path::join(AppStorage::userFolder() + path, name + ".json");
    if (bound_ && file == file_) return true;
    if (bound_) {
        flush();
        close();
    }
    name_ = name;
    path_ = path;
    file_ = file;
    bound_ = true;
    boundSlots().push_back(this);
    removeStaleTemporaryFiles();
    load();
    for (const auto& listener : bindListeners()) listener(*this);
    return true;
}

// Starts from an empty object and fills it from the file if that is valid. A missing file leaves
// onDisk_ false, so the next flush() writes even an empty object.
void FlxSave::load() {
    data = Value::object();
    lastWritten_.clear();
    lastData_ = Value();
    onDisk_ = false;
    blocked_ = false;
    const std::string file = filePath();
    if (!FileSystem::exists(file)) return;
    std::string problem;
    try {
        // A size of -1 passes this test; the read below then deals with the file.
        if (fileBytes(file) > maxFileBytes)
            throw IOError("is larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
        Value loaded = Json::parse(File::getContent(file));
        if (loaded.is_object()) {
            data = std::move(loaded);
            // Kept in our own formatting, not the file's, so that flush() compares like with like.
            lastWritten_ = Json::stringify(data);
            lastData_ = data;
            onDisk_ = true;
            return;
        }
        problem = "is not a JSON object";
    } catch (const IOError& e) {
        problem = e.what();
    } catch (const JsonError& e) {
        problem = "is not valid JSON (" + std::string(e.what()) + ")";
    }
    const std::string backup = backupName(file);
    if (FileSystem::rename(file, backup)) {
        trace("save slot " + file + " " + problem + "; kept it as " + backup + " and started empty");
    } else {
        // Makes flush() return false, so the unreadable file stays as it is until the slot is
        // bound anew.
        blocked_ = true;
        trace("save slot " + file + " " + problem + " and could not be moved aside; it will not be overwritten");
    }
}

void FlxSave::removeStaleTemporaryFiles() const {
    const std::string folder = Path::directory(file_);
    const std::string fileName = name_ + ".json";
    if (!FileSystem::isDirectory(folder)) return;
    for (const std::string& entry : FileSystem::readDirectory(folder))
        if (staleTemporaryOf(fileName, entry)) FileSystem::deleteFile(Path::join(folder, entry));
}

bool FlxSave::flush(bool wait) {
    if (!bound_ || blocked_) return false;
    // onDisk_ is set when a write is queued, not when it ends, so a failed write must be noticed
    // before the unchanged test below.
    if (lastTicket_ && SaveWriter::failed(file_, lastTicket_)) onDisk_ = false;  // write it again
    // Comparing values first spares turning unchanged data into text. A ticket of 0 means nothing
    // was queued since binding, so there is nothing to wait for.
    if (onDisk_ && data == lastData_) return !wait || !lastTicket_ || SaveWriter::wait(file_, lastTicket_);
    if (!data.is_object()) {
        trace("save slot " + name_ + " not written: its data is not an object");
        return false;
    }
    std::string text = Json::stringify(data);
    if (!onDisk_ || text != lastWritten_) {
        lastTicket_ = SaveWriter::queue(file_, text);
        lastWritten_ = std::move(text);
        onDisk_ = true;
    }
    lastData_ = data;
    // Without wait, true means only that the write was queued; with it, the result is that of the
    // write.
    return !wait || !lastTicket_ || SaveWriter::wait(file_, lastTicket_);
}

// Waits for the queued write but starts none: changes made since the last flush() are not saved
// here, so bind() flushes first. The data member itself stays. Calling it on an unbound slot is
// harmless.
void FlxSave::close() {
    if (bound_ && lastTicket_) SaveWriter::wait(file_, lastTicket_);
    lastTicket_ = 0;
    auto& slots = boundSlots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
    bound_ = false;
    blocked_ = false;
    onDisk_ = false;
    lastWritten_.clear();
    lastData_ = Value();
}

bool FlxSave::flushAllBound() {
    bool allOnDisk = true;
    // flush() stands left of && so that every slot is written even after one has failed.
    for (FlxSave* slot : boundSlots()) allOnDisk = slot->flush(true) && allOnDisk;
    return allOnDisk;
}

// Called for later binds only; slots already bound are not announced.
void FlxSave::addBindListener(std::function<void(FlxSave&)> listener) { bindListeners().push_back(std::move(listener)); }
