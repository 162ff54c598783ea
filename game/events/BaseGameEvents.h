#pragma once

#include "game/events/CoreEventSystem.h"
#include "game/events/MethodTable.h"
#include "game/world/CourseChapters.h"
#include "game/world/DebugHooks.h"
#include "game/world/EventsRecord.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/Log.h"
#include "foundation/data/Serializable.h"

#include <any>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace com::korvunworks::foundation {
class Scenario;
}

namespace korvun::game {
class LuaScript;
}

namespace korvun {

using game::CoreEventSystem;

/// The limits of one event, declared beside its method.
struct VeskoEventAttribute : CoreEventSystem::BaseAttribute {
    VeskoEventAttribute(int32_t maxfire_ = -1, int32_t recent_event_and_dec_counter_ = 0,
        bool reset_event_counter_ = false, std::optional<std::string> trigger_ = {}, int32_t spacing_ = 0,
        int32_t repeat_interval_ = 0, bool kibana_ = false,
        CoreEventSystem::Tag tag_ = CoreEventSystem::Tag::None); // Implemented in EventAttributes.cpp

    int32_t recent_event_and_dec_counter = 0; ///< Fires only when turnsSinceLastEvent is at least this.
    bool reset_event_counter = false; ///< Firing sets turnsSinceLastEvent to 0.
    int32_t spacing = 0; ///< Game turns since its own last firing.
    CoreEventSystem::Tag tag = CoreEventSystem::Tag::None; ///< Its dialog is a tip of this kind.
};

/// The event system: registers the scripted events (one method each), keeps the ones waiting for a trigger
/// apart, fires events once per game turn in quarter 1, shows their dialogs under the player's tip rules,
/// answers queries about them and saves its state in the chapter "GameEvents". The decision system shares its
/// counter turnsSinceLastEvent.
class BaseGameEvents : public CoreEventSystem,
                       public game::ISimulateQ1,
                       public game::ISimulationSetup,
                       public game::ILogger,
                       public korvun::engine::Serializable,
                       public game::ICourseRecord {
public:
    /// One registered event.
    struct Bundle {
        Bundle(std::string ident_, EventGenerator gameEvent_, VeskoEventAttribute meta_)
            : gameEvent(std::move(gameEvent_))
            , meta(std::move(meta_))
            , ident(std::move(ident_))
        {
        }

        bool hasTrigger() const { return meta.trigger.has_value(); }

        EventGenerator gameEvent;
        VeskoEventAttribute meta;
        std::string ident;
        int32_t numfired = 0; ///< Firings in this game; saved.
        bool hasGlobal = false, hasLocal = false, hasCondEnabled = false; ///< Learnt by the probe.
        int32_t lastfired = -9999; ///< Game turn of the last firing; not saved.
        game::ZoneController* zone = nullptr; ///< Tied by a trigger or UseContext; saved by ident.
        std::any context; ///< Handed over by a trigger or UseContext; not saved.
    };

    explicit BaseGameEvents(game::WorldController& world_controller);
    ~BaseGameEvents() override;

    /// The event system of a world, once one took its place in the world's order; none before.
    static BaseGameEvents* Of(const game::WorldController& world);
    /// Hands the system to the world, which keeps it for the game and runs it in its place of the order; none,
    /// with a warning and the system dropped, when the world has no such place (its order is not built yet).
    static BaseGameEvents* JoinWorld(game::WorldController& world, std::unique_ptr<BaseGameEvents> events);

    void EnableCondition(Condition* condition, game::ZoneController* zoneContext) final;
    /// Makes this system's interpreter on first use (`luaScript` none), then runs the snippet.
    std::optional<bool> EvaluateLua(game::LuaScript* luaScript, std::string_view evalCode,
        game::WorldSimulation& global, game::WorldController& world, game::ZoneController* local, int32_t seed,
        std::string_view snippetName = "snippet") override;
    /// This system's interpreter, made on first use.
    game::LuaScript& Lua();
    /// Evaluates one snippet with no zone and seed 1 in a new interpreter, which becomes the system's, and
    /// answers its boolean (false for anything else, a runtime error or a snippet that does not compile). A
    /// developer's check of a snippet: nothing in the game calls it.
    bool testLua(const std::string& luaCode);

    void Setup(game::WorldSimulation& global, game::WorldController& world, game::LoadPhase phase) override;
    /// Registers the game's events, then the scenario's own.
    virtual void LoadEvents(const com::korvunworks::foundation::Scenario* scenario) = 0;

    /// Registers every method of a content class's table, in its order, each under its method's name.
    template <class T>
    void AutomagicallyRegisterEvents(T& owner, const game::MethodTable<T, VeskoEventAttribute>& table)
    {
        std::string names;
        for (const auto& entry : table.Entries())
            names += entry.ident + ", ";
        korvun::engine::Log::Verbose("Automagically registering VeskoEvents: {0}", names);
        for (const auto& entry : table.Entries())
            RegisterEvent(entry.ident, table.Bind(owner, entry.method), entry.meta);
    }
    /// Asks the enable question and probes the method; a registered event waits for its trigger or is active.
    void RegisterEvent(const std::string& ident, EventGenerator gameEvent, const VeskoEventAttribute& meta);

    /// Fires a trigger once per game: releases the events waiting for it, tied to the zone and the object.
    /// Answers how many it released.
    int32_t Trigger(const std::string& str, game::ZoneController* applicableZone = nullptr, std::any context = {});
    /// Puts the active event waiting on the trigger back to waiting with one firing fewer, and forgets the
    /// trigger; false when that event never fired.
    bool UnTrigger(const std::string& str);
    /// The first active event of that ident; waiting events are not searched.
    Bundle* Find(const std::string& ident);
    bool EventFired(std::string_view ident);
    int32_t EventCount(std::string_view ident);
    /// Ties the current event to a zone and an object for its outcome.
    void UseContext(game::ZoneController* applicableZone, std::any context);

    /// The text localised with {zone} standing for the current zone's name ("N/A" without one).
    std::string Text(const std::string& str);
    std::string EventTitle(const std::string& str) { return Text(str); }
    std::string EventDescription(const std::string& str) { return Text(str); }
    /// Shows the event popup (title line `text`, body `title`), under the tip rules of the current event.
    void ShowDialog(const std::string& text, const std::string& title, const std::string& image,
        game::ZoneController* zone = nullptr, bool allowInteraction = false);

    /// The firing pass, once per game turn.
    void SimulateQ1(game::WorldSimulation& global, game::WorldController& world) override;
    /// Moves on at the start of every firing pass and before each outcome the pass carries out, so what a question
    /// read of the zones may be kept for the pass's later questions until it moves: the questions change nothing, an
    /// outcome may change anything, and between two passes the game moves on.
    uint64_t AskingRound() const { return m_askingRound; }
    void OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more) override;
    /// The chapter "GameEvents".
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "events_under_way": the order the firing pass and the triggers walk the events in, and
    /// when each last fired, which the limits between firings read.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    int32_t numEventsFired = 0; ///< Firings in this game; saved.
    std::list<Bundle*> eventsPendingTrigger; ///< Waiting for their triggers, in registration order.
    int32_t turnsSinceLastEvent = -1; ///< Turns since an event or decision last reset the counter.
    std::vector<Bundle*> events; ///< Active events, in the firing pass's order.
    /// Every registered event by ident (the first of a repeated one), in ident order, as the summary lists them.
    std::map<std::string, Bundle*, std::less<>> lookup;
    Condition outcome; ///< Carry out the outcome.
    Bundle* gameEvent = nullptr; ///< The event being registered or evaluated.
    std::unique_ptr<game::LuaScript> luaEnv; ///< Made on first use, by the scenario's own events.

private:
    bool PassesLimits(const Bundle& bundle, int32_t turn) const;
    /// Asks the local question of the candidate zones; the chosen zone, or none when none answered true.
    std::optional<game::ZoneController*> ChooseZone(Bundle& bundle);
    bool TipMayShow(const Bundle& bundle);
    void ReadRecord(const game::EventsRecord::Event& saved, Bundle& bundle);

    /// Every bundle ever made, so the lists may point at them however they move between lists.
    std::vector<std::unique_ptr<Bundle>> m_bundles;
    /// Hashes any text form of an ident, so a search by a view of a name makes no text of it.
    struct IdentHash {
        using is_transparent = void;
        size_t operator()(std::string_view ident) const noexcept { return std::hash<std::string_view> {}(ident); }
    };
    /// The same entries as the lookup, filled and cleared with it, found through the ident's hash: the content asks
    /// whether and how often an event fired, by a literal, many times a turn, and a search of the tree compared the
    /// name with several others.
    std::unordered_map<std::string, Bundle*, IdentHash, std::equal_to<>> m_byIdent;
    bool m_loaded = false; ///< LoadEvents ran.
    uint64_t m_askingRound = 0;
};

} // namespace korvun
