/*
 * Keeps a total and a tally per name side by side: Retain and Release move both by one and only
 * then invoke OnChange, so listeners see the new state. The two can differ, because Serialize
 * carries the total and not the names.
 */
#include "foundation/core/Counter.h"

#include "foundation/data/Context.h"

#include <utility>

namespace korvun::engine {

namespace {
std::string NameOrDefault(std::optional<std::string_view> name)
{
    return std::string(name.value_or(Counter::defaultName));
}
} // namespace

Counter::Counter(int32_t initial, std::string counter_ident)
    : count(initial)
    , ident(std::move(counter_ident))
{
}

void Counter::Retain(std::optional<std::string_view> name)
{
    ++count;
    const std::string key = NameOrDefault(name);
    namedRetains.SetItem(key, namedRetains.Item(key) + 1);
    OnChange.Invoke(*this, 1);
}

void Counter::Release(std::optional<std::string_view> name)
{
    const std::string key = NameOrDefault(name);
    const int32_t held = namedRetains.Item(key);
    if (held < 1) return;
    namedRetains.SetItem(key, held - 1);
    --count;
    // Reached, for example, when a name holds one retain and a load then sets the total to 0: the
    // release gives -1, the total goes back to 0, and listeners still hear -1.
    if (count < 0) {
        Log::Error("A counter instance with ident '{0}' dropped below zero for name '{1}'. This means more release "
                   "calls took place than retain. Count is reset to 0. ",
            ident, key);
        count = 0;
    }
    OnChange.Invoke(*this, -1);
}

bool Counter::IsNamedRetainRetained(std::optional<std::string_view> name) const
{
    return namedRetains.Item(NameOrDefault(name)) > 0;
}

void Counter::SetToZero()
{
    const int32_t old_total = count;
    count = 0;
    namedRetains.Clear();
    // Negated with wrap-around, like the int32 arithmetic the total follows.
    OnChange.Invoke(*this, static_cast<int32_t>(0u - static_cast<uint32_t>(old_total)));
}

void Counter::Serialize(Context& context, Phase phase)
{
    static_cast<void>(phase);
    context.Serialize(count);
}

void Counter::LogToLogger(Log::IVisitor& logger) const
{
    logger.Log(ident, static_cast<int64_t>(count));
    // Names released down to 0 are still listed, since a CountSet entry stays until Clear.
    for (const auto& [name, held] : namedRetains)
        logger.Log(name, std::optional<std::string_view>(std::to_string(held)));
}

} // namespace korvun::engine
