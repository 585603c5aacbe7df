// Fuzz target: a replay file's text through loading, the playback lookup and the replay list's summary read.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/Trace.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"

namespace {
// Replays are read from "assets/replays/" under the working folder: work in a private one.
void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    const auto dir = std::filesystem::temp_directory_path() / ("qvt-fuzz-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "assets/replays");
    std::filesystem::current_path(dir);
    done = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TraceSink::setEcho(false);
    enterScratchFolder();
    {
        std::ofstream file("assets/replays/fuzz.veskReplay", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto rep = Replay::LoadReplay("fuzz.veskReplay");
    rep->findNote(1000, 2);
    const Value& notes = Record::get(rep->replay, "songNotes");
    if (notes.is_array() && !notes.empty()) rep->findNote(Dyn::toFloat(Record::at(notes[0], 0)), Dyn::toInt(Record::at(notes[0], 2)));
    Dyn::toInt(Record::get(rep->replay, "sf"));
    Dyn::toString(Record::get(rep->replay, "songName"));
    // The replay list's summary read accepts and refuses the same texts and keeps the same scalars.
    const auto summary = Replay::LoadSummary("fuzz.veskReplay");
    for (const char* field : {"songName", "songDiff", "replayGameVer", "sm", "chartPath"})
        if (Record::get(summary->replay, field) != Record::get(rep->replay, field)) std::abort();
    return 0;
}
