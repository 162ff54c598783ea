/*
 * Keeps the fixed table of marked world members and turns a reflected member into text for the
 * diagnostic dump. GetAttributes in the header drives it: it shortens the type's name, picks the
 * marks with that name and prints each value through ValueText. Names are compared as plain text,
 * so renaming a marked class or member means changing its row here too.
 */
#include "customscenarios/CreatorVariable.h"

#include "foundation/core/Format.h"

namespace korvun::engine {

const std::vector<CreatorVariable::Mark>& CreatorVariable::Marked()
{
    static const CreatorVariable s_currency("Currency", Category::Cat3, "The spendable currency within the game", true);
    static const CreatorVariable s_rebels("Rebels Present", Category::Cat2, "This is where rebels are found", true);
    static const CreatorVariable s_hq("HQ", Category::Cat1, "", true);
    static const CreatorVariable s_zone("Zone Simulation", Category::Cat1, "The simulation logic for this zone", true);
    // The rows point at the statics above, which are constructed first and so outlive the table.
    static const std::vector<Mark> s_marks {
        { "WorldSimulation", "dollar_currency", &s_currency },
        { "ZoneSimulate", "rebels_present", &s_rebels },
        { "WorldController", "nexus", &s_hq },
        { "ZoneController", "simulation", &s_zone },
    };
    return s_marks;
}

const CreatorVariable* CreatorVariable::Find(std::string_view type, std::string_view member)
{
    // Both names must match exactly, case included, and the first hit wins.
    for (const Mark& mark : Marked())
        if (mark.type == type && mark.member == member) return mark.variable;
    return nullptr;
}

std::string CreatorVariable::ShortTypeName(const std::string& readable)
{
    // Skips the two colons as well: "korvun::game::ZoneController" becomes "ZoneController", the
    // form the marks use.
    const size_t colons = readable.rfind("::");
    return colons == std::string::npos ? readable : readable.substr(colons + 2);
}

std::string CreatorVariable::ValueText(const eng::FieldEntry& entry)
{
    // Each case must read the type its tag names. An enum prints as its number, and a kind without
    // a case shows its type name instead of a value.
    switch (entry.Type()) {
    case eng::FieldType::Bool:
        return entry.Value<bool>() ? "True" : "False";
    case eng::FieldType::Int32:
        return Format("{0}", entry.Value<int32_t>());
    case eng::FieldType::Int64:
        return Format("{0}", entry.Value<int64_t>());
    case eng::FieldType::Float:
        return Format("{0}", entry.Value<float>());
    case eng::FieldType::Double:
        return Format("{0}", entry.Value<double>());
    case eng::FieldType::String:
        return entry.Value<std::string>();
    case eng::FieldType::Enum:
        return Format("{0}", entry.EnumValue());
    default:
        return entry.TypeName();
    }
}

} // namespace korvun::engine
