#pragma once

#include "eng/core/Fields.h"

#include <cstdint>

namespace korvun::game {

/// The staged set-up of a new game, phase by phase; a resumed game gets only the spawning phases and Finished.
enum class LoadPhase : int32_t {
    NotLoaded = 0,
    Primary = 1,
    SpawningPrimary = 2,
    Secondary = 3,
    SpawningSecondary = 4,
    NexusPlaced = 5,
    Finished = 6,
};
ENG_ENUM(LoadPhase, "LoadPhase", { "NotLoaded", 0 }, { "Primary", 1 }, { "SpawningPrimary", 2 }, { "Secondary", 3 },
    { "SpawningSecondary", 4 }, { "NexusPlaced", 5 }, { "Finished", 6 })

/// The party of a unit: coalition soldiers, national soldiers or civilian specialists.
enum class Partisan : int32_t { International = 0, National = 1, Expert = 2 };
ENG_ENUM(Partisan, "Partisan", { "International", 0 }, { "National", 1 }, { "Expert", 2 })

/// The three kinds of zone.
enum class CoreZoneType : int32_t { Rural = 0, Urban = 1, Remote = 2 };
ENG_ENUM(CoreZoneType, "CoreZoneType", { "Rural", 0 }, { "Urban", 1 }, { "Remote", 2 })

/// Which half of an ability is unlocked.
enum class SubAbilityType : int32_t { active = 0, passive = 1 };

} // namespace korvun::game
