// The key-press analysis of a play: one Ana per press.
#pragma once

#include <vector>

#include "rhythm/Ana.h"

class Analysis {
public:
    std::vector<Ana> anaArray;

    Value toValue() const;  // {"anaArray": [...]}
};
