#pragma once

#include "game/world/SystemRecord.h"

#include "foundation/core/CountSet.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The chapter "GameDecisions": the decisions by ident (those running, then those waiting for their triggers),
/// each followed by its own record, the system's counters, and the cards open when the game was saved.
class DecisionsRecord final : public SystemRecord {
public:
    struct Card {
        std::string ident;
        std::string zone = "(NULL)"; ///< The zone's ident, "(NULL)" for none.
        int32_t engagedTime = 0;
        /// The card's seed and failed checks; none in a file older than them.
        std::optional<int32_t> seed;
        int32_t validCheckFails = 0;
    };

    int32_t active = 0;
    int32_t pending = 0;
    bool blockDecisions = false;
    int32_t numDecisionsMade = 0;
    korvun::engine::CountSet<std::string> mutexLastFired; ///< Group -> game turn last decided.
    /// Saving: the decisions' idents, the running ones first; loading: those read.
    std::vector<std::string> decisions;
    /// Reads or writes the decision's own record after its ident; `index` counts from the first running one.
    /// Without it (a game without the decision system) a record that holds decisions is left unread.
    std::function<void(int64_t index, const std::string& ident, korvun::engine::Context& context)> decision;
    std::vector<Card> cards;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override;
    std::string_view Chapter() const override { return "GameDecisions"; }
};

} // namespace korvun::game
