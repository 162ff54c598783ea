/*
 * Fills the governor dropdown, pairing each stored GovernorType value with a label obtained
 * through Locale::T under the Dropdown tag and with an icon path. All of it happens in the
 * constructor, so a value added to the enum is not offered until it gets its own AddOption call
 * here.
 */
#include "customscenarios/sources/Governor.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Governor::Governor()
{
    AddOption(Type::Any, Locale::T<Tags::Dropdown>("Any Governor"), "icons/governor_any");
    AddOption(Type::CivilServant, Locale::T<Tags::Dropdown>("Civil Servant"), "governors/governor_civilservant");
    AddOption(Type::Economist, Locale::T<Tags::Dropdown>("Economist"), "governors/governor_economist");
    AddOption(Type::General, Locale::T<Tags::Dropdown>("General"), "governors/governor_general");
    AddOption(Type::Banker, Locale::T<Tags::Dropdown>("Banker"), "governors/governor_banker");
    AddOption(Type::Smuggler, Locale::T<Tags::Dropdown>("Smuggler"), "governors/governor_smuggler");
    AddOption(Type::Warlord, Locale::T<Tags::Dropdown>("Warlord"), "governors/governor_warlord");
    AddOption(Type::TankCommander, Locale::T<Tags::Dropdown>("Tank Commander"), "governors/governor_tankcommander");
    // The label differs from the member name, so the text shown cannot be used to find the ident.
    AddOption(
        Type::ProjectManager, Locale::T<Tags::Dropdown>("Development Director"), "governors/governor_projectmanager");
    AddOption(Type::Billionaire, Locale::T<Tags::Dropdown>("Billionaire"), "governors/governor_billionaire");
}

} // namespace com::korvunworks::foundation::sources
