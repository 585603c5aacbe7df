// Counts the instances of a class now in memory: a member of this type in the class is constructed
// and destroyed with every instance, so leaks show as a count that keeps growing (EngineCounts).
#pragma once

#include <atomic>

template <class Tag>
class LiveCount {
public:
    LiveCount() { ++count_; }
    LiveCount(const LiveCount&) { ++count_; }
    LiveCount& operator=(const LiveCount&) { return *this; }
    ~LiveCount() { --count_; }

    static long live() { return count_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> count_{0};
};
