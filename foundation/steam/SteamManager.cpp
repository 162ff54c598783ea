/*
 * Each accessor returns a reference to a function-local static made on its first call, so all
 * callers share one manager, one workshop and one flag.
 */
#include "foundation/steam/SteamManager.h"

namespace com::korvunworks::foundation {

SteamManager& SteamManager::sharedInstance()
{
    static SteamManager s_manager;
    return s_manager;
}

SteamWorkshop& SteamManager::Workshop()
{
    static SteamWorkshop s_workshop;
    return s_workshop;
}

bool& SteamManager::InitializedFlag()
{
    static bool s_initialized = false;
    return s_initialized;
}

void SteamManager::HandleNewLaunchQuery() { }

} // namespace com::korvunworks::foundation
