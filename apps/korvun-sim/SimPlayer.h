#pragma once

#include "apps/korvun-sim/OrdersFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace korvun::game {
class BaseGameDecisions;
class Deployment;
class Token;
class WorldController;
class ZoneController;
} // namespace korvun::game

namespace korvun::ui {
class TechCard;
}

namespace korvun::sim {

/// A headless player: once a game turn it reads the world as the screens show it and gives the orders a person
/// has (buy, priority, train, deploy, decide), each only where the game would take it. It draws on no generator,
/// so a seed replays the same game. The shared hands are here; each way of playing chooses what to do with them.
class SimPlayer {
public:
    virtual ~SimPlayer() = default;

    /// The players by name: "peace", "hold", "balanced" and "expert".
    static const std::vector<std::string>& Names();
    /// The player of that name; none for a name not in `Names()`.
    static std::unique_ptr<SimPlayer> Make(std::string_view name);

    /// Carries out one order at once; empty when done, else why not.
    using Give = std::function<std::string(const SimOrder&)>;

    virtual std::string_view Name() const = 0;
    /// Plays one game turn: each order goes to `give` as soon as it is chosen, so the next choice reads the world
    /// it left. Called once a game turn.
    void Turn(int64_t turn, korvun::game::WorldController& world, const Give& give);

protected:
    /// How the player answers the peace talks' cards.
    enum class Talks { Negotiate, Refuse };

    /// The corruption at which only initiatives that fight it are bought, and at which nothing is.
    static constexpr float kFightCorruption = 0.2f;
    static constexpr float kNoPurchases = 0.5f;

    /// Which kinds of token are units that travel from zone to zone, told by casting the first token of each kind:
    /// a kind's answer never changes, and a cast searches the token's class tree, which a unit's move asks of
    /// every unit standing outside the insurgents' zones each turn.
    class TravellingKinds {
    public:
        bool Travels(korvun::game::Token& token);

    private:
        std::vector<std::pair<const std::type_info*, bool>> m_told;
    };

    /// The world of this turn and the way the player's orders reach it.
    struct Hand {
        int64_t turn;
        korvun::game::WorldController& world;
        const Give& give;
        TravellingKinds& travellingKinds; ///< The player's own, kept from turn to turn.
        std::vector<float>& zoneThreats; ///< The moves' weights of the zones, whose room is made once a game.
        // The world's systems the player's questions read, found once a turn (each look-up searches the world's
        // order): no order the player gives makes or removes one. Any may be none.
        korvun::game::Deployment* queue;
        const korvun::ui::TechCard* card;
        korvun::game::BaseGameDecisions* decisions;
        bool spent = false; ///< Money went on something this turn, or is kept for a soldier: nothing more is bought.

        void Order(SimOrder order);
        /// The order to buy the initiative; the turn's money is spent.
        void Buy(const std::string& initiative);
    };

    virtual void Play(Hand& hand) = 0;

    /// Answers every open card of the peace talks as `talks` says.
    static void AnswerTalks(Hand& hand, Talks talks);
    /// Answers every other open card with its first open option that costs no reputation, in the order the card
    /// shows them; a card whose every option costs reputation decides itself at its deadline.
    static void AnswerCards(Hand& hand);
    /// Which initiatives come first when several are for sale.
    enum class Favour {
        Cheapest, ///< only the price decides
        Talks, ///< those that raise support or move the talks
        Support, ///< those that raise the government's support, which stabilises zones
    };
    /// What a player shops for: the tabs, and whether the military's standing aids (garrisons, air strikes,
    /// drones, which act by themselves once bought) are among them.
    struct Shopping {
        bool civilian = true;
        bool government = true;
        bool standingAids = false;
        Favour favour = Favour::Cheapest;
    };
    /// Buys one initiative of those `shopping` takes, unless money went on something this turn: the cheapest the
    /// card sells now, among those `shopping.favour` puts first.
    static void BuyInitiative(Hand& hand, const Shopping& shopping);
    /// Trains the cheaper party's next soldier when the card sells it, fewer than `waiting` units are in training
    /// and fewer than `most` were trained in all; while the card would sell one but for the money, keeps the money
    /// for it. With `prerequisites` it first buys what the next soldier's initiative waits for.
    static void TrainSoldiers(Hand& hand, int32_t waiting, int32_t most, bool prerequisites);
    /// Places every unit that finished its training where the most insurgents are seen, else beside the
    /// headquarters. A player `holding` ground also counts the zones the insurgents rule, and puts a zone that is
    /// not yet stable before a stable one. With `specialists` it also places each specialist its initiatives call
    /// in where a zone it sees whole is not yet stable, the one with the least support first.
    static void DeployTrained(Hand& hand, bool holding = false, bool specialists = false);
    /// Whether the player sees insurgents anywhere, or zones they hold: the insurgency is under way.
    static bool InsurgentsSeen(const korvun::game::WorldController& world);
    /// Sends a unit out of each zone where no insurgent is seen (the headquarters' guard stays) to the nearest
    /// zone with the most insurgents seen that it may reach; a player `holding` ground also counts the zones the
    /// insurgents rule.
    static void MoveUnits(Hand& hand, bool holding = false);
    /// Lets each zone that asks for no service ask for the one it needs most, so its projects start.
    static void SetPriorities(Hand& hand);

private:
    TravellingKinds m_travellingKinds;
    std::vector<float> m_zoneThreats;
};

} // namespace korvun::sim
