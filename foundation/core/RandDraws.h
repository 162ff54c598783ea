#pragma once

#include "foundation/core/Rand.h"

#include <bit>
#include <cstdint>

namespace korvun::engine {

/// A plain Rand's own draws, taken inline instead of through the virtual call: for loops that take thousands of
/// draws a turn. The numbers and their order are exactly RandomInt's, RandomFloat's and Chance's; a subclass's
/// overrides are not consulted, so it is made only over a generator that is a Rand itself. The state is carried
/// here and handed back when it goes, so the loop keeps it in a register: while it lives, nothing else may draw
/// from the generator.
class RandDraws {
public:
    explicit RandDraws(Rand& rand)
        : m_rand(rand)
        , m_state(rand.GetState())
    {
    }
    RandDraws(const RandDraws&) = delete;
    RandDraws& operator=(const RandDraws&) = delete;
    ~RandDraws() { m_rand.SetState(m_state); }

    int32_t RandomInt(int32_t min, int32_t max)
    {
        const uint32_t s = Advance();
        const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        const uint32_t offset = static_cast<uint32_t>((static_cast<uint64_t>(s) * range) >> 32);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
    }
    float RandomFloat(float min, float max)
    {
        const uint32_t s = Advance();
        const float f = std::bit_cast<float>(0x3F800000u | (s >> 9)) - 1.0f;
        return (max - min) * f + min;
    }
    bool Chance(float probability) { return RandomFloat(0.0f, 1.0f) < probability; }

    /// A probability put once in the draws' own terms, for a loop that asks the same chance many times:
    /// `Chance(Odds(p))` holds exactly when `Chance(p)` would, on the same draw.
    class Odds {
    public:
        constexpr explicit Odds(float probability)
        {
            // A draw's unit float is its top 23 bits over 2^23, exactly: it lies below the probability exactly
            // when those bits lie below the probability times 2^23, rounded up.
            const double scaled = static_cast<double>(probability) * kSteps;
            if (!(scaled > 0.0)) return;
            if (scaled >= kSteps) {
                m_below = kAlways;
                return;
            }
            m_below = static_cast<uint32_t>(scaled);
            if (static_cast<double>(m_below) < scaled) ++m_below;
        }

    private:
        friend class RandDraws;
        static constexpr double kSteps = 8388608.0; ///< 2^23
        static constexpr uint32_t kAlways = 1u << 23;
        uint32_t m_below = 0; ///< the draws whose top 23 bits lie below this hold
    };
    bool Chance(Odds odds) { return (Advance() >> 9) < odds.m_below; }

private:
    uint32_t Advance()
    {
        const uint32_t s = m_state;
        m_state = Rand::Step(s);
        return s;
    }

    Rand& m_rand;
    uint32_t m_state;
};

} // namespace korvun::engine
