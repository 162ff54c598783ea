/*
 * Fills the attachment dropdown at construction, with None as row 0 so that granting nothing can
 * be chosen. Row order is the order of the calls, and an attachment left out has no option to
 * find.
 */
#include "customscenarios/sources/Attachment.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Attachment::Attachment()
{
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    AddOption(Type::UrbanSpecialist, Locale::T<Tags::Dropdown>("Urban Specialist"), "icons/icon_urban3d");
    AddOption(Type::RuralSpecialist, Locale::T<Tags::Dropdown>("Rural Specialist"), "icons/icon_rural3d");
    AddOption(Type::RemoteSpecialist, Locale::T<Tags::Dropdown>("Remote Specialist"), "icons/icon_remote");
    AddOption(Type::Tank, Locale::T<Tags::Dropdown>("Tank"), "icons/tank");
}

} // namespace com::korvunworks::foundation::sources
