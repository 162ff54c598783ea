#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvun::game {

class WorldSimulation;

/// The region window's reputation accounts: eight sources of reputation change, each with its value at the last
/// region step and its last six per-step changes. Losses are negative; the lose tip weighs the loss accounts.
class ReputationAccounts {
public:
    static constexpr size_t kAccounts = 8;
    static constexpr size_t kRecentSteps = 6;

    struct Account {
        std::string title;
        bool isLoss = false;
        float lastValue = 0.0f;
        std::array<float, kRecentSteps> changes {};
        size_t next = 0;

        /// The sum of the last six per-step changes.
        float RecentChange() const;
    };

    ReputationAccounts();
    /// Takes each account's source from the region state and notes its change since the last step.
    void Update(const WorldSimulation& region);
    const std::array<Account, kAccounts>& Accounts() const { return m_accounts; }
    std::array<Account, kAccounts>& Accounts() { return m_accounts; }

private:
    std::array<Account, kAccounts> m_accounts;
};

} // namespace korvun::game
