/*
 * Fills the category dropdown in the order of the stored values, from None (0) to Romance (7),
 * giving each a translated label and its own icon under categoryicons.
 */
#include "customscenarios/sources/ScenarioCategory.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

ScenarioCategory::ScenarioCategory()
{
    // None is a real option with a stored value of 0, so having no category is an explicit choice
    // and not a missing entry.
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    AddOption(Type::RealWorld, Locale::T<Tags::Dropdown>("Real World"), "categoryicons/realworld");
    AddOption(Type::AlternateReality, Locale::T<Tags::Dropdown>("Alternate Reality"), "categoryicons/alternatereality");
    AddOption(Type::SciFi, Locale::T<Tags::Dropdown>("Sci-Fi"), "categoryicons/scifi");
    AddOption(Type::Fantasy, Locale::T<Tags::Dropdown>("Fantasy"), "categoryicons/fantasy");
    AddOption(Type::Comedy, Locale::T<Tags::Dropdown>("Comedy"), "categoryicons/comedy");
    AddOption(Type::Horror, Locale::T<Tags::Dropdown>("Horror"), "categoryicons/horror");
    AddOption(Type::Romance, Locale::T<Tags::Dropdown>("Romance"), "categoryicons/romance");
}

} // namespace com::korvunworks::foundation::sources
