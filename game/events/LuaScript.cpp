/*
 * Runs Lua scripts under memory, instruction and time limits and reports how each run ended as a
 * LuaResult. The interpreter is created with its LuaScript as the allocator's user data, which is
 * how the static callbacks find their object again. Run and Call each put a function on the stack
 * and end in Protected, which sets budget and deadline, makes the call and books the cost to the
 * turn. The budget drains from three sides: the instruction hook, the allocator and host work.
 * Host objects are userdata under one shared metatable that forwards to HostClasses, so
 * RegisterHostClasses must run before one is bound.
 */
#include "game/events/LuaScript.h"

#include "game/events/LuaHostClasses.h"

#include "foundation/core/Log.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;
using lua_host::HostKind;

namespace {

/// The registry keys of the interpreter's own records.
constexpr const char* kHostClassesKey = "korvun.hostClasses";
// Names the metatable and serves as the type check too: luaL_checkudata and luaL_testudata accept
// a userdata only if it carries the metatable registered under this name.
constexpr const char* kHostMetatable = "korvun.host";
constexpr const char* kPrintKey = "korvun.print";
/// How often the instruction hook runs; the budget is counted in these steps.
constexpr int kHookStep = 1000;
/// Every this many bytes a script allocates cost it one instruction: growing the interpreter's stack and
/// copying long texts take time that no instruction count shows.
constexpr size_t kBytesPerInstruction = 4;
/// A member read or written on a host object costs about as much time as this many plain instructions.
constexpr int64_t kHostAccessCost = 40;

/// A host object as a script holds it: its class and where it is. The script never owns it.
using HostRef = std::pair<int, void*>;

// The constructor hands `this` to lua_newstate as the allocator's user data, so it can be read
// back from the state alone.
LuaScript& ScriptOf(lua_State* state)
{
    void* self = nullptr;
    lua_getallocf(state, &self);
    return *static_cast<LuaScript*>(self);
}

// The registry holds the userdata in which RegisterHostClasses built the object, so the pointer
// stays valid after the pop. That method must have run first; the metamethods that call this exist
// only once it has.
lua_host::HostClasses& HostClassesOf(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kHostClassesKey);
    auto* classes = static_cast<lua_host::HostClasses*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return *classes;
}

// The view points into Lua's own string and is good only while that string stays on the stack.
// Numbers are refused by type, because lua_tolstring would otherwise turn a key such as 1 into the
// text "1".
std::string_view KeyOf(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TSTRING) luaL_error(state, "host objects have named members only");
    size_t length = 0;
    const char* key = lua_tolstring(state, index, &length);
    return { key, length };
}

/// "chunk:line: " of the innermost script function running, or nothing when no script function runs.
std::string ScriptPosition(lua_State* state)
{
    lua_Debug frame {};
    // Level 0 is the innermost function, often a C function, which has no current line. The walk
    // goes outwards until a frame has a line above 0.
    for (int level = 0; lua_getstack(state, level, &frame) != 0; ++level) {
        lua_getinfo(state, "Sl", &frame);
        if (frame.currentline > 0) return std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ": ";
    }
    return {};
}

/// The message handler of every run: an error raised inside a library or host function (math.max comparing
/// a nil) comes without the script's position, which is added here so every message names its line.
int DecorateError(lua_State* state)
{
    if (lua_type(state, 1) != LUA_TSTRING) return 1;
    const std::string position = ScriptPosition(state);
    size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    const std::string_view message(text, length);
    // Errors raised by script code itself already start with the position; without this test they
    // would read "name:3: name:3: ...".
    if (position.empty() || message.starts_with(position)) return 1;
    lua_pushlstring(state, (position + std::string(message)).c_str(), position.size() + length);
    return 1;
}

// The charge comes before the lookup, so a loop that only reads members still runs dry: at 40 a
// read, the 25,000th read takes the default budget of 1,000,000 to 0 and is stopped.
int HostIndex(lua_State* state)
{
    lua_host::ChargeHostWork(state, kHostAccessCost);
    const auto* ref = static_cast<const HostRef*>(luaL_checkudata(state, 1, kHostMetatable));
    return HostClassesOf(state).Index(state, static_cast<HostKind>(ref->first), ref->second, KeyOf(state, 2));
}

int HostNewIndex(lua_State* state)
{
    lua_host::ChargeHostWork(state, kHostAccessCost);
    const auto* ref = static_cast<const HostRef*>(luaL_checkudata(state, 1, kHostMetatable));
    return HostClassesOf(state).NewIndex(state, static_cast<HostKind>(ref->first), ref->second, KeyOf(state, 2), 3);
}

// PushHostObject makes a new userdata at every call, so two references to one object are different
// Lua values. Comparing the stored addresses makes `==` true for them.
int HostEquals(lua_State* state)
{
    const auto* a = static_cast<const HostRef*>(luaL_testudata(state, 1, kHostMetatable));
    const auto* b = static_cast<const HostRef*>(luaL_testudata(state, 2, kHostMetatable));
    lua_pushboolean(state, a != nullptr && b != nullptr && a->second == b->second);
    return 1;
}

// Lua frees only the memory of a userdata. As the object was built in place, its destructor has to
// be called here, at the latest when lua_close runs the finalizers.
int DestroyHostClasses(lua_State* state)
{
    static_cast<lua_host::HostClasses*>(lua_touserdata(state, 1))->~HostClasses();
    return 0;
}

void Push(lua_State* state, const LuaValue& value)
{
    std::visit(
        [state](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Types are matched exactly, so a bool is never pushed as a number. The last branch
            // takes whatever is left, today only std::string, and passes the length so that zero
            // bytes inside a text survive.
            if constexpr (std::is_same_v<V, std::monostate>)
                lua_pushnil(state);
            else if constexpr (std::is_same_v<V, bool>)
                lua_pushboolean(state, v);
            else if constexpr (std::is_same_v<V, int64_t>)
                lua_pushinteger(state, v);
            else if constexpr (std::is_same_v<V, double>)
                lua_pushnumber(state, v);
            else
                lua_pushlstring(state, v.data(), v.size());
        },
        value);
}

/// A script value as a plain value; host objects, tables and functions become their type name.
LuaValue ValueAt(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TNIL:
    case LUA_TNONE:
        return std::monostate {};
    case LUA_TBOOLEAN:
        return lua_toboolean(state, index) != 0;
    case LUA_TNUMBER:
        // Lua's two number kinds stay apart: 3 becomes an int64_t, 3.0 a double.
        if (lua_isinteger(state, index)) return static_cast<int64_t>(lua_tointeger(state, index));
        return static_cast<double>(lua_tonumber(state, index));
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return std::string(text, length);
    }
    default:
        return std::string(luaL_typename(state, index));
    }
}

// The closure's single upvalue is the address of a HostFunction kept in m_functions, which is how
// one C function serves every registered host function.
int CallHostFunction(lua_State* state)
{
    lua_host::ChargeHostWork(state, kHostAccessCost);
    auto* function = static_cast<LuaScript::HostFunction*>(lua_touserdata(state, lua_upvalueindex(1)));
    std::vector<LuaValue> arguments;
    const int count = lua_gettop(state);
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i)
        arguments.push_back(ValueAt(state, i));
    LuaValue answer;
    std::string refused;
    try {
        answer = (*function)(arguments);
    } catch (const std::invalid_argument& e) {
        refused = e.what();
    }
    // Raised only after the catch block has ended, since luaL_error does not return. The "%s"
    // keeps percent signs in the message from being read as a format.
    if (!refused.empty()) return luaL_error(state, "%s", refused.c_str());
    Push(state, answer);
    return 1;
}

// Values go through ValueAt, so a table prints as its type name and doubles get six decimals:
// print(1, 2.5, true) gives "1", "2.500000" and "true" with tabs between.
int Print(lua_State* state)
{
    std::string line;
    const int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) line += '\t';
        const LuaValue value = ValueAt(state, i);
        if (const auto* text = std::get_if<std::string>(&value))
            line += *text;
        else if (const auto* whole = std::get_if<int64_t>(&value))
            line += std::to_string(*whole);
        else if (const auto* number = std::get_if<double>(&value))
            line += std::to_string(*number);
        else if (const auto* boolean = std::get_if<bool>(&value))
            line += *boolean ? "true" : "false";
        else
            line += "nil";
    }
    lua_getfield(state, LUA_REGISTRYINDEX, kPrintKey);
    auto* print = static_cast<std::function<void(const std::string&)>*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    // The pointer is null until SetPrint has run, and the function behind it may be empty; both
    // cases fall back to the log.
    if (print != nullptr && *print)
        (*print)(line);
    else
        Log::Debug(line);
    return 0;
}

} // namespace

namespace lua_host {

void PushHostObject(lua_State* state, HostKind kind, void* object)
{
    if (object == nullptr) {
        lua_pushnil(state);
        return;
    }
    // Only the class number and the address are stored. Nothing here notices when the host object
    // goes away, so it must outlive every use a script can make of it.
    auto* ref = static_cast<HostRef*>(lua_newuserdatauv(state, sizeof(HostRef), 0));
    *ref = { static_cast<int>(kind), object };
    luaL_setmetatable(state, kHostMetatable);
}

// The kind must match because the address has lost its type; another kind gives null just as a
// non-host value does.
void* HostObjectAt(lua_State* state, int index, HostKind kind)
{
    const auto* ref = static_cast<const HostRef*>(luaL_testudata(state, index, kHostMetatable));
    return ref != nullptr && ref->first == static_cast<int>(kind) ? ref->second : nullptr;
}

void ChargeHostWork(lua_State* state, int64_t instructions)
{
    ScriptOf(state).Charge(state, instructions);
}

} // namespace lua_host

LuaScript::LuaScript()
    : LuaScript(Limits {})
{
}

LuaScript::LuaScript(Limits limits)
    : m_limits(limits)
{
    // Allocate already runs during this call, so the limits and the counters must be initialised
    // before it. With m_running still false, setting up counts against the memory cap but against
    // no budget.
    m_state = lua_newstate(&LuaScript::Allocate, this);
    if (m_state == nullptr) throw std::runtime_error("the script interpreter could not start within its memory cap");
    // Only the math library: no basic functions, no string, table, input/output, system or module loading.
    luaL_requiref(m_state, LUA_MATHLIBNAME, luaopen_math, 1);
    // The library seeds its generator from the clock; a script drawing without seeding must still draw the
    // same numbers in every game.
    lua_getfield(m_state, -1, "randomseed");
    lua_pushinteger(m_state, 0);
    lua_call(m_state, 1, 0);
    // Removes the math table that luaL_requiref left on the stack.
    lua_pop(m_state, 1);
    lua_pushcfunction(m_state, Print);
    lua_setglobal(m_state, "print");
    lua_sethook(m_state, &LuaScript::CountInstructions, LUA_MASKCOUNT, kHookStep);
    // Without this the first turn would start with an allowance of 0, and Protected would turn
    // every run away.
    BeginTurn();
}

LuaScript::~LuaScript()
{
    // Closing calls back into Allocate and runs the finalizers, so it happens here in the body,
    // while all members still exist.
    if (m_state != nullptr) lua_close(m_state);
}

void* LuaScript::Allocate(void* self, void* block, size_t oldSize, size_t newSize)
{
    auto& script = *static_cast<LuaScript*>(self);
    // Without a block the old size names the kind of object, not a size held.
    const size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        script.m_memory_in_use -= held;
        return nullptr;
    }
    // Only growth can be refused; Lua relies on shrinking to succeed. The old block is taken off
    // first: with 1000 bytes in use, growing a block from 100 to 300 is checked as 1200.
    if (newSize > held && script.m_memory_in_use - held + newSize > script.m_limits.memoryBytes) return nullptr;
    // Once a run is stopped, the message that says so must still be made.
    if (newSize > held && script.m_running && !script.m_raising) {
        // Only the added bytes are charged: growing from 1000 to 5000 bytes costs 1000
        // instructions. Growth of fewer than 4 bytes rounds down to nothing.
        script.m_instructions_left -= static_cast<int64_t>((newSize - held) / kBytesPerInstruction);
        // The allocator may not raise an error itself; refusing the block ends the run as out of memory, and
        // the run's result names the budget.
        if (script.m_instructions_left <= 0) {
            // This record lets Protected tell a spent budget from a reached memory cap, as Lua
            // reports both as out of memory. Lua may collect garbage and try again, but the budget
            // stays at or below 0, so the second try is refused too.
            script.m_stop = script.BudgetStop();
            return nullptr;
        }
    }
    void* grown = std::realloc(block, newSize);
    // Counted only on success, because after a failed realloc the old block is still held.
    if (grown != nullptr) script.m_memory_in_use = script.m_memory_in_use - held + newSize;
    return grown;
}

void LuaScript::CountInstructions(lua_State* state, ::lua_Debug*)
{
    ScriptOf(state).Charge(state, kHookStep);
}

std::chrono::nanoseconds LuaScript::Now() const
{
    // The time bound guards the player's frame rate, not a rule: it reads a monotonic clock of the machine.
    if (m_limits.monotonicNow) return m_limits.monotonicNow();
    return std::chrono::steady_clock::now().time_since_epoch();
}

// Both allowances are overwritten, so what a turn leaves unspent is not carried into the next.
void LuaScript::BeginTurn()
{
    ++m_turns_begun;
    m_turn_instructions_left = m_limits.instructionsPerTurn;
    m_turn_time_left = m_limits.timePerTurn;
}

// Time can fall below zero, since Protected subtracts the full length of a run that overshot its
// deadline.
bool LuaScript::TurnAllowanceSpent() const
{
    return m_turn_instructions_left <= 0 || m_turn_time_left <= std::chrono::nanoseconds::zero();
}

// With the default limits, if earlier runs used 2,600,000 of the turn's 3,000,000, the next run
// gets 400,000. That is below its own 1,000,000, so running out is put down to the turn.
LuaResult::Stop LuaScript::BudgetStop() const
{
    // A run's budget is its own or what was left of the turn's, whichever was less.
    return m_run_budget < m_limits.instructions ? LuaResult::Stop::TurnAllowance : LuaResult::Stop::Budget;
}

std::string LuaScript::StopReason() const
{
    switch (m_stop) {
    case LuaResult::Stop::Budget:
        return "the script ran past its budget of " + std::to_string(m_limits.instructions) + " instructions";
    case LuaResult::Stop::TurnAllowance:
        return "this turn's scripts used up their " + std::to_string(m_limits.instructionsPerTurn)
            + " instructions before it";
    case LuaResult::Stop::Time:
        return "the script ran past the "
            + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(m_limits.timePerTurn).count())
            + " ms this turn's scripts may take";
    case LuaResult::Stop::None:
        break;
    }
    return {};
}

// Instructions are tested before time, so when both are spent the reported stop is the one that
// does not depend on the machine. Returns normally only while both remain; otherwise lua_error
// abandons the running script.
void LuaScript::Charge(lua_State* state, int64_t instructions)
{
    m_instructions_left -= instructions;
    if (m_instructions_left <= 0)
        m_stop = BudgetStop();
    else if (Now() >= m_deadline)
        m_stop = LuaResult::Stop::Time;
    else
        return;
    // The running script's own line: luaL_error would name the host function's.
    const std::string reason = ScriptPosition(state) + StopReason();
    // Must be set before the push, which allocates: with the budget spent, Allocate would refuse
    // the text and the message would be lost. It stays set until Protected clears it, so
    // DecorateError can allocate as well.
    m_raising = true;
    lua_pushlstring(state, reason.data(), reason.size());
    lua_error(state);
}

void LuaScript::RegisterHostClasses()
{
    if (m_host_classes) return;
    void* place = lua_newuserdatauv(m_state, sizeof(lua_host::HostClasses), 0);
    // Built before the metatable is attached, so the finalizer can never meet raw memory.
    new (place) lua_host::HostClasses();
    lua_createtable(m_state, 0, 1);
    lua_pushcfunction(m_state, DestroyHostClasses);
    // The field has to be in place before lua_setmetatable, because Lua marks an object for
    // finalization only if its metatable has "__gc" at that moment.
    lua_setfield(m_state, -2, "__gc");
    lua_setmetatable(m_state, -2);
    lua_setfield(m_state, LUA_REGISTRYINDEX, kHostClassesKey);
    luaL_newmetatable(m_state, kHostMetatable);
    lua_pushcfunction(m_state, HostIndex);
    lua_setfield(m_state, -2, "__index");
    lua_pushcfunction(m_state, HostNewIndex);
    lua_setfield(m_state, -2, "__newindex");
    lua_pushcfunction(m_state, HostEquals);
    lua_setfield(m_state, -2, "__eq");
    // Drops only the stack's reference; luaL_newmetatable has stored the table in the registry
    // under its name.
    lua_pop(m_state, 1);
    m_host_classes = true;
}

void LuaScript::BindHost(std::string_view name, int kind, void* object)
{
    // Needed because luaL_setmetatable finds the metatable by name and would attach none before
    // registration. A null object is refused here too, although it would only bind nil.
    if (!m_host_classes) throw std::logic_error("host objects are bound only after RegisterHostClasses");
    lua_host::PushHostObject(m_state, static_cast<HostKind>(kind), object);
    lua_setglobal(m_state, std::string(name).c_str());
}

// These overloads are where a C++ type is paired with its HostKind. After this the object is a
// bare address and the kind alone says what it points to, so a wrong pair would make it be read as
// another class.
void LuaScript::SetGlobal(std::string_view name, WorldController* world)
{
    BindHost(name, static_cast<int>(HostKind::World), world);
}

void LuaScript::SetGlobal(std::string_view name, WorldSimulation* global)
{
    BindHost(name, static_cast<int>(HostKind::Region), global);
}

void LuaScript::SetGlobal(std::string_view name, ZoneController* zone)
{
    BindHost(name, static_cast<int>(HostKind::Zone), zone);
}

void LuaScript::SetGlobal(std::string_view name, ZoneSimulate* local)
{
    BindHost(name, static_cast<int>(HostKind::ZoneState), local);
}

void LuaScript::SetGlobal(std::string_view name, Headquarter* headquarter)
{
    BindHost(name, static_cast<int>(HostKind::Headquarter), headquarter);
}

void LuaScript::SetGlobal(std::string_view name, const LuaValue& value)
{
    Push(m_state, value);
    lua_setglobal(m_state, std::string(name).c_str());
}

void LuaScript::SetGlobalFunction(std::string_view name, HostFunction function)
{
    // The closure keeps the raw address, so each function has its own heap block that stays put
    // when the vector grows. Replacing a global keeps the earlier function alive, as a script may
    // still hold it in another variable.
    m_functions.push_back(std::make_unique<HostFunction>(std::move(function)));
    lua_pushlightuserdata(m_state, m_functions.back().get());
    lua_pushcclosure(m_state, CallHostFunction, 1);
    lua_setglobal(m_state, std::string(name).c_str());
}

void LuaScript::SetPrint(std::function<void(const std::string&)> print)
{
    m_print = std::move(print);
    // The registry gets the address of the member, not a copy, so a later SetPrint takes effect
    // through the same pointer.
    lua_pushlightuserdata(m_state, &m_print);
    lua_setfield(m_state, LUA_REGISTRYINDEX, kPrintKey);
}

// Expects the function and then its arguments on top of the stack, and removes them on every path,
// so the stack ends as it was before they were pushed.
LuaResult LuaScript::Protected(int arguments, std::string_view name)
{
    if (TurnAllowanceSpent()) {
        lua_pop(m_state, arguments + 1);
        LuaResult waiting;
        waiting.kind = LuaResult::Kind::RuntimeError;
        waiting.stop = LuaResult::Stop::TurnAllowance;
        waiting.message = std::string(name) + ": this turn's scripts used up their allowance before it";
        return waiting;
    }
    // The smaller of the run's own limit and the rest of the turn; BudgetStop later compares this
    // value with the limit to tell which of them applied.
    m_run_budget = std::max<int64_t>(0, std::min(m_limits.instructions, m_turn_instructions_left));
    m_instructions_left = m_run_budget;
    m_stop = LuaResult::Stop::None;
    m_run_started = Now();
    m_deadline = m_run_started + m_turn_time_left;
    lua_pushcfunction(m_state, DecorateError);
    // Moves the handler below the function, where lua_pcall needs it. With two arguments on an
    // otherwise empty stack, f, a, b, handler becomes handler, f, a, b; handler is then 4 - 2 - 1
    // = 1 and base 0.
    lua_insert(m_state, -arguments - 2);
    const int handler = lua_gettop(m_state) - arguments - 1;
    const int base = handler - 1;
    // Set only around the call, so loading a chunk or pushing arguments costs the script nothing.
    m_running = true;
    const int status = lua_pcall(m_state, arguments, 1, handler);
    m_running = false;
    // Left set, it would let the next run allocate without being charged.
    m_raising = false;
    // The last charge may push the count below zero. Clamping it means a run that ends at -39
    // costs the turn exactly its budget, not 39 more.
    m_turn_instructions_left -= m_run_budget - std::max<int64_t>(0, m_instructions_left);
    m_turn_time_left -= Now() - m_run_started;
    LuaResult result;
    result.stop = m_stop;
    if (status == LUA_OK) {
        result.value = ValueAt(m_state, -1);
    } else {
        result.kind = LuaResult::Kind::RuntimeError;
        // Lua does not call the message handler for memory errors, so these two messages have no
        // position and get the chunk's or function's name here. m_stop decides which of them
        // applies.
        if (status == LUA_ERRMEM && m_stop != LuaResult::Stop::None)
            result.message = std::string(name) + ": " + StopReason();
        else if (status == LUA_ERRMEM)
            result.message = std::string(name) + ": not enough memory (scripts may hold "
                + std::to_string(m_limits.memoryBytes) + " bytes)";
        else if (lua_type(m_state, -1) == LUA_TSTRING)
            result.message = lua_tostring(m_state, -1);
        else
            result.message = std::string(name) + ": an error without a message";
    }
    // Drops the handler together with the result or error, whose content has been copied out by
    // now.
    lua_settop(m_state, base);
    return result;
}

LuaResult LuaScript::Run(std::string_view chunkName, std::string_view code)
{
    // "=" keeps the name as given, so messages read "name:line: ...".
    const std::string chunk = "=" + std::string(chunkName);
    // Mode "t" accepts source text only and makes Lua refuse precompiled chunks. A loaded chunk is
    // left on the stack as a function without arguments, just as Protected expects it.
    const int loaded = luaL_loadbufferx(m_state, code.data(), code.size(), chunk.c_str(), "t");
    if (loaded != LUA_OK) {
        std::string message = lua_type(m_state, -1) == LUA_TSTRING ? lua_tostring(m_state, -1) : "cannot be loaded";
        // The text was copied first, as Lua may free its string once it is off the stack.
        lua_pop(m_state, 1);
        if (loaded == LUA_ERRMEM) message = std::string(chunkName) + ": not enough memory to load the script";
        // A precompiled chunk is refused before any line is read, and that message names no chunk.
        if (!message.starts_with(std::string(chunkName) + ":")) message = std::string(chunkName) + ": " + message;
        throw LuaCompileError(message);
    }
    return Protected(0, chunkName);
}

// A missing function is answered before Protected, so it takes nothing from the turn's allowance
// and leaves the stack as it was. Arguments are pushed in order above the function, and only the
// first result comes back.
LuaResult LuaScript::Call(std::string_view function, std::span<const LuaValue> arguments)
{
    const std::string name(function);
    lua_getglobal(m_state, name.c_str());
    if (lua_type(m_state, -1) != LUA_TFUNCTION) {
        lua_pop(m_state, 1);
        LuaResult missing;
        missing.kind = LuaResult::Kind::RuntimeError;
        missing.message = "no script function '" + name + "'";
        return missing;
    }
    for (const LuaValue& argument : arguments)
        Push(m_state, argument);
    return Protected(static_cast<int>(arguments.size()), name);
}

} // namespace korvun::game
