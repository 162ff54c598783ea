/*
 * Settles decision cards in a headless run and counts how often they decided themselves. The
 * constructor adds the decision system and connects a counter to it; Decide then carries out
 * single orders, LetOverdueCardsDecide clears cards that hold the game, and Summary joins the
 * system's own counts with the counter's. These three look the system up from the world on each
 * call and cope with finding none.
 */
#include "apps/korvun-sim/SimDecisions.h"

#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace korvun::sim {

using korvun::game::BaseGameDecisions;

SimDecisions::SimDecisions(korvun::game::WorldController& world)
    : m_world(world)
{
    BaseGameDecisions* decisions = korvun::game::AddDecisionSystem(world);
    if (decisions == nullptr) return;
    // The handler captures `this`, so the object must stay where it was built while connected;
    // RunningGame constructs it in place for that reason.
    m_counting = decisions->autoDecided.Connect(
        [this](const BaseGameDecisions::EngagedDecision& card, const BaseGameDecisions::OptionBlock&) {
            ++m_auto_decided[card.decision->ident];
        });
}

std::string SimDecisions::Decide(const SimOrder& order)
{
    BaseGameDecisions* decisions = korvun::game::DecisionsOf(m_world);
    if (decisions == nullptr) return "the world has no decision system";
    std::shared_ptr<BaseGameDecisions::EngagedDecision> card;
    // The first match in list order wins, so a second open card of the same decision waits for
    // another order.
    for (const std::shared_ptr<BaseGameDecisions::EngagedDecision>& open : decisions->engaged)
        if (open->decision->ident == order.decision) {
            card = open;
            break;
        }
    if (!card) return "no open card of the decision";
    const size_t count = card->options.size();
    // Places count from 0: a card with three options takes 0 to 2. A negative place turns into a
    // huge size_t and is refused as well.
    if (static_cast<size_t>(order.option) >= count)
        return "the card lists " + std::to_string(count) + " option(s), none at place " + std::to_string(order.option);
    BaseGameDecisions::OptionBlock& option = *card->options[static_cast<size_t>(order.option)];
    if (option.isLocked()) return "the option is locked: " + option.lockedMessage.value_or(std::string());
    decisions->MakeDecision(*card, option);
    return {};
}

void SimDecisions::LetOverdueCardsDecide()
{
    BaseGameDecisions* decisions = korvun::game::DecisionsOf(m_world);
    if (decisions == nullptr) return;
    // Deciding removes the card from the list: walk a copy.
    const std::vector<std::shared_ptr<BaseGameDecisions::EngagedDecision>> open = decisions->engaged;
    // Only cards holding a pause are decided; the others stay open for later orders. The copied
    // shared pointers keep each card alive while the list changes.
    for (const std::shared_ptr<BaseGameDecisions::EngagedDecision>& card : open)
        if (card->retainedPause) decisions->MonkeyMakesDecisions(*card);
}

nlohmann::ordered_json SimDecisions::Summary() const
{
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    const BaseGameDecisions* decisions = korvun::game::DecisionsOf(m_world);
    if (decisions == nullptr) return summary;
    const auto add = [&](const BaseGameDecisions::Decision& decision) {
        nlohmann::ordered_json chosen = nlohmann::ordered_json::object();
        for (const auto& [option, times] : decision.optionsChosen)
            chosen[option] = times;
        // A lookup with find adds no entry, as this const method requires; a decision that never
        // decided itself reports 0.
        const auto automatic = m_auto_decided.find(decision.ident);
        summary[decision.ident] = { { "engaged", decision.numfired }, { "chosen", chosen },
            { "auto_decided", automatic != m_auto_decided.end() ? automatic->second : 0 } };
    };
    for (const std::unique_ptr<BaseGameDecisions::Decision>& decision : decisions->decisions)
        add(*decision);
    // Decisions still waiting for their trigger follow the others, so they appear in the summary
    // too.
    for (const std::unique_ptr<BaseGameDecisions::Decision>& decision : decisions->decisionsPendingTrigger)
        add(*decision);
    return summary;
}

} // namespace korvun::sim
