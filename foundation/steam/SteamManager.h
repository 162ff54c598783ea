#pragma once

#include "foundation/steam/SteamWorkshop.h"

namespace com::korvunworks::foundation {

class SteamLaunchHandler;

/// The desktop game store's service object. This build has no store: nothing sets Initialized, so every
/// caller, which checks it before touching the store, skips its store features; GetLaunchHandler answers none
/// and HandleNewLaunchQuery does nothing. A platform with the store fills these in.
class SteamManager {
public:
    /// The one service object.
    static SteamManager& sharedInstance();
    /// The store's workshop access.
    static SteamWorkshop& Workshop();
    /// The store's services have started.
    static bool Initialized() { return InitializedFlag(); }

    /// The store's launch handler of that type; none without a store.
    template <class T> static T* GetLaunchHandler() { return nullptr; }
    /// Has the launch handler read and act on the current launch's parameters; nothing without a store.
    void HandleNewLaunchQuery();

private:
    friend struct SteamManagerTestAccess;
    static bool& InitializedFlag();
};

} // namespace com::korvunworks::foundation
