#pragma once

#include "apps/korvun-sim/OrdersFile.h"
#include "apps/korvun-sim/SimOrders.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Scene;
}

namespace korvun::game {
class GameView;
class TutorialChains;
class WorldController;
} // namespace korvun::game

namespace korvun::sim {

/// A tutorial played headless: the phone's game screen over the world (whose tutorial runs the chains of bubbles)
/// and the player's actions, the "tutorial" orders, carried out in file order, each from its turn on once the
/// last one has had a frame to show its answer.
class SimTutorial {
public:
    /// Opens the game screen on the world; the reason when the data holds no usable screen.
    std::string Open(eng::Scene& scene, korvun::game::WorldController& world);
    /// Takes the tutorial orders out of the script; the first wait for a module the tutorial lacks, as a reason.
    std::string TakeOrders(SimOrders& script);
    /// Carries out the next order when its time has come; call once a frame. Answers why the run fails when a
    /// wait has not seen what it waits for within its turns, else nothing.
    std::string AfterFrame(int64_t turn, OrderLog& log);
    size_t Waiting() const;
    size_t Given() const { return m_orders.size() + m_standing.size(); }
    /// The summary's "tutorial": the mode, the module running, the modules completed and the bubble shown.
    nlohmann::ordered_json Summary() const;

private:
    std::string CarryOutInWindow(const SimOrder& order);
    std::string CarryOut(const SimOrder& order);
    /// Clicks the bubble shown when a standing answer names it; whether it did.
    bool AnswerStanding(int64_t turn, OrderLog& log);
    /// Whether what a wait order waits for has come.
    bool HasCome(const SimOrder& wait) const;
    /// The module running and the bubble shown, as a failed wait tells them.
    std::string Where() const;

    korvun::game::WorldController* m_world = nullptr;
    korvun::game::GameView* m_view = nullptr;
    korvun::game::TutorialChains* m_chains = nullptr;
    std::vector<SimOrder> m_orders;
    /// The "ok whenever" orders and whether each has answered a bubble yet.
    std::vector<std::pair<SimOrder, bool>> m_standing;
    size_t m_next = 0;
    int m_settle = 0; ///< Frames left before the next order, so the last one's answer shows.
    std::optional<int64_t> m_waitSince; ///< The game turn at which the wait now reached began.
};

} // namespace korvun::sim
