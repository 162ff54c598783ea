#pragma once

#include "apps/vesko-services/ServiceDatabase.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace korvun::services {

/// What the game service keeps: the two-player matches hosts report, contact and crash reports, a count of analytics
/// events per day, and the billboard poll's votes. Analytics keeps counts only, never a player's lines.
class GameServiceRecords {
public:
    /// A match the host has not reported for this long is no longer counted as in progress.
    static constexpr int64_t kMatchSilenceSeconds = 2 * 180 + 60;
    /// The contact reports kept; the oldest go first.
    static constexpr int64_t kLargestContactReports = 10000;

    /// The crash reports kept; the oldest go first.
    static constexpr int64_t kLargestCrashReports = 10000;

    enum class MatchReport { GameStart, Ping, Finish, Disconnect };
    struct ContactReport {
        std::string email;
        bool news = false;
        std::string category;
        std::string description;
        std::string product;
        std::string system;
    };

    explicit GameServiceRecords(ServiceDatabase& database);

    void ReportMatch(MatchReport report, std::string_view game, std::string_view client, int64_t now);
    int64_t GamesInProgress(int64_t now);
    /// The match's ending ("finish", "disconnect") or empty while it runs; for the tests and the operator.
    std::string MatchEnding(std::string_view game, std::string_view client);

    void KeepContactReport(const ContactReport& report, int64_t now);
    int64_t ContactReportCount();

    /// A game's crash report, its text already checked.
    void KeepCrashReport(std::string_view build, std::string_view fault, std::string_view report, int64_t now);
    int64_t CrashReportCount();

    void CountAnalytics(int64_t day, const std::map<std::string, int64_t>& hits);
    std::map<std::string, int64_t> AnalyticsCounts(int64_t day);

    /// The voter's one vote in the poll (a later one replaces it).
    void VoteInPoll(std::string_view poll, std::string_view voter, int32_t choice);
    std::map<int32_t, int64_t> PollResults(std::string_view poll);

private:
    ServiceDatabase& m_database;
};

} // namespace korvun::services
