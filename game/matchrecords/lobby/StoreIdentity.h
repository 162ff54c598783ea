#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

class GameSettings;

/// The player as the desktop store's stand-in knows them: an id drawn once from the cryptographic source and
/// kept in the settings, and the name the player typed (until they type one, "Player" and four digits of the id,
/// so that two players who never typed a name are still told apart).
struct StoreIdentity {
    uint64_t user = 0;
    std::string name;
    int32_t versusRank = 0;
    int32_t coopRank = 0;

    /// Reads the identity from the settings, drawing and saving an id the first time; a typed name given here
    /// replaces the stored one.
    static StoreIdentity FromSettings(GameSettings& settings, const std::string& typedName = {});
    /// The name shown for the player: the typed one, else the default made from the id.
    static std::string NameOf(const GameSettings& settings);
    static std::string NameOf(const std::string& typedName, uint64_t user);
};

} // namespace korvun::game
