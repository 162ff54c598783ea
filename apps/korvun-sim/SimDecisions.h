#pragma once

#include "apps/korvun-sim/OrdersFile.h"

#include "eng/core/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace korvun::game {
class WorldController;
}

namespace korvun::sim {

/// The decisions of a headless run: the orders that answer open cards, and the player's part at a deadline.
class SimDecisions {
public:
    /// Adds the decision system to the world and starts counting the cards that decide themselves.
    explicit SimDecisions(korvun::game::WorldController& world);

    /// Answers the oldest open card of the order's decision with the option at the order's place of the card's
    /// list; empty when done, else why not.
    std::string Decide(const SimOrder& order);
    /// A headless run has nobody to answer a card that stopped the game at its deadline: such a card decides
    /// itself, as it would for an advisor who lets chance choose.
    void LetOverdueCardsDecide();
    /// Decision ident -> { "engaged", "chosen" (option -> times), "auto_decided" }, in registration order.
    nlohmann::ordered_json Summary() const;

private:
    korvun::game::WorldController& m_world;
    std::map<std::string, int32_t> m_auto_decided;
    eng::Connection m_counting;
};

} // namespace korvun::sim
