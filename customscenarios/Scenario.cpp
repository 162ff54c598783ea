#include "customscenarios/Scenario.h"

#include "eng/io/Folders.h"

#include <filesystem>

namespace com::korvunworks::foundation {

void SCPath::Reflect(eng::Fields& fields)
{
    fields.Add("filename", filename);
    fields.Add("hash", hash);
}

void LanguageOverrides::Reflect(eng::Fields& fields)
{
    fields.Add("filename", filename);
    fields.Add("tab", tab);
}

Scenario::Scenario(MetaVariables scenarioMeta, const std::string& root)
    : meta(std::move(scenarioMeta))
{
    if (meta.officialScenario != MetaVariables::OfficialScenario::None) {
        path = meta.uniqueDir;
        return;
    }
    const std::filesystem::path base
        = root.empty() ? eng::PersistentFolder() / "custom_scenarios" : std::filesystem::path(root);
    path = (base / meta.uniqueDir).string();
}

std::vector<ScenarioVariables*> Scenario::GetAllVariables(bool includeMeta)
{
    std::vector<ScenarioVariables*> groups { &overview, &military, &region, &civilian, &zone, &initiative, &insurgent };
    if (includeMeta) groups.push_back(&meta);
    return groups;
}

std::string Scenario::GetImagesDirectory() const
{
    return (std::filesystem::path(path) / ImagesFolderName).string();
}

std::string Scenario::GetOfficialScenarioMetaFilepath(const std::string& folder)
{
    return GetOfficialScenarioResourceLocation({ folder, "meta" });
}

std::string Scenario::GetOfficialScenarioPreviewFilepath(const std::string& folder, const std::string& preview)
{
    return GetOfficialScenarioResourceLocation(
        { folder, std::string(ImagesFolderName), std::filesystem::path(preview).stem().string() });
}

std::string Scenario::GetLabsEnabledEncodedAsString() const
{
    std::string labs = "CMTZIR";
    const bool enabled[] = { meta.hasCivilianLab, meta.hasMilitaryLab, meta.hasInsurgentLab, meta.hasZoneLab,
        meta.hasInitiativeLab, meta.hasRegionLab };
    for (size_t i = 0; i < labs.size(); ++i)
        if (!enabled[i]) labs[i] = ' ';
    return labs;
}

std::string Scenario::GetOfficialScenarioTechsFilepath(const std::string& folder)
{
    return GetOfficialScenarioResourceLocation({ folder, "techs" });
}

std::string Scenario::GetOfficialScenarioResourceLocation(const std::vector<std::string>& parts)
{
    std::filesystem::path joined;
    for (const std::string& part : parts)
        joined /= part;
    return joined.generic_string();
}

} // namespace com::korvunworks::foundation
