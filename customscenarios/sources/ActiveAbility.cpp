/*
 * Fills the ability dropdown once, at construction, in the order the rows appear: None first, then
 * three passive abilities. GetOption returns null for an ability that is not added here.
 */
#include "customscenarios/sources/ActiveAbility.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

ActiveAbility::ActiveAbility()
{
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    AddOption(Type::Airstrike_Passive, Locale::T<Tags::Dropdown>("Airstrike"), "icons/airstrike");
    AddOption(Type::Fort_Passive, Locale::T<Tags::Dropdown>("Garrison"), "icons/fort");
    AddOption(Type::Drone_Passive, Locale::T<Tags::Dropdown>("Drone"), "icons/military");
}

} // namespace com::korvunworks::foundation::sources
