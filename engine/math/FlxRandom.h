// The one random generator of engine and game (FlxG::random): seeded from the clock unless an
// initial seed is set, so a seeded run repeats exactly. Main thread only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

class FlxRandom {
public:
    FlxRandom();  // seeded from the clock

    // Uniform integer in [min, max], both ends included (the two are swapped when reversed).
    int int_(int min = 0, int max = 2147483647);
    // Uniform in [min, max).
    double float_(double min = 0, double max = 1);
    // True with `chance` percent.
    bool bool_(double chance = 50);

    // A uniform element; throws std::out_of_range for an empty list.
    template <class T>
    const T& getObject(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("FlxRandom::getObject: empty list");
        return list[static_cast<std::size_t>(int_(0, static_cast<int>(list.size()) - 1))];
    }

    // Restarts the sequence from `seed` (1 .. 2147483646; others are folded into that range).
    void setInitialSeed(std::int64_t seed);
    std::int64_t initialSeed() const { return initialSeed_; }
    // A new clock-based seed.
    void resetInitialSeed();

private:
    double next01();  // [0, 1)

    std::int64_t initialSeed_ = 1;
    std::int64_t state_ = 1;
};
