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
        size_t next = 0; ///< The slot the next change goes to.
        size_t count = 0; ///< Changes kept, up to six; the oldest is replaced once six are kept.

        /// The sum of the last six per-step changes.
        float RecentChange() const;
    };

    ReputationAccounts();
    /// Each account's source in the region state, in account order: what the region step takes and what the
    /// region window plots.
    static std::array<float, kAccounts> Sources(const WorldSimulation& region);
    /// Takes each account's source from the region state and notes its change since the last step.
    void Update(const WorldSimulation& region);
    const std::array<Account, kAccounts>& Accounts() const { return m_accounts; }
    std::array<Account, kAccounts>& Accounts() { return m_accounts; }

private:
    std::array<Account, kAccounts> m_accounts;
};

} // namespace korvun::game
