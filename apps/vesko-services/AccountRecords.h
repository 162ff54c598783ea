#pragma once

#include "apps/vesko-services/ServiceDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::services {

/// The sharing server's accounts and their log-in sessions. A session is found by its token's digest and ends
/// when it expires, at log-out, when it is extended (the old token stops working) or with its account.
class AccountRecords {
public:
    struct Account {
        int64_t uid = 0;
        std::string email;
        std::string username;
        std::string passwordHash;
    };
    enum class Registered { Made, EmailTaken, NameTaken };

    explicit AccountRecords(ServiceDatabase& database);

    Registered Register(
        std::string_view email, std::string_view username, std::string_view passwordHash, int64_t now, int64_t* uid);
    std::optional<Account> FindByEmail(std::string_view email);
    /// Keeps a new session; at most `keep` sessions per account stay (the oldest go first).
    void StartSession(int64_t uid, std::string_view digest, int64_t expires, int keep);
    /// The account of a live session; an expired one is removed.
    std::optional<Account> SessionAccount(std::string_view digest, int64_t now);
    /// Ends a session; false when there was none.
    bool EndSession(std::string_view digest);
    /// Removes an account with its sessions and scenarios.
    bool Erase(int64_t uid);
    int64_t AccountCount();

private:
    ServiceDatabase& m_database;
};

} // namespace korvun::services
