// One step character of a StepMania note row and its column.
#pragma once

#include <string>

class SMNote {
public:
    std::string data;  // the character, exactly as in the row
    int lane;          // index within the row

    SMNote(std::string data_, int lane_) : data(std::move(data_)), lane(lane_) {}

    static void registerReflection();  // "smTools.SMNote"
};
