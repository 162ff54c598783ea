/*
 * Answers three separate questions about one advisor from the launch, the campaign and the
 * unlocks, and keeps no state of its own. A missing advisor is accepted by each: not discouraged,
 * exhausted within a campaign, and not available.
 */
#include "game/menus/AdvisorChoice.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Staff.h"

#include "customscenarios/Scenario.h"

#include <algorithm>

namespace korvun::game {

bool AdvisorChoice::IsDiscouraged(const LaunchData* launch, const Staff* staff)
{
    // The isScenario test must stay ahead of the dereference of the launch's scenario below.
    if (staff == nullptr || launch == nullptr || !launch->isScenario()) return false;
    const com::korvunworks::foundation::Scenario& scenario = *launch->scenario;
    if (scenario.meta.officialScenario == com::korvunworks::foundation::MetaVariables::OfficialScenario::None)
        return false;
    const std::vector<int32_t>& blocked = scenario.overview.discouraged_advisors;
    return std::find(blocked.begin(), blocked.end(), staff->ordinal) != blocked.end();
}

bool AdvisorChoice::IsExhausted(const Campaign* campaign, const Staff* staff)
{
    // Without an advisor there is nobody to hire: that counts as exhausted.
    return campaign != nullptr && (staff == nullptr || campaign->staffPlayed.Contains(staff->ordinal));
}

bool AdvisorChoice::IsAvailable(const Staff* staff)
{
    if (staff == nullptr) return false;
    const StaffCategory* category = Staff::FindCategory(staff);
    // Tested before the unlocks, so an advisor of this category is available whatever
    // UnlockManager would answer.
    if (category != nullptr && category->ident == StaffCategory::CategoryType::TARVEN) return true;
    return UnlockManager::IsAvailable(staff->unlockable);
}

} // namespace korvun::game
