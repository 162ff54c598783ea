#pragma once

#include "foundation/core/Error.h"
#include "foundation/data/SaveMeta.h"

#include <string>

namespace korvun::game {

class WorldController;

/// How the running world is written and read: the order of its chapters with their version gates, the
/// saved game's summary, the quick-save file and when saving is allowed.
class WorldSaving {
public:
    explicit WorldSaving(WorldController& world)
        : m_world(world)
    {
    }

    /// Writes or reads the whole world, chapter by chapter in the world's fixed order.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// Reads the world's chapters from the saved game the launch carries; nothing without one. The error names
    /// the cause.
    com::korvunworks::foundation::Error<> ResumeSavedGame();
    /// The saved-game header's summary: the launch's names and difficulty, the region's authority, stability
    /// and peace progress, and the dates and turn of the clock.
    korvun::engine::SaveMeta::GameSummary GetSaveSummary() const;
    /// The quick-save file of the current launch (campaign games keep their own).
    std::string GetQuickSaveFile() const;
    /// A placed headquarters, no tutorial, no test launch and no ended game.
    bool IsSavingAllowed() const;

private:
    WorldController& m_world;
};

} // namespace korvun::game
