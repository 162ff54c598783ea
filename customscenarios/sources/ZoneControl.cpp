/*
 * Offers the three possible holders of a zone, with Neutral first as value 0. Gov and Rebel are
 * shown under the longer labels "Government" and "Insurgents".
 */
#include "customscenarios/sources/ZoneControl.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

ZoneControl::ZoneControl()
{
    AddOption(Type::Neutral, Locale::T<Tags::Dropdown>("Neutral"), "icons/scales_black");
    AddOption(Type::Gov, Locale::T<Tags::Dropdown>("Government"), "icons/government_green");
    AddOption(Type::Rebel, Locale::T<Tags::Dropdown>("Insurgents"), "icons/rebel_red");
}

} // namespace com::korvunworks::foundation::sources
