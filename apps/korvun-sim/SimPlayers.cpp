// The ways of playing korvun-sim's --player offers: each chooses among the shared hands of SimPlayer.

#include "apps/korvun-sim/SimPlayer.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::sim {

namespace {

/// Plays for the peace process: talks at every card of the talks and buys the government's and the civilians'
/// initiatives that raise support, which the talks' progress follows; it trains only a guard for the
/// headquarters.
class PeacePlayer final : public SimPlayer {
public:
    std::string_view Name() const override { return "peace"; }

protected:
    static constexpr int32_t kGuard = 2;

    void Play(Hand& hand) override
    {
        AnswerTalks(hand, Talks::Negotiate);
        AnswerCards(hand);
        DeployTrained(hand);
        TrainSoldiers(hand, 1, kGuard, false);
        BuyInitiative(hand, { .favour = Favour::Talks });
        SetPriorities(hand);
    }
};

/// Holds the zones: trains every soldier the card sells once insurgents show, national ones too (after the militia
/// they wait for), places them where the insurgents are or rule, funds the initiatives for the zones' projects and
/// support and the standing aids, and never talks: it threatens the insurgents' leaders instead.
class HoldPlayer final : public SimPlayer {
public:
    std::string_view Name() const override { return "hold"; }

protected:
    /// Units in training at once: more would leave nothing for the projects.
    static constexpr int32_t kTraining = 2;
    /// The headquarters' guard, trained before any insurgent shows.
    static constexpr int32_t kGuard = 1;

    void Play(Hand& hand) override
    {
        AnswerTalks(hand, Talks::Refuse);
        AnswerCards(hand);
        DeployTrained(hand, true);
        MoveUnits(hand, true);
        // Soldiers cost the support of the zones they stand in and the money the projects need: before the
        // insurgents show only the headquarters' guard is trained, then the army comes first.
        const bool war = InsurgentsSeen(hand.world);
        TrainSoldiers(hand, kTraining, war ? std::numeric_limits<int32_t>::max() : kGuard, true);
        BuyInitiative(hand, { .standingAids = true, .favour = Favour::Support });
        SetPriorities(hand);
    }
};

/// Does both, as a good player would: talks, trains and places soldiers as the holding player does (more of them
/// once the insurgents show), and buys the initiatives that raise support.
class BalancedPlayer final : public SimPlayer {
public:
    std::string_view Name() const override { return "balanced"; }

protected:
    static constexpr int32_t kTraining = 1;
    static constexpr int32_t kWarTraining = 2;
    static constexpr int32_t kSoldiers = 6;

    void Play(Hand& hand) override
    {
        AnswerTalks(hand, Talks::Negotiate);
        AnswerCards(hand);
        DeployTrained(hand, true);
        MoveUnits(hand, true);
        // Soldiers and initiatives take turns with the money until insurgents show; then the soldiers come first,
        // two in training at once, national ones too.
        const bool war = InsurgentsSeen(hand.world);
        if (war || hand.turn % 2 == 0) TrainSoldiers(hand, war ? kWarTraining : kTraining, kSoldiers, war);
        BuyInitiative(hand, { .favour = Favour::Talks });
        SetPriorities(hand);
    }
};

/// Plays as a seasoned player would, from what the screens show: guards the headquarters before anything else,
/// funds the map's own line and the initiatives that raise support, builds an army once the insurgents show and
/// sends it where they are or rule, places the specialists its initiatives call in where a quiet zone still
/// wavers, and talks at every card of the talks, since a deal that holds ends the war sooner than any army.
class ExpertPlayer final : public SimPlayer {
public:
    std::string_view Name() const override { return "expert"; }

protected:
    /// The guard trained before the insurgents show: one for the headquarters, one for the zone beside it.
    static constexpr int32_t kGuard = 2;
    /// Units in training at once while at war: the army has to stand before the insurgents' camps multiply.
    static constexpr int32_t kWarTraining = 4;

    void Play(Hand& hand) override
    {
        AnswerTalks(hand, Talks::Negotiate);
        AnswerCards(hand);
        DeployTrained(hand, true, true);
        MoveUnits(hand, true);
        // Before the insurgents show only the guard is trained; at war every soldier the card sells comes first,
        // national ones too, and the money left goes on the zones' support and the standing aids.
        const bool war = InsurgentsSeen(hand.world);
        TrainSoldiers(hand, war ? kWarTraining : 1, war ? std::numeric_limits<int32_t>::max() : kGuard, war);
        BuyInitiative(hand, { .standingAids = war, .favour = Favour::Support });
        SetPriorities(hand);
    }
};

} // namespace

const std::vector<std::string>& SimPlayer::Names()
{
    static const std::vector<std::string> names { "peace", "hold", "balanced", "expert" };
    return names;
}

std::unique_ptr<SimPlayer> SimPlayer::Make(std::string_view name)
{
    if (name == "peace") return std::make_unique<PeacePlayer>();
    if (name == "hold") return std::make_unique<HoldPlayer>();
    if (name == "balanced") return std::make_unique<BalancedPlayer>();
    if (name == "expert") return std::make_unique<ExpertPlayer>();
    return nullptr;
}

} // namespace korvun::sim
