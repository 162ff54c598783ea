/*
 * Runs the player's timed decisions: picks one per turn, puts it on the map as a card with a
 * marker, and closes it when an option is chosen or it stops being valid. A decision is one
 * callable that answers several questions; `EnableCondition` switches on the one being asked and
 * `Ask` runs the callable. `GetEngagableDecisions` filters by limits and conditions, `Engage`
 * builds and lists the card, `ProcessEngaged` re-checks it, and `MakeDecision` carries out the
 * option. Content builds into the card and option held in `contextEngagedDecision` and
 * `contextOption`, so these must be set before content runs. Cards point at `Decision` objects by
 * raw address, so cards must go before decisions.
 */
#include "game/events/BaseGameDecisions.h"
#include "game/events/BaseGameEvents.h"
#include "game/events/LuaScript.h"

#include "game/tokens/DecisionToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GlobalState.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "game/app/progress/Achievement.h"
#include "game/app/shell/LaunchData.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <exception>
#include <set>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;

namespace {

// A group's wait is its speed modifier times this. With a modifier of 2 the pass keeps the group
// out while fewer than 60 turns have gone by: 59 blocks, 60 passes.
constexpr int32_t kTurnsPerMutexUnit = 30;
// The name under which cards hold the forced pause; taking and letting go must use the same one.
constexpr const char* kPauseHold = "GameDecisions";

/// A precondition's answer; none counts as false, with the warning naming the decision.
bool AnsweredTrue(const std::optional<bool>& answer, std::string_view unanswered, const std::string& ident)
{
    // `Ask` gives none after an exception too, so a condition that throws keeps its decision out
    // for this turn and the pass goes on.
    if (!answer) Log::Warning(unanswered, ident);
    return answer.value_or(false);
}

/// The turn the group was last decided, as the groups' set holds it at its count of changes; out of the pass's line.
[[gnu::noinline]] BaseGameDecisions::Decision::GroupSeen ReadGroup(
    const korvun::engine::CountSet<std::string>& lastDecided, const std::string& group, uint32_t changes)
{
    return { changes, lastDecided.Item(group) };
}

// For log lines only: region-wide cards have no zone.
std::string ZoneIdent(const ZoneController* zone)
{
    return zone != nullptr ? zone->ident() : std::string("(NULL)");
}

} // namespace

BaseGameDecisions::BaseGameDecisions(WorldController& world_controller)
    : CoreEventSystem(world_controller)
    , present_decision(*this)
    , valid_check(*this)
    , always_outcome(*this)
    , on_valid_check_fail(*this)
    , condition_reload_flavour_text(*this)
    , condition_serialize(*this)
{
    // The caller gets copies of the views, so its list survives cards that close while it is being
    // read.
    world.events.engagedDecisions = [this] {
        std::vector<::korvun::game::EngagedDecision> open;
        for (const std::shared_ptr<EngagedDecision>& card : engaged)
            if (card->view) open.push_back(*card->view);
        return open;
    };
    // These hooks capture this object and are taken back in the destructor.
    world.events.forceDecision
        = [this](const std::string& ident, ZoneController& inZone) { ForceDecision(ident, &inZone, nullptr, {}); };
    // `about` becomes the card's context and `follow` supplies the marker's position; the plain
    // hook above passes neither.
    world.events.forceDecisionAbout = [this](const std::string& ident, ZoneController& inZone, Token* about,
                                          TrackedPosition follow) { ForceDecision(ident, &inZone, about, follow); };
}

BaseGameDecisions::~BaseGameDecisions()
{
    // Releases the hold directly instead of through `ApplyForcePause`, so no `forcedPause` event
    // goes out during destruction.
    for (const std::shared_ptr<EngagedDecision>& card : engaged)
        if (card->retainedPause) GlobalState::ForcedPause().Release(kPauseHold);
    // Left in place, the hooks would call into a destroyed object.
    world.events.engagedDecisions = nullptr;
    world.events.forceDecision = nullptr;
    world.events.forceDecisionAbout = nullptr;
}

void BaseGameDecisions::EnableCondition(Condition* condition, ZoneController* zoneContext)
{
    // Asked for every zone of every decision each turn: each switch is cleared in place, with no list to walk.
    DisableCondition(present_decision);
    DisableCondition(valid_check);
    DisableCondition(always_outcome);
    DisableCondition(on_valid_check_fail);
    DisableCondition(condition_reload_flavour_text);
    DisableCondition(condition_serialize);
    // Comes last because `condition` may itself be one of the six switches just cleared.
    CoreEventSystem::EnableCondition(condition, zoneContext);
}

void BaseGameDecisions::Setup(WorldSimulation&, WorldController& world_controller, LoadPhase phase)
{
    // `Setup` is called for several load phases; decisions must be registered in one of them only.
    if (phase != LoadPhase::SpawningPrimary) return;
    // A saved game read into a world that already set up starts from fresh registrations, which its chapter
    // then brings to the saved state.
    if (m_loaded) {
        // Cards go first: each points at a `Decision` that the next line destroys.
        ClearCards();
        decisions.clear();
        decisionsPendingTrigger.clear();
        triggers.Clear();
        mutex_last_fired.Clear();
        numDecisionsMade = 0;
        blockDecisions = false;
    }
    m_loaded = true;
    // Without launch data the content still registers its own decisions, with no scenario to add
    // to them.
    const LaunchData* launch = world_controller.launchdata.get();
    LoadDecisions(launch != nullptr ? launch->scenario.get() : nullptr);
}

// Hands out a reference so that reading and resetting reach the same counter, whichever of the two
// is in use.
int32_t& BaseGameDecisions::TurnsSinceLastEvent()
{
    if (korvun::BaseGameEvents* events = korvun::BaseGameEvents::Of(world)) return events->turnsSinceLastEvent;
    return m_own_turns_since_last_event;
}

int32_t BaseGameDecisions::turnsSinceLastEngagement() const
{
    return TurnsSinceLastEvent();
}

void BaseGameDecisions::SetTurnsSinceLastEngagement(int32_t turns)
{
    TurnsSinceLastEvent() = turns;
}

// ---- Registration ----

void BaseGameDecisions::RegisterDecision(
    const std::string& ident, EventGenerator generator, const VeskoDecisionAttribute& meta)
{
    EnableCondition(&condition_enable, nullptr);
    // Only an explicit false turns the decision away; a method that ignores the enable question
    // gives none and is registered.
    if (const std::optional<bool> enabled = generator(); enabled.has_value() && !*enabled) return;
    // The run shows which conditions the method looks at. The flags must be copied into the record
    // below before another registration probes again.
    Probe(generator,
        { &condition_local, &condition_global, &condition_enable, &present_decision, &valid_check, &always_outcome,
            &on_valid_check_fail, &condition_reload_flavour_text, &condition_serialize });
    auto made = std::make_unique<Decision>();
    made->ident = ident;
    made->decision = std::move(generator);
    made->meta = meta;
    made->hasLocal = condition_local.wasSniffed;
    made->hasGlobal = condition_global.wasSniffed;
    // When the method never reads `valid_check`, `MeetsValidCheck` lets its cards stand without
    // asking.
    made->hasValidCheck = valid_check.wasSniffed;
    // Without any of the three, nothing would say when the decision may come, so it is dropped.
    if (!made->hasLocal && !made->hasGlobal && !made->hasTrigger()) {
        Log::Warning("Event with ident'{0}' has neither a local nor a global condition nor a trigger", ident);
        return;
    }
    // A waiting decision is out of reach of both the pass and `Find`, so it cannot be forced
    // before its trigger fires.
    if (made->hasTrigger())
        decisionsPendingTrigger.push_back(std::move(made));
    else
        decisions.push_back(std::move(made));
}

int32_t BaseGameDecisions::Trigger(const std::string& str, ZoneController* context)
{
    const std::string name = TriggerName(str);
    // A name counts once. A second call with it gives 0, even if further decisions have begun to
    // wait for it since.
    if (!triggers.TryAdd(name)) return 0;
    int32_t count = 0;
    for (auto it = decisionsPendingTrigger.begin(); it != decisionsPendingTrigger.end();) {
        if ((*it)->meta && (*it)->meta->trigger == name) {
            (*it)->zone = context;
            // Only the owning pointer moves, not the `Decision`, so references the pass holds stay
            // valid if a condition fires a trigger. The released decision goes to the end of the
            // order.
            decisions.push_back(std::move(*it));
            // The node now holds an empty pointer and must go before the list is read again.
            it = decisionsPendingTrigger.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    if (count > 0 && context != nullptr)
        Log::Verbose("Enabling {0} event(s) for trigger '{1}' in {2}", count, name, context->ident());
    return count;
}

// With duplicate idents the first one in the list is found.
BaseGameDecisions::Decision* BaseGameDecisions::Find(std::string_view ident) const
{
    for (const std::unique_ptr<Decision>& decision : decisions)
        if (decision->ident == ident) return decision.get();
    return nullptr;
}

// Looks among the active decisions first; `pending` is true only when the match still waits for
// its trigger.
BaseGameDecisions::Decision* BaseGameDecisions::FindAnywhere(const std::string& ident, bool* pending)
{
    *pending = false;
    if (Decision* active = Find(ident)) return active;
    for (const std::unique_ptr<Decision>& waiting : decisionsPendingTrigger)
        if (waiting->ident == ident) {
            *pending = true;
            return waiting.get();
        }
    return nullptr;
}

// ---- The per-turn pass ----

void BaseGameDecisions::SimulateQ3(WorldSimulation&, WorldController&)
{
    // During the tutorial open cards are not checked either, and this system's own counter stands
    // still.
    if (world.IsTutorialActive()) return;
    if (luaEnv) luaEnv->BeginTurn();
    // Shared with the event system, whose pass counts it; a game without one counts it here.
    if (korvun::BaseGameEvents::Of(world) == nullptr) ++m_own_turns_since_last_event;
    if (!blockDecisions) {
        std::vector<std::shared_ptr<EngagedDecision>> candidates = GetEngagableDecisions();
        if (!candidates.empty()) {
            // Among equals the first registered goes first, so a game is the same every time it is played.
            std::stable_sort(candidates.begin(), candidates.end(),
                [](const auto& a, const auto& b) { return a->decision->numfired < b->decision->numfired; });
            // One card per turn: the decision with the fewest cards so far wins. With counts 2, 1
            // and 1 the second goes now; the other candidates are dropped and must pass every test
            // again next turn.
            Engage(candidates.front(), -1);
        }
    }
    // Includes the card just engaged, so its validity and option texts are checked in the same
    // turn.
    ProcessEngaged();
}

std::optional<bool> BaseGameDecisions::Ask(
    Decision& decision, Condition* condition, ZoneController* asked, const char* where)
{
    // Throw-away records read from a save have no method to ask.
    if (!decision.decision) return std::nullopt;
    try {
        EnableCondition(condition, asked);
        return decision.decision();
    } catch (const std::exception& e) {
        // The exception ends this question only. Whatever the method had already changed or built
        // before throwing stays.
        Log::Exception(e, where);
        return std::nullopt;
    }
}

bool BaseGameDecisions::MeetsGlobalCondition(Decision& decision)
{
    // Not reading the global condition counts as meeting it. Otherwise the question is asked
    // without a zone.
    if (!decision.hasGlobal) return true;
    return AnsweredTrue(Ask(decision, &condition_global, nullptr, "MeetsGlobalCondition()"),
        "Decision '{0}' has global condition, but returned null when evaluated. Assumed false.", decision.ident);
}

bool BaseGameDecisions::meetsLocalCondition(Decision& decision, ZoneController* candidate)
{
    return AnsweredTrue(Ask(decision, &condition_local, candidate, "meetsLocalCondition"),
        "Decision '{0}' has local condition, but returned null when evaluated. Assumed false.", decision.ident);
}

inline int32_t BaseGameDecisions::GroupLastDecided(Decision& decision) const
{
    // The decision must have a group, as the name is read without a test here; the pass checks
    // that before calling.
    const uint32_t changes = mutex_last_fired.Changes();
    if (decision.groupSeen && decision.groupSeen->changes == changes) return decision.groupSeen->lastDecided;
    // Read again from the groups' set only once its count of changes moved: the pass reads the kept turn inline.
    decision.groupSeen = ReadGroup(mutex_last_fired, *decision.meta->mutex, changes);
    return decision.groupSeen->lastDecided;
}

std::vector<std::shared_ptr<BaseGameDecisions::EngagedDecision>> BaseGameDecisions::GetEngagableDecisions()
{
    // An open card closes its whole group: no other decision with the same mutex can come until it
    // is gone.
    std::set<std::string> openMutexes;
    for (const std::shared_ptr<EngagedDecision>& card : engaged)
        if (card->decision->meta && card->decision->meta->mutex && !card->decision->meta->mutex->empty())
            openMutexes.insert(*card->decision->meta->mutex);
    const int32_t turn = Simulator::gameturn();
    // Found once; read for every decision, since a condition may start an event.
    const int32_t& sinceLastEngagement = TurnsSinceLastEvent();
    std::vector<std::shared_ptr<EngagedDecision>> candidates;
    // The list may grow while conditions run (a trigger fired by content): only the decisions there now count.
    const size_t count = decisions.size();
    for (size_t i = 0; i < count; ++i) {
        Decision& decision = *decisions[i];
        // A decision without settings has no limits to test and is left out of the pass.
        if (!decision.meta) continue;
        const VeskoDecisionAttribute& meta = *decision.meta;
        // -1 means no limit. With a limit of 1 the decision is skipped as soon as one card was
        // engaged, whether or not it was decided.
        if (meta.maxfire != -1 && decision.numfired >= meta.maxfire) continue;
        if (sinceLastEngagement < meta.recent_event_and_dec_counter) continue;
        if (meta.mutex && !meta.mutex->empty()) {
            if (openMutexes.contains(*meta.mutex)) continue;
            // A group never decided reads as turn 0, so the wait also runs from the start of the
            // game: with a modifier of 0.5 its decisions stay out before turn 15.
            if (meta.mutex_speed_mod * kTurnsPerMutexUnit > static_cast<float>(turn - GroupLastDecided(decision)))
                continue;
        }
        if (meta.repeat_interval != 0) {
            // Every card so far must have ended by a choice or a failed valid check. With 3 fired,
            // 2 chosen and 0 failed, one is unaccounted for and the decision waits.
            if (decision.numchosen + decision.numValidCheckFails != decision.numfired) continue;
            // The interval runs from the last choice, not from the card's appearance. The starting
            // value of -9999 lets the first card through for ordinary intervals.
            if (turn - decision.last_decision_made < meta.repeat_interval) continue;
        }
        // The limits above only compare stored values. Content code runs from here on, so it is
        // asked only for decisions that could really come.
        if (!MeetsGlobalCondition(decision)) continue;
        ZoneController* cardZone = decision.zone;
        if (decision.hasLocal) {
            std::vector<ZoneController*> asked;
            // A zone set by a trigger is the only one asked; otherwise every zone of the world is.
            if (decision.zone != nullptr)
                asked.push_back(decision.zone);
            else
                asked = world.zones;
            korvun::engine::RandomPicker<ZoneController*> picker(Rand::Default());
            // Equal weights give each zone that meets the condition the same chance.
            for (ZoneController* candidate : asked)
                if (meetsLocalCondition(decision, candidate)) picker.Add(candidate, 1.0f);
            // Cleared so that a trigger's zone is not used when the draw below rejects it.
            cardZone = nullptr;
            while (picker.Count() > 0) {
                float probability = 0.0f;
                ZoneController* drawn = picker.Pop(probability);
                // A zone may hold one open card of a decision at a time. If zones A and B both
                // qualify and A already has a card, drawing A leads to another draw, which gives
                // B.
                const bool alreadyOpen = std::any_of(engaged.begin(), engaged.end(),
                    [&](const auto& card) { return card->decision == &decision && card->zone == drawn; });
                if (!alreadyOpen) {
                    cardZone = drawn;
                    break;
                }
            }
            // No zone qualified, or each one that did already has this card.
            if (cardZone == nullptr) continue;
        }
        // Making the candidate draws a random seed and stores it in the decision, even if the card
        // is not engaged in the end. Skipping candidates would therefore change the random
        // sequence.
        candidates.push_back(std::make_shared<EngagedDecision>(decision, cardZone, nullptr, world, Rand::Int(0, 1000)));
    }
    return candidates;
}

void BaseGameDecisions::Engage(const std::shared_ptr<EngagedDecision>& card, int32_t startTurn, Engagement engagement)
{
    Decision& decision = *card->decision;
    // A restored card was counted when it was first engaged, and the saved counts hold that: counting it again
    // would make the loaded game another game than the saved one.
    const bool counted = engagement == Engagement::New;
    // A save without shown counts needs its options counted here, while the decision's own count
    // is already in it.
    const bool optionsCounted = engagement != Engagement::Restored;
    if (counted && decision.meta && decision.meta->reset_event_counter) SetTurnsSinceLastEngagement(0);
    if (counted) ++decision.numfired;
    const int32_t turn = Simulator::gameturn();
    // A restored card passes its first turn, so its deadline goes on running instead of starting
    // over.
    card->engagedtime = startTurn == -1 ? turn : startTurn;
    // The options exist only after this call, so they can be counted only below it.
    LoadOptions(*card);
    for (const std::unique_ptr<OptionBlock>& option : card->options) {
        if (!option->ident || !optionsCounted) continue;
        decision.optionsShown.SetItem(*option->ident, decision.optionsShown.Item(*option->ident) + 1);
        decision.lastShown.SetItem(*option->ident, turn);
        Log::Debug("Option Tracking: option {0} shown {1} times. Turn last shown: {2}, Turn last chosen {3}",
            *option->ident, option->numShown(), option->lastShown(), option->lastChosen());
    }
    ZoneController* tokenZone = card->zone;
    if (tokenZone == nullptr) {
        if (world.nexus == nullptr)
            Log::Warning("Decision '{0}' has no zone, additionally, no HQ was found to use as alternative spawn "
                         "location. Decision can thus not be reached.",
                decision.ident);
        else if (world.nexusZone == nullptr)
            Log::Warning("Decision '{0}' has no zone. HQ was found to use instead, but the HQ has no zone. Decision "
                         "can thus not be reached.",
                decision.ident);
        tokenZone = world.nexusZone;
    }
    if (tokenZone == nullptr && !world.zones.empty()) {
        Log::Warning("Decision has no zone associated. This means there is no token, thus the decision can't be "
                     "reached. Using arbitrary zone.");
        tokenZone = world.zones.front();
    }
    // Filled after the options are loaded, since presenting the card can still set what its marker
    // follows.
    auto view = std::make_shared<::korvun::game::EngagedDecision>();
    view->ident = decision.ident;
    view->zone = card->zone;
    view->context = card->context;
    view->engagedtime = card->engagedtime;
    view->deadline = decision.meta ? decision.meta->deadline : -1;
    view->token = decision.meta ? decision.meta->token : std::string("default");
    view->objectToTrack = card->transformToTrack;
    card->view = view;
    if (tokenZone != nullptr && world.tokens != nullptr) {
        std::optional<eng::Vector2> at;
        if (card->transformToTrack) at = card->transformToTrack();
        // Used when nothing is followed, or when the followed object gives no position at the
        // moment.
        const eng::Vector2 position = at ? *at : tokenZone->RandomPosition(8);
        auto* marker
            = world.tokens->SpawnToken<DecisionToken>(*tokenZone, position, DecisionToken::kTemplatePath, true);
        // A card whose marker could not be made is still listed and keeps its deadline.
        if (marker != nullptr) {
            card->token = eng::Handle<Token>(static_cast<Token*>(marker));
            marker->SetDecision(view);
        }
    }
    // Listed before the event goes out, so listeners that ask for the open cards find this one
    // among them.
    engaged.push_back(card);
    if (engagement == Engagement::New)
        world.events.decisionEngaged.Invoke(*view);
    else
        world.events.decisionRestored.Invoke(*view);
}

void BaseGameDecisions::LoadOptions(EngagedDecision& card)
{
    // The builders the method calls write into this card, so it must be current before the
    // question is asked.
    contextEngagedDecision = &card;
    const std::optional<bool> answer = Ask(*card.decision, &present_decision, card.zone, "decision LoadOptions()");
    // Presenting is done through the builders; an answer has no meaning here and is ignored. The
    // lines below only warn too: an incomplete card is engaged all the same.
    if (answer.has_value()) Log::Warning("present_decision returned non null value. That is unexpected.");
    if (card.title.empty()) Log::Warning("Decision has no title.");
    if (card.description.empty()) Log::Warning("Decision has no description.");
    if (card.image.empty()) Log::Warning("Decision has no icon.");
    if (card.options.empty()) Log::Warning("Decision did not yield any options.");
    contextEngagedDecision = nullptr;
}

bool BaseGameDecisions::MeetsValidCheck(EngagedDecision& card, ZoneController* cardZone)
{
    Decision& decision = *card.decision;
    if (!decision.hasValidCheck) return true;
    const std::optional<bool> answer = Ask(decision, &valid_check, cardZone, "MeetsValidCheck");
    // An answer of none fails like false. The flag lets the failure question run once per card, so
    // its effects are not repeated if the card is checked again.
    if (answer != true && !card.hasValidCheckFailed) {
        static_cast<void>(Ask(decision, &on_valid_check_fail, cardZone, "MeetsValidCheck"));
        card.hasValidCheckFailed = true;
    }
    if (!answer) {
        Log::Warning("Decision has valid_check, but returned null when evaluated. Assumed false.");
        return false;
    }
    return *answer;
}

bool BaseGameDecisions::ProcessEngaged(EngagedDecision& card)
{
    contextEngagedDecision = &card;
    const Decision& decision = *card.decision;
    // The deadline comes before validity, so an overdue card can be decided without its valid
    // check being asked again. Time left of 0 is still in time.
    if (decision.meta && decision.meta->deadline != -1 && card.timeleft() < 0 && !blockDecisions) {
        const bool monkey = world.launchdata && launch_queries::HasStaff(*world.launchdata, "TrainedMonkey");
        // The card decides itself when the trained monkey is on the staff or the clock is locked
        // to a speed above pause; otherwise the game is held for the player.
        if (monkey
            || static_cast<int32_t>(world.simulation->lock_to_speed())
                > static_cast<int32_t>(Simulator::GameSpeed::Pause)) {
            MonkeyMakesDecisions(card);
            // True although the card has usually left `engaged`: `MakeDecision` took it out, so
            // the caller has nothing to remove. With no unlocked option it is still open and is
            // tried again at the next check.
            return true;
        }
        ApplyForcePause(card, true);
    }
    if (!MeetsValidCheck(card, card.zone)) {
        Log::Info("Removing engaged decison '{0}' - valid_check for zone '{1}' no longer holds", decision.ident,
            ZoneIdent(card.zone));
        RemoveCardToken(card);
        if (card.retainedPause) {
            Log::Info("Resuming game because no longer valid decision previously paused the game.");
            ApplyForcePause(card, false);
        }
        // Keeps the sum that `repeat_interval` relies on: a card lost this way counts as ended,
        // though it was never decided.
        ++card.decision->numValidCheckFails;
        return false;
    }
    // Set again because content asked during the valid check may have forced another card, and
    // `LoadOptions` leaves the context empty.
    contextEngagedDecision = &card;
    EnableCondition(&condition_reload_flavour_text, card.zone);
    for (const std::unique_ptr<OptionBlock>& option : card.options) {
        contextOption = option.get();
        static_cast<void>(static_cast<bool>(condition_reload_flavour_text));
        try {
            // Passing false refreshes texts and locks without applying the option. An exception
            // costs only this option the rest of its refresh.
            option->ReloadFlavours(false);
        } catch (const std::exception& e) {
            Log::Exception(e, "ReloadFlavours");
        }
    }
    // Sorted after the refresh, which may change priorities. Priorities 5, 7 and 5 made in that
    // order show as second, first, third.
    std::stable_sort(card.options.begin(), card.options.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority > b->priority;
        return a->order < b->order;
    });
    return true;
}

void BaseGameDecisions::ProcessEngaged()
{
    for (size_t i = engaged.size(); i-- > 0;) {
        // Handling one card may close others. If five cards shrink to two while the last is
        // checked, indexes 3 and 2 are passed over.
        if (i >= engaged.size()) continue;
        // A copy of the pointer keeps the card alive even if its own handling takes it off the
        // list.
        const std::shared_ptr<EngagedDecision> card = engaged[i];
        if (ProcessEngaged(*card)) continue;
        // Searched again by pointer, since the index may now belong to another card.
        const auto at = std::find(engaged.begin(), engaged.end(), card);
        if (at != engaged.end()) engaged.erase(at);
    }
}

void BaseGameDecisions::ApplyForcePause(EngagedDecision& card, bool doit)
{
    if (doit) {
        // Each card holds the pause at most once, so one release is enough.
        if (card.retainedPause) return;
        // The hold is taken only when the clock's lock is exactly at pause.
        if (world.simulation->lock_to_speed() != Simulator::GameSpeed::Pause) return;
        card.retainedPause = true;
        GlobalState::ForcedPause().Retain(kPauseHold);
        forcedPause.Invoke(card, true);
        return;
    }
    // Makes the release harmless for a card that holds nothing, so callers need not test first.
    if (!card.retainedPause) return;
    card.retainedPause = false;
    GlobalState::ForcedPause().Release(kPauseHold);
    forcedPause.Invoke(card, false);
}

void BaseGameDecisions::MonkeyMakesDecisions(EngagedDecision& card)
{
    std::vector<OptionBlock*> open;
    // Locks are those left by the last refresh; they are not worked out again here.
    for (const std::unique_ptr<OptionBlock>& option : card.options)
        if (!option->isLocked()) open.push_back(option.get());
    if (open.empty()) {
        Log::Error("Monkey can't make decision. There are no options for decision '{0}'.", card.title);
        return;
    }
    // The upper bound is exclusive, so three open options give index 0, 1 or 2.
    OptionBlock& picked = *open[static_cast<size_t>(Rand::Int(0, static_cast<int32_t>(open.size())))];
    Log::Info("Monkey picked '{0}' for decision '{1}'", picked.ident.value_or(std::string()), card.title);
    // Announced before the decision is carried out, because `MakeDecision` destroys the options.
    autoDecided.Invoke(card, picked);
    MakeDecision(card, picked);
}

void BaseGameDecisions::MakeDecision(EngagedDecision& card, OptionBlock& option)
{
    // The card may be the last owner's: keep it alive until the window has seen its results.
    std::shared_ptr<EngagedDecision> kept;
    for (const std::shared_ptr<EngagedDecision>& open : engaged)
        if (open.get() == &card) kept = open;
    Decision& decision = *card.decision;
    ++numDecisionsMade;
    world.events.statistic.Invoke("decisions_made", 1.0f);
    if (option.achievement != nullptr) world.events.achievement.Invoke(option.achievement->iOSIdent);
    const int32_t turn = Simulator::gameturn();
    // Starts the wait for `repeat_interval`.
    decision.last_decision_made = turn;
    contextEngagedDecision = &card;
    contextOption = &option;
    card.results.clear();
    Log::Info("Executing option '{0}' outcome from decision '{1}' in zone '{2}'", option.title, decision.ident,
        ZoneIdent(zone));
    // The hold is dropped before the option's effects run, so they do not happen under this card's
    // pause.
    ApplyForcePause(card, false);
    EnableCondition(&condition_reload_flavour_text, card.zone);
    static_cast<void>(static_cast<bool>(condition_reload_flavour_text));
    try {
        // Passing true applies the option. If it throws, the decision still counts as made and the
        // card still closes.
        option.ReloadFlavours(true);
    } catch (const std::exception& e) {
        Log::Exception(e, "MakeDecision 1");
    }
    // The option's action may have forced another card, which replaces the context; the common
    // outcome must write its results into this one.
    contextEngagedDecision = &card;
    contextOption = &option;
    static_cast<void>(Ask(decision, &always_outcome, card.zone, "decision() outcome = true"));
    if (option.ident) {
        decision.optionsChosen.SetItem(*option.ident, decision.optionsChosen.Item(*option.ident) + 1);
        decision.lastChosen.SetItem(*option.ident, turn);
        Log::Debug("Option Tracking: option {0} chosen {1} times", *option.ident, option.numChosen());
    }
    // Only the first result makes the news, so a result from the option comes before one from the
    // common outcome.
    if (!card.results.empty())
        world.events.news.Invoke(card.title + " - " + card.results.front().title, 2);
    else
        Log::Warning("Could not generate news from decision. There's no result message.");
    ++decision.numchosen;
    // From this turn the whole group waits, not just this decision.
    if (decision.meta && decision.meta->mutex) mutex_last_fired.SetItem(*decision.meta->mutex, turn);
    // Looked up only now, as the effects above may have added or removed cards.
    const auto at = std::find_if(engaged.begin(), engaged.end(), [&](const auto& open) { return open.get() == &card; });
    if (at != engaged.end()) engaged.erase(at);
    // Copied while the option still exists, for the error line below.
    const std::string optionName = option.ident.value_or(option.title);
    // The option itself goes with the others: nothing below may touch it.
    card.options.clear();
    contextOption = nullptr;
    RemoveCardToken(card);
    if (card.results.empty()) {
        Log::Error("Decision '{0}' for option '{1}' did not produce any outcomes. Interjecting a generic one now.",
            decision.ident, optionName);
        card.results.emplace_back(
            Locale::Text("No outcome"), Locale::Text("There is no outcome."), "error", std::nullopt);
    }
    // Raised last: the card is off the list and counted, and it has at least one result to show.
    decided.Invoke(card);
}

std::shared_ptr<BaseGameDecisions::EngagedDecision> BaseGameDecisions::ForceDecision(
    const std::string& ident, ZoneController* inZone, Token* context, TrackedPosition toTrack)
{
    // Only active decisions can be forced.
    Decision* decision = Find(ident);
    if (decision == nullptr) {
        Log::Warning("Could not find decision '{0}' to ForceDecision()", ident);
        return nullptr;
    }
    if (inZone == nullptr) {
        // With no nexus zone either, the card is still engaged and `Engage` looks for a place for
        // its marker.
        inZone = world.nexusZone;
        if (inZone == nullptr)
            Log::Warning("ForceDecision for '{0}' can't find the nexus for spawning decision at.", ident);
    }
    auto card = std::make_shared<EngagedDecision>(*decision, inZone, context, world, Rand::Int(0, 1000));
    // Must be set before `Engage`, which places the marker by it and copies it into the view.
    if (toTrack) card->transformToTrack = std::move(toTrack);
    Engage(card, -1);
    if (ProcessEngaged(*card)) return card;
    Log::Warning("Force started a decision, but it got deleted right away.");
    return nullptr;
}

void BaseGameDecisions::StopPresentingDecisions()
{
    // Set before the check, so that this last round already leaves overdue cards undecided.
    blockDecisions = true;
    ProcessEngaged();
}

void BaseGameDecisions::ClearCards()
{
    for (const std::shared_ptr<EngagedDecision>& card : engaged) {
        // The marker goes while the card still holds its handle; after the list is cleared nothing
        // here could reach it.
        RemoveCardToken(*card);
        ApplyForcePause(*card, false);
    }
    engaged.clear();
}

void BaseGameDecisions::DestroyDecisions(const std::string& ident)
{
    for (auto it = engaged.begin(); it != engaged.end();) {
        if ((*it)->decision->ident != ident) {
            ++it;
            continue;
        }
        (*it)->results.clear();
        RemoveCardToken(**it);
        if ((*it)->retainedPause) ApplyForcePause(**it, false);
        // Erasing gives the next card, so the iterator moves on by itself only past cards that
        // stay.
        it = engaged.erase(it);
    }
}

bool BaseGameDecisions::MutexElapsed(const std::string& ident, float modifier) const
{
    // Stricter than the pass by one turn: with a modifier of 1, exactly 30 turns are not enough
    // here and 31 are. A group never decided counts from turn 0.
    return modifier * kTurnsPerMutexUnit < static_cast<float>(Simulator::gameturn() - mutex_last_fired.Item(ident));
}

void BaseGameDecisions::MutexReset(const std::string& ident)
{
    // Starts the group's wait without any decision being made.
    mutex_last_fired.SetItem(ident, Simulator::gameturn());
}

void BaseGameDecisions::RemoveCardToken(EngagedDecision& card)
{
    // The marker may already be gone from the map. Emptying the handle afterwards makes a second
    // call do nothing.
    if (Token* marker = card.token.Get()) marker->Destroy();
    card.token = nullptr;
}

// ---- Records ----

BaseGameDecisions::EngagedDecision::EngagedDecision(
    Decision& made_for, ZoneController* in_zone, Token* with_context, WorldController&, int32_t seed)
    : decision(&made_for)
    , zone(in_zone)
    , context(with_context)
    , persistentSeed(seed)
{
    // The decision remembers the seed of the newest card made for it, including candidates never
    // engaged.
    made_for.cachedSeed = seed;
}

// Defined here because `OptionBlock` is still incomplete where the header declares the card, and
// destroying the options needs the full type.
BaseGameDecisions::EngagedDecision::~EngagedDecision() = default;

int32_t BaseGameDecisions::EngagedDecision::timeleft() const
{
    const int32_t turns = decision->meta ? decision->meta->deadline : -1;
    // Engaged on turn 40 with a deadline of 10, a card has 0 left on turn 50 and is overdue from
    // 51. With a deadline of -1 the result means nothing, so callers must test for that first.
    return engagedtime + turns - Simulator::gameturn();
}

void BaseGameDecisions::OptionBlock::ReloadFlavours(bool outcome)
{
    // An option is locked only if its action locks it again on this run, so a lock lifts by itself
    // once its reason is gone.
    lockedMessage.reset();
    flavours.clear();
    if (option) option(outcome);
}

int32_t BaseGameDecisions::OptionBlock::numChosen() const
{
    // The counts live in the decision, so they carry over from card to card. An option without an
    // ident has none and reads as 0.
    return ident && decision ? decision->decision->optionsChosen.Item(*ident) : 0;
}

int32_t BaseGameDecisions::OptionBlock::numShown() const
{
    return ident && decision ? decision->decision->optionsShown.Item(*ident) : 0;
}

int32_t BaseGameDecisions::OptionBlock::lastChosen() const
{
    return ident && decision ? decision->decision->lastChosen.Item(*ident) : 0;
}

int32_t BaseGameDecisions::OptionBlock::lastShown() const
{
    // 0 also stands for an option never shown, so it cannot be told from one shown on turn 0.
    return ident && decision ? decision->decision->lastShown.Item(*ident) : 0;
}

} // namespace korvun::game
