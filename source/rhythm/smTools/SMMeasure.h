// One measure of a StepMania chart: its rows as read, and one SMNote per character.
#pragma once

#include <string>
#include <vector>

#include "rhythm/smTools/SMNote.h"

class SMMeasure {
public:
    std::vector<SMNote> notes;
    std::vector<std::string> _measure;  // rows; always ends with one empty string

    explicit SMMeasure(std::vector<std::string> rows);

    static void registerReflection();  // "smTools.SMMeasure"
};
