/*
 * Fills the perk type dropdown, giving each of the three PerkType values a translated label and
 * its own icon; the stored names differ from the labels.
 */
#include "customscenarios/sources/Perk.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Perk::Perk()
{
    AddOption(Type::Rebel, Locale::T<Tags::Dropdown>("Insurgent Tactic"), "icons/rebel_red");
    AddOption(Type::Government, Locale::T<Tags::Dropdown>("Player Tactic"), "icons/government_green");
    AddOption(Type::Map, Locale::T<Tags::Dropdown>("Map Feature"), "icons/perk_map_brown");
}

} // namespace com::korvunworks::foundation::sources
