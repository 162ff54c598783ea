/*
 * Registers scripted events, fires them in a pass over the active ones, and saves and restores
 * their progress. An event is a single method called repeatedly with a different condition
 * enabled, which decides whether the call answers a question or carries out the outcome.
 * Registration probes which conditions the method reads and files its bundle as active or as
 * waiting; Trigger and UnTrigger move bundles between the two lists. SimulateQ1 takes active ones
 * through limits, global question, local question and outcome. m_bundles owns the bundles while
 * the lists and ident maps hold plain pointers, so they must be cleared together.
 */
#include "game/events/BaseGameEvents.h"

#include "game/events/LuaScript.h"
#include "game/events/ScenarioEvents.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <span>

namespace korvun {

using game::WorldController;
using game::ZoneController;
using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// Used both to look up the system's place in the world and to hand the system over, so the two
// must stay the same text.
constexpr const char* kKind = "GameEvents";
// Stands in a saved entry for a bundle that is tied to no zone.
constexpr const char* kNoZone = "(NULL)";

/// The bundle of that ident in the list, the first one when there are several.
template <class List> auto FindIn(List& list, const std::string& ident)
{
    // Gives an iterator, so a caller must compare it with the list's end before use and can pass
    // it straight to erase.
    return std::find_if(
        list.begin(), list.end(), [&ident](const BaseGameEvents::Bundle* b) { return b->ident == ident; });
}

} // namespace

BaseGameEvents::BaseGameEvents(WorldController& world_controller)
    : CoreEventSystem(world_controller)
    , outcome(*this)
{
}

// Defined here because destroying the interpreter's unique_ptr needs the complete LuaScript type,
// which the header merely declares.
BaseGameEvents::~BaseGameEvents() = default;

BaseGameEvents* BaseGameEvents::Of(const WorldController& world)
{
    const game::PendingSystem* place = game::PendingPlace(world, kKind);
    return place != nullptr ? place->BuiltAs<BaseGameEvents>() : nullptr;
}

BaseGameEvents* BaseGameEvents::JoinWorld(WorldController& world, std::unique_ptr<BaseGameEvents> events)
{
    // Taken before the move below empties the unique_ptr; it is handed out only if the world
    // accepted the system.
    BaseGameEvents* joined = events.get();
    if (world.AdoptPending(kKind, std::move(events))) return joined;
    Log::Warning("The world's order has no place for the {0}; it takes no turns.", std::string(kKind));
    return nullptr;
}

void BaseGameEvents::EnableCondition(Condition* condition, ZoneController* zoneContext)
{
    // Switched off before the base enables the requested condition. In the opposite order, a
    // request for the outcome itself would end with it disabled.
    outcome.isEnabled = false;
    CoreEventSystem::EnableCondition(condition, zoneContext);
}

game::LuaScript& BaseGameEvents::Lua()
{
    if (!luaEnv) luaEnv = std::make_unique<game::LuaScript>();
    return *luaEnv;
}

bool BaseGameEvents::testLua(const std::string& luaCode)
{
    // A new interpreter each time keeps globals left by an earlier snippet from affecting this
    // check.
    luaEnv = std::make_unique<game::LuaScript>();
    isInitialised = false;
    InitLua(luaEnv.get());
    BindEventFunctions(*this);
    try {
        // Comparing the optional with true turns both false and a missing answer into false.
        return EvaluateLua(luaEnv.get(), luaCode, *world.simulation, world, nullptr, 1, "testLua") == true;
    } catch (const game::LuaCompileError& e) {
        Log::Error("Lua runtime exception thrown: {0}", std::string(e.what()));
        return false;
    }
}

std::optional<bool> BaseGameEvents::EvaluateLua(game::LuaScript* luaScript, std::string_view evalCode,
    game::WorldSimulation& global, WorldController& world_controller, ZoneController* local, int32_t seed,
    std::string_view snippetName)
{
    return CoreEventSystem::EvaluateLua(
        luaScript != nullptr ? luaScript : &Lua(), evalCode, global, world_controller, local, seed, snippetName);
}

void BaseGameEvents::Setup(game::WorldSimulation&, WorldController& world_controller, game::LoadPhase phase)
{
    // Setup is called with a load phase, and the events are registered in this one alone.
    if (phase != game::LoadPhase::SpawningPrimary) return;
    // A saved game read into a world that already set up starts from fresh registrations, which its chapter
    // then brings to the saved state.
    if (m_loaded) {
        // These containers point into m_bundles, so they are emptied along with it. Firing counts
        // and last firings vanish with the bundles, and the counter goes back to -1 so that the
        // first pass brings it to 0.
        events.clear();
        eventsPendingTrigger.clear();
        lookup.clear();
        m_byIdent.clear();
        m_bundles.clear();
        triggers.Clear();
        numEventsFired = 0;
        turnsSinceLastEvent = -1;
    }
    m_loaded = true;
    // A world without launch data passes a null scenario, which LoadEvents has to accept.
    LoadEvents(world_controller.launchdata ? world_controller.launchdata->scenario.get() : nullptr);
}

void BaseGameEvents::RegisterEvent(const std::string& ident, EventGenerator method, const VeskoEventAttribute& meta)
{
    // Bundles are held by unique_ptr, so their addresses stay valid when this vector grows and the
    // other lists can keep pointing at them.
    m_bundles.push_back(std::make_unique<Bundle>(ident, std::move(method), meta));
    Bundle& bundle = *m_bundles.back();
    // Set while the method runs so that a call to UseContext from inside it reaches this bundle.
    // The exits below reset it.
    gameEvent = &bundle;
    EnableCondition(&condition_enable, nullptr);
    // Only an explicit false disables the event. A method without an enable condition returns no
    // value and goes on to the probe.
    if (bundle.gameEvent() == std::optional<bool>(false)) {
        Log::Info("Disabling event '{0}' due to enable_cond.", ident);
        gameEvent = nullptr;
        // The rejected bundle is the last one and no list points to it yet, so it can simply be
        // removed.
        m_bundles.pop_back();
        return;
    }
    // Finds out which conditions the method reads, so the firing pass asks just the questions the
    // event has.
    Probe(bundle.gameEvent, { &condition_enable, &condition_local, &condition_global, &outcome });
    bundle.hasLocal = condition_local.wasSniffed;
    bundle.hasGlobal = condition_global.wasSniffed;
    bundle.hasCondEnabled = condition_enable.wasSniffed;
    const bool readOutcome = outcome.wasSniffed;
    gameEvent = nullptr;
    // Without a condition or a trigger, nothing but the limits would hold the event back. An
    // enable condition alone is enough to keep it: it is asked here once and not again by the
    // firing pass.
    if (!bundle.hasLocal && !bundle.hasGlobal && !bundle.hasCondEnabled && !bundle.hasTrigger()) {
        Log::Warning("Event with ident'{0}' has neither a local nor a global condition nor a trigger", ident);
        m_bundles.pop_back();
        return;
    }
    // This is reported but does not stop the registration.
    if (!readOutcome) Log::Error("Event with ident '{0}' has no outcome.", ident);
    if (bundle.hasTrigger())
        eventsPendingTrigger.push_back(&bundle);
    else
        events.push_back(&bundle);
    // emplace keeps the first bundle of an ident. A second one still sits in its list and can
    // fire, but EventFired and EventCount answer for the first.
    if (!lookup.emplace(ident, &bundle).second)
        Log::Warning("Event with ident '{0}' already exists. Second instance is partially ignored.", ident);
    m_byIdent.emplace(ident, &bundle);
}

int32_t BaseGameEvents::Trigger(const std::string& str, ZoneController* applicableZone, std::any context)
{
    // UnTrigger passes its argument through the same conversion, so both methods work on the same
    // form of the name.
    const std::string name = TriggerName(str);
    // A repeated trigger releases nothing until UnTrigger has removed the name.
    if (triggers.Contains(name)) return 0;
    // Recorded even when no event waits for it, so it also counts as fired in that case.
    triggers.Add(name);
    int32_t count = 0;
    for (auto it = eventsPendingTrigger.begin(); it != eventsPendingTrigger.end();) {
        Bundle* bundle = *it;
        if (bundle->meta.trigger != name) {
            ++it;
            continue;
        }
        bundle->zone = applicableZone;
        // Copied, not moved, because several events may wait for the same trigger.
        bundle->context = context;
        // Appended at the end: when an outcome fires the trigger during the pass, the released
        // event is still reached in that same pass.
        events.push_back(bundle);
        it = eventsPendingTrigger.erase(it);
        ++count;
    }
    if (count > 0) {
        if (applicableZone != nullptr)
            Log::Debug("Enabling {0} event(s) for trigger '{1}' in {2}", count, name, applicableZone->ident());
        else
            Log::Debug("Enabling {0} event(s) for trigger '{1}' without any zone as context.", count, name);
    }
    return count;
}

bool BaseGameEvents::UnTrigger(const std::string& str)
{
    const std::string name = TriggerName(str);
    // Searches the active events and takes the first one with this trigger, so a single call puts
    // back at most one event.
    const auto found
        = std::find_if(events.begin(), events.end(), [&name](const Bundle* b) { return b->meta.trigger == name; });
    if (found == events.end()) return true;
    Bundle* bundle = *found;
    // An event that was released but has not fired stays active, and nothing is changed.
    if (bundle->numfired < 1) return false;
    --bundle->numfired;
    // Joins the end of the waiting list, whatever its place was at registration. The iterator used
    // on the next line belongs to the other list and stays valid.
    eventsPendingTrigger.push_back(bundle);
    events.erase(found);
    triggers.Remove(name);
    return true;
}

BaseGameEvents::Bundle* BaseGameEvents::Find(const std::string& ident)
{
    const auto found = FindIn(events, ident);
    return found != events.end() ? *found : nullptr;
}

bool BaseGameEvents::EventFired(std::string_view ident)
{
    // Covers active and waiting events alike, unlike Find. After one firing and an UnTrigger the
    // count is back at 0, so the answer is false again.
    const auto found = m_byIdent.find(ident);
    if (found == m_byIdent.end()) {
        Log::Info("Could not determine if event '{0}' fired. It does not exist.", ident);
        return false;
    }
    return found->second->numfired > 0;
}

int32_t BaseGameEvents::EventCount(std::string_view ident)
{
    const auto found = m_byIdent.find(ident);
    if (found == m_byIdent.end()) {
        Log::Info("Could not determine how many times event '{0}' fired. It does not exist.", ident);
        return 0;
    }
    return found->second->numfired;
}

void BaseGameEvents::UseContext(ZoneController* applicableZone, std::any context)
{
    // There is a current event only while one is being registered or evaluated; at other times the
    // call does nothing.
    if (gameEvent == nullptr) return;
    gameEvent->zone = applicableZone;
    gameEvent->context = std::move(context);
}

std::string BaseGameEvents::Text(const std::string& str)
{
    // Set again on each call because the current zone changes between events, and before the
    // lookup that replaces the symbol.
    Locale::AddSymbol("{zone}",
        zone != nullptr && zone->simulation != nullptr ? zone->simulation->real_zone_name : std::string("N/A"));
    return Locale::Text(str);
}

// More than a question: a tip that may be shown just once is marked as shown by this call, so ask
// only when the dialog is about to open.
bool BaseGameEvents::TipMayShow(const Bundle& bundle)
{
    const game::LaunchData* launch = world.launchdata.get();
    const bool scenarioGame = launch != nullptr && (launch->isMultiplayer() || launch->isScenario());
    game::GameSettings& settings = world.playerSettings().Get();
    const int32_t tier = scenarioGame ? 2 : settings.tipTier;
    // At tier 0 tips repeat freely, at tier 1 basic tips are limited to one showing, and from tier
    // 2 all of them are.
    const bool onlyOnce = bundle.meta.tag == Tag::BasicTip ? tier >= 1 : tier >= 2;
    if (!onlyOnce) return true;
    std::vector<std::string>& shown = settings.eventTipFiredOnce;
    // Scenario and multiplayer games count as tier 2 and stop here, so they show no tips and leave
    // the player's list untouched.
    if (scenarioGame || std::find(shown.begin(), shown.end(), bundle.ident) != shown.end()) return false;
    Log::Info("Tip for game event '{0}' will only be shown once, right now.", bundle.ident);
    // Added before saving, so even if the save fails the tip is not repeated while these settings
    // stay in memory.
    shown.push_back(bundle.ident);
    if (const auto saved = settings.Save(); saved.HasError())
        Log::Warning("The shown tip '{0}' could not be kept in the settings: {1}", bundle.ident, saved.ErrorText());
    return true;
}

void BaseGameEvents::ShowDialog(const std::string& text, const std::string& title, const std::string& image,
    ZoneController* dialogZone, bool allowInteraction)
{
    // Dialogs outside an event, or from an event without a tag, skip the tip rules. A suppressed
    // tip loses just its dialog; the rest of the outcome goes on.
    if (gameEvent != nullptr && gameEvent->meta.tag != Tag::None && !TipMayShow(*gameEvent)) return;
    world.ShowDialog(text, title, image, dialogZone, allowInteraction, game::EventDialog::Category::Default);
}

bool BaseGameEvents::PassesLimits(const Bundle& bundle, int32_t turn) const
{
    const VeskoEventAttribute& meta = bundle.meta;
    // The initial lastfired of -9999 lets a new event through: on turn 0 the distance is already
    // 9999.
    if (turn - bundle.lastfired < meta.spacing) return false;
    // A maxfire of -1 means no limit, while 0 means the event does not fire at all.
    if (meta.maxfire != -1 && bundle.numfired >= meta.maxfire) return false;
    // With an interval of 10 and a last firing on turn 20, the event is held back through turn 29
    // and passes on turn 30.
    if (meta.repeat_interval != 0 && turn - bundle.lastfired < meta.repeat_interval) return false;
    return turnsSinceLastEvent >= meta.recent_event_and_dec_counter;
}

std::optional<ZoneController*> BaseGameEvents::ChooseZone(Bundle& bundle)
{
    // A zone tied by a trigger or UseContext is the single candidate; otherwise all zones of the
    // world are asked.
    const std::span<ZoneController* const> candidates = bundle.zone != nullptr
        ? std::span<ZoneController* const>(&bundle.zone, 1)
        : std::span<ZoneController* const>(world.zones);
    ZoneController* chosen = nullptr;
    int32_t passing = 0;
    // Does not stop at the first zone that passes, since the later ones must get their share of
    // the draw.
    for (ZoneController* candidate : candidates) {
        EnableCondition(&condition_local, candidate);
        const std::optional<bool> answer = bundle.gameEvent();
        if (!answer) {
            Log::Warning(
                "Event has local condition, but returned null when evaluated. Assumed false. ({0})", bundle.ident);
            continue;
        }
        if (!*answer) continue;
        // With three passing zones, the first is chosen at 1/1 and survives the next two draws
        // with 1/2 and 2/3, which makes 1/3.
        ++passing;
        // Keeping the k-th passing zone with chance 1/k leaves every passing zone equally likely.
        if (korvun::engine::Rand::Default().Chance(1.0f / static_cast<float>(passing))) chosen = candidate;
    }
    // No value means that no zone passed, which tells the caller to skip the event.
    if (passing == 0) return std::nullopt;
    return chosen;
}

void BaseGameEvents::SimulateQ1(game::WorldSimulation&, WorldController&)
{
    // Raised before the limits are checked: from the initial -1 the first pass compares against 0.
    ++turnsSinceLastEvent;
    ++m_askingRound;
    const int32_t turn = game::Simulator::gameturn();
    if (luaEnv) luaEnv->BeginTurn();
    // Events released or put back during the pass change the list: its length is read at every step. An event
    // that follows one taken out moves into its place and so waits for the next pass.
    for (size_t i = 0; i < events.size(); ++i) {
        Bundle& bundle = *events[i];
        gameEvent = &bundle;
        try {
            // The limits come first because they are plain comparisons, while the questions run
            // the event's own code.
            if (!PassesLimits(bundle, turn)) continue;
            if (bundle.hasGlobal) {
                EnableCondition(&condition_global, nullptr);
                const std::optional<bool> answer = bundle.gameEvent();
                if (!answer)
                    Log::Warning("Event has global condition, but returned null when evaluated. Assumed false.");
                if (answer != std::optional<bool>(true)) continue;
            }
            // Read after the global question, so a zone that the event tied with UseContext while
            // answering is already used here.
            ZoneController* chosen = bundle.zone;
            if (bundle.hasLocal) {
                const std::optional<ZoneController*> picked = ChooseZone(bundle);
                if (!picked) continue;
                chosen = *picked;
            }
            // Counted before the outcome runs, so an outcome asking EventCount for its own ident
            // sees this firing included.
            ++bundle.numfired;
            ++numEventsFired;
            ++m_askingRound;
            EnableCondition(&outcome, chosen);
            static_cast<void>(bundle.gameEvent());
            // Takes effect within the pass: later events that need at least one quiet turn are
            // held back at once.
            if (bundle.meta.reset_event_counter) turnsSinceLastEvent = 0;
            bundle.lastfired = turn;
        } catch (const std::exception& e) {
            // Caught inside the loop, so a failing event does not keep the remaining ones from
            // their turn.
            Log::Exception(e, "exception-event");
        }
    }
    // With no current event, later dialogs are not judged by the tip rules of the last event in
    // the pass.
    gameEvent = nullptr;
    EnableCondition(nullptr, nullptr);
}

void BaseGameEvents::OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor&)
{
    logger.Log("turnsSinceLastEvent", std::to_string(turnsSinceLastEvent));
}

void BaseGameEvents::ReadRecord(const game::EventsRecord::Event& saved, Bundle& bundle)
{
    // The last firing is not part of this record; SerializeCourse restores it.
    bundle.numfired = saved.numfired;
    bundle.zone = world.FindZone(saved.zone);
}

void BaseGameEvents::Serialize(Context& context, Phase phase)
{
    game::EventsRecord record;
    record.turnsSinceLastEvent = turnsSinceLastEvent;
    record.numEventsFired = numEventsFired;
    const auto entry = [](const Bundle& bundle) {
        return game::EventsRecord::Event { bundle.ident, bundle.numfired,
            bundle.zone != nullptr ? bundle.zone->ident() : std::string(kNoZone) };
    };
    // Filled from the present state in both phases; when loading, the values are read back from
    // the record further down.
    for (const Bundle* bundle : events)
        record.active.push_back(entry(*bundle));
    for (const Bundle* bundle : eventsPendingTrigger)
        record.pending.push_back(entry(*bundle));
    // The set itself is lent, so a loaded game keeps the triggers it had and their order: the file's first, in
    // its order, then any the loading game fired before the chapter that the file does not hold.
    korvun::engine::Set<std::string> firedBefore;
    // When loading, the set is emptied into firedBefore first so that the file's triggers come
    // first. When saving, firedBefore stays empty and the merge below does nothing.
    if (phase == Phase::Loading) std::swap(firedBefore, triggers);
    std::swap(record.triggers, triggers);
    try {
        record.Serialize(context, phase);
    } catch (...) {
        // The set must come back on this path too, or the system would be left with the record's
        // set in its place.
        std::swap(record.triggers, triggers);
        throw;
    }
    std::swap(record.triggers, triggers);
    for (const std::string& trigger : firedBefore)
        if (!triggers.Contains(trigger)) triggers.Add(trigger);
    if (phase != Phase::Loading) return;
    turnsSinceLastEvent = record.turnsSinceLastEvent;
    numEventsFired = record.numEventsFired;
    for (const game::EventsRecord::Event& saved : record.active) {
        Bundle* bundle = Find(saved.ident);
        if (bundle == nullptr) {
            // An event active in the saved game may still wait here, because fresh registration
            // files it by its trigger. It is moved over without calling Trigger.
            if (const auto waiting = FindIn(eventsPendingTrigger, saved.ident); waiting != eventsPendingTrigger.end()) {
                Log::Info("Hoisting pendingEvent '{0}' to non-pending.", saved.ident);
                // The pointer is copied out before the erase invalidates the iterator.
                bundle = *waiting;
                eventsPendingTrigger.erase(waiting);
                events.push_back(bundle);
            }
        }
        if (bundle == nullptr) {
            Log::Warning("Could not deserialize gameEvent '{0}', it does not exist.", saved.ident);
            continue;
        }
        ReadRecord(saved, *bundle);
    }
    for (const game::EventsRecord::Event& saved : record.pending) {
        const auto waiting = FindIn(eventsPendingTrigger, saved.ident);
        if (waiting == eventsPendingTrigger.end()) {
            Log::Warning("Could not deserialize pendingEvent '{0}', it does not exist.", saved.ident);
            continue;
        }
        // Waiting events need their count as well: one that fired twice and was put back carries a
        // count of 1.
        ReadRecord(saved, **waiting);
    }
}

void BaseGameEvents::SerializeCourse(Context& context, Phase phase)
{
    game::SerializeCourseChapter(context, "events_under_way", [&] {
        // Each list as idents with their last firing; loading takes each ident's bundle once, in the saved
        // order, and keeps a bundle the file does not name where it stood.
        std::vector<Bundle*> unnamed;
        // Starts with all bundles in registration order; whatever is left after both lists are
        // read was not named by the file.
        for (const std::unique_ptr<Bundle>& bundle : m_bundles)
            unnamed.push_back(bundle.get());
        const auto serializeList = [&](auto& list) {
            auto count = static_cast<int32_t>(list.size());
            context.Serialize(count);
            // A negative count would skip the loop and pass for an empty list, so it is reported
            // as bad data instead.
            if (count < 0)
                throw korvun::engine::DataFormatError("the events count " + std::to_string(count) + " in a list");
            std::vector<Bundle*> read;
            auto it = list.begin();
            for (int32_t i = 0; i < count; ++i) {
                // The iterator moves on here, which is why the next line steps back one place to
                // read the same bundle.
                std::string ident = phase == Phase::Saving ? (*it++)->ident : std::string();
                int32_t lastfired = phase == Phase::Saving ? (*std::prev(it))->lastfired : 0;
                context.Serialize(ident).Serialize(lastfired);
                if (phase != Phase::Loading) continue;
                const auto found = FindIn(unnamed, ident);
                if (found == unnamed.end()) {
                    // The ident and turn have already been read at this point, so skipping an
                    // unknown event leaves the stream at the next entry.
                    Log::Warning("The saved order names the event '{0}', which this game does not have.", ident);
                    continue;
                }
                (*found)->lastfired = lastfired;
                read.push_back(*found);
                // Taking the bundle out prevents a double entry. Where two bundles share an ident,
                // the second mention gets the second bundle.
                unnamed.erase(found);
            }
            return read;
        };
        // Both lists must be read before the leftovers are added, since an event may have moved
        // from one list to the other.
        std::vector<Bundle*> active = serializeList(events);
        std::vector<Bundle*> waiting = serializeList(eventsPendingTrigger);
        if (phase != Phase::Loading) return;
        // If the list holds A, B, C and the file names C, A, the result is C, A, B.
        for (Bundle* bundle : events)
            if (std::find(unnamed.begin(), unnamed.end(), bundle) != unnamed.end()) active.push_back(bundle);
        for (Bundle* bundle : eventsPendingTrigger)
            if (std::find(unnamed.begin(), unnamed.end(), bundle) != unnamed.end()) waiting.push_back(bundle);
        // Replaced last, because the loops above still walk the old lists to place the leftovers.
        events = std::move(active);
        eventsPendingTrigger.assign(waiting.begin(), waiting.end());
    });
    // The triggers fired, as their set stands, so the triggers fired later take the same places.
    game::SerializeCourseChapter(
        context, "event_triggers", [&] { korvun::engine::SerializeTextSetSlots(context, triggers); });
}

} // namespace korvun
