#pragma once

#include "eng/core/Script.h"

#include <functional>

namespace com::korvunworks::foundation {

class IScenarioLauncher;

/// Answers the store's launch queries (such as a scenario to open); a store binding derives from it.
class SteamLaunch : public eng::Script {
public:
    /// The first launch query has been answered.
    bool hadFirstQuery() const { return m_hadFirstQuery; }
    /// Answers one query, then notes that the first was answered.
    void HandleQuery()
    {
        Respond();
        m_hadFirstQuery = true;
    }

protected:
    virtual void Respond() = 0;

private:
    bool m_hadFirstQuery = false;
};

/// The store layer's launch handler as the menus use it: the desktop menu root launches what the store hands
/// over.
class SteamLaunchHandler {
public:
    /// Answers the object that launches a scenario handed over by the store (the desktop menu root).
    std::function<IScenarioLauncher*()> scenarioLauncher;
    bool hadFirstQuery = false;
};

} // namespace com::korvunworks::foundation
