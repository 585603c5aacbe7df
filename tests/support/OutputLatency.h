// The test device's output plays what it mixes this much later, for one scope.
#pragma once

#include "sound/AudioDevice.h"

struct AddedOutputLatency {
    explicit AddedOutputLatency(double ms) { AudioDevice::setAddedLatencyMs(ms); }
    ~AddedOutputLatency() { AudioDevice::setAddedLatencyMs(0); }
    AddedOutputLatency(const AddedOutputLatency&) = delete;
    AddedOutputLatency& operator=(const AddedOutputLatency&) = delete;
};
