#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

class GameSettings;

/// The player as the desktop store's stand-in knows them: an id drawn once from the cryptographic source and
/// kept in the settings, and the name the player typed ("Player" until they type one).
struct StoreIdentity {
    uint64_t user = 0;
    std::string name;
    int32_t versusRank = 0;
    int32_t coopRank = 0;

    /// Reads the identity from the settings, drawing and saving an id the first time; a typed name given here
    /// replaces the stored one.
    static StoreIdentity FromSettings(GameSettings& settings, const std::string& typedName = {});
};

} // namespace korvun::game
