/*
 * Saves and loads the decisions, their counters and the open cards, with the same code serving
 * both directions. Serialize gathers the live state in a DecisionsRecord, lets that write or read,
 * and on loading copies the values back and engages each saved card afresh. SerializeCourse
 * handles a separate chapter with list order, zone ties, triggers and per-card values. When
 * loading, it matches saved cards against those already engaged, so it has to run after Serialize
 * has restored them.
 */
#include "game/events/BaseGameDecisions.h"

#include "game/world/DecisionsRecord.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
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
    // For an older save these five fields are not read and keep the values they had before
    // loading. A field added later needs a version check of its own, or older saves would be read
    // out of step.
    if (context.version >= SerializationVersion::V42_LANTERN) {
        context.Serialize(cachedSeed);
        context.Serialize(numValidCheckFails);
        context.Serialize(optionsShown);
        context.Serialize(lastChosen);
        context.Serialize(lastShown);
    }
    Log::Debug("numValidCheckFails saves as {0}", numValidCheckFails);
}

// Runs the decision function in serialize mode, where it can fetch the context through
// GetCurrentSerializationContext; its return value is not needed. A decision without a function
// adds nothing to the chapter.
void BaseGameDecisions::SerializeDecision(Decision& decision, Context& context)
{
    if (!decision.decision) return;
    m_serialization_context = &context;
    try {
        EnableCondition(&condition_serialize, nullptr);
        static_cast<void>(decision.decision());
    } catch (...) {
        // Cleared on failure too, since the context belongs to the caller and the pointer could
        // outlive it. The exception still reaches the caller.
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
    // Active decisions come first in the flat list, then pending ones. With 3 active and 2
    // pending, indexes 0 to 2 are active and 3 to 4 pending; the callback uses this split when
    // loading.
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
    // Captures locals by reference, so it must not be used after this method returns. It reads
    // record.active when called, not when created.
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
                    // The save had this decision as active, so it moves over. Moving the
                    // unique_ptr leaves the Decision at the same address, so into stays valid;
                    // erase invalidates the iterator, hence the break right after.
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
                // The counters of an unknown decision still have to be read from the chapter, so
                // they go into a temporary that is dropped when the callback returns.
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
        // A kept-out card is still added to the record below; the loading loop is what skips it.
        // The flag only silences the error about the context.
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
            // With no decisions at all the pointer stays null, and the card is skipped further
            // down.
            if (!decisions.empty()) decision = decisions.front().get();
        }
        int32_t seed = 0;
        if (card.seed) {
            seed = *card.seed;
        } else {
            // A card saved without a seed gets a new random one, and its decision's count of
            // failed checks starts again at 0.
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
                // Falls back to nexusZone, then to the first zone, then to none. With nexusZone
                // unset and zones A and B, the card lands in A.
                zoneOfCard = world.nexusZone != nullptr ? world.nexusZone
                    : world.zones.empty()               ? nullptr
                                                        : world.zones.front();
            }
        }
        // Checked on the decision as it is defined now, and after the fallback above, so a
        // substituted decision can be skipped too.
        if (decision->meta && decision->meta->do_not_serialize) {
            Log::Info("Not loading decision '{0}' in zone '{1}'. It's marked as do_not_serialize.", ident, zoneIdent);
            continue;
        }
        // Each card has its own try, so one that fails with a standard exception is reported and
        // the rest are still restored.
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

void BaseGameDecisions::SerializeCourse(Context& context, Phase phase)
{
    SerializeCourseChapter(context, "decisions_under_way", [&] {
        const bool loading = phase == Phase::Loading;
        constexpr const char* kNoZone = "(NULL)";
        // Stricter than Serialize: an unknown zone stops the loading instead of being replaced by
        // another.
        const auto zoneNamed = [this](const std::string& ident) -> ZoneController* {
            if (ident == kNoZone) return nullptr;
            ZoneController* tied = world.FindZone(ident);
            if (tied == nullptr)
                throw korvun::engine::DataFormatError(
                    "a decision is tied to the zone '" + ident + "', which this map lacks");
            return tied;
        };
        // Each list as idents with the zone a trigger tied each to; loading takes each ident's decision once, in
        // the saved order, wherever it stands now, and keeps a decision the file does not name where it stood.
        std::vector<std::unique_ptr<Decision>> everyDecision;
        if (loading) {
            for (std::unique_ptr<Decision>& decision : decisions)
                everyDecision.push_back(std::move(decision));
            for (std::unique_ptr<Decision>& decision : decisionsPendingTrigger)
                everyDecision.push_back(std::move(decision));
        }
        std::vector<bool> waitsNow(everyDecision.size(), false);
        // Moving the pointers out left decisions at its old size, so that size still marks the
        // border in the pool. With 3 active and 2 pending, entries 3 and 4 are flagged as waiting.
        for (size_t i = decisions.size(); i < everyDecision.size(); ++i)
            waitsNow[i] = true;
        const auto serializeList = [&](auto& list, bool pendingList) {
            auto count = static_cast<int32_t>(list.size());
            context.Serialize(count);
            // Without this check a negative count would skip the loop and pass for an empty list.
            if (count < 0)
                throw korvun::engine::DataFormatError("the decisions count " + std::to_string(count) + " in a list");
            auto it = list.begin();
            std::vector<std::unique_ptr<Decision>> read;
            for (int32_t i = 0; i < count; ++i) {
                // The iterator is used only when saving; on loading, count comes from the file and
                // may exceed the current list.
                Decision* decision = loading ? nullptr : (it++)->get();
                std::string ident = loading ? std::string() : decision->ident;
                std::string tiedTo
                    = loading || decision->zone == nullptr ? std::string(kNoZone) : decision->zone->ident();
                context.Serialize(ident).Serialize(tiedTo);
                if (!loading) continue;
                // Taken decisions leave a null slot in the pool, so the null test must come first.
                // An ident repeated in the file does not get the same decision twice.
                const auto found = std::find_if(
                    everyDecision.begin(), everyDecision.end(), [&ident](const std::unique_ptr<Decision>& held) {
                        return held != nullptr && held->ident == ident;
                    });
                if (found == everyDecision.end()) {
                    // Ident and zone have both been read by now, so skipping the entry keeps the
                    // reading in step.
                    Log::Warning("The saved order names the decision '{0}', which this game does not have.", ident);
                    continue;
                }
                (*found)->zone = zoneNamed(tiedTo);
                read.push_back(std::move(*found));
            }
            static_cast<void>(pendingList);
            return read;
        };
        std::vector<std::unique_ptr<Decision>> active = serializeList(decisions, false);
        std::vector<std::unique_ptr<Decision>> waiting = serializeList(decisionsPendingTrigger, true);
        if (loading) {
            // Decisions the file did not name follow the named ones. If A, B, C are active now and
            // the file lists B, A, the result is B, A, C.
            for (size_t i = 0; i < everyDecision.size(); ++i)
                if (everyDecision[i] != nullptr)
                    (waitsNow[i] ? waiting : active).push_back(std::move(everyDecision[i]));
            decisions = std::move(active);
            decisionsPendingTrigger.clear();
            for (std::unique_ptr<Decision>& decision : waiting)
                decisionsPendingTrigger.push_back(std::move(decision));
        }
        korvun::engine::SerializeTextSetSlots(context, triggers);
        // The open cards, each by its decision's ident: a card the loading left out (kept out of saves) is passed.
        auto cards = static_cast<int32_t>(engaged.size());
        context.Serialize(cards);
        if (cards < 0) throw korvun::engine::DataFormatError("the decisions count " + std::to_string(cards) + " cards");
        // Walks the engaged cards alongside the saved ones, relying on both having the same order.
        // If the file has A, B, C and B was left out, A matches and next becomes 1, B differs from
        // C and is passed, then C matches.
        size_t next = 0;
        for (int32_t i = 0; i < cards; ++i) {
            EngagedDecision* card = loading ? nullptr : engaged[static_cast<size_t>(i)].get();
            std::string ident = loading ? std::string() : card->decision->ident;
            int32_t seed = loading ? 0 : card->persistentSeed;
            bool failed = !loading && card->hasValidCheckFailed;
            float multiplier = loading ? 1.0f : card->multiplayerMultiplier;
            // All four values are read before the match is tested, so a passed card does not shift
            // the ones after it.
            context.Serialize(ident).Serialize(seed).Serialize(failed).Serialize(multiplier);
            if (!loading || next >= engaged.size() || engaged[next]->decision->ident != ident) continue;
            EngagedDecision& restored = *engaged[next++];
            restored.persistentSeed = seed;
            restored.hasValidCheckFailed = failed;
            restored.multiplayerMultiplier = multiplier;
        }
    });
}

} // namespace korvun::game
