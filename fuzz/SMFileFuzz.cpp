// Fuzz target: .sm text through the reader, the conversion and loading the converted chart.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/Trace.h"
#include "rhythm/Song.h"
#include "rhythm/smTools/SMFile.h"
#include "sys/StringTools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TraceSink::setEcho(false);
    static const std::string output =
        (std::filesystem::temp_directory_path() / ("qvt-fuzz-sm-" + std::to_string(::getpid()) + ".json")).string();
    const SMFile file(StringTools::split(std::string(reinterpret_cast<const char*>(data), size), "\n"));
    const std::string chart = file.convertToQVT(output).text;
    try {
        Song::loadFromJsonRAW(chart, "converted chart");
    } catch (const SongError&) {
        __builtin_trap();  // the converter must always write a loadable chart
    }
    return 0;
}
