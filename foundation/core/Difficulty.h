#pragma once

#include <cstdint>
#include <string>

namespace korvun::engine {

/// Difficulty levels by number, as launches, regions, score cards, saved-game headers and the settings store
/// them, and their English names for the caller to localise. Rules compare against these names, never against
/// bare numbers; tables indexed by difficulty run from `Casual` to `MegaBrutal`. It sits in the foundation so
/// that every layer of the game, the score card's below the application's included, reads the same one.
class Difficulty {
public:
    static constexpr int32_t NeverWonGame = -1;
    static constexpr int32_t Casual = 0;
    static constexpr int32_t Normal = 1;
    static constexpr int32_t Brutal = 2;
    static constexpr int32_t MegaBrutal = 3;
    /// The number of levels, the length of every table indexed by difficulty.
    static constexpr int32_t Count = 4;
    /// "Casual", "Normal", "Brutal", "Mega Brutal"; "unknown-{0}" with the number for any other value.
    static std::string ByName(int32_t difficulty);
};

} // namespace korvun::engine
