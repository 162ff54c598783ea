/*
 * Builds the player's identity from the settings, first filling in a missing id or a newly typed
 * name.
 */
#include "game/multiplayer/lobby/StoreIdentity.h"

#include "foundation/data/CryptFile.h"
#include "game/app/settings/GameSettings.h"
#include "platform/StoreIds.h"

namespace korvun::game {

StoreIdentity StoreIdentity::FromSettings(GameSettings& settings, const std::string& typedName)
{
    bool changed = false;
    // Zero or any other stored id that fails the check is replaced; a draw that fails it is drawn
    // again.
    while (!platform::IsValidUserId(settings.storeUserId)) {
        const std::vector<uint8_t> random = korvun::engine::CryptFile::RandomBlock();
        uint64_t number = 0;
        // The first byte drawn ends up highest.
        for (size_t i = 0; i < 8; ++i)
            number = (number << 8) | random[i];
        settings.storeUserId = platform::MakeStoreId(platform::StoreIdKind::User, number);
        changed = true;
    }
    if (!typedName.empty() && typedName != settings.storePersonaName) {
        settings.storePersonaName = typedName.substr(0, 64);
        changed = true;
    }
    // Written only after a change, so plain reads leave the settings file alone.
    if (changed) (void)settings.Save();
    return StoreIdentity { settings.storeUserId,
        settings.storePersonaName.empty() ? std::string("Player") : settings.storePersonaName, settings.versus_rank,
        settings.coop_rank };
}

} // namespace korvun::game
