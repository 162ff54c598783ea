/*
 * Offers the three visibility values with translated labels, from the widest audience to the
 * narrowest. They share one bullet icon, so only the label distinguishes them.
 */
#include "customscenarios/sources/ScenarioVisibility.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

ScenarioVisibility::ScenarioVisibility()
{
    AddOption(Type::Public, Locale::T<Tags::Dropdown>("Public"), "icons/bullet");
    AddOption(Type::Friends_Only, Locale::T<Tags::Dropdown>("Friends Only"), "icons/bullet");
    AddOption(Type::Private, Locale::T<Tags::Dropdown>("Private"), "icons/bullet");
}

} // namespace com::korvunworks::foundation::sources
