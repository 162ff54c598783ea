/*
 * Carries decision effects between two partnered games. The multiplayer_ methods run the local
 * effect first and then, if it took place and a partner game exists, send a message holding a
 * receiver name and its parameters. On the other side ReceiveMethod looks the name up in a fixed
 * table, checks the count and kind of the parameters, and calls the matching receive_ method,
 * which changes that game's own simulation. Sender strings, table rows and method signatures must
 * therefore agree.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/GameDifficulty.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Difficulty.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Log;

namespace {

/// What a receiver takes: how many parameters, and which of them must be whole numbers.
enum class ParameterKind { Whole, Floating };

// One callable method. The call function indexes its parameters without checking them, so the
// parameters list must match what it reads: ReceiveMethod relies on that list to refuse a message
// that would make it read past the end.
struct Receiver {
    std::string_view name;
    std::vector<ParameterKind> parameters;
    std::function<void(GameDecisions&, const std::vector<RelayParameter>&)> call;
};

// Accepts either kind, so a sender may pass 2 where 2.0 is expected. std::get throws if the
// parameter holds neither an int32_t nor a float.
float AsFloat(const RelayParameter& parameter)
{
    if (const auto* whole = std::get_if<int32_t>(&parameter)) return static_cast<float>(*whole);
    return std::get<float>(parameter);
}

/// The members the partner's messages may call, by the name the sender gives.
const std::vector<Receiver>& Receivers()
{
    using K = ParameterKind;
    using P = const std::vector<RelayParameter>&;
    // Built once, on the first call. A method that has no row here cannot be reached by a message,
    // and renaming a row without its sender makes ReceiveMethod return false for that message.
    static const std::vector<Receiver> receivers = {
        { "receive_multiplayer_generic_regional_support_level_fall", { K::Floating },
            [](GameDecisions& g, P p) { g.receive_multiplayer_generic_regional_support_level_fall(AsFloat(p[0])); } },
        { "receive_taliban_contact_threaten", { K::Floating, K::Floating },
            [](GameDecisions& g, P p) { g.receive_taliban_contact_threaten(AsFloat(p[0]), AsFloat(p[1])); } },
        { "receive_multiplayer_peace_negotiations_progov_option", { K::Whole },
            [](GameDecisions& g, P p) {
                // std::get throws on a float; the Whole kind in this row makes ReceiveMethod turn
                // such a message away first.
                g.receive_multiplayer_peace_negotiations_progov_option(std::get<int32_t>(p[0]));
            } },
        { "receive_multiplayer_universal_justice_outcome", { K::Floating },
            [](GameDecisions& g, P p) { g.receive_multiplayer_universal_justice_outcome(AsFloat(p[0])); } },
        { "receive_taliban_final_agree", { K::Floating },
            [](GameDecisions& g, P p) { g.receive_taliban_final_agree(AsFloat(p[0])); } },
        { "receive_taliban_final_concessions", {}, [](GameDecisions& g, P) { g.receive_taliban_final_concessions(); } },
        { "receive_taliban_final_reject", {}, [](GameDecisions& g, P) { g.receive_taliban_final_reject(); } },
    };
    return receivers;
}

} // namespace

// Takes the lower of the two players' difficulties, so levels of 3 and 1 give 1. While there is no
// opponentWorld, Casual stands in for the partner's level.
int32_t GameDecisions::MatchDifficulty() const
{
    const WorldSimulation& region = global();
    const int32_t partner = region.opponentWorld ? region.opponentWorld->coop_opponent_difficulty : Difficulty::Casual;
    return std::min(RulesDifficulty(region), partner);
}

void GameDecisions::multiplayer_generic_regional_support_level_fall(
    bool outcome, float chance_mod, const NamedFloat& support_fall)
{
    // A false result means the fall did not happen here, so the partner is told nothing. What is
    // sent is the plain amount; the receiver does its own split between the two sides.
    if (!generic_regional_support_level_fall(outcome, chance_mod, support_fall)) return;
    if (partnerGame)
        partnerGame->SendImmediateMethod(
            { "receive_multiplayer_generic_regional_support_level_fall", { support_fall.value } });
}

void GameDecisions::multiplayer_universal_justice_check(
    bool outcome, float chance_mod, const NamedFloat& support_fall_amount)
{
    if (!universal_justice_check(outcome, chance_mod, support_fall_amount)) return;
    // The partner's people are angered only where the same pledge was made.
    const WorldSimulation& region = global();
    // The pledge is read from opponentWorld while the message goes through partnerGame. These are
    // separate pointers, so each is tested before use.
    const bool partnerPledged = region.opponentWorld && region.opponentWorld->coop_opponent_universal_justice;
    if (partnerGame && partnerPledged)
        partnerGame->SendImmediateMethod(
            { "receive_multiplayer_universal_justice_outcome", { support_fall_amount.value } });
}

void GameDecisions::multiplayer_insurgent_negotiate_object(bool outcome, float chance)
{
    NegotiationObjection(outcome, chance, MatchDifficulty());
}

void GameDecisions::receive_multiplayer_generic_regional_support_level_fall(float value)
{
    WorldSimulation& region = global();
    region.gov_perception_max -= value;
    // The hostile side gains only part of what the government side loses: a value of 0.10 takes
    // 0.10 from one and adds 0.06 to the other.
    region.hostile_perception_max += 0.6f * value;
}

void GameDecisions::receive_taliban_contact_threaten(float rebel_max_strength_local, float max_num_rebel_base)
{
    WorldSimulation& region = global();
    region.rebel_max_strength_local += rebel_max_strength_local;
    region.max_num_rebel_base += max_num_rebel_base;
}

void GameDecisions::receive_multiplayer_peace_negotiations_progov_option(int32_t value)
{
    global().rebel_base_starting_spawn += value;
}

void GameDecisions::receive_multiplayer_universal_justice_outcome(float value)
{
    WorldSimulation& region = global();
    region.gov_perception_max -= value;
    // Here the hostile side gains the full amount, unlike the generic regional fall with its 0.6
    // share.
    region.hostile_perception_max += value;
}

void GameDecisions::receive_taliban_final_agree(float rep_cost)
{
    StopPresentingDecisions();
    global().stab_change_rebel_activity -= rep_cost;
}

void GameDecisions::receive_taliban_final_concessions()
{
    WorldSimulation& region = global();
    region.auto_spawn_rebels += 1;
    region.rebel_base_starting_spawn += 1;
    region.rebel_max_strength_local += 3.0f;
    region.max_num_rebel_base += 1.0f;
    // Sets aside 35% of the points and leaves the rest: 100 becomes 35 held and 65 remaining. The
    // share must be computed before the subtraction, and it replaces whatever
    // temp_negotiation_points held before.
    region.temp_negotiation_points = 0.35f * region.total_negotiation_points;
    region.total_negotiation_points -= region.temp_negotiation_points;
    // Multiplies the existing modifier, so effects build up: this followed by a rejection gives
    // 0.8 * 0.7 = 0.56 of the starting value.
    region.negotiation_modifier *= 0.8f;
}

void GameDecisions::receive_taliban_final_reject()
{
    WorldSimulation& region = global();
    region.auto_spawn_rebels += 3;
    region.rebel_base_starting_spawn += 2;
    region.rebel_max_strength_local += 5.0f;
    region.max_num_rebel_base += 2.0f;
    // A rejection moves all the points aside, so 100 becomes 100 held and 0 remaining, where
    // concessions move only 35%.
    region.temp_negotiation_points = region.total_negotiation_points;
    region.total_negotiation_points -= region.temp_negotiation_points;
    region.negotiation_modifier *= 0.7f;
}

// Gives the name and parameter count of each table row, but not the parameter kinds. The names
// view string literals, so they stay valid after the returned vector is gone.
std::vector<std::pair<std::string_view, size_t>> GameDecisions::RelayReceivers()
{
    std::vector<std::pair<std::string_view, size_t>> shapes;
    for (const Receiver& receiver : Receivers())
        shapes.emplace_back(receiver.name, receiver.parameters.size());
    return shapes;
}

// Returns true only when the method was called. All parameters are checked before the call, so a
// refused message leaves the simulation untouched.
bool GameDecisions::ReceiveMethod(const RelayMessage& message)
{
    const auto& receivers = Receivers();
    const auto found = std::find_if(receivers.begin(), receivers.end(),
        [&message](const Receiver& receiver) { return receiver.name == message.receiver; });
    // An unknown name is reported through the return value alone, without a warning; the refusals
    // further down are also logged.
    if (found == receivers.end()) return false;
    if (found->parameters.size() != message.parameters.size()) {
        Log::Warning("Method {0} takes {1} parameters, but the message carries {2}.", message.receiver,
            found->parameters.size(), message.parameters.size());
        return false;
    }
    for (size_t i = 0; i < message.parameters.size(); ++i) {
        // Widening a whole number is exact; a fraction is never cut to fit a whole-number parameter.
        if (found->parameters[i] == ParameterKind::Whole && !std::holds_alternative<int32_t>(message.parameters[i])) {
            Log::Warning("Method {0} takes a whole number as parameter {1}, but the message carries a fraction.",
                message.receiver, i);
            return false;
        }
        // NaN or infinity added to a running total would stay there through every later sum. For a
        // whole number get_if returns null, so this test is skipped.
        if (const float* fraction = std::get_if<float>(&message.parameters[i]); fraction && !std::isfinite(*fraction)) {
            Log::Warning("Method {0} was sent a value that is not a number as parameter {1}.", message.receiver, i);
            return false;
        }
    }
    // From here the lambda may index and unpack freely, since count and kinds match the row.
    found->call(*this, message.parameters);
    return true;
}

} // namespace korvun::game
