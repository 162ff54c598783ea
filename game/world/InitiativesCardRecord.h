#pragma once

#include "game/world/SystemRecord.h"

#include "foundation/core/CountSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The chapter "TechCard": the initiatives card's totals, its tabs' counts, each initiative's state by ident, the
/// purchases in order and the categories made expensive.
class InitiativesCardRecord final : public SystemRecord {
public:
    struct Tab {
        int32_t evolved = 0;
        int32_t devolved = 0;
    };
    struct Initiative {
        std::string ident;
        bool canBeResearched = false;
        bool isApplied = false;
        int32_t turnApplied = -1;
        bool padlock = false;
        uint8_t actionsAvailable = 0;
        uint8_t actionsCompleted = 0;
        int32_t actionsLastCompleted = 0;
        std::optional<float> dollarCostDiscount; ///< None in a file older than the discount.
    };
    struct Purchase {
        int32_t gameturn = 0;
        std::string ident;
    };

    int32_t totalEvolved = 0;
    int32_t totalDevolved = 0;
    korvun::engine::CountSet<std::string> groups;
    int32_t shuffleSeed = -1;
    /// A card is laid out in four tabs even before any initiative is dealt.
    std::vector<Tab> tabs = std::vector<Tab>(4);
    std::vector<Initiative> initiatives;
    std::vector<Purchase> history;
    std::vector<int32_t> expensiveCategories;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override;
    std::string_view Chapter() const override { return "TechCard"; }

private:
    bool m_heldDropped = false; ///< Read from a file old enough to keep the dropped initiatives.
};

} // namespace korvun::game
