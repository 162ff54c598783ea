/*
 * Converts border vertices between clipper units and world units, hashes them by value, and
 * supplies the hooks that carry z and the bisector through a clipper that works on x and y.
 */
#include "foundation/geometry/BorderVertex.h"

#include "foundation/core/Log.h"

#include <bit>
#include <functional>
#include <utility>

namespace korvun::engine {

// The arguments are already in clipper units, so nothing is scaled here: 1.9 is stored as 1 and
// -1.9 as -1.
BorderVertex::BorderVertex(float x, float y, float z)
    : quantized { static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z) }
{
}

eng::Vector3 BorderVertex::position() const
{
    // The division runs in double and narrows to float last; 15000 units become 1.5.
    return { static_cast<float>(quantized.x / clipperScaling), static_cast<float>(quantized.y / clipperScaling),
        static_cast<float>(quantized.z / clipperScaling) };
}

size_t BorderVertex::GetHashCode() const
{
    size_t hash = 17;
    auto mix = [&hash](size_t value) { hash = hash * 31u + value; };
    mix(std::hash<int32_t> {}(quantized.x));
    mix(std::hash<int32_t> {}(quantized.y));
    mix(std::hash<int32_t> {}(quantized.z));
    // Adding zero turns -0 into +0, which Equals treats as the same value.
    mix(std::bit_cast<uint32_t>(bisector.x + 0.0f));
    mix(std::bit_cast<uint32_t>(bisector.y + 0.0f));
    mix(std::bit_cast<uint32_t>(bisector.z + 0.0f));
    return hash;
}

void BorderVertex::ZFillFunction(const BorderVertex& bot1, const BorderVertex& top1, const BorderVertex& bot2,
    const BorderVertex& top2, BorderVertex& pt)
{
    // Summed in 64 bits because four int32 values can exceed the 32-bit range; z of 0, 0, 10000
    // and 10000 gives 5000.
    const int64_t sum = static_cast<int64_t>(bot1.quantized.z) + bot2.quantized.z + top1.quantized.z + top2.quantized.z;
    pt.quantized.z = static_cast<int32_t>(sum / 4);
    Log::Debug("ZFillFunction called. It's not implemented.");
}

void BorderVertex::ZAssignFunction(const BorderVertex& source, BorderVertex& target)
{
    target.quantized.z = source.quantized.z;
    target.bisector = source.bisector;
}

void BorderVertex::ZSwapFunction(BorderVertex& a, BorderVertex& b)
{
    std::swap(a.quantized.z, b.quantized.z);
    std::swap(a.bisector, b.bisector);
}

} // namespace korvun::engine
