/*
 * Offers to resume or forfeit a campaign, working from two separate saves: the campaign file and
 * the quick save of a map in progress. GetRedirect runs the checks that decide whether this screen
 * is the right one, loading the campaign into the menu root on the way; OnWillBecomeVisible then
 * fills the header from the quick save's meta. GoLoadGame opens the quick save, leaves the result
 * in the root's launcher and moves on to the preloader.
 */
#include "game/menus/MenuCampaignLoad.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <optional>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

MenuCampaignLoad& MenuCampaignLoad::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign Load", Locale::Text("Continue Campaign"), false);
    auto& screen = rect.GetEntity().Add<MenuCampaignLoad>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.header = CampaignSaveHeader::Build(frame);
    screen.continueButton = &AddButton(frame, "Continue", Locale::Text("Continue"), { 0.5f, 0.16f }, { 300, 56 });
    screen.forfeitButton = &AddButton(frame, "Forfeit", Locale::Text("Forfeit"), { 0.5f, 0.09f }, { 220, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.5f, 0.03f }, { 180, 48 });
    screen.m_connections.push_back(screen.continueButton->onClick.Connect([&screen] { screen.GoLoadGame(); }));
    screen.m_connections.push_back(screen.forfeitButton->onClick.Connect([&screen] { screen.GoAbort(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Although const, this can change the root: a campaign read from the file is stored in
// activeCampaign, so later calls and other screens share that one object. The pointer returned is
// not owned by the caller.
Campaign* MenuCampaignLoad::LoadedCampaign() const
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return nullptr;
    if (!root->activeCampaign && Campaign::HasSavedGame(std::string(Constants::CampaignFilename)))
        root->activeCampaign = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    return root->activeCampaign.get();
}

// A null result means no other screen is named. Going forward with a campaign file but no quick
// save gives the campaign's own screen; with both files the result is null; with neither file nor
// active campaign it is the home screen.
MenuScreen* MenuCampaignLoad::GetRedirect(bool isGoingForward, MenuScreen*)
{
    if (!isGoingForward) return nullptr;
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return nullptr;
    // Tested before LoadedCampaign, whose null result could not tell a missing file from one that
    // gave no campaign.
    if (!root->activeCampaign && !Campaign::HasSavedGame(std::string(Constants::CampaignFilename))) {
        Log::Error("Reached quick load screen without campaign existing. No save file exists either. This shouldn't "
                   "happen");
        return root->homeScreen.Get();
    }
    const Campaign* campaign = LoadedCampaign();
    if (campaign == nullptr || App::HasSavedGame(Constants::QuickSaveCampaignFilename)) return nullptr;
    // With no map saved half-played there is nothing to continue here: the campaign goes on where it stands.
    return root->CampaignScreen(*campaign, false);
}

void MenuCampaignLoad::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    const Campaign* campaign = LoadedCampaign();
    // Without a readable quick save the header is left as it was.
    if (const std::optional<korvun::engine::SaveMeta> meta = MenuCampaignOverview::GetQuicksaveMeta())
        header.Show(*meta, campaign);
}

void MenuCampaignLoad::GoLoadGame()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // Checked apart from opening, so that a missing save gets its own message instead of the one
    // about a corrupted file.
    if (!App::HasSavedGame(Constants::QuickSaveCampaignFilename)) {
        MenuPopup::Show(&root->GetTransform(), Locale::Text("No saved game"),
            Locale::Text("There is no saved game available for starting."));
        return;
    }
    Analytics::Kibana("gameloaded");
    const auto opened = App::OpenSavedGame(Constants::QuickSaveCampaignFilename);
    if (opened.HasError()) {
        Log::Error("Unable to load campaign save game: {0}", opened.ErrorText());
        MenuPopup::Show(&root->GetTransform(), Locale::Text("Error"),
            Locale::Text("Unable to load your saved campaign game. The save file is corrupted."));
        return;
    }
    // Set before moving on, so that the launcher is in place when the preloader opens. GoForward
    // is used without its sound because the click has already been played.
    root->launcher = opened.GetValue();
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

void MenuCampaignLoad::GoAbort()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->AskToForfeitCampaign();
}

} // namespace korvun::game
