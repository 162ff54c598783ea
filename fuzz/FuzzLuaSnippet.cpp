// A custom scenario's script snippet: refused before it runs with a message naming the chunk, or run within
// the interpreter's memory cap, instruction budget and turn's time to a value or to a runtime error naming the
// chunk; either way the interpreter answers the next snippet in its next turn.

#include "fuzz/FuzzSupport.h"

#include "game/events/LuaScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using korvun::game::LuaCompileError;
    using korvun::game::LuaResult;
    using korvun::game::LuaScript;
    vesko_fuzz::Environment::Get();
    const std::string text(vesko_fuzz::Text(data, size));

    LuaScript::Limits limits;
    limits.memoryBytes = size_t { 8 } << 20;
    limits.instructions = 200'000;
    LuaScript lua(limits);
    try {
        const LuaResult result = lua.Run("fuzz", text);
        if (result.IsRuntimeError() && result.message.rfind("fuzz", 0) != 0)
            vesko_fuzz::Broken("a runtime error that does not name its chunk");
    } catch (const LuaCompileError& e) {
        if (std::string(e.what()).rfind("fuzz", 0) != 0) vesko_fuzz::Broken("a refusal that does not name its chunk");
    }
    if (lua.MemoryInUse() > limits.memoryBytes) vesko_fuzz::Broken("the interpreter holds more than its cap");
    // A snippet may use up its turn's time (slow under the sanitizers): the next answers in the next turn.
    lua.BeginTurn();
    if (!lua.Run("after", "return 1 + 1 == 2").IsTrue()) vesko_fuzz::Broken("the interpreter did not recover");
    return 0;
}
