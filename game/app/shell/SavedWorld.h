#pragma once

#include "foundation/data/SaveMeta.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

class LaunchData;

/// What the application shell needs of a running world to write it as a saved game: the header summary, the
/// launch description it was started from, and its own chapters.
class ISavedWorld {
public:
    virtual ~ISavedWorld() = default;

    virtual korvun::engine::SaveMeta::GameSummary GetSaveSummary() const = 0;
    virtual LaunchData& GetLaunchData() = 0;
    /// Writes every chapter of the world, in its own order, after the header and the launch description.
    virtual void SerializeWorld(korvun::engine::Context& context, korvun::engine::Phase phase) = 0;
};

} // namespace korvun::game
