#pragma once

#include "foundation/core/Error.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/SaveValueTypes.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

class LoadContext;
class SaveContext;

/// The header record of a saved game, its first chapter "SaveMeta": a small summary that the save and load
/// menus read alone to list saved games without loading them. It also names save files after the moment
/// they are made and reads that moment back from a name.
class SaveMeta : public Serializable {
public:
    /// What the record copies from the running game. The world fills it (operation name and idents from the
    /// launch record, values from the region's simulation, dates from the turn clock).
    struct GameSummary {
        std::string operationName;
        std::string mapIdent;
        std::string partnerIdent;
        int32_t difficulty = 0;
        /// The custom scenario's unique folder, last-saved stamp and overview names; none without one.
        struct Scenario {
            std::string uniqueDir;
            int64_t ticksLastSaved = 0;
            std::string customMapName;
            std::string customGovernorName;
        };
        std::optional<Scenario> scenario;
        float authority = 0;
        float averageZoneStabilityProgress = 0; ///< 0 to 1.
        float negotiationPeacePercent = 0;
        VeskoDate startDate; ///< The calendar date of turn 0.
        VeskoDate currentDate;
        bool isSpeedrun = false;
        int32_t gameturn = 0;
        /// The world as the player sees it, PNG bytes; empty where the map takes no picture (the phone, headless).
        std::vector<uint8_t> picture;
    };

    static constexpr std::string_view CHAPTER = "SaveMeta";
    static constexpr std::string_view EXTENSION = ".quellmarksave";
    static constexpr std::string_view AUTOSAVE_MARK = ".autosave.";
    /// The last chapter of a saved game: a check value over every byte before it, its header included.
    static constexpr std::string_view CHECK_CHAPTER = "SaveCheck";

    /// An empty record, to read into.
    SaveMeta() = default;
    /// Filled from the running game, marked automatic or not, with a new file name.
    SaveMeta(const GameSummary& game, bool autosave);
    /// Reads the record from an open save; throws DataFormatError when the file has no readable header
    /// (files of version 16 and older have none). Read answers the same as a result.
    explicit SaveMeta(LoadContext& context);
    static com::korvunworks::foundation::Error<SaveMeta> Read(LoadContext& context);
    /// Reads only the header of a save file (a name in the persistent data folder, or a rooted path) and
    /// leaves the rest of the file unread.
    static com::korvunworks::foundation::Error<SaveMeta> ReadFromFile(std::string_view filename);

    /// Ends a saved game with its check value, after its last record: FNV-1a over the file's header (with this
    /// chapter in its table) and every body byte before the value.
    static void WriteCheck(SaveContext& context);
    /// A file that ends with a check value must match it and end there; the error says how it does not. A file
    /// saved before saves had one has none to compare and passes. A matching check is then taken off the
    /// context, so that its records read as they always did, to the file's end. Needs a context read from a
    /// file, before any record is read.
    static com::korvunworks::foundation::Error<> VerifyCheck(LoadContext& context);

    /// Copies the summary fields from the running game; the workshop id is left as it is.
    void Update(const GameSummary& game);

    /// Names the save after the current time, refreshing `time` and `realdate`, and answers the name.
    std::string GenerateNewFileName(bool autosave);
    /// The same for given moments: universal time for the name and date, local time for `time`.
    std::string GenerateNewFileName(bool autosave, const DateTime& utc, const DateTime& local);
    /// The moment encoded in `filename`; the current local time, with an error line, when it holds none.
    DateTime ParseFilename() const;
    /// Reads a name of that form; none when it is not one.
    static std::optional<DateTime> ParseSaveName(std::string_view name);

    /// True with a custom scenario's folder or a workshop id.
    bool isScenario() const;

    /// The current time as universal and as local date-time.
    static DateTime CurrentUtcDateTime();
    static DateTime CurrentLocalDateTime();
    /// The British general date-time form, "dd/MM/yyyy HH:mm:ss".
    static std::string FormatGeneralDateTime(const DateTime& moment);
    /// The British short date, "dd/MM/yyyy".
    static std::string FormatShortDate(const DateTime& moment);

    void Serialize(Context& context, Phase phase) override;

    std::string operationName;
    std::string mapIdent;
    std::string partnerIdent;
    int32_t difficulty = 0;
    float reputation = 0;
    float stability = 0; ///< The average zone stability progress times 100.
    float peaceProgress = 0;
    VeskoDate gamedate;
    VeskoDate startdate;
    std::string realdate; ///< Short date of the save, "dd/MM/yyyy".
    std::string time; ///< Local time of day of the save, "HH:mm:ss".
    std::vector<uint8_t> thumbnail; ///< The world's picture when saved, PNG bytes; empty when none was taken.
    std::string filename;
    bool autosave = false;
    std::optional<std::string> scenarioDir; ///< Absent in files before version 30.
    uint64_t scenarioWorkshopID = 0;
    int64_t scenarioVersion = 0;
    std::optional<std::string> custom_region_name;
    std::optional<std::string> custom_partner_name;
    bool isSpeedrun = false;
    int32_t turn = 0;
};

} // namespace korvun::engine
