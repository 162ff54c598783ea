/*
 * Stores what running games send in: match reports, contact and crash reports, analytics counts
 * and poll votes. Each kind has its own table and its own pair of writing and reading methods, all
 * going through the one shared ServiceDatabase. Tables that would grow with use are trimmed as
 * part of the write that adds to them: matches by age, contact and crash reports by number. Times
 * and days come from the caller.
 */
#include "apps/vesko-services/GameServiceRecords.h"

#include <string>

namespace korvun::services {

namespace {

/// The reports' tables keep their newest rows only; the table's name is always one of ours, never a client's.
void KeepNewest(SqliteDatabase& db, std::string_view table, int64_t largest)
{
    // The name is joined into the SQL because a bound parameter can stand for a value but not for
    // a table.
    const std::string name(table);
    // Counts back from the highest id: with 1005 as the highest and 1000 to keep, ids up to 5 go.
    // Gaps in the ids count as if they were rows, so fewer may stay. On an empty table MAX is null
    // and nothing is deleted.
    db.Prepare("DELETE FROM " + name + " WHERE id <= (SELECT MAX(id) FROM " + name + ") - ?").Bind(1, largest).Run();
}

// Takes the table's name into the SQL as it stands, so the name must come from this code, as
// above.
int64_t RowCount(ServiceDatabase& database, std::string_view table)
{
    return database.With([&](SqliteDatabase& db) {
        SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM " + std::string(table));
        return count.Step() ? count.Int(0) : int64_t { 0 };
    });
}

} // namespace

GameServiceRecords::GameServiceRecords(ServiceDatabase& database)
    : m_database(database)
{
}

// A report and the clean-up after it are committed together. The clean-up goes by the last sign of
// life, so a match that was never ended also goes after 30 days, or 2,592,000 seconds, of silence.
void GameServiceRecords::ReportMatch(MatchReport report, std::string_view game, std::string_view client, int64_t now)
{
    m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        switch (report) {
        // The replacing row is a new one: columns not named in the insert, such as the ending and
        // the count of pings, start again from their defaults.
        case MatchReport::GameStart:
            // A lobby reused for a new match starts it afresh.
            db.Prepare("INSERT OR REPLACE INTO matches(game, client, started, seen) VALUES(?, ?, ?, ?)")
                .Bind(1, game)
                .Bind(2, client)
                .Bind(3, now)
                .Bind(4, now)
                .Run();
            break;
        case MatchReport::Ping:
            // A ping for an unknown or ended match changes no row, so a late one cannot reopen a
            // match.
            db.Prepare("UPDATE matches SET seen = ?, pings = pings + 1 WHERE game = ? AND client = ? AND ended IS NULL")
                .Bind(1, now)
                .Bind(2, game)
                .Bind(3, client)
                .Run();
            break;
        // The first ending stands: a disconnect that arrives after a finish finds the match ended
        // and leaves "finish" in place.
        case MatchReport::Finish:
        case MatchReport::Disconnect:
            db.Prepare("UPDATE matches SET seen = ?, ended = ?, ending = ? WHERE game = ? AND client = ? AND ended IS "
                       "NULL")
                .Bind(1, now)
                .Bind(2, now)
                .Bind(3, report == MatchReport::Finish ? "finish" : "disconnect")
                .Bind(4, game)
                .Bind(5, client)
                .Run();
            break;
        }
        // Matches long over are of no more use to anyone.
        db.Prepare("DELETE FROM matches WHERE seen < ?").Bind(1, now - 30 * 24 * 3600).Run();
        transaction.Commit();
    });
}

// A match whose client vanished without a report stays open in the table, so it must also have
// been seen lately to count. One seen exactly kMatchSilenceSeconds ago still does.
int64_t GameServiceRecords::GamesInProgress(int64_t now)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM matches WHERE ended IS NULL AND seen >= ?");
        return count.Bind(1, now - kMatchSilenceSeconds).Step() ? count.Int(0) : int64_t { 0 };
    });
}

std::string GameServiceRecords::MatchEnding(std::string_view game, std::string_view client)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteStatement find = db.Prepare("SELECT ending FROM matches WHERE game = ? AND client = ?");
        // Step has to come first, as there is no column to read without a row. An unknown match
        // and one still running both answer an empty text.
        return find.Bind(1, game).Bind(2, client).Step() && !find.IsNull(0) ? find.Text(0) : std::string();
    });
}

void GameServiceRecords::KeepContactReport(const ContactReport& report, int64_t now)
{
    m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        db.Prepare("INSERT INTO contact_reports(at, email, news, category, description, product, system) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, now)
            .Bind(2, report.email)
            .Bind(3, int64_t { report.news ? 1 : 0 })
            .Bind(4, report.category)
            .Bind(5, report.description)
            .Bind(6, report.product)
            .Bind(7, report.system)
            .Run();
        // Trimmed within the insert's transaction, so other readers do not see the table above its
        // limit.
        KeepNewest(db, "contact_reports", kLargestContactReports);
        transaction.Commit();
    });
}

int64_t GameServiceRecords::ContactReportCount()
{
    return RowCount(m_database, "contact_reports");
}

void GameServiceRecords::KeepCrashReport(
    std::string_view build, std::string_view fault, std::string_view report, int64_t now)
{
    m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        db.Prepare("INSERT INTO crash_reports(at, build, fault, report) VALUES(?, ?, ?, ?)")
            .Bind(1, now)
            .Bind(2, build)
            .Bind(3, fault)
            .Bind(4, report)
            .Run();
        // The newest row has the highest id, so the report just stored survives the trimming as
        // long as the limit is above zero.
        KeepNewest(db, "crash_reports", kLargestCrashReports);
        transaction.Commit();
    });
}

int64_t GameServiceRecords::CrashReportCount()
{
    return RowCount(m_database, "crash_reports");
}

void GameServiceRecords::CountAnalytics(int64_t day, const std::map<std::string, int64_t>& hits)
{
    // Nothing to add, so no transaction is opened.
    if (hits.empty()) return;
    m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        // In the update, hits is the stored count and excluded.hits the one being added: 5 stored
        // and 3 sent make 8.
        SqliteStatement add = db.Prepare("INSERT INTO analytics(day, ident, hits) VALUES(?, ?, ?) "
                                         "ON CONFLICT(day, ident) DO UPDATE SET hits = hits + excluded.hits");
        for (const auto& [ident, count] : hits) {
            // One prepared statement serves the whole batch, with all three values bound anew in
            // each round.
            add.Bind(1, day).Bind(2, ident).Bind(3, count);
            add.Run();
        }
        // A failure before this point leaves none of the batch counted, so the counts are not half
        // added.
        transaction.Commit();
    });
}

// Idents without a row for that day are absent from the map, and a day without rows gives an empty
// one.
std::map<std::string, int64_t> GameServiceRecords::AnalyticsCounts(int64_t day)
{
    return m_database.With([&](SqliteDatabase& db) {
        std::map<std::string, int64_t> counts;
        SqliteStatement read = db.Prepare("SELECT ident, hits FROM analytics WHERE day = ?");
        read.Bind(1, day);
        while (read.Step())
            counts[read.Text(0)] = read.Int(1);
        return counts;
    });
}

// Replaces rather than adds, so a voter who votes again in a poll changes the earlier choice.
void GameServiceRecords::VoteInPoll(std::string_view poll, std::string_view voter, int32_t choice)
{
    m_database.With([&](SqliteDatabase& db) {
        db.Prepare("INSERT OR REPLACE INTO poll_votes(poll, voter, choice) VALUES(?, ?, ?)")
            .Bind(1, poll)
            .Bind(2, voter)
            .Bind(3, int64_t { choice })
            .Run();
    });
}

std::map<int32_t, int64_t> GameServiceRecords::PollResults(std::string_view poll)
{
    return m_database.With([&](SqliteDatabase& db) {
        std::map<int32_t, int64_t> results;
        // Grouping gives one row for each choice, so no entry is overwritten below. A choice
        // nobody made is absent, not zero.
        SqliteStatement read = db.Prepare("SELECT choice, COUNT(*) FROM poll_votes WHERE poll = ? GROUP BY choice");
        read.Bind(1, poll);
        while (read.Step())
            results[static_cast<int32_t>(read.Int(0))] = read.Int(1);
        return results;
    });
}

} // namespace korvun::services
