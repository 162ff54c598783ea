#pragma once

#include "apps/vesko-services/ServiceDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::services {

/// The scenarios players share: their texts and tags, the archive and icon of the current version, the counts
/// of plays and downloads, one vote and one report per player. Only the owner changes or removes a scenario.
class ScenarioRecords {
public:
    struct Scenario {
        int64_t id = 0;
        int64_t owner = 0;
        std::string author;
        std::string title;
        std::string description;
        std::vector<std::string> tags;
        int32_t visibility = 0;
        int32_t hidden = 0;
        int64_t updated = 0; ///< Seconds since 1970 UTC of the current version.
        int32_t played = 0;
        int32_t downloaded = 0;
        int32_t ups = 0;
        int32_t downs = 0;
        bool hasArchive = false;
        bool hasIcon = false;
    };
    /// The texts a publish request sets.
    struct Texts {
        std::string title;
        std::string description;
        std::vector<std::string> tags;
        int32_t visibility = 0;
    };
    enum class Sort { Featured, All, New, Downloads };
    struct Query {
        Sort sort = Sort::Downloads;
        std::string search; ///< Matched anywhere in the title, description or author, any case.
        std::vector<std::string> tags; ///< Every one must be among the scenario's tags.
        std::optional<int64_t> owner;
        bool ownerAsking = false; ///< The owner sees their unlisted and hidden scenarios too.
        int64_t from = 0;
        int64_t count = 10;
        int64_t day = 0; ///< Turns the order of the "all" tab, the same for a whole day.
    };
    struct Page {
        int64_t total = 0;
        std::vector<Scenario> scenarios;
    };
    enum class Outcome { Done, NotFound, NotOwner, TooMany };

    explicit ScenarioRecords(ServiceDatabase& database);

    /// A new scenario of the owner; TooMany when the owner keeps `largest` already.
    Outcome Create(
        int64_t owner, std::string_view author, const Texts& texts, int64_t now, int32_t largest, int64_t* id);
    Outcome UpdateTexts(int64_t id, int64_t owner, const Texts& texts, int64_t now);
    /// Stores the archive ("data") or the icon ("icon") of the owner's scenario; a new archive is a new version.
    Outcome StoreFile(int64_t id, int64_t owner, std::string_view kind, std::span<const uint8_t> bytes, int64_t now);
    Outcome Remove(int64_t id, int64_t owner);

    std::optional<Scenario> Find(int64_t id);
    std::optional<std::vector<uint8_t>> File(int64_t id, std::string_view kind);
    Page List(const Query& query);

    void CountDownload(int64_t id);
    void CountPlay(int64_t id);
    /// The voter's one vote: 1 up, -1 down, 0 takes it back. False when no such scenario.
    bool Rate(int64_t id, std::string_view voter, int32_t rating);
    /// The reporter's one report; the scenario is hidden once `hideAt` players reported it. False when no such
    /// scenario.
    bool Report(int64_t id, std::string_view reporter, int64_t now, int32_t hideAt);

private:
    static void WriteTags(SqliteDatabase& db, int64_t id, const std::vector<std::string>& tags);

    ServiceDatabase& m_database;
};

} // namespace korvun::services
