/*
 * Fills the command dropdown at construction, None first and the rest in call order. The value
 * identifies a command while the title is only what the player reads, and the two often differ in
 * wording, so code should look options up by value through GetOption.
 */
#include "customscenarios/sources/CustomCommand.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

CustomCommand::CustomCommand()
{
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    AddOption(Type::spawn_expert, Locale::T<Tags::Dropdown>("Spawn Expert"), "icons/expert");
    AddOption(
        Type::neighbourhood_development, Locale::T<Tags::Dropdown>("Neighbourhood Development 1"), "icons/expert");
    // The three development stages are separate values, and only the number in the title shows
    // their order: the plain one is 1, the upgrade 2 and the upgrade_plus 3.
    AddOption(Type::neighbourhood_development_upgrade, Locale::T<Tags::Dropdown>("Neighbourhood Development 2"),
        "icons/expert");
    AddOption(Type::neighbourhood_development_upgrade_plus, Locale::T<Tags::Dropdown>("Neighbourhood Development 3"),
        "icons/expert");
    AddOption(Type::expert_hot_wheels, Locale::T<Tags::Dropdown>("Hot Wheels"), "icons/expert");
    AddOption(Type::expert_cutpay, Locale::T<Tags::Dropdown>("Expert Paycut"), "icons/expert");
    // The titles here don't echo the value names, so search by value when tracing what a chosen
    // row runs.
    AddOption(Type::opium_reduce_size, Locale::T<Tags::Dropdown>("Opium Crackdown"), "icons/opium");
    AddOption(Type::opium_enable_super_drones, Locale::T<Tags::Dropdown>("Enhanced Surveillance"), "icons/drone");
    AddOption(Type::int_to_nat_support_boost, Locale::T<Tags::Dropdown>("Advisory Role"), "icons/bullet");
    AddOption(Type::funding_reshuffle, Locale::T<Tags::Dropdown>("Funding Shift"), "icons/bullet");
    AddOption(Type::coalition_surge, Locale::T<Tags::Dropdown>("Coalition Surge"), "icons/bullet");
    AddOption(Type::coalition_pmc, Locale::T<Tags::Dropdown>("Private Military Contractors"), "icons/bullet");
}

} // namespace com::korvunworks::foundation::sources
