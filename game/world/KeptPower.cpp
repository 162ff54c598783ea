/*
 * Works out the power anew and stores it beside its inputs' bits for Of to compare.
 */
#include "game/world/KeptPower.h"

#include <cmath>

namespace korvun::game {

float KeptPower::Keep(float base, float exponent)
{
    m_value = std::pow(base, exponent);
    m_base = std::bit_cast<uint32_t>(base);
    m_exponent = std::bit_cast<uint32_t>(exponent);
    m_known = true;
    return m_value;
}

} // namespace korvun::game
