#include "game/events/BaseGameDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <exception>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// Counts of a chapter that cannot be negative; a damaged file says so instead of reading nonsense.
void CheckCount(int32_t count, const char* what)
{
    if (count < 0)
        throw DataFormatError(
            "the chapter 'GameDecisions' holds " + std::to_string(count) + " " + what + ", which cannot be");
}

} // namespace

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
    context.Chapter("GameDecisions");
    // A game read over a running one keeps none of its open cards.
    if (phase == Phase::Loading) ClearCards();
    int32_t active = static_cast<int32_t>(decisions.size());
    int32_t pending = static_cast<int32_t>(decisionsPendingTrigger.size());
    context.Serialize(active);
    context.Serialize(pending);
    CheckCount(active, "active decisions");
    CheckCount(pending, "pending decisions");
    context.Serialize(blockDecisions);
    if (context.version >= SerializationVersion::V3) {
        context.Serialize(numDecisionsMade);
        context.Serialize(mutex_last_fired);
    }
    if (phase == Phase::Saving) {
        for (const std::unique_ptr<Decision>& decision : decisions) {
            std::string ident = decision->ident;
            context.Serialize(ident);
            decision->Serialize(context, phase);
            SerializeDecision(*decision, context);
        }
        for (const std::unique_ptr<Decision>& decision : decisionsPendingTrigger) {
            std::string ident = decision->ident;
            context.Serialize(ident);
            decision->Serialize(context, phase);
            SerializeDecision(*decision, context);
        }
    } else {
        const int64_t entries = static_cast<int64_t>(active) + pending; // two counts of a damaged file may not fit one
        for (int64_t i = 0; i < entries; ++i) {
            std::string ident;
            context.Serialize(ident);
            Decision* into = Find(ident);
            std::unique_ptr<Decision> throwAway;
            if (into == nullptr) {
                for (auto it = decisionsPendingTrigger.begin(); it != decisionsPendingTrigger.end(); ++it) {
                    if ((*it)->ident != ident) continue;
                    into = it->get();
                    if (i < active) {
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
            into->Serialize(context, phase);
            SerializeDecision(*into, context);
        }
    }

    int32_t cards = static_cast<int32_t>(engaged.size());
    context.Serialize(cards);
    CheckCount(cards, "open cards");
    if (phase == Phase::Saving) {
        for (const std::shared_ptr<EngagedDecision>& card : engaged) {
            const Decision& decision = *card->decision;
            const bool keptOut = decision.meta && decision.meta->do_not_serialize;
            if (card->context != nullptr && !keptOut)
                Log::Error("Serializing engaged event '{0}' with a context. This is not supported. You must set "
                           "do_not_serialize to true.",
                    decision.ident);
            std::string ident = decision.ident;
            std::string zoneIdent = card->zone != nullptr ? card->zone->ident() : std::string("(NULL)");
            int32_t engagedtime = card->engagedtime;
            context.Serialize(ident).Serialize(zoneIdent).Serialize(engagedtime);
            if (context.version >= SerializationVersion::V42_LANTERN) {
                int32_t seed = decision.cachedSeed;
                int32_t fails = decision.numValidCheckFails;
                context.Serialize(seed).Serialize(fails);
            }
        }
    } else {
        // Restored cards are engaged afresh; the list is read whole first so the restoring cannot disturb it.
        for (int32_t i = 0; i < cards; ++i) {
            std::string ident;
            std::string zoneIdent;
            int32_t startTurn = 0;
            context.Serialize(ident).Serialize(zoneIdent).Serialize(startTurn);
            int32_t seed = 0;
            int32_t unused = 0;
            Decision* decision = Find(ident);
            if (decision == nullptr) {
                Log::Error("Cannot find decision ident '{0}'. Using arbitrairy decision instead.", ident);
                if (!decisions.empty()) decision = decisions.front().get();
            }
            if (context.version >= SerializationVersion::V42_LANTERN) {
                context.Serialize(seed).Serialize(unused);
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
                Log::Info(
                    "Not loading decision '{0}' in zone '{1}'. It's marked as do_not_serialize.", ident, zoneIdent);
                continue;
            }
            try {
                Engage(std::make_shared<EngagedDecision>(*decision, zoneOfCard, nullptr, world, seed), startTurn,
                    context.version >= SerializationVersion::V42_LANTERN ? Engagement::Restored
                                                                         : Engagement::RestoredWithoutShownCounts);
            } catch (const std::exception& e) {
                Log::Exception(e, "Decison loading error: {0}", e.what());
                restoreFailed.Invoke(Locale::Text("Error during loading"),
                    Locale::Text("The system was not able to restore decision '{0}'.", ident));
            }
        }
        ProcessEngaged();
    }
    m_serialization_context = nullptr;
}

} // namespace korvun::game
