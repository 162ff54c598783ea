/*
 * Puts the desktop's preloader on the phone preloader's layout and, once it is visible, counts the
 * game as started, reports it and then starts it. Counting happens at the start, so a game that is
 * never finished counts too.
 */
#include "game/menus/MenuPreloader3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuPreloader.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "eng/core/Entity.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <string>
#include <vector>

namespace korvun::game {

MenuPreloader3d& MenuPreloader3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = MenuPreloader::BuildLayout(canvas);
    MenuPreloader3d& screen = rect.GetEntity().Add<MenuPreloader3d>();
    MenuPreloader::Prepare(screen, rect);
    return screen;
}

void MenuPreloader3d::OnDidBecomeVisible(MenuScreen*, bool)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // Without a launch description the counting is skipped, but the start is still asked for.
    // Counting comes first, so the numbers are saved before the game begins.
    if (root->launcher) TelemetryThatIsCopyPastedFrom2d(*root->launcher, settings());
    root->StartGameWithLauncher();
}

void MenuPreloader3d::TelemetryThatIsCopyPastedFrom2d(const LaunchData& l, GameSettings& stored)
{
    Launcher::Statistics().games_started += 1;
    const Launcher* map = l.meta;
    const Partner* governor = l.partner;
    // A campaign game raises two counters of the governor, its campaign starts and its starts
    // overall, and leaves the map's alone. Any other game counts for the map, the governor and,
    // when both are known, the pair.
    if (l.isCampaign()) {
        if (governor != nullptr) {
            governor->SetCampaignGamesStarted(governor->campaignGamesStarted() + 1);
            governor->SetGamesStarted(governor->gamesStarted() + 1);
        }
    } else {
        if (map != nullptr) map->SetGamesStarted(map->gamesStarted() + 1);
        if (governor != nullptr) {
            governor->SetGamesStarted(governor->gamesStarted() + 1);
            if (map != nullptr) governor->IncreaseStartedForLevel(*map);
        }
    }
    const std::vector<int32_t> advisors = l.staff.Members();
    for (const int32_t ordinal : advisors)
        if (const Staff* advisor = Staff::FindByOrdinal(ordinal)) advisor->SetGamesStarted(advisor->gamesStarted() + 1);
    Session::games_started += 1;
    const std::string mapIdent = map != nullptr ? map->ident : "";
    const std::string governorIdent = governor != nullptr ? governor->ident : "";
    const auto yesNo = [](bool value) { return std::string(value ? "true" : "false"); };
    // The texts are told apart by position alone: map, governor, a fixed "false", whether the
    // governor is prime for the map, whether the next level is unlocked. A missing map or governor
    // leaves its text empty and its answers "false".
    const std::array<std::string, 5> partner { mapIdent, governorIdent, "false",
        yesNo(map != nullptr && governor != nullptr && map->IsPrime(*governor)),
        yesNo(map != nullptr && map->HasUnlockedNextLevel()) };
    Analytics::Kibana("partner", partner);
    for (const int32_t ordinal : advisors) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        // An unknown ordinal gives no advisor and so no category, which lets the one check below
        // also cover the use of `advisor->name`.
        const StaffCategory* category = advisor != nullptr ? Staff::FindCategory(advisor) : nullptr;
        if (category == nullptr) continue;
        const std::array<std::string, 4> texts { mapIdent, governorIdent, advisor->name,
            category->ident == StaffCategory::CategoryType::TARVEN ? "TARVEN" : "NORMAL" };
        // The category is part of the event's name: a visual index of 2 is reported as
        // "staff_category_2".
        Analytics::Kibana("staff_category_" + std::to_string(category->visualIndex), texts);
    }
    DoRUV::SaveSettings(stored);
}

} // namespace korvun::game
