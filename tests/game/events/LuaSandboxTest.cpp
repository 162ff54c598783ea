/*
 * Checks what game scripts may do and what they are refused. Snippets run either straight through
 * LuaScript, which answers with a LuaResult or throws LuaCompileError for a chunk that does not
 * load, or through CoreEventSystem, which logs runtime errors and answers false. The first tests
 * cover refused operations, budgets and repeatable random draws, and the later ones reach a
 * FixtureWorld through script globals and compare the outcome with the C++ objects. Scripts change
 * those objects directly, so the order of snippets matters wherever a test shares one world
 * between them.
 */
#include "game/events/CoreEventSystem.h"
#include "game/events/LuaScript.h"

#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Fields.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::FixtureWorld;

// One snippet that must end in a runtime error; `name` only labels a failure through SCOPED_TRACE.
struct RefusedCase {
    std::string name;
    std::string snippet;
    std::string because; ///< A fragment of the runtime error.
};

TEST(LuaSandboxTest, RestrictedOperationsEndAsRuntimeErrorsNamingTheSnippet)
{
    const std::vector<RefusedCase> cases {
        { "file writing", "local f = io.open('sandbox-escape.txt', 'w') f:write('x') f:close() return true",
            "sandbox:1: attempt to index a nil value (global 'io')" },
        { "file deletion", "os.remove('sandbox-escape.txt') return true",
            "sandbox:1: attempt to index a nil value (global 'os')" },
        { "command execution", "os.execute('touch sandbox-escape.txt') return true",
            "sandbox:1: attempt to index a nil value (global 'os')" },
        { "module loading", "local lfs = require('lfs') return true",
            "sandbox:1: attempt to call a nil value (global 'require')" },
        { "reading files through the loader", "dofile('sandbox-escape.txt') return true",
            "attempt to call a nil value (global 'dofile')" },
        { "an endless loop", "local n = 0\nwhile true do n = n + 1 end",
            "sandbox:2: the script ran past its budget of" },
        // What a script allocates is charged to its budget, so runaway memory stops as a runaway loop does.
        { "a runaway recursion", "local function f(n) return 1 + f(n + 1) end return f(1)",
            "sandbox: the script ran past its budget of 1000000 instructions" },
        { "a runaway allocation", "local s = 'xxxxxxxx' for i = 1, 30 do s = s .. s end return true",
            "sandbox: the script ran past its budget of 1000000 instructions" },
    };
    // The counts stop these, the same on every machine; the time bound, a safety net only, is kept out of the way
    // of a busy machine (its own test drives it with a clock of its own).
    LuaScript::Limits limits;
    limits.timePerTurn = std::chrono::minutes(1);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new interpreter for each case gives it a full budget and no globals left over from the
        // snippet before.
        LuaScript lua(limits);
        const LuaResult result = lua.Run("sandbox", c.snippet);
        // ASSERT leaves the whole test, so the first case that is not refused hides the ones after
        // it.
        ASSERT_TRUE(result.IsRuntimeError());
        EXPECT_NE(result.message.find(c.because), std::string::npos) << result.message;
        // The path is relative to the working directory, so a file left there by something else
        // fails every case, including those that never touch files.
        EXPECT_FALSE(std::filesystem::exists("sandbox-escape.txt"));
        // The interpreter stays usable after the refusal.
        const LuaResult after = lua.Run("after", "return 1 + 1 == 2");
        EXPECT_TRUE(after.IsTrue()) << after.message;
    }
}

// Both chunks must be refused by an exception rather than by a LuaResult, so reaching the line
// after Run is itself the failure.
TEST(LuaSandboxTest, PrecompiledAndBrokenChunksAreRefusedBeforeRunning)
{
    LuaScript lua;
    // The length of 6 is spelled out because the first literal holds a zero byte; built from the
    // bare literal, the string would stop after five bytes.
    const std::string precompiled = std::string("\x1bLua\x54\x00", 6) + "\x19\x93\r\n\x1a\n";
    try {
        lua.Run("binary", precompiled);
        ADD_FAILURE() << "a precompiled chunk was loaded";
    } catch (const LuaCompileError& e) {
        EXPECT_NE(std::string(e.what()).find("attempt to load a binary chunk"), std::string::npos) << e.what();
        // rfind with position 0 can match only at the start, so this is a "starts with" test. The
        // prefix has no line number here, unlike "broken:1:" below, where the source is text.
        EXPECT_EQ(std::string(e.what()).rfind("binary: ", 0), 0u) << "the refusal names its chunk: " << e.what();
    }
    try {
        lua.Run("broken", "return (1 +");
        ADD_FAILURE() << "a chunk that does not compile was run";
    } catch (const LuaCompileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("broken:1:", 0), 0u) << e.what();
    }
}

TEST(LuaSandboxTest, UnseededDrawsAreTheSameInEveryInterpreter)
{
    // Each call builds its own interpreter, so comparing two calls compares two fresh generators.
    // The second draw stays below 1000, so one number carries both: draws of 5 and 7 give 5007,
    // and a difference in either one shows.
    const auto draws = [] {
        LuaScript lua;
        const LuaResult result = lua.Run("draws", "return math.random(1, 1000000) * 1000 + math.random(1, 999)");
        // EXPECT is needed here because ASSERT returns without a value, which a lambda returning
        // one cannot do.
        EXPECT_FALSE(result.IsRuntimeError()) << result.message;
        return result.value;
    };
    EXPECT_EQ(draws(), draws());
}

// Runs the event system's own self-test and judges it by its log: the error count must be exactly
// four, and each of the four captions must appear as an Info line. A refusal that stopped
// happening would lower the count even if its caption were still logged.
TEST(LuaSandboxTest, SelfTestLogsFourRuntimeErrorsAndWritesNothing)
{
    FixtureWorld fixture;
    CoreEventSystem system(*fixture.world);
    LuaScript lua;
    test_support::LogCapture log;
    system.RunTests(&lua);
    EXPECT_EQ(log.CountContaining("Error", "Lua runtime exception thrown: "), 4);
    for (const char* caption : { "File writing:", "File deleting:", "Command execution:",
             "Accessing external libraries (Such as Lua File System):" })
        EXPECT_TRUE(log.Contains("Info", caption)) << caption;
    // Both paths are relative to the working directory, so the check needs a directory where
    // neither file exists beforehand.
    EXPECT_FALSE(std::filesystem::exists("./test.txt"));
    EXPECT_FALSE(std::filesystem::exists("./test-command.txt"));
}

TEST(LuaSandboxTest, EvaluatingWithoutAnInterpreterOnlyLogs)
{
    FixtureWorld fixture;
    CoreEventSystem system(*fixture.world);
    test_support::LogCapture log;
    // The expected value is an optional that holds false; an empty optional would not compare
    // equal, so "answered false" and "gave no answer" stay distinct.
    EXPECT_EQ(system.EvaluateLua(nullptr, "return true", fixture.Region(), *fixture.world, nullptr, 1),
        std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("Error", "EvaluateLua was called directly, call an override method!"));
    // Evaluating with a null interpreter must not count as initialising the system.
    EXPECT_FALSE(system.isInitialised);
}

// The test calls neither InitLua nor SetGlobal, yet the expected message names WorldSimulation, so
// EvaluateLua has to provide `global` itself.
TEST(LuaSandboxTest, RuntimeErrorsAreLoggedWithTheirPositionAndAnswerFalse)
{
    FixtureWorld fixture;
    CoreEventSystem system(*fixture.world);
    LuaScript lua;
    test_support::LogCapture log;
    EXPECT_EQ(system.EvaluateLua(&lua, "\nreturn global.no_such_field > 1", fixture.Region(), *fixture.world, nullptr,
                  1, "Convoy.condition"),
        std::optional<bool>(false));
    // The prelude takes the chunk's first lines, so the snippet's second line is line 9.
    EXPECT_TRUE(log.Contains(
        "Error", "Lua runtime exception thrown: Convoy.condition:9: WorldSimulation has no member 'no_such_field'"))
        << ::testing::PrintToString(log.At("Error"));
}

/// A number as a script literal that reads back exactly.
std::string Exact(double value)
{
    // Seventeen significant digits are enough for any finite double to read back unchanged, and
    // the longest such text, about 24 characters, fits easily. Infinities and NaN print as words,
    // not as number literals, so the value must be finite.
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/// The value a script writes into a field of each kind, and how C++ sees it written.
std::string NewValueText(eng::FieldEntry& entry)
{
    // Each kind gets a value that differs from the current one, because the caller detects a
    // successful write by the change alone.
    switch (entry.Type()) {
    case eng::FieldType::Bool:
        return entry.Value<bool>() ? "false" : "true";
    case eng::FieldType::String:
        // The text goes between the quotes unescaped, so this relies on field values without
        // quotes, backslashes or newlines.
        return "'" + entry.Value<std::string>() + "x'";
    case eng::FieldType::Float:
        // to_string keeps six decimals, so 0.1 becomes 0.600000. That precision is enough here, as
        // the result is only checked for being different.
        return std::to_string(static_cast<double>(entry.Value<float>()) + 0.5);
    case eng::FieldType::Int32:
        // A value at the top of its range steps down, so the new value always differs and never overflows.
        return std::to_string(entry.Value<int32_t>() == std::numeric_limits<int32_t>::max()
                ? entry.Value<int32_t>() - 1
                : entry.Value<int32_t>() + 1);
    case eng::FieldType::Double:
        return std::to_string(entry.Value<double>() + 0.5);
    default:
        // An empty text marks a kind that scripts are not tested on; CheckEveryFieldThroughScript
        // skips such a field.
        return {};
    }
}

// Writes the field's current value as a script literal. The text serves twice: inside a script
// comparison, and as a snapshot compared before and after a write. It must therefore cover the
// same kinds as NewValueText.
std::string ValueText(eng::FieldEntry& entry)
{
    switch (entry.Type()) {
    case eng::FieldType::Bool:
        return entry.Value<bool>() ? "true" : "false";
    case eng::FieldType::String:
        return "'" + entry.Value<std::string>() + "'";
    case eng::FieldType::Float:
        // The float is widened first because scripts compare numbers as doubles: 0.1f has to
        // appear as 0.10000000149011612, since a plain 0.1 would not be equal to it.
        return Exact(static_cast<double>(entry.Value<float>()));
    case eng::FieldType::Int32:
        return std::to_string(entry.Value<int32_t>());
    case eng::FieldType::Double:
        return Exact(entry.Value<double>());
    default:
        return {};
    }
}

/// Writes every plain field of the listing through the script global and checks C++ sees the new value.
template <class State>
void CheckEveryFieldThroughScript(LuaScript& lua, State& state, const std::string& global, int& checked)
{
    // The entries are read again after each script write, so they have to give the live value of
    // `state`, which must outlive the listing.
    eng::Fields fields;
    state.Reflect(fields);
    for (eng::FieldEntry& entry : fields) {
        // Both texts are taken before any script runs; after the write the old value is gone, and
        // it is not restored.
        const std::string before = ValueText(entry);
        const std::string written = NewValueText(entry);
        // A field that reports a minimum or maximum is left out, since a value stepped blindly
        // could fall outside its range.
        if (written.empty() || entry.MinValue() || entry.MaxValue()) continue;
        SCOPED_TRACE(global + "." + entry.Name());
        const std::string path = global + "." + entry.Name();
        const LuaResult read = lua.Run("read", "return " + path + " == " + before);
        EXPECT_TRUE(read.IsTrue()) << read.message;
        const LuaResult write = lua.Run("write", path + " = " + written + " return true");
        // This ASSERT leaves only the helper, so the calling test still goes on to its next
        // object.
        ASSERT_FALSE(write.IsRuntimeError()) << write.message;
        // Reads through the C++ entry, not through the script, so a write that only the
        // interpreter could see would fail.
        EXPECT_NE(ValueText(entry), before);
        ++checked;
    }
}

// Covers the region and one zone with the same helper. Fields are found through Reflect, so one
// added to a listing is tested without editing this test.
TEST(LuaSandboxTest, ScriptsReadAndWriteEveryRegionAndZoneFieldByName)
{
    FixtureWorld fixture;
    CoreEventSystem system(*fixture.world);
    LuaScript lua;
    system.InitLua(&lua);
    lua.SetGlobal("global", fixture.world->simulation.get());
    lua.SetGlobal("zone", &fixture.Zone("Bravo"));
    lua.SetGlobal("local", fixture.Zone("Bravo").simulation.get());
    int checked = 0;
    CheckEveryFieldThroughScript(lua, fixture.Region(), "global", checked);
    // The path goes through `zone` because `local` is a reserved word in Lua and cannot begin a
    // field path.
    CheckEveryFieldThroughScript(lua, *fixture.Zone("Bravo").simulation, "zone.simulation", checked);
    // Guards against passing with nothing tested, as when both listings are empty or every field
    // is skipped. The count is the sum of both calls.
    EXPECT_GT(checked, 0);
}

// A snippet with its expected outcome: either it returns true or it is refused with a known
// message.
struct MemberCase {
    std::string name;
    std::string snippet;
    bool answers = true; ///< Whether it returns true; false: a runtime error holding `because`.
    // Empty in the cases that answer true, where it is not looked at.
    std::string because;
};

// All cases share one interpreter and one world, so accepted writes stay in force for later cases.
// The refusals that follow them, and the checks at the end, rely on that.
TEST(LuaSandboxTest, DerivedMembersReadOnlyAndWrongValuesAreRefused)
{
    FixtureWorld fixture;
    // The cases below read these numbers back as 40 and 3, so they must be set before the loop.
    fixture.Zone("Alpha").local().gov_supporter.persons = 40;
    fixture.Zone("Alpha").local().rebel_rebel = 3;
    CoreEventSystem system(*fixture.world);
    LuaScript lua;
    system.InitLua(&lua);
    lua.SetGlobal("world", fixture.world);
    lua.SetGlobal("global", fixture.world->simulation.get());
    // Several values are chosen to pass one check and fail the next: 1e300 and -1e39 are finite
    // doubles but exceed the float range of about 3.4e38, and 2^40 is whole but far above
    // 2147483647. Script lists start at 1 while zone indexes start at 0, hence zones[1].index ==
    // 0.
    const std::vector<MemberCase> cases {
        { "authority is derived and readable", "return global.authority == global.authority", true, "" },
        { "authority cannot be written", "global.authority = 5 return true", false, "'authority' is read-only" },
        { "a population reads as its persons", "return world:FindZone('Alpha').simulation.gov_supporter == 40", true,
            "" },
        { "a population cannot go negative", "world:FindZone('Alpha').simulation.gov_supporter = -1 return true", false,
            "'gov_supporter' cannot be" },
        { "insurgent counts outside the save record", "return world:FindZone('Alpha').simulation.total_rebels == 3",
            true, "" },
        { "a whole-number field refuses a fraction", "global.expert_build_cost = 1.5 return true", false,
            "'expert_build_cost' takes a whole number" },
        { "a boolean field refuses a number", "global.expert_killed = 1 return true", false,
            "'expert_killed' takes a boolean" },
        { "zones are listed in map order", "return world.zones[1].index == 0 and world.zones[2].index == 1", true, "" },
        { "stability goes through its setter", "global.stability = 12 return global.stability == 12", true, "" },
        { "stability refuses a number finite only as a double", "global.stability = 1e300 return true", false,
            "'stability' takes a finite number" },
        { "a float field refuses a number past the float range", "global.base_oil_derrick_income = -1e39 return true",
            false, "'base_oil_derrick_income' takes a finite number" },
        { "the surge's end answers to both its names",
            "global.surge_withdraw_turn = 300 return global.troop_surge_turn == 300 and global.surge_withdraw_turn == "
            "300",
            true, "" },
        { "the surge's end takes a 32-bit whole number", "global.surge_withdraw_turn = 2^40 return true", false,
            "'surge_withdraw_turn' takes" },
        { "an unknown zone is nil", "return world:FindZone('Nowhere') == nil", true, "" },
        { "links count in steps", "local a = world.zones[1] return a:StepsTo(a) == 0", true, "" },
        { "a method called on another class is refused", "return world.zones[1].StepsTo(global, world.zones[1])", false,
            "'StepsTo' takes a ZoneController or nil" },
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LuaResult result = lua.Run("member", c.snippet);
        if (c.answers) {
            EXPECT_TRUE(result.IsTrue()) << result.message;
        } else {
            ASSERT_TRUE(result.IsRuntimeError());
            EXPECT_NE(result.message.find(c.because), std::string::npos) << result.message;
        }
    }
    EXPECT_EQ(fixture.Zone("Alpha").local().gov_supporter.persons, 40);
    // The accepted 12 was followed by the refused 1e300, so a setter that stored before checking
    // would show up here.
    EXPECT_EQ(fixture.Region().stability(), 12.0f) << "a refused value leaves the last good one";
    // No case writes this field successfully, so it must still hold its starting value.
    EXPECT_FLOAT_EQ(fixture.Region().base_oil_derrick_income, 0.1f);
    // The script wrote surge_withdraw_turn and C++ reads troop_surge_turn, which shows that both
    // names reach one field; the refused 2^40 came after the 300.
    EXPECT_EQ(fixture.Region().troop_surge_turn, 300);
}

} // namespace
} // namespace korvun::game
