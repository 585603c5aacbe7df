// Save slot: load with a backup of bad files, flush only on change through an atomic write.
#include "save/FlxSave.h"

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
#include <vector>

namespace {
std::vector<FlxSave*>& boundSlots() {
    static auto* slots = new std::vector<FlxSave*>;  // never destroyed: slots close during static teardown
    return *slots;
}

std::vector<std::function<void(FlxSave&)>>& bindListeners() {
    static auto* listeners = new std::vector<std::function<void(FlxSave&)>>;
    return *listeners;
}

const Value& nullValue() {
    static const Value none;
    return none;
}

// "<file>.bad-<ms>", with a counter when that name is taken.
std::string backupName(const std::string& file) {
    const std::string stem = file + ".bad-" + std::to_string(static_cast<long long>(Date::nowMs()));
    std::string candidate = stem;
    for (int n = 1; FileSystem::exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    return candidate;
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

std::string FlxSave::filePath() const {
    if (!bound_) return "";
    return Path::join(AppStorage::userFolder() + path_, name_ + ".json");
}

bool FlxSave::bind(const std::string& name, const std::string& path) {
    if (bound_ && name == name_ && path == path_) return true;
    if (bound_) {
        flush();
        close();
    }
    name_ = name;
    path_ = path;
    bound_ = true;
    boundSlots().push_back(this);
    load();
    for (const auto& listener : bindListeners()) listener(*this);
    return true;
}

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
        Value loaded = Json::parse(File::getContent(file));
        if (loaded.is_object()) {
            data = std::move(loaded);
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
        blocked_ = true;
        trace("save slot " + file + " " + problem + " and could not be moved aside; it will not be overwritten");
    }
}

bool FlxSave::flush() {
    if (!bound_ || blocked_) return false;
    if (onDisk_ && data == lastData_) return true;  // the cheap check that makes flushing every frame fine
    if (!data.is_object()) {
        trace("save slot " + name_ + " not written: its data is not an object");
        return false;
    }
    std::string text = Json::stringify(data);
    if (!onDisk_ || text != lastWritten_) {
        const std::string file = filePath();
        try {
            FileSystem::createDirectory(Path::directory(file));
            File::saveContent(file, text);
        } catch (const IOError& e) {
            trace("save slot not written: " + std::string(e.what()));
            return false;
        }
        lastWritten_ = std::move(text);
        onDisk_ = true;
    }
    lastData_ = data;
    return true;
}

void FlxSave::close() {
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
    for (FlxSave* slot : boundSlots()) allOnDisk = slot->flush() && allOnDisk;
    return allOnDisk;
}

void FlxSave::addBindListener(std::function<void(FlxSave&)> listener) { bindListeners().push_back(std::move(listener)); }
