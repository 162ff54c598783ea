/*
 * Converts between an overlay subject and its name by searching the ENG_ENUM value table, so both
 * directions follow the same list.
 */
#include "game/world/AbstractOverlay.h"

namespace korvun::game {

std::string_view AbstractOverlay::Name(Taxonomy subject)
{
    for (const eng::EnumValueName& entry : EngEnumInfo(eng::EnumTag<Taxonomy> {}).values)
        if (entry.value == static_cast<int64_t>(subject)) return entry.name;
    // A number outside the table gets the same name as subject 0.
    return "Unknown";
}

std::optional<AbstractOverlay::Taxonomy> AbstractOverlay::Named(std::string_view name)
{
    for (const eng::EnumValueName& entry : EngEnumInfo(eng::EnumTag<Taxonomy> {}).values)
        if (entry.name == name) return static_cast<Taxonomy>(entry.value);
    return std::nullopt;
}

} // namespace korvun::game
