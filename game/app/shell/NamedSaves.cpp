/*
 * Finds, writes, replaces and deletes save files in one folder and keeps no state between calls:
 * the folder is read anew each time. The full list and the quick check share one filter, so they
 * agree on what counts as a save. Writing takes the world's summary for the header, settles the
 * file name first, and then hands header and world to App for the file work.
 */
#include "game/app/shell/NamedSaves.h"

#include "game/app/shell/App.h"
#include "game/app/shell/SavedWorld.h"
#include "game/app/tables/Constants.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::SaveMeta;

namespace {
/// Whether a file of the save location is one the list shows: a regular save file, not the campaign's quick save.
bool IsListed(const std::filesystem::directory_entry& file)
{
    if (file.path().extension() != SaveMeta::EXTENSION) return false;
    if (file.path().filename().string().find(Constants::QuickSaveCampaignFilename) != std::string::npos) return false;
    // The error code form answers false for a file that vanished during the scan instead of
    // throwing.
    std::error_code kind;
    return file.is_regular_file(kind);
}
} // namespace

bool NamedSaves::AnyListed()
{
    // With the error code, a folder that cannot be opened gives an empty range, so the answer is
    // false.
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(Constants::SaveLocation(), error))
        if (IsListed(file)) return true;
    return false;
}

std::vector<NamedSaves::Entry> NamedSaves::List()
{
    const std::filesystem::path folder = Constants::SaveLocation();
    std::vector<Entry> entries;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        if (!IsListed(file)) continue;
        const std::string name = file.path().filename().string();
        Entry entry;
        entry.path = file.path();
        // The moment comes from the name, before the header is read, so a damaged file still sorts
        // by time.
        entry.savedAt = SaveMeta::ParseSaveName(name);
        auto header = SaveMeta::ReadFromFile(file.path().string());
        if (header.HasError()) {
            Log::Warning("Couldn't load save game meta: {0}", header.ErrorText());
            entry.damage = header.ErrorText();
        } else {
            entry.meta = header.GetValue();
            // The file may have been renamed since it was written: its own name is the one to load and delete.
            entry.meta->filename = name;
        }
        entries.push_back(std::move(entry));
    }
    if (error) Log::Warning("Couldn't list the saved games in {0}: {1}", folder.string(), error.message());
    // Names that hold a moment come first, then the later moment, and ties go to the greater file
    // name, which gives a fixed order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.savedAt.has_value() != b.savedAt.has_value()) return a.savedAt.has_value();
        if (a.savedAt && a.savedAt->ticks != b.savedAt->ticks) return a.savedAt->ticks > b.savedAt->ticks;
        return a.FileName() > b.FileName();
    });
    return entries;
}

std::optional<SaveMeta> NamedSaves::SaveNew(ISavedWorld& world)
{
    SaveMeta meta(world.GetSaveSummary(), false);
    // Two saves within one second would share a name: a later one takes the next free second, never the file of
    // an earlier one.
    const korvun::engine::DateTime utc = SaveMeta::CurrentUtcDateTime();
    const korvun::engine::DateTime local = SaveMeta::CurrentLocalDateTime();
    for (int64_t later = 1;
         later <= kNameAttempts && std::filesystem::exists(Constants::SaveLocation() / meta.filename); ++later) {
        // Steps count from the moment taken before the loop: the third try is named three seconds
        // after it, in both clocks alike.
        const int64_t step = later * korvun::engine::DateTime::TicksPerSecond;
        meta.GenerateNewFileName(false, { utc.ticks + step, utc.kind }, { local.ticks + step, local.kind });
    }
    // The loop ends on a free name or after the last try, so only this test tells the two apart.
    if (std::filesystem::exists(Constants::SaveLocation() / meta.filename)) {
        Log::Error("cannot save: the saved games named after the next {0} seconds exist already", kNameAttempts);
        return std::nullopt;
    }
    if (!App::SaveGameWithMeta(meta, world, false)) return std::nullopt;
    return meta;
}

bool NamedSaves::Overwrite(SaveMeta& meta, ISavedWorld& world)
{
    const SaveMeta::GameSummary summary = world.GetSaveSummary();
    meta.operationName = summary.operationName;
    // The save is written only after the rename succeeded.
    if (!App::RenameFileWithMeta(meta)) return false;
    meta.Update(summary);
    return App::SaveGameWithMeta(meta, world, false);
}

bool NamedSaves::Delete(const Entry& entry)
{
    return App::DeleteSavedGame(entry.FileName());
}

} // namespace korvun::game
