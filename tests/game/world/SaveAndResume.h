#pragma once

#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The world's records as a save writes them now; the insurgents' visual activity is the map's to take (it clears
/// the flag as it shows it), so it is left out of the comparison.
inline std::vector<uint8_t> WorldRecords(WorldController& world)
{
    for (ZoneController* zone : world.zones)
        zone->local().rebel_visual_activity = false;
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    world.Serialize(save, save.phase);
    // What the pass lent out for the records (travellers counted where they stand) comes back.
    save.Complete();
    return save.ToFileBytes();
}

/// Saves the game into `file` and gives the records it saved, which the game resumed from it must show.
inline ::testing::AssertionResult SaveForResume(
    WorldController& world, const std::string& file, std::vector<uint8_t>& saved)
{
    const com::korvunworks::foundation::Error<> written = SaveWorldToFile(world, file);
    if (written.HasError()) return ::testing::AssertionFailure() << "not saved: " << written.ErrorText();
    saved = WorldRecords(world);
    return ::testing::AssertionSuccess();
}

/// Loads `file` into a fresh world, which must then hold exactly the records that were saved.
inline ::testing::AssertionResult ResumesAsSaved(
    WorldController& world, const std::string& file, const std::vector<uint8_t>& saved)
{
    const com::korvunworks::foundation::Error<> loaded = LoadWorldFromFile(world, file);
    if (loaded.HasError()) return ::testing::AssertionFailure() << "not loaded: " << loaded.ErrorText();
    if (WorldRecords(world) != saved) return ::testing::AssertionFailure() << "the resumed world differs from the save";
    return ::testing::AssertionSuccess();
}

} // namespace korvun::game::test
