#pragma once

#include "foundation/core/Error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

class WorldController;

/// Writes the running world to a saved-game file of the persistent data folder (a rooted name stands for
/// itself) at the current format version. The file is replaced atomically: a failed write keeps the previous
/// save readable. Saving is refused while the world does not allow it.
com::korvunworks::foundation::Error<> SaveWorldToFile(WorldController& world, std::string_view filename);
/// Why the running world cannot be saved now, as a refusal words it (an ended game, or one already won or lost
/// and ending, a tutorial, a test launch, a headquarters not placed yet); none when it can.
std::optional<std::string> WhySavingIsRefused(const WorldController& world);

/// Reads a saved-game file into the running world. A missing, damaged or newer file is refused with a
/// message naming the file and, once known, its format version.
com::korvunworks::foundation::Error<> LoadWorldFromFile(WorldController& world, std::string_view filename);

/// A fingerprint of every record a save of the world holds now (64-bit FNV-1a of the saved bytes, as 16 hex
/// digits): two runs that end in the same hash saved the same world. Taking it changes nothing in the world.
std::string WorldRecordsHash(WorldController& world);

/// One chapter of the world's records as a save would write it now.
struct WorldRecordChapter {
    std::string name;
    std::string hash; ///< FNV-1a of the chapter's bytes, as 16 hex digits.
    int32_t bytes = 0;
};

/// The world's records chapter by chapter, in save order, so two worlds that differ show where. Taking them
/// changes nothing in the world.
std::vector<WorldRecordChapter> WorldRecordChapters(WorldController& world);

/// The whole records' fingerprint and their chapters, from one pass over the world (each alone makes a pass).
struct WorldRecordsFingerprint {
    std::string hash; ///< as WorldRecordsHash
    std::vector<WorldRecordChapter> chapters; ///< as WorldRecordChapters
};
WorldRecordsFingerprint WorldRecordsHashAndChapters(WorldController& world);

} // namespace korvun::game
