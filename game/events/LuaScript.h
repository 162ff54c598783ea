#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace korvun::game::lua_host {
/// Charges the running script for host work worth that many instructions; defined by LuaScript.
void ChargeHostWork(lua_State* state, int64_t instructions);
} // namespace korvun::game::lua_host

namespace korvun::game {

class Headquarter;
class WorldController;
class WorldSimulation;
class ZoneController;
class ZoneSimulate;

/// A plain value crossing the script boundary: nil, a boolean, a whole number, a number or a text.
using LuaValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

/// What running a chunk or calling a script function gave.
struct LuaResult {
    enum class Kind : int32_t {
        Value, ///< It returned; `value` is its first result (nil when it returned nothing).
        RuntimeError, ///< It raised an error; `message` names the chunk and the line where it did.
    };
    /// Why a run was cut short by its bounds rather than by its own error.
    enum class Stop : int32_t {
        None,
        Budget, ///< It ran past its own instruction budget.
        Time, ///< It ran past the time the interpreter's turn allows (a safety bound, machine-dependent).
        TurnAllowance, ///< The runs before it used up the turn's instructions; it gets its own next turn.
    };
    Kind kind = Kind::Value;
    Stop stop = Stop::None;
    LuaValue value;
    std::string message;

    bool IsRuntimeError() const { return kind == Kind::RuntimeError; }
    /// The boolean it returned, or none for anything else.
    const bool* Boolean() const { return kind == Kind::Value ? std::get_if<bool>(&value) : nullptr; }
    /// It returned the boolean true.
    bool IsTrue() const
    {
        const bool* answer = Boolean();
        return answer != nullptr && *answer;
    }
};

/// A chunk the interpreter refused before running it: it does not compile, or it is not text (precompiled
/// chunks are never loaded). The message names the chunk and the position.
class LuaCompileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One sandboxed Lua interpreter. Scenario scripts come from other players, so nothing here reaches files,
/// processes or modules: only the standard math library is opened, chunks are loaded as text only, the
/// interpreter's memory is capped and every run has an instruction budget, so an endless loop or a runaway
/// allocation ends as a runtime error naming the chunk. Host calls that build values are charged to the
/// budget as the instructions they are worth, so a loop of them stops as soon as a plain loop would. The runs
/// of one turn (from BeginTurn to the next) also share an instruction allowance and a time bound, so a turn's
/// scripts together stay short however many of them run away. Lua errors never leave this class as exceptions
/// except compile errors (LuaCompileError), which the caller reports.
///
/// The interpreter has no `pairs`, `next` or table library: the order of string keys in a table differs per
/// process, and nothing the game decides may depend on it.
class LuaScript {
public:
    struct Limits {
        size_t memoryBytes = size_t { 32 } << 20; ///< Everything the interpreter holds, in bytes.
        int64_t instructions = 1'000'000; ///< Virtual-machine instructions per run or call.
        int64_t instructionsPerTurn = 3'000'000; ///< All runs of one turn together.
        /// Wall time all runs of one turn may take together. A safety bound only: the instruction counts
        /// normally stop a script first, and they do so the same way on every machine.
        std::chrono::nanoseconds timePerTurn = std::chrono::milliseconds(25);
        /// The monotonic clock the time bound reads; none reads the system's steady clock.
        std::function<std::chrono::nanoseconds()> monotonicNow;
    };

    /// A host function: takes the script's arguments, answers one value (nil for none). Throwing
    /// std::invalid_argument reports a runtime error to the script with its message.
    using HostFunction = std::function<LuaValue(std::span<const LuaValue>)>;

    explicit LuaScript(Limits limits);
    LuaScript();
    ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    /// Makes WorldController, WorldSimulation, ZoneController, ZoneSimulate and Headquarter script-visible
    /// object types (done once; later calls change nothing). Before it, host objects bound to globals cannot
    /// be read.
    void RegisterHostClasses();
    bool HostClassesRegistered() const { return m_host_classes; }

    /// Binds a global to a host object; a null object binds nil.
    void SetGlobal(std::string_view name, WorldController* world);
    void SetGlobal(std::string_view name, WorldSimulation* global);
    void SetGlobal(std::string_view name, ZoneController* zone);
    void SetGlobal(std::string_view name, ZoneSimulate* local);
    void SetGlobal(std::string_view name, Headquarter* headquarter);
    void SetGlobal(std::string_view name, const LuaValue& value);
    /// Defines a global function bound to a host operation.
    void SetGlobalFunction(std::string_view name, HostFunction function);
    /// Where the interpreter's own `print` goes (joined by tabs); Log::Debug until set.
    void SetPrint(std::function<void(const std::string&)> print);

    /// Loads `code` as a text chunk called `chunkName` and runs it. Throws LuaCompileError when it does not
    /// load; runtime errors, the memory cap and the instruction budget come back as a RuntimeError result.
    LuaResult Run(std::string_view chunkName, std::string_view code);
    /// Calls a global function with the arguments; a missing function is a runtime error.
    LuaResult Call(std::string_view function, std::span<const LuaValue> arguments);

    /// Starts a turn: the runs from now to the next call share a fresh allowance of instructions and time.
    void BeginTurn();
    /// The turn's instructions or time are used up: a run now would be stopped at once.
    bool TurnAllowanceSpent() const;
    /// How many turns began: 1 from the start, one more at every BeginTurn.
    int64_t TurnsBegun() const { return m_turns_begun; }

    const Limits& limits() const { return m_limits; }
    /// Bytes the interpreter holds now.
    size_t MemoryInUse() const { return m_memory_in_use; }

private:
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
    static void CountInstructions(lua_State* state, ::lua_Debug* debug);
    /// Takes instructions from the running script's budget; raises the stop error when it runs out or the
    /// turn's time is up.
    void Charge(lua_State* state, int64_t instructions);
    std::chrono::nanoseconds Now() const;
    /// How a run whose budget ran out is stopped, and the message that says so.
    LuaResult::Stop BudgetStop() const;
    std::string StopReason() const;
    friend void lua_host::ChargeHostWork(lua_State* state, int64_t instructions);
    LuaResult Protected(int arguments, std::string_view name);
    void BindHost(std::string_view name, int kind, void* object);

    Limits m_limits;
    size_t m_memory_in_use = 0;
    int64_t m_instructions_left = 0;
    int64_t m_run_budget = 0; ///< What the running script started with.
    int64_t m_turn_instructions_left = 0;
    int64_t m_turns_begun = 0;
    std::chrono::nanoseconds m_turn_time_left {};
    std::chrono::nanoseconds m_run_started {};
    std::chrono::nanoseconds m_deadline {};
    LuaResult::Stop m_stop = LuaResult::Stop::None;
    bool m_running = false; ///< A script runs: its allocations are charged to its budget.
    bool m_raising = false; ///< The stop error is being made: its allocations are not refused.
    bool m_host_classes = false;
    std::function<void(const std::string&)> m_print;
    /// Owned by the interpreter's registry through light userdata; kept here so they live as long as it.
    std::vector<std::unique_ptr<HostFunction>> m_functions;
    lua_State* m_state = nullptr;
};

} // namespace korvun::game
