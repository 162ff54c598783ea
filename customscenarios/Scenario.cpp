#include "customscenarios/Scenario.h"

#include <filesystem>

namespace com::korvunworks::foundation {

std::string Scenario::GetImagesDirectory() const
{
    return (std::filesystem::path(path) / "images").string();
}

std::string Scenario::GetOfficialScenarioTechsFilepath(const std::string& uniqueDir)
{
    return "officialscenarios/" + uniqueDir + "/techs";
}

} // namespace com::korvunworks::foundation
