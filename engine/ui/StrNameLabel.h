// One drop-down entry: the id sent back on a choice and the label shown.
#pragma once

#include <string>

struct StrNameLabel {
    std::string name;   // id
    std::string label;  // shown text
};
