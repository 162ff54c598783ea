/*
 * Builds the player's identity from the settings, drawing an id while the stored one is not valid
 * and taking over a newly typed name, and saves only when something changed.
 */
#include "game/matchrecords/lobby/StoreIdentity.h"

#include "foundation/data/CryptFile.h"
#include "game/app/settings/GameSettings.h"
#include "platform/StoreIds.h"

#include <cstdio>

namespace korvun::game {

StoreIdentity StoreIdentity::FromSettings(GameSettings& settings, const std::string& typedName)
{
    bool changed = false;
    while (!platform::IsValidUserId(settings.storeUserId)) {
        const std::vector<uint8_t> random = korvun::engine::CryptFile::RandomBlock();
        uint64_t number = 0;
        // Packs the first eight random bytes with the highest first, so 01 02 at the front become
        // the top bytes 0x0102.
        for (size_t i = 0; i < 8; ++i)
            number = (number << 8) | random[i];
        settings.storeUserId = platform::MakeStoreId(platform::StoreIdKind::User, number);
        changed = true;
    }
    if (!typedName.empty() && typedName != settings.storePersonaName) {
        settings.storePersonaName = typedName.substr(0, 64);
        changed = true;
    }
    if (changed) (void)settings.Save();
    return StoreIdentity { settings.storeUserId, NameOf(settings), settings.versus_rank, settings.coop_rank };
}

std::string StoreIdentity::NameOf(const GameSettings& settings)
{
    return NameOf(settings.storePersonaName, settings.storeUserId);
}

std::string StoreIdentity::NameOf(const std::string& typedName, uint64_t user)
{
    if (!typedName.empty()) return typedName;
    if (!platform::IsValidUserId(user)) return "Player";
    char digits[8];
    // Leading zeros are kept: an id ending in 120042 gives "Player 0042". Four digits and the
    // terminator fit the buffer.
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(user % 10000u));
    return std::string("Player ") + digits;
}

} // namespace korvun::game
