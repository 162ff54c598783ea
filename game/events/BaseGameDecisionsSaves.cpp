#include "game/events/BaseGameDecisions.h"

#include "game/world/DecisionsRecord.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <exception>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

void BaseGameDecisions::Decision::Serialize(Context& context, Phase)
{
    context.Serialize(numfired);
    context.Serialize(numchosen);
    context.Serialize(last_decision_made);
    context.Serialize(optionsChosen);
    if (context.version >= SerializationVersion::V42_LANTERN) {
        context.Serialize(cachedSeed);
        context.Serialize(numValidCheckFails);
        context.Serialize(optionsShown);
        context.Serialize(lastChosen);
        context.Serialize(lastShown);
    }
    Log::Debug("numValidCheckFails saves as {0}", numValidCheckFails);
}

void BaseGameDecisions::SerializeDecision(Decision& decision, Context& context)
{
    if (!decision.decision) return;
    m_serialization_context = &context;
    try {
        EnableCondition(&condition_serialize, nullptr);
        static_cast<void>(decision.decision());
    } catch (...) {
        m_serialization_context = nullptr;
        throw;
    }
    m_serialization_context = nullptr;
}

void BaseGameDecisions::Serialize(Context& context, Phase phase)
{
    // A game read over a running one keeps none of its open cards.
    if (phase == Phase::Loading) ClearCards();
    DecisionsRecord record;
    record.active = static_cast<int32_t>(decisions.size());
    record.pending = static_cast<int32_t>(decisionsPendingTrigger.size());
    record.blockDecisions = blockDecisions;
    record.numDecisionsMade = numDecisionsMade;
    record.mutexLastFired = mutex_last_fired;
    std::vector<Decision*> saved;
    for (const std::unique_ptr<Decision>& decision : decisions)
        saved.push_back(decision.get());
    for (const std::unique_ptr<Decision>& decision : decisionsPendingTrigger)
        saved.push_back(decision.get());
    for (const Decision* decision : saved)
        record.decisions.push_back(decision->ident);
    record.decision = [this, phase, &record, &saved](int64_t i, const std::string& ident, Context& chapter) {
        Decision* into = nullptr;
        std::unique_ptr<Decision> throwAway;
        if (phase == Phase::Saving) {
            into = saved[static_cast<size_t>(i)];
        } else {
            into = Find(ident);
            if (into == nullptr) {
                for (auto it = decisionsPendingTrigger.begin(); it != decisionsPendingTrigger.end(); ++it) {
                    if ((*it)->ident != ident) continue;
                    into = it->get();
                    if (i < record.active) {
                        Log::Info("Hoisting pending decision '{0}' to non-pending.", ident);
                        decisions.push_back(std::move(*it));
                        decisionsPendingTrigger.erase(it);
                    }
                    break;
                }
            }
            if (into == nullptr) {
                Log::Warning("Could not deserialize gameDecision '{0}', it does not exist.", ident);
                throwAway = std::make_unique<Decision>();
                throwAway->ident = ident;
                into = throwAway.get();
            }
        }
        into->Serialize(chapter, phase);
        SerializeDecision(*into, chapter);
    };
    for (const std::shared_ptr<EngagedDecision>& card : engaged) {
        const Decision& decision = *card->decision;
        const bool keptOut = decision.meta && decision.meta->do_not_serialize;
        if (card->context != nullptr && !keptOut)
            Log::Error("Serializing engaged event '{0}' with a context. This is not supported. You must set "
                       "do_not_serialize to true.",
                decision.ident);
        record.cards.push_back({ decision.ident, card->zone != nullptr ? card->zone->ident() : std::string("(NULL)"),
            card->engagedtime, decision.cachedSeed, decision.numValidCheckFails });
    }
    record.Serialize(context, phase);
    m_serialization_context = nullptr;
    if (phase != Phase::Loading) return;
    blockDecisions = record.blockDecisions;
    numDecisionsMade = record.numDecisionsMade;
    mutex_last_fired = record.mutexLastFired;
    // Restored cards are engaged afresh; the list is read whole first so the restoring cannot disturb it.
    for (const DecisionsRecord::Card& card : record.cards) {
        const std::string& ident = card.ident;
        const std::string& zoneIdent = card.zone;
        Decision* decision = Find(ident);
        if (decision == nullptr) {
            Log::Error("Cannot find decision ident '{0}'. Using arbitrairy decision instead.", ident);
            if (!decisions.empty()) decision = decisions.front().get();
        }
        int32_t seed = 0;
        if (card.seed) {
            seed = *card.seed;
        } else {
            seed = korvun::engine::Rand::Int(0, 1000);
            if (decision != nullptr) decision->numValidCheckFails = 0;
        }
        Log::Debug("Seed read as {0}", seed);
        Log::Debug("numValidCheckFails read as {0}", decision != nullptr ? decision->numValidCheckFails : 0);
        if (decision == nullptr) continue;
        ZoneController* zoneOfCard = nullptr;
        if (zoneIdent != "(NULL)") {
            zoneOfCard = world.FindZone(zoneIdent);
            if (zoneOfCard == nullptr) {
                Log::Debug("Could not find zone '{0}' - using some other one instead. Fingers crossed.", zoneIdent);
                zoneOfCard = world.nexusZone != nullptr ? world.nexusZone
                    : world.zones.empty()               ? nullptr
                                                        : world.zones.front();
            }
        }
        if (decision->meta && decision->meta->do_not_serialize) {
            Log::Info("Not loading decision '{0}' in zone '{1}'. It's marked as do_not_serialize.", ident, zoneIdent);
            continue;
        }
        try {
            Engage(std::make_shared<EngagedDecision>(*decision, zoneOfCard, nullptr, world, seed), card.engagedTime,
                card.seed ? Engagement::Restored : Engagement::RestoredWithoutShownCounts);
        } catch (const std::exception& e) {
            Log::Exception(e, "Decison loading error: {0}", e.what());
            restoreFailed.Invoke(Locale::Text("Error during loading"),
                Locale::Text("The system was not able to restore decision '{0}'.", ident));
        }
    }
    ProcessEngaged();
}

} // namespace korvun::game
