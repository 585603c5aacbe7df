// Park-Miller minimal-standard generator (48271 multiplier): small, portable and exactly repeatable.
#include "math/FlxRandom.h"

#include "core/FlxG.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {
// A single integer state drives every draw. Seeding folds a number into the valid range, next01
// advances the state one step, and integer, float and bool draws each take exactly one step, so
// repeating a run needs the same seed and the same order of calls.
constexpr std::int64_t MODULUS = 2147483647;
constexpr std::int64_t MULTIPLIER = 48271;

std::int64_t foldSeed(std::int64_t seed) {
    std::int64_t s = seed % (MODULUS - 1);  // seeds already in 1 .. MODULUS-2 stay as they are
    // A state of 0 would stay 0 under multiplication. The remainder keeps the seed's sign, so -5
    // becomes 2147483641.
    if (s <= 0) s += MODULUS - 1;
    return s;  // 1 .. MODULUS-1
}
}  // namespace

static FlxRandom randomInstance;
FlxRandom& FlxG::random = randomInstance;

FlxRandom::FlxRandom() { resetInitialSeed(); }

void FlxRandom::setInitialSeed(std::int64_t seed) {
    initialSeed_ = foldSeed(seed);
    state_ = initialSeed_;
}

void FlxRandom::resetInitialSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    setInitialSeed(static_cast<std::int64_t>(ticks));
}

double FlxRandom::next01() {
    state_ = (state_ * MULTIPLIER) % MODULUS;
    // State 1 gives 0.0, and the largest state stays just below 1.
    return static_cast<double>(state_ - 1) / static_cast<double>(MODULUS - 1);
}

int FlxRandom::int_(int min, int max) {
    if (min > max) std::swap(min, max);
    // Computed in double because the default range holds 2147483648 values, one more than an int
    // can express.
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    const auto offset = static_cast<std::int64_t>(std::floor(next01() * span));
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

double FlxRandom::float_(double min, double max) { return min + next01() * (max - min); }

bool FlxRandom::bool_(double chance) { return float_(0, 100) < chance; }
