/*
 * Fills the start month dropdown in calendar order, with translated labels and one icon path
 * shared by all twelve entries. The order of the calls matches the order of the stored values.
 */
#include "customscenarios/sources/Month.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Month::Month()
{
    // Stored months count from zero, so January is 0 and March is 2. Code that needs the usual
    // month number has to add 1, which turns December's 11 into 12.
    AddOption(Type::January, Locale::T<Tags::Dropdown>("January"), "icons/calender");
    AddOption(Type::February, Locale::T<Tags::Dropdown>("February"), "icons/calender");
    AddOption(Type::March, Locale::T<Tags::Dropdown>("March"), "icons/calender");
    AddOption(Type::April, Locale::T<Tags::Dropdown>("April"), "icons/calender");
    AddOption(Type::May, Locale::T<Tags::Dropdown>("May"), "icons/calender");
    AddOption(Type::June, Locale::T<Tags::Dropdown>("June"), "icons/calender");
    AddOption(Type::July, Locale::T<Tags::Dropdown>("July"), "icons/calender");
    AddOption(Type::August, Locale::T<Tags::Dropdown>("August"), "icons/calender");
    AddOption(Type::September, Locale::T<Tags::Dropdown>("September"), "icons/calender");
    AddOption(Type::October, Locale::T<Tags::Dropdown>("October"), "icons/calender");
    AddOption(Type::November, Locale::T<Tags::Dropdown>("November"), "icons/calender");
    AddOption(Type::December, Locale::T<Tags::Dropdown>("December"), "icons/calender");
}

} // namespace com::korvunworks::foundation::sources
