// Fuzz target: chart text through the loader and every reader of a loaded chart.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Trace.h"
#include "json/Json.h"
#include "rhythm/Conductor.h"
#include "rhythm/DiffCalc.h"
#include "rhythm/NoteRecord.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "rhythm/TimingStruct.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TraceSink::setEcho(false);
    SwagSong song;
    try {
        song = Song::loadFromJsonRAW(std::string(reinterpret_cast<const char*>(data), size), "fuzz chart");
    } catch (const SongError&) {
        return 0;
    }
    Conductor::mapBPMChanges(song);
    Conductor::changeBPM(Record::getFloat(song, "bpm"));
    Song::rebuildEvents(song);  // rebuilds the events and the timing segments
    TimingStruct::getTimingAtBeat(4);
    TimingStruct::getTimingAtTimestamp(1000);
    NoteRecord::fromChart(song, 0, Conductor::stepCrochet);
    DiffCalc::CalculateDiff(song);
    Value wrapper = Value::object();
    wrapper["song"] = song;
    Json::stringify(wrapper, " ");
    return 0;
}
