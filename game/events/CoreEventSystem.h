#pragma once

#include "foundation/core/HashSet.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::game {

class LuaScript;
class WorldController;
class WorldSimulation;
class ZoneController;
class ZoneSimulate;

/// The common base of the event and decision systems. Scripted events and decisions are plain methods with
/// no parameters and an optional boolean answer; the system asks each question by switching exactly one
/// condition on and calling the method, and the method answers the question whose condition it finds on.
/// Every read of a condition is recorded, so calling a method once with every condition off (the probe)
/// tells the system which questions it answers.
///
/// Main thread only; a method must never be asked a question while it is answering another of the same
/// system.
class CoreEventSystem {
public:
    /// One question switch of an event or decision method. Reading it as a boolean (`if (condition_local)`)
    /// asks the owning system (UseCondition).
    class Condition {
    public:
        explicit Condition(CoreEventSystem& owner)
            : system(&owner)
        {
        }
        Condition(const Condition&) = delete;
        Condition& operator=(const Condition&) = delete;

        explicit operator bool() { return system->UseCondition(*this); }

        bool isEnabled = false; ///< This is the question being asked now.
        bool wasSniffed = false; ///< The method read this condition since it was last cleared.
        ZoneController* zone = nullptr; ///< The zone the question is about; none for region-wide ones.
        CoreEventSystem* system;
    };

    /// A callable bound to one event or decision method.
    using EventGenerator = std::function<std::optional<bool>()>;

    /// Whether a dialog is a tip, and of which kind.
    enum class Tag : int32_t {
        None = 0,
        BasicTip = 1,
        AdvancedTip = 2,
    };

    /// The limits common to every event and decision, declared beside its method.
    struct BaseAttribute {
        BaseAttribute(int32_t maxfire = -1, int32_t repeat_interval = 0, std::optional<std::string> trigger = {},
            bool kibana = false);

        int32_t maxfire = -1; ///< Firings or engagements per game; -1 no limit; 0 never by the system's own pass.
        int32_t repeat_interval = 0; ///< Game turns between two firings; 0 switches the test off.
        std::optional<std::string> trigger; ///< The trigger it waits for, lower-cased; none when it does not wait.
        bool kibana = false; ///< Carried for every event and decision; the systems do not read it.
    };

    explicit CoreEventSystem(WorldController& world_controller);
    CoreEventSystem(const CoreEventSystem&) = delete;
    CoreEventSystem& operator=(const CoreEventSystem&) = delete;
    virtual ~CoreEventSystem();

    /// Switches every condition of the system off and the given one on, for the zone (none for a region-wide
    /// question); none switches everything off. The current zone becomes none.
    // These three run for every zone every method is asked about, thousands of times a turn: kept where the
    // callers can inline them.
    virtual void EnableCondition(Condition* condition, ZoneController* zoneContext)
    {
        DisableCondition(condition_local);
        DisableCondition(condition_enable);
        DisableCondition(condition_global);
        if (condition != nullptr) {
            condition->zone = zoneContext;
            condition->isEnabled = true;
        }
        zone = nullptr;
    }
    void DisableCondition(Condition& condition)
    {
        condition.zone = nullptr;
        condition.isEnabled = false;
        condition.wasSniffed = false;
    }
    /// The boolean reading of a condition: records the read, and when the condition is on makes its zone the
    /// current one and switches the region-wide and local conditions on for the rest of the call.
    bool UseCondition(Condition& condition)
    {
        condition.wasSniffed = true;
        if (condition.isEnabled) {
            zone = condition.zone;
            condition_global.zone = zone;
            condition_local.zone = zone;
            condition_global.isEnabled = true;
            condition_local.isEnabled = true;
        }
        return condition.isEnabled;
    }
    /// Makes a zone current for the rest of the method (an outcome acting on another zone than it was asked
    /// about).
    void SetZoneContext(ZoneController* zoneContext) { zone = zoneContext; }

    /// The region's state.
    WorldSimulation& global() const;
    /// The current zone's state; only meaningful after a per-zone condition was read or SetZoneContext.
    /// Throws std::logic_error when no zone is current.
    ZoneSimulate& local() const;

    /// The probe: clears every condition listed, calls the method once with all of them off. Afterwards each
    /// condition's `wasSniffed` says whether the method handles that question. Its answer is ignored.
    void Probe(const EventGenerator& method, std::initializer_list<Condition*> conditions);

    /// Gives a fresh interpreter its bindings: the host classes, `print` to the debug log, the global
    /// functions Print (info) and Error (error). Without an interpreter it only logs an error.
    void InitLua(LuaScript* luaScript);
    /// Runs one snippet after the prelude that defines `random(amt, x, y)`, with the globals `world`,
    /// `global` and, when a zone is given, `zone` bound (without one, `zone` keeps its last binding). Answers
    /// the snippet's boolean; anything else, and a runtime error, answers false. A snippet's first runtime
    /// error is logged, later ones of the same snippet are not, and a snippet that failed answers false
    /// without running for the rest of that turn (a local condition is not failed again zone after zone). A snippet
    /// stopped by its bounds is switched off for the game (it answers false without running); one whose turn's
    /// allowance was used up by others answers false for this turn only. A snippet that does not compile throws
    /// LuaCompileError to the caller. `snippetName` names the snippet in errors.
    virtual std::optional<bool> EvaluateLua(LuaScript* luaScript, std::string_view evalCode, WorldSimulation& global,
        WorldController& world, ZoneController* local, int32_t seed, std::string_view snippetName = "snippet");
    /// A self-test of the interpreter's restrictions: writing and removing a file, running a command and
    /// loading a module, each logged as a runtime error on a sandboxed interpreter.
    void RunTests(LuaScript* luaScript);

    /// A trigger's name as the systems keep it: lower-cased in the invariant culture (ASCII letters only).
    static std::string TriggerName(std::string_view name);
    /// The text of the chunk EvaluateLua runs: the prelude with the seed, then the snippet.
    static std::string LuaChunk(std::string_view evalCode, int32_t seed);

    WorldController& world;
    /// The current zone: that of the enabled condition last read, or the one SetZoneContext made current.
    ZoneController* zone = nullptr;
    Condition condition_local; ///< The per-zone precondition.
    Condition condition_global; ///< The region-wide precondition.
    Condition condition_enable; ///< May the event or decision exist in this game; asked once at registration.
    /// Lower-case names of every trigger fired in this game.
    korvun::engine::Set<std::string> triggers;
    bool isInitialised = false; ///< This system's interpreter has its bindings.

private:
    /// Snippets whose runtime error was logged already, and those stopped by their bounds, by name.
    korvun::engine::Set<std::string> m_failed_snippets;
    korvun::engine::Set<std::string> m_stopped_snippets;
    /// The interpreter's turn in which each snippet last failed: it is not asked again in that turn.
    std::map<std::string, int64_t> m_failed_in_turn;
};

} // namespace korvun::game
