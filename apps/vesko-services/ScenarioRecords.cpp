#include "apps/vesko-services/ScenarioRecords.h"

#include <initializer_list>
#include <string_view>

namespace korvun::services {

namespace {

constexpr const char* kColumns = "s.id, s.owner, s.author, s.title, s.description, s.visibility, s.hidden, s.updated, "
                                 "s.played, s.downloaded, s.ups, s.downs, "
                                 "EXISTS(SELECT 1 FROM scenario_files f WHERE f.scenario = s.id AND f.kind = 'data'), "
                                 "EXISTS(SELECT 1 FROM scenario_files f WHERE f.scenario = s.id AND f.kind = 'icon')";

/// "SELECT <the columns> FROM scenarios s" and the rest, built by appending (g++ 12 warns falsely of the same
/// made with operator+ inside a precompiled header).
std::string SelectScenarios(std::initializer_list<std::string_view> rest)
{
    std::string sql = "SELECT ";
    sql.append(kColumns).append(" FROM scenarios s");
    for (std::string_view part : rest)
        sql.append(part);
    return sql;
}

ScenarioRecords::Scenario ReadRow(SqliteStatement& row)
{
    ScenarioRecords::Scenario s;
    s.id = row.Int(0);
    s.owner = row.Int(1);
    s.author = row.Text(2);
    s.title = row.Text(3);
    s.description = row.Text(4);
    s.visibility = static_cast<int32_t>(row.Int(5));
    s.hidden = static_cast<int32_t>(row.Int(6));
    s.updated = row.Int(7);
    s.played = static_cast<int32_t>(row.Int(8));
    s.downloaded = static_cast<int32_t>(row.Int(9));
    s.ups = static_cast<int32_t>(row.Int(10));
    s.downs = static_cast<int32_t>(row.Int(11));
    s.hasArchive = row.Int(12) != 0;
    s.hasIcon = row.Int(13) != 0;
    return s;
}

std::vector<std::string> ReadTags(SqliteDatabase& db, int64_t id)
{
    std::vector<std::string> tags;
    SqliteStatement read = db.Prepare("SELECT tag FROM scenario_tags WHERE scenario = ? ORDER BY rowid");
    read.Bind(1, id);
    while (read.Step())
        tags.push_back(read.Text(0));
    return tags;
}

/// LIKE with its wild cards taken as plain characters.
std::string ContainsPattern(std::string_view text)
{
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

ScenarioRecords::Outcome OwnerCheck(SqliteDatabase& db, int64_t id, int64_t owner)
{
    SqliteStatement find = db.Prepare("SELECT owner FROM scenarios WHERE id = ?");
    if (!find.Bind(1, id).Step()) return ScenarioRecords::Outcome::NotFound;
    return find.Int(0) == owner ? ScenarioRecords::Outcome::Done : ScenarioRecords::Outcome::NotOwner;
}

} // namespace

ScenarioRecords::ScenarioRecords(ServiceDatabase& database)
    : m_database(database)
{
}

void ScenarioRecords::WriteTags(SqliteDatabase& db, int64_t id, const std::vector<std::string>& tags)
{
    db.Prepare("DELETE FROM scenario_tags WHERE scenario = ?").Bind(1, id).Run();
    SqliteStatement add = db.Prepare("INSERT OR IGNORE INTO scenario_tags(scenario, tag) VALUES(?, ?)");
    for (const std::string& tag : tags) {
        add.Bind(1, id).Bind(2, tag);
        add.Run();
    }
}

ScenarioRecords::Outcome ScenarioRecords::Create(
    int64_t owner, std::string_view author, const Texts& texts, int64_t now, int32_t largest, int64_t* id)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        {
            SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM scenarios WHERE owner = ?");
            if (count.Bind(1, owner).Step() && count.Int(0) >= largest) return Outcome::TooMany;
        }
        db.Prepare("INSERT INTO scenarios(owner, author, title, description, visibility, created, updated) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, owner)
            .Bind(2, author)
            .Bind(3, texts.title)
            .Bind(4, texts.description)
            .Bind(5, int64_t { texts.visibility })
            .Bind(6, now)
            .Bind(7, now)
            .Run();
        const int64_t made = db.LastInsertId();
        WriteTags(db, made, texts.tags);
        transaction.Commit();
        if (id != nullptr) *id = made;
        return Outcome::Done;
    });
}

ScenarioRecords::Outcome ScenarioRecords::UpdateTexts(int64_t id, int64_t owner, const Texts& texts, int64_t now)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        if (const Outcome check = OwnerCheck(db, id, owner); check != Outcome::Done) return check;
        db.Prepare("UPDATE scenarios SET title = ?, description = ?, visibility = ?, updated = ? WHERE id = ?")
            .Bind(1, texts.title)
            .Bind(2, texts.description)
            .Bind(3, int64_t { texts.visibility })
            .Bind(4, now)
            .Bind(5, id)
            .Run();
        WriteTags(db, id, texts.tags);
        transaction.Commit();
        return Outcome::Done;
    });
}

ScenarioRecords::Outcome ScenarioRecords::StoreFile(
    int64_t id, int64_t owner, std::string_view kind, std::span<const uint8_t> bytes, int64_t now)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        if (const Outcome check = OwnerCheck(db, id, owner); check != Outcome::Done) return check;
        db.Prepare("INSERT OR REPLACE INTO scenario_files(scenario, kind, bytes) VALUES(?, ?, ?)")
            .Bind(1, id)
            .Bind(2, kind)
            .Bind(3, bytes)
            .Run();
        if (kind == "data") db.Prepare("UPDATE scenarios SET updated = ? WHERE id = ?").Bind(1, now).Bind(2, id).Run();
        transaction.Commit();
        return Outcome::Done;
    });
}

ScenarioRecords::Outcome ScenarioRecords::Remove(int64_t id, int64_t owner)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        if (const Outcome check = OwnerCheck(db, id, owner); check != Outcome::Done) return check;
        db.Prepare("DELETE FROM scenarios WHERE id = ?").Bind(1, id).Run();
        transaction.Commit();
        return Outcome::Done;
    });
}

std::optional<ScenarioRecords::Scenario> ScenarioRecords::Find(int64_t id)
{
    return m_database.With([&](SqliteDatabase& db) -> std::optional<Scenario> {
        SqliteStatement find = db.Prepare(SelectScenarios({ " WHERE s.id = ?" }));
        if (!find.Bind(1, id).Step()) return std::nullopt;
        Scenario scenario = ReadRow(find);
        find.Reset();
        scenario.tags = ReadTags(db, id);
        return scenario;
    });
}

std::optional<std::vector<uint8_t>> ScenarioRecords::File(int64_t id, std::string_view kind)
{
    return m_database.With([&](SqliteDatabase& db) -> std::optional<std::vector<uint8_t>> {
        SqliteStatement find = db.Prepare("SELECT bytes FROM scenario_files WHERE scenario = ? AND kind = ?");
        if (!find.Bind(1, id).Bind(2, kind).Step()) return std::nullopt;
        return find.Blob(0);
    });
}

ScenarioRecords::Page ScenarioRecords::List(const Query& query)
{
    // The statement's text is made of fixed pieces only, chosen by the query's kind; every value the client
    // gave is bound.
    std::string where = " WHERE 1";
    if (!query.ownerAsking) where += " AND s.visibility = 0 AND s.hidden = 0";
    if (query.owner) where += " AND s.owner = ?";
    // A scenario without its archive cannot be played yet: only its owner sees it.
    if (!query.ownerAsking)
        where += " AND EXISTS(SELECT 1 FROM scenario_files f WHERE f.scenario = s.id AND f.kind = 'data')";
    if (!query.search.empty())
        where += " AND (s.title LIKE ? ESCAPE '\\' OR s.description LIKE ? ESCAPE '\\' OR s.author LIKE ? ESCAPE '\\')";
    for (size_t i = 0; i < query.tags.size(); ++i)
        where += " AND EXISTS(SELECT 1 FROM scenario_tags t WHERE t.scenario = s.id AND t.tag = ? COLLATE NOCASE)";
    std::string order;
    switch (query.sort) {
    case Sort::Featured:
        // Rated best first; among equal scores, the more votes.
        order = " ORDER BY (CASE WHEN s.ups + s.downs = 0 THEN 0.0 ELSE CAST(s.ups AS REAL) / (s.ups + s.downs) END) "
                "DESC, s.ups DESC, s.id DESC";
        break;
    case Sort::New:
        order = " ORDER BY s.updated DESC, s.id DESC";
        break;
    case Sort::All:
        // Mixed anew each day, yet the same for every page of one day.
        order = " ORDER BY ((s.id * 2654435761 + ?) % 4294967291), s.id";
        break;
    case Sort::Downloads:
        order = " ORDER BY s.downloaded DESC, s.id DESC";
        break;
    }
    auto bindFilters = [&](SqliteStatement& statement) {
        int at = 1;
        if (query.owner) statement.Bind(at++, *query.owner);
        if (!query.search.empty()) {
            const std::string pattern = ContainsPattern(query.search);
            for (int i = 0; i < 3; ++i)
                statement.Bind(at++, pattern);
        }
        for (const std::string& tag : query.tags)
            statement.Bind(at++, tag);
        return at;
    };
    return m_database.With([&](SqliteDatabase& db) {
        Page page;
        {
            std::string counting = "SELECT COUNT(*) FROM scenarios s";
            counting.append(where);
            SqliteStatement count = db.Prepare(counting);
            bindFilters(count);
            if (count.Step()) page.total = count.Int(0);
        }
        SqliteStatement rows = db.Prepare(SelectScenarios({ where, order, " LIMIT ? OFFSET ?" }));
        int at = bindFilters(rows);
        if (query.sort == Sort::All) rows.Bind(at++, query.day);
        rows.Bind(at++, query.count);
        rows.Bind(at++, query.from);
        while (rows.Step())
            page.scenarios.push_back(ReadRow(rows));
        rows.Reset();
        for (Scenario& scenario : page.scenarios)
            scenario.tags = ReadTags(db, scenario.id);
        return page;
    });
}

void ScenarioRecords::CountDownload(int64_t id)
{
    m_database.With([&](SqliteDatabase& db) {
        db.Prepare("UPDATE scenarios SET downloaded = downloaded + 1 WHERE id = ?").Bind(1, id).Run();
    });
}

void ScenarioRecords::CountPlay(int64_t id)
{
    m_database.With([&](SqliteDatabase& db) {
        db.Prepare("UPDATE scenarios SET played = played + 1 WHERE id = ?").Bind(1, id).Run();
    });
}

bool ScenarioRecords::Rate(int64_t id, std::string_view voter, int32_t rating)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        {
            SqliteStatement exists = db.Prepare("SELECT 1 FROM scenarios WHERE id = ?");
            if (!exists.Bind(1, id).Step()) return false;
        }
        if (rating == 0)
            db.Prepare("DELETE FROM votes WHERE scenario = ? AND voter = ?").Bind(1, id).Bind(2, voter).Run();
        else
            db.Prepare("INSERT OR REPLACE INTO votes(scenario, voter, rating) VALUES(?, ?, ?)")
                .Bind(1, id)
                .Bind(2, voter)
                .Bind(3, int64_t { rating })
                .Run();
        // The counts are the votes' own, so a vote changed or taken back is counted once.
        db.Prepare("UPDATE scenarios SET ups = (SELECT COUNT(*) FROM votes WHERE scenario = ? AND rating > 0), "
                   "downs = (SELECT COUNT(*) FROM votes WHERE scenario = ? AND rating < 0) WHERE id = ?")
            .Bind(1, id)
            .Bind(2, id)
            .Bind(3, id)
            .Run();
        transaction.Commit();
        return true;
    });
}

bool ScenarioRecords::Report(int64_t id, std::string_view reporter, int64_t now, int32_t hideAt)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        {
            SqliteStatement exists = db.Prepare("SELECT 1 FROM scenarios WHERE id = ?");
            if (!exists.Bind(1, id).Step()) return false;
        }
        db.Prepare("INSERT OR IGNORE INTO reports(scenario, reporter, at) VALUES(?, ?, ?)")
            .Bind(1, id)
            .Bind(2, reporter)
            .Bind(3, now)
            .Run();
        db.Prepare(
              "UPDATE scenarios SET hidden = 1 WHERE id = ? AND (SELECT COUNT(*) FROM reports WHERE scenario = ?) >= ?")
            .Bind(1, id)
            .Bind(2, id)
            .Bind(3, int64_t { hideAt })
            .Run();
        transaction.Commit();
        return true;
    });
}

} // namespace korvun::services
