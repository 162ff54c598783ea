#include "foundation/core/RandomExtensions.h"

#include "eng/core/Engine.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace korvun::engine {

namespace {
/// The unseeded source behind Chance; it is never saved, so its results never replay.
std::mt19937& UnseededSource()
{
    // Seeded from the engine's clock, as every clock the game reads.
    static std::mt19937 source(static_cast<std::mt19937::result_type>(
        static_cast<uint64_t>(std::max(eng::Engine::CurrentClock().RealSeconds(), 0.0) * 1'000'000.0)));
    return source;
}
} // namespace

bool RandomExtensions::Chance(float percentage)
{
    // 2^24 + 1 evenly spaced values from 0 to 1, both ends reachable and each exact in a float.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> distribution(0, steps);
    const float draw = static_cast<float>(distribution(UnseededSource())) / static_cast<float>(steps);
    return draw <= percentage;
}

} // namespace korvun::engine
