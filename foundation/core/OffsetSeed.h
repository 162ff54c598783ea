#pragma once

#include <cstdint>

namespace korvun::engine {

/// A seed moved on by an offset in 32 bits, wrapping round as two's complement: the seeds made from one seed
/// (a week's challenges, a lobby's map offers) stay defined at the top of the range.
constexpr int32_t OffsetSeed(int32_t seed, int64_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(static_cast<uint64_t>(offset)));
}

} // namespace korvun::engine
