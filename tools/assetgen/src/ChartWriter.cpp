// Member order follows the chart editor's own files, so generated charts read like saved ones.
#include "ChartWriter.h"

#include <cmath>

namespace assetgen {

// Turns a planned song into the chart JSON of one difficulty. chart goes through the sections,
// gathers the notes that fall in each and asks laneOf for their lanes, which depend on whose
// section it is: direction 2 is lane 2 when the note's side matches the section, otherwise 6. The
// plan is only read.
int ChartWriter::laneOf(const PlannedNote& note, bool sectionMustHit) {
    return note.direction + (note.player == sectionMustHit ? 0 : 4);
}

Json ChartWriter::chart(const SongPlan& plan, Difficulty difficulty) {
    Json sections = Json::array();
    // Matched to plan.sections by index, so it needs at least as many elements.
    const auto& tempoSections = plan.tempo.sections();
    for (size_t i = 0; i < plan.sections.size(); ++i) {
        const auto& section = plan.sections[i];
        const auto& timing = tempoSections[i];
        Json notes = Json::array();
        // A section spans 16 steps, and the integer division finds it: step 35 belongs to section
        // 2.
        for (const auto& note : plan.notes)
            if (note.inChart(difficulty) && note.step / 16 == static_cast<int>(i))
                notes.push_back({note.strumMs, laneOf(note, section.mustHit), note.sustainMs});
        // A section ends where the next one starts; the last ends with the song.
        const double endMs = i + 1 < tempoSections.size() ? tempoSections[i + 1].startMs : plan.tempo.totalMs();
        // Times are rounded to a thousandth of a millisecond, so 1333.33333 is written as
        // 1333.333.
        sections.push_back({{"sectionNotes", notes},
                            {"lengthInSteps", timing.lengthSteps},
                            {"typeOfSection", 0},
                            {"mustHitSection", section.mustHit},
                            {"bpm", timing.bpm},
                            {"changeBPM", section.changeBPM},
                            {"altAnim", section.altAnim},
                            {"startTime", std::round(timing.startMs * 1000) / 1000},
                            {"endTime", std::round(endMs * 1000) / 1000}});
    }
    Json events = Json::array();
    for (const auto& event : plan.events)
        events.push_back({{"name", event.name}, {"position", event.position}, {"value", event.value}, {"type", event.type}});

    Json song{{"song", plan.title}, {"notes", sections}, {"bpm", plan.bpm}, {"needsVoices", true},
              {"speed", plan.speeds[difficulty]}};
    // Merged after the members above, so a character member with the same name would replace one
    // of them.
    for (const auto& [member, value] : plan.characters.items()) song[member] = value;
    song["validScore"] = true;
    song["chartVersion"] = "2";
    song["eventObjects"] = events;
    return Json{{"song", song}};
}

}  // namespace assetgen
