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
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qvt-fuzz-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "slots");
    AppStorage::setOverride(folder.string());
    File::saveContent((folder / "slots" / "tavlon.json").string(),
                      std::string(reinterpret_cast<const char*>(data), size));

    FlxSave slot;
    slot.bind("tavlon", "slots");
    slot.set("fuzzed", true);  // something to write whatever was read
    if (!slot.flush()) return 0;
    const std::string written = File::getContent(slot.filePath());
    slot.close();
    slot.bind("tavlon", "slots");
    if (Json::stringify(slot.data) != written) __builtin_trap();  // a written slot reads back as written
    slot.close();
    return 0;
}
