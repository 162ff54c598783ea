#pragma once

#include <bit>
#include <cstdint>

namespace korvun::game {

/// A power of a base and an exponent that seldom change from one turn to the next, worked out again only when
/// either does. Its answer is the one `std::pow` gives: the same bits in give the same bits out, so the kept
/// answer serves only inputs of exactly the bits it was worked out from.
class KeptPower {
public:
    float Of(float base, float exponent)
    {
        if (m_known && std::bit_cast<uint32_t>(base) == m_base && std::bit_cast<uint32_t>(exponent) == m_exponent)
            return m_value;
        return Keep(base, exponent);
    }

private:
    float Keep(float base, float exponent);

    bool m_known = false;
    uint32_t m_base = 0;
    uint32_t m_exponent = 0;
    float m_value = 0.0f;
};

} // namespace korvun::game
