#pragma once

#include "foundation/data/SaveMeta.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class ISavedWorld;

/// The player's named saved games in the save location: files named after the moment they were saved, with the
/// save extension (autosaves marked in the name). Listing reads only each file's header; a file whose header
/// cannot be read is listed as damaged with the reason and is never removed unless the player deletes it.
class NamedSaves {
public:
    /// One file of the list.
    struct Entry {
        std::filesystem::path path;
        /// The header; none for a damaged file.
        std::optional<korvun::engine::SaveMeta> meta;
        std::string damage; ///< Why the header could not be read; empty for a readable file.
        /// From the file's name; none for a name that holds no moment (such files are listed last).
        std::optional<korvun::engine::DateTime> savedAt;

        bool IsDamaged() const { return !meta.has_value(); }
        std::string FileName() const { return path.filename().string(); }
    };

    /// How many following seconds a new save may take its name from when the current one is taken.
    static constexpr int64_t kNameAttempts = 60;

    /// The save location's files, newest first; the campaign's quick save is never among them.
    static std::vector<Entry> List();
    /// Whether `List` would hold any file, without reading their headers.
    static bool AnyListed();

    /// A new file for the running game, named after now; the header it was written with, none (logged) when
    /// the game could not be written.
    static std::optional<korvun::engine::SaveMeta> SaveNew(ISavedWorld& world);
    /// Writes the running game over a listed save: the old file first takes a new time-stamped name, so one
    /// file remains; the header takes the running game's values. False (logged) when it could not be written.
    static bool Overwrite(korvun::engine::SaveMeta& meta, ISavedWorld& world);
    /// Removes a listed file, damaged or not; false (logged) when it could not be removed.
    static bool Delete(const Entry& entry);
};

} // namespace korvun::game
