/*
 * Keeps accounts and log-in sessions as rows of the service's database, with each method's work
 * passed as one function to the shared ServiceDatabase. Methods that write more than one
 * statement, or check before they write, do it in a transaction and commit as the last step.
 * Sessions point at accounts by uid, and a session is looked up by its digest joined to its
 * account. Times are passed in by the caller, so nothing here reads a clock.
 */
#include "apps/vesko-services/AccountRecords.h"

namespace korvun::services {

AccountRecords::AccountRecords(ServiceDatabase& database)
    : m_database(database)
{
}

// The e-mail address is looked up first, so a caller whose address and name are both in use hears
// EmailTaken. The checks and the insert share a transaction, and uid is written for Made alone.
AccountRecords::Registered AccountRecords::Register(
    std::string_view email, std::string_view username, std::string_view passwordHash, int64_t now, int64_t* uid)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        {
            SqliteStatement taken = db.Prepare("SELECT 1 FROM accounts WHERE email = ?");
            if (taken.Bind(1, email).Step()) return Registered::EmailTaken;
        }
        {
            SqliteStatement taken = db.Prepare("SELECT 1 FROM accounts WHERE username = ?");
            if (taken.Bind(1, username).Step()) return Registered::NameTaken;
        }
        db.Prepare("INSERT INTO accounts(email, username, password, created) VALUES(?, ?, ?, ?)")
            .Bind(1, email)
            .Bind(2, username)
            .Bind(3, passwordHash)
            .Bind(4, now)
            .Run();
        // Read straight after the insert, since a later insert on this connection would change it.
        if (uid != nullptr) *uid = db.LastInsertId();
        transaction.Commit();
        return Registered::Made;
    });
}

std::optional<AccountRecords::Account> AccountRecords::FindByEmail(std::string_view email)
{
    return m_database.With([&](SqliteDatabase& db) -> std::optional<Account> {
        SqliteStatement find = db.Prepare("SELECT uid, email, username, password FROM accounts WHERE email = ?");
        if (!find.Bind(1, email).Step()) return std::nullopt;
        return Account { find.Int(0), find.Text(1), find.Text(2), find.Text(3) };
    });
}

// The new row goes in before the trimming and counts towards keep: with keep at 10 and ten
// sessions stored, the eleventh pushes out the one that expires first. The order is by expiry, not
// by when a session began.
void AccountRecords::StartSession(int64_t uid, std::string_view digest, int64_t expires, int keep)
{
    m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        db.Prepare("INSERT INTO sessions(digest, uid, expires) VALUES(?, ?, ?)")
            .Bind(1, digest)
            .Bind(2, uid)
            .Bind(3, expires)
            .Run();
        // A client that logs in again and again leaves a bounded trail.
        db.Prepare("DELETE FROM sessions WHERE uid = ? AND digest NOT IN "
                   "(SELECT digest FROM sessions WHERE uid = ? ORDER BY expires DESC LIMIT ?)")
            .Bind(1, uid)
            .Bind(2, uid)
            .Bind(3, int64_t { keep })
            .Run();
        transaction.Commit();
    });
}

std::optional<AccountRecords::Account> AccountRecords::SessionAccount(std::string_view digest, int64_t now)
{
    return m_database.With([&](SqliteDatabase& db) -> std::optional<Account> {
        SqliteStatement find = db.Prepare("SELECT a.uid, a.email, a.username, a.password, s.expires FROM sessions s "
                                          "JOIN accounts a ON a.uid = s.uid WHERE s.digest = ?");
        if (!find.Bind(1, digest).Step()) return std::nullopt;
        // The expiry second itself is already too late: a session that expires at 1000 is refused
        // when now is 1000.
        if (find.Int(4) <= now) {
            // Ends the read before the row it stands on is deleted.
            find.Reset();
            db.Prepare("DELETE FROM sessions WHERE digest = ?").Bind(1, digest).Run();
            return std::nullopt;
        }
        return Account { find.Int(0), find.Text(1), find.Text(2), find.Text(3) };
    });
}

bool AccountRecords::EndSession(std::string_view digest)
{
    return m_database.With([&](SqliteDatabase& db) {
        db.Prepare("DELETE FROM sessions WHERE digest = ?").Bind(1, digest).Run();
        // The count of deleted rows tells whether the session existed. Expiry is not looked at, so
        // an expired row still stored also answers true.
        return db.Changes() > 0;
    });
}

bool AccountRecords::Erase(int64_t uid)
{
    return m_database.With([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction transaction(db);
        // Names the account's row alone, so its sessions and scenarios go by the schema's rules.
        // SQLite leaves rows removed by foreign key actions out of its change count.
        db.Prepare("DELETE FROM accounts WHERE uid = ?").Bind(1, uid).Run();
        const bool erased = db.Changes() > 0;
        transaction.Commit();
        return erased;
    });
}

int64_t AccountRecords::AccountCount()
{
    return m_database.With([](SqliteDatabase& db) {
        SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM accounts");
        return count.Step() ? count.Int(0) : int64_t { 0 };
    });
}

} // namespace korvun::services
