#include "foundation/core/HashSetSerialization.h"

#include "foundation/data/Context.h"

#include <cstdint>

namespace korvun::engine {

void SerializeTextSet(Context& context, Set<std::string>& v)
{
    if (context.phase == Phase::Saving)
        WriteTextSet(context, v);
    else
        ReadTextSet(context, v);
}

void WriteTextSet(Context& context, const Set<std::string>& v)
{
    context.Write(v.Count());
    if (context.phase != Phase::Saving) return;
    for (const std::string& text : v)
        context.Write(text);
}

void ReadTextSet(Context& context, Set<std::string>& v)
{
    int32_t count = 0;
    context.Read(count);
    if (context.phase != Phase::Loading) return;
    // A damaged count runs into the end of the data, which fails the pass; a negative one reads nothing.
    for (int32_t i = 0; i < count; ++i)
        v.Add(context.ReadString());
}

} // namespace korvun::engine
