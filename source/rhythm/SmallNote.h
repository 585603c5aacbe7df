// The light note record the difficulty rating works on.
#pragma once

class SmallNote {
public:
    double strumTime;  // ms of chart time when gathered, then rescaled by the rating
    int noteData;      // 0..3 in the player's sections, 4..7 for the player's notes in the opponent's

    SmallNote(double strumTime_, int noteData_) : strumTime(strumTime_), noteData(noteData_) {}
};
