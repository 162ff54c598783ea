/*
 * Runs the naming step of a game's set-up on top of a draft that holds the words and the typed
 * name. Build lays out the screen and connects its buttons, WillShowFirstTime prepares the draft
 * from the settings, and each showing refreshes the texts. Going on splits by the launch: a
 * campaign is named and moves to the difficulty screen, while a single game is named, counted and
 * sent to the arcade choice or the preloader. Both paths write the launch data and save the
 * settings before the screen changes.
 */
#include "game/menus/MenuOperationName.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <array>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

MenuOperationName& MenuOperationName::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Operation Name", "<b>Name your operation</b>", false);
    eng::Transform& frame = rect.GetTransform();
    MenuOperationName& screen = rect.GetEntity().Add<MenuOperationName>();
    screen.rectTransform = &rect;
    screen.draft.combinedWord
        = &AddLabel(frame, "Combined", "", 30, { 0.05f, 0.72f }, { 0.95f, 0.8f }, MenuLook::kShieldOn);
    screen.draft.BuildCards(frame, { 0, 0.42f }, { 1, 0.7f }, { 230, 110 }, 30, screen.m_clicks);
    screen.editButton = &korvun::game::AddButton(frame, "Edit", "", { 0.5f, 0.36f }, { 300, 56 }, 24);
    screen.instructions = &AddLabel(frame, "Instructions", "", 20, { 0.05f, 0.28f }, { 0.95f, 0.32f });
    screen.nextButton = &korvun::game::AddButton(frame, "Next", "Next", { 0.5f, 0.2f }, { 260, 64 });
    screen.nextButtonText = screen.nextButton->GetEntity().GetInChildren<eng::Label>();
    eng::Button& back = korvun::game::AddButton(frame, "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(screen.editButton->onClick.Connect([&screen] { screen.GoToggleMode(); }));
    screen.m_clicks.push_back(screen.nextButton->onClick.Connect([&screen] { screen.GoStartGame(); }));
    // doRUV is looked up at the click and not captured, because Build does not set it.
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuOperationName::WillShowFirstTime()
{
    // The draft goes first, since the mode handed on in the next line is read from it.
    draft.WillShowFirstTime(settings(), doRUV.Get());
    ApplyRandomMode(IsRandomMode(), true);
}

void MenuOperationName::OnWillBecomeVisible(MenuScreen*, bool)
{
    // GoStartGame turns going back off for a single game, so each showing has to turn it on again.
    allowBack = true;
    ReloadGui();
    const LaunchData* launch = Launch();
    // Follows the same isArcadeAllowed test by which StartGame picks the next screen. Without a
    // launch the caption is "Start Game".
    if (eng::Label* caption = nextButtonText.Get())
        caption->SetText(Locale::Text(launch != nullptr && launch->isArcadeAllowed() ? "Next" : "Start Game"));
}

void MenuOperationName::ApplyRandomMode(bool showRandomMode, bool firstTime)
{
    // The button stands for the mode a tap leads to, not the current one: while words are drawn it
    // is "pencil" and its caption offers writing.
    editButtonState = showRandomMode ? "pencil" : "shuffle";
    SetCaption(editButton.Get(), Locale::Text(showRandomMode ? "Write a name" : "Draw a name"));
    if (eng::Label* hint = instructions.Get())
        hint->SetText(Locale::Text(showRandomMode ? "Tap to change operation name" : "Tap to write operation name"));
    draft.ApplyRandomMode(showRandomMode, firstTime, settings().customOperationWord);
}

void MenuOperationName::GoToggleMode()
{
    SoundController::Click();
    ApplyRandomMode(!IsRandomMode(), false);
}

void MenuOperationName::GoStartGame()
{
    // No click is played here, because StartGame plays its own and StartCampaign goes forward with
    // sound.
    const LaunchData* launch = Launch();
    if (launch != nullptr && launch->isCampaign()) {
        StartCampaign();
        return;
    }
    allowBack = false;
    StartGame();
}

void MenuOperationName::StartCampaign()
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    // Read once, so that the campaign, the launch and the remembered draft all get the same name.
    // This path does not count a started game.
    const std::string name = GetOperationName();
    if (root->activeCampaign) root->activeCampaign->campaignName = name;
    launch->operationName = name;
    draft.Remember(settings(), name);
    SaveSettings();
    if (MenuScreen* difficulty = root->setupScreens.difficulty.Get()) root->GoForwardWithSound(*difficulty);
    allowBack = true;
}

// Raises each total by one, so a governor with 4 started games goes to 5. A null map or governor
// skips its own counters, while the cloud and session totals still rise. The method is const for
// the screen, yet it changes the settings and the session.
void MenuOperationName::CountStartedGame(const LaunchData& launch) const
{
    settings().cloud.games_started += 1;
    const Launcher* map = launch.meta;
    const Partner* governor = launch.partner;
    if (map != nullptr) map->SetGamesStarted(map->gamesStarted() + 1);
    if (governor != nullptr) {
        governor->SetGamesStarted(governor->gamesStarted() + 1);
        if (map != nullptr) governor->IncreaseStartedForLevel(*map);
        if (launch.isCampaign()) governor->SetCampaignGamesStarted(governor->campaignGamesStarted() + 1);
    }
    Session::games_started += 1;
    // The events below carry the idents of both map and governor, so they are sent only when both
    // are there.
    if (map == nullptr || governor == nullptr) return;
    const std::array<std::string, 5> started { map->ident, governor->ident, "false",
        map->IsPrime(*governor) ? "true" : "false", map->HasUnlockedNextLevel() ? "true" : "false" };
    Analytics::Kibana("partner", started);
    // Sends one event per staff member, named by the category's visualIndex: index 2 gives
    // "staff_category_2". An ordinal without a staff entry, or an entry without a category, is
    // passed over. Any category other than NORMAL is reported as "TARVEN".
    for (const int32_t ordinal : launch.staff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        const StaffCategory* category = advisor != nullptr ? Staff::FindCategory(advisor) : nullptr;
        if (category == nullptr) continue;
        const std::array<std::string, 4> hired { map->ident, governor->ident, advisor->name,
            category->ident == StaffCategory::CategoryType::NORMAL ? "NORMAL" : "TARVEN" };
        Analytics::Kibana("staff_category_" + std::to_string(category->visualIndex), hired);
    }
}

void MenuOperationName::StartGame()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    launch->operationName = GetOperationName();
    draft.Remember(settings(), launch->operationName);
    // Counting comes before SaveSettings, so that the raised counters and the remembered name go
    // into the same save.
    CountStartedGame(*launch);
    SaveSettings();
    // An arcade screen that is allowed but not there falls back to the preloader. With neither
    // there, the screen stays.
    MenuScreen* next = launch->isArcadeAllowed() ? root->setupScreens.arcade.Get() : nullptr;
    if (next == nullptr) next = root->setupScreens.preloader.Get();
    if (next != nullptr) root->GoForward(*next);
}

} // namespace korvun::game
