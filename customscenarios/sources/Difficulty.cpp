/*
 * Fills the difficulty dropdown from Any up to the hardest level. The calls follow the
 * enumeration, so row index and value agree, as with Brutal at 3; a row inserted in between would
 * end that match.
 */
#include "customscenarios/sources/Difficulty.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Difficulty::Difficulty()
{
    AddOption(Type::Any, Locale::T<Tags::Dropdown>("Any Difficulty"), "difficulty/difficulty_any");
    AddOption(Type::Casual, Locale::T<Tags::Dropdown>("Casual"), "difficulty/difficulty_casual");
    AddOption(Type::Normal, Locale::T<Tags::Dropdown>("Normal"), "difficulty/difficulty_normal");
    AddOption(Type::Brutal, Locale::T<Tags::Dropdown>("Brutal"), "difficulty/difficulty_brutal");
    AddOption(Type::MegaBrutal, Locale::T<Tags::Dropdown>("Mega Brutal"), "difficulty/difficulty_mega_brutal");
}

} // namespace com::korvunworks::foundation::sources
