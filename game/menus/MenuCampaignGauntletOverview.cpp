/*
 * Builds a menu screen for the active campaign's current gauntlet and refills it whenever it is
 * about to become visible. Build creates the widgets and keeps handles to them; ReloadGUI later
 * reaches the campaign through the menu root in doRUV and writes its data into those handles. The
 * way forward depends on the root's launcher rather than on the gauntlet's own, so that launcher
 * has to be set before the next button leads anywhere.
 */
#include "game/menus/MenuCampaignGauntletOverview.h"

#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/CampaignMapPreview.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Launcher.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

MenuCampaignGauntletOverview& MenuCampaignGauntletOverview::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign Gauntlet Overview", Locale::Text("Briefing"), false);
    auto& screen = rect.GetEntity().Add<MenuCampaignGauntletOverview>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.campaignProgressTitle = &AddLabel(frame, "Progress", "", 24, { 0.05f, 0.79f }, { 0.95f, 0.84f });
    screen.region = &AddLabel(frame, "Region", "", 34, { 0.05f, 0.73f }, { 0.95f, 0.79f }, MenuLook::kTitle);
    // The map's picture over its region's name and description.
    screen.mapPreview = &CampaignMapPreview::Build(frame, "Map", { 0.08f, 0.495f }, { 0.92f, 0.725f });
    // The preview's inner image is kept as well, so that ReloadGUI can still set a picture when
    // the mapPreview handle is empty.
    screen.preview = screen.mapPreview->preview;
    AddLabel(frame, "Government Label", Locale::Text("Government"), 20, { 0.05f, 0.44f }, { 0.5f, 0.49f });
    AddLabel(frame, "Insurgents Label", Locale::Text("Insurgents"), 20, { 0.5f, 0.44f }, { 0.95f, 0.49f });
    screen.govControl = &AddLabel(frame, "Government", "", 28, { 0.05f, 0.39f }, { 0.5f, 0.44f });
    screen.rebelControl = &AddLabel(frame, "Insurgents", "", 28, { 0.5f, 0.39f }, { 0.95f, 0.44f });
    screen.perks = &CampaignMapPerkList::Build(frame, { 0.05f, 0.12f }, { 0.95f, 0.38f });
    eng::Button& perkButton = AddButton(frame, "Perks", Locale::Text("Perks"), { 0.2f, 0.05f }, { 160, 56 });
    screen.perkOverlayButton = &perkButton.GetEntity();
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.5f, 0.05f }, { 160, 56 });
    screen.nextButton = &AddButton(frame, "Next", Locale::Text("Next"), { 0.8f, 0.05f }, { 160, 56 });
    // The handlers capture the component by reference, so they must not run after it is gone;
    // their connections are kept in the component itself.
    screen.m_connections.push_back(perkButton.onClick.Connect([&screen] { screen.ShowPerkPopup(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.GoNext(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuCampaignGauntletOverview::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    ReloadGUI();
}

// Runs for both directions, so a perk popup opened from this screen is not left standing over the
// next one.
void MenuCampaignGauntletOverview::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen2d::OnWillBecomeHidden(next, forward);
    ClosePerkPopup();
}

// The perk button and the progress title are updated before the gauntlet is looked up, so they are
// refreshed even with no root, campaign or gauntlet. In that case the remaining widgets keep what
// they last showed.
void MenuCampaignGauntletOverview::ReloadGUI()
{
    if (eng::Entity* button = perkOverlayButton.Get()) button->SetActive(ShouldDisplayPerkButton());
    if (eng::Label* progress = campaignProgressTitle.Get())
        progress->SetText(mainMenu ? mainMenu->CampaignNameProgressString() : std::string());
    DoRUV* root = doRUV.Get();
    Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    const Gauntlet* gauntlet = campaign != nullptr ? campaign->currentGauntlet.get() : nullptr;
    if (gauntlet == nullptr) return;
    if (eng::Label* name = region.Get()) name->SetText(Locale::Text(gauntlet->gauntletName));
    // A gauntlet without a launcher of its own is pictured with the first entry of the launcher
    // table.
    const Launcher& map = gauntlet->launcher != nullptr ? *gauntlet->launcher : *Launcher::All().front();
    if (CampaignMapPreview* shown = mapPreview.Get())
        shown->InitWithLaunchData(map);
    else if (eng::Image* picture = preview.Get())
        picture->sprite = LoadPortrait(map.preview_image);
    // Looked up once for both labels, so that the two shares come from the same preset; the last
    // argument picks the side, true for the insurgents and false for the government.
    const auto preset = gauntlet->PresetShown(*campaign);
    if (eng::Label* rebels = rebelControl.Get()) rebels->SetText(Gauntlet::ControlShareText(preset, *gauntlet, true));
    if (eng::Label* government = govControl.Get())
        government->SetText(Gauntlet::ControlShareText(preset, *gauntlet, false));
    if (CampaignMapPerkList* list = perks.Get()) {
        list->Show();
        list->UpdateGauntlet(*gauntlet, root);
    }
}

// Stays on this screen, without a sound, when the root has no launcher or names no screen for the
// governor step.
void MenuCampaignGauntletOverview::GoNext()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return;
    if (MenuScreen* next = root->NextSetupScreen(*root->launcher, DoRUV::SetupStep::Governor))
        root->GoForwardWithSound(*next);
}

} // namespace korvun::game
