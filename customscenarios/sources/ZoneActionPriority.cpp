/*
 * Fills the concern dropdown for zone projects, using an enum that belongs to TechVariables
 * instead of one declared beside the class. A concern added there appears in this list only once
 * it has an AddOption call here.
 */
#include "customscenarios/sources/ZoneActionPriority.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

ZoneActionPriority::ZoneActionPriority()
{
    // None takes its icon from categoryicons, unlike the concerns below. Those follow the
    // alphabetical order of their English labels, so a new one belongs in its alphabetical place.
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    AddOption(Type::Education, Locale::T<Tags::Dropdown>("Education"), "icons/education");
    AddOption(Type::Electric, Locale::T<Tags::Dropdown>("Electric"), "icons/electric");
    AddOption(Type::Health, Locale::T<Tags::Dropdown>("Health"), "icons/health");
    AddOption(Type::Highway, Locale::T<Tags::Dropdown>("Highway"), "icons/highway");
    AddOption(Type::Jobs, Locale::T<Tags::Dropdown>("Jobs"), "icons/jobs");
    AddOption(Type::Main_roads, Locale::T<Tags::Dropdown>("Main Roads"), "icons/main_roads");
    AddOption(Type::Minor_roads, Locale::T<Tags::Dropdown>("Minor Roads"), "icons/minor_roads");
    AddOption(Type::Security, Locale::T<Tags::Dropdown>("Security"), "icons/security");
    AddOption(Type::Telecom, Locale::T<Tags::Dropdown>("Telecom"), "icons/telecom");
    AddOption(Type::Water, Locale::T<Tags::Dropdown>("Water"), "icons/water");
}

} // namespace com::korvunworks::foundation::sources
