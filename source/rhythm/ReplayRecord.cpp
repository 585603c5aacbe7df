// Defaults of a new replay record.
#include "rhythm/ReplayRecord.h"

#include "rhythm/Analysis.h"
#include "rhythm/Conductor.h"
#include "rhythm/Replay.h"
#include "sys/Date.h"
#include "sys/DateTools.h"

// Supplies the record a Replay holds until a file is read, and the test that tells a replay from
// other JSON. noteOffset is deliberately absent from the defaults' members, which makes findNote
// compare exact strum times.
Value ReplayRecord::fresh() {
    Value record = Value::object();
    record["timestamp"] = DateTools::format(Date::now(), "%Y-%m-%d %H:%M:%S");
    record["noteSpeed"] = 1.5;
    record["replayGameVer"] = Replay::version;
    record["songNotes"] = Value::array();
    record["sf"] = Conductor::safeFrames;
    record["sm"] = false;
    record["ana"] = Analysis().toValue();
    record["isDownscroll"] = false;
    record["chartPath"] = "";
    record["songDiff"] = 1;
    record["songName"] = "No Song Found";
    record["songJudgements"] = Value::array();
    return record;
}

// Only the presence of the version member counts, not its value, so replays of other format
// versions are recognised too.
bool ReplayRecord::looksLikeReplay(const Value& record) {
    return record.is_object() && record.contains("replayGameVer");
}
