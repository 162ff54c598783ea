/*
 * Fills the zone terrain dropdown in enumeration order, so here row index and value agree (Remote
 * is 2 in both); there is no None row.
 */
#include "customscenarios/sources/CoreZoneType.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

CoreZoneType::CoreZoneType()
{
    AddOption(Type::Rural, Locale::T<Tags::Dropdown>("Rural"), "icons/bullet");
    AddOption(Type::Urban, Locale::T<Tags::Dropdown>("Urban"), "icons/bullet");
    AddOption(Type::Remote, Locale::T<Tags::Dropdown>("Remote"), "icons/bullet");
}

} // namespace com::korvunworks::foundation::sources
