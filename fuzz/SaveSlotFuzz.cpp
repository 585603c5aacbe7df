// Fuzz target: the bytes of a save slot file through binding (a bad slot is kept aside, defaults used),
// a write and a second binding, which must read back exactly what was written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/Trace.h"
#include "json/Json.h"
#include "save/FlxSave.h"
#include "sys/AppStorage.h"
#include "sys/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TraceSink::setEcho(false);
    // In memory where the system offers it: every run writes and syncs a file.
    static const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    static const std::filesystem::path folder = base / ("qvt-fuzz-save-" + std::to_string(::getpid()));
    static const struct RemovedAtExit {
        ~RemovedAtExit() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removedAtExit;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "slots");
    AppStorage::setOverride(folder.string());
    File::saveContent((folder / "slots" / "tavlon.json").string(),
                      std::string(reinterpret_cast<const char*>(data), size));

    FlxSave slot;
    slot.bind("tavlon", "slots");
    slot.set("fuzzed", true);  // something to write whatever was read
    if (!slot.flush(true)) return 0;
    const std::string written = File::getContent(slot.filePath());
    slot.close();
    slot.bind("tavlon", "slots");
    if (Json::stringify(slot.data) != written) __builtin_trap();  // a written slot reads back as written
    slot.close();
    return 0;
}
