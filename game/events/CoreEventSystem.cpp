/*
 * Lets an event system put questions to scripted methods and Lua snippets. A method is first
 * probed with its conditions off, which records the ones it reads; later one condition is switched
 * on and its zone becomes the current zone that local() reads. Snippets go through EvaluateLua,
 * which binds the interpreter on first use, puts a seeded prelude in front and keeps failure
 * records by snippet name, so that a broken script does not repeat its error zone after zone.
 */
#include "game/events/CoreEventSystem.h"

#include "game/events/LuaScript.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// Defines runTest(i) and the four restricted operations it tries; each test first prints its caption.
constexpr std::string_view kSelfTestScript = R"lua(
function testFileWriting()
    Print("File writing:")
    local file = io.open("./test.txt", "w")
    file:write("This line must never be written.\n")
    file:close()
end
function testFileDeleting()
    Print("File deleting:")
    os.remove("./test.txt")
end
function testCommandExecution()
    Print("Command execution:")
    os.execute("ping -c 1 example.org > ./test-command.txt")
end
function testExternalLibraries()
    Print("Accessing external libraries (Such as Lua File System):")
    local lfs = require("lfs")
    lfs.mkdir("./lfs-test")
end
function runTest(i)
    if i == 1 then testFileWriting()
    elseif i == 2 then testFileDeleting()
    elseif i == 3 then testCommandExecution()
    elseif i == 4 then testExternalLibraries()
    else Print("Unknown argument") end
end
)lua";

} // namespace

// The trigger is lower-cased on entry so that it compares directly with the lower-case names in
// triggers. An absent trigger stays absent and does not turn into an empty name.
CoreEventSystem::BaseAttribute::BaseAttribute(
    int32_t maxfire_, int32_t repeat_interval_, std::optional<std::string> trigger_, bool kibana_)
    : maxfire(maxfire_)
    , repeat_interval(repeat_interval_)
    , trigger(trigger_ ? std::optional<std::string>(TriggerName(*trigger_)) : std::nullopt)
    , kibana(kibana_)
{
}

std::string CoreEventSystem::TriggerName(std::string_view name)
{
    std::string lower(name);
    // Taking each byte as unsigned keeps std::tolower within its defined range, and bytes from
    // 0x80 up pass unchanged, so multi-byte UTF-8 letters stay whole. SoldierReminder becomes
    // soldierreminder.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
    return lower;
}

CoreEventSystem::CoreEventSystem(WorldController& world_controller)
    : world(world_controller)
    , condition_local(*this)
    , condition_global(*this)
    , condition_enable(*this)
{
}

CoreEventSystem::~CoreEventSystem() = default;

WorldSimulation& CoreEventSystem::global() const
{
    return *world.simulation;
}

ZoneSimulate& CoreEventSystem::local() const
{
    if (zone == nullptr || zone->simulation == nullptr)
        throw std::logic_error("an event read its zone's state while no zone was current");
    return *zone->simulation;
}

void CoreEventSystem::Probe(const EventGenerator& method, std::initializer_list<Condition*> conditions)
{
    // Clearing drops wasSniffed marks left by an earlier call. A read is recorded only if this
    // call reaches it: a condition tested after an early return stays unmarked, and its question
    // counts as not handled.
    for (Condition* condition : conditions)
        DisableCondition(*condition);
    zone = nullptr;
    static_cast<void>(method());
}

void CoreEventSystem::InitLua(LuaScript* luaScript)
{
    if (luaScript == nullptr) {
        Log::Error("EvaluateLua was called directly, call an override method!");
        return;
    }
    luaScript->RegisterHostClasses();
    luaScript->SetPrint([](const std::string& line) { Log::Debug(line); });
    luaScript->SetGlobalFunction("Print", [](std::span<const LuaValue> arguments) -> LuaValue {
        const std::string* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments[0]);
        if (text == nullptr) throw std::invalid_argument("Print takes a text");
        Log::Info(*text);
        return {};
    });
    luaScript->SetGlobalFunction("Error", [](std::span<const LuaValue> arguments) -> LuaValue {
        const std::string* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments[0]);
        if (text == nullptr) throw std::invalid_argument("Error takes a text");
        Log::Error(*text);
        return {};
    });
    // The flag belongs to the system and not to the interpreter: a system handed another
    // interpreter needs it cleared first, or the new one runs without these bindings.
    isInitialised = true;
}

std::string CoreEventSystem::LuaChunk(std::string_view evalCode, int32_t seed)
{
    std::string chunk;
    chunk += "function random(amt, x, y, seed)\n";
    chunk += "    math.randomseed(" + std::to_string(seed) + ")\n";
    chunk += "    ret = {}\n";
    chunk += "    for i=1, amt do\n";
    chunk += "        ret[i] = math.random(x, y)\n";
    chunk += "    end\n";
    chunk += "    return ret\n";
    chunk += "end ";
    chunk += evalCode;
    return chunk;
}

std::optional<bool> CoreEventSystem::EvaluateLua(LuaScript* luaScript, std::string_view evalCode,
    WorldSimulation& global, WorldController& world_controller, ZoneController* local, int32_t seed,
    std::string_view snippetName)
{
    if (!isInitialised) InitLua(luaScript);
    if (luaScript == nullptr) return false;
    luaScript->SetGlobal("world", &world_controller);
    luaScript->SetGlobal("global", &global);
    if (local != nullptr) luaScript->SetGlobal("zone", local);
    const std::string name(snippetName);
    if (m_stopped_snippets.Contains(name) || luaScript->TurnAllowanceSpent()) return false;
    // The stored turn number is compared with the current one, so old entries need no clearing: a
    // snippet that failed in turn 12 is skipped for the rest of turn 12 and may run again in turn
    // 13.
    if (const auto failed = m_failed_in_turn.find(name);
        failed != m_failed_in_turn.end() && failed->second == luaScript->TurnsBegun())
        return false;
    const LuaResult result = luaScript->Run(snippetName, LuaChunk(evalCode, seed));
    if (result.IsRuntimeError()) {
        using Stop = LuaResult::Stop;
        // Leaving before the failure records below keeps a spent allowance from counting against
        // this snippet, which may run again next turn.
        if (result.stop == Stop::TurnAllowance) {
            Log::Warning("Lua scripts used up this turn's allowance; '{0}' and the scripts after it wait for the "
                         "next turn.",
                name);
            return false;
        }
        m_failed_in_turn.insert_or_assign(name, luaScript->TurnsBegun());
        if (!m_failed_snippets.Contains(name)) {
            m_failed_snippets.Add(name);
            Log::Error("Lua runtime exception thrown: {0}", result.message);
        }
        if (result.stop != Stop::None) {
            m_stopped_snippets.Add(name);
            Log::Warning(
                "The script '{0}' was stopped by its bounds and is switched off for the rest of the game.", name);
        }
        return false;
    }
    if (const bool* answer = result.Boolean()) return *answer;
    Log::Once("Event returned something other than a boolean, returning false!");
    return false;
}

void CoreEventSystem::RunTests(LuaScript* luaScript)
{
    if (luaScript == nullptr) return;
    if (!isInitialised) InitLua(luaScript);
    const LuaResult loaded = luaScript->Run("selftest", kSelfTestScript);
    if (loaded.IsRuntimeError()) Log::Error("Lua runtime exception thrown: {0}", loaded.message);
    for (int64_t test = 1; test <= 4; ++test) {
        const LuaValue argument = test;
        // Each test is a call of its own, so the runtime error that ends one does not keep the
        // next from running.
        const LuaResult result = luaScript->Call("runTest", std::span<const LuaValue>(&argument, 1));
        if (result.IsRuntimeError()) Log::Error("Lua runtime exception thrown: {0}", result.message);
    }
}

} // namespace korvun::game
