#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// The competitive tiers, the letter grades within a difficulty of the competitive ranks: one list, which the
/// tier table and the tier names both read.
class VersusTier {
public:
    static constexpr int32_t E = 0;
    static constexpr int32_t D = 1;
    static constexpr int32_t C = 2;
    static constexpr int32_t B = 3;
    static constexpr int32_t A = 4;
    static constexpr int32_t ULTRA = 5;
    /// The top tier has a text of its own elsewhere, so it reads "unknown-5" here.
    static std::string ByName(int32_t tier);
};

} // namespace korvun::game
