/*
 * Lets the player pick the campaign's next map from a column of buttons and hands the choice on to
 * the overview screen. On becoming visible the screen refreshes its progress text and minimap and
 * rebuilds the buttons from the active campaign's playable maps. A tap leads to SelectMap, which
 * prepares the launch data in the shared root, records the choice in the campaign, saves and goes
 * forward. Leaving backwards replaces that launch data, and leaving either way hides the minimap
 * and closes the perk popup.
 */
#include "game/menus/CampaignMapSelect.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuCampaignMinimap.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkRows.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

GauntletSelectButton& GauntletSelectButton::Build(eng::Transform& parent, const std::string& name)
{
    // The button hangs from the middle of its parent's top edge, so callers place it with a
    // negative y. It is 96 high, 8 less than kButtonHeight, which leaves a gap between neighbours.
    eng::Button& tap = AddButton(parent, name, "", { 0.5f, 1 }, { 440, CampaignMapSelect::kButtonHeight - 8 });
    SetCaption(&tap, "");
    GauntletSelectButton& button = tap.GetEntity().Add<GauntletSelectButton>();
    button.selectButton = &tap;
    button.title = &AddLabel(tap.GetEntity().GetTransform(), "Name", "", 28, { 0.04f, 0.52f }, { 0.96f, 0.96f });
    button.perkParent = &AddRect(tap.GetEntity().GetTransform(), "Perks", { 0.04f, 0.06f }, { 0.96f, 0.5f });
    return button;
}

// A null map is allowed: it empties the name and removes the icons. The old icons are destroyed
// before the handles are cleared, as the handles are the way to find them.
void GauntletSelectButton::InitWithGauntlet(std::shared_ptr<const Gauntlet> shown, PerkIconProcessor& iconProcessor)
{
    gauntlet = std::move(shown);
    if (eng::Label* name = title.Get()) name->SetText(gauntlet ? Locale::Text(gauntlet->gauntletName) : std::string());
    for (const eng::Handle<PerkIcon>& icon : icons)
        if (PerkIcon* old = icon.Get()) eng::Engine::Current().Destroy(old->GetEntity());
    icons.clear();
    eng::UiRect* parent = perkParent.Get();
    if (!gauntlet || parent == nullptr) return;
    constexpr float kIcon = 40;
    for (size_t i = 0; i < gauntlet->perks.size(); ++i) {
        const Perk* perk = gauntlet->perks[i];
        // A null perk is skipped but keeps its place, because the position below is computed from
        // i and not from the number of icons made.
        if (perk == nullptr) continue;
        PerkIcon& icon = PerkRows::AddPerkIcon(
            parent->GetTransform(), "Perk " + std::to_string(i), { 0, 0.5f }, { 0, 0.5f }, { kIcon, kIcon });
        // Icons are 40 wide with 8 between them, measured from the parent's left edge: their
        // centres lie at x 20, 68, 116 and so on.
        icon.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { kIcon / 2 + (kIcon + 8) * static_cast<float>(i), 0 });
        icon.Init(*perk, iconProcessor, PerkIconProcessor::IconScale::Medium);
        icons.emplace_back(&icon);
    }
}

CampaignMapSelect& CampaignMapSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign Map Select", Locale::Text("Choose the Next Region"), false);
    CampaignMapSelect& screen = rect.GetEntity().Add<CampaignMapSelect>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.campaignProgressTitle = &AddLabel(frame, "Progress", "", 24, { 0.05f, 0.79f }, { 0.95f, 0.84f });
    eng::UiRect& area = AddRect(frame, "Minimap", { 0.05f, 0.47f }, { 0.95f, 0.78f });
    screen.minimap = &MenuCampaignMinimap::Build(area.GetTransform());
    screen.gauntletButtonParent = &AddRect(frame, "Maps", { 0.05f, 0.12f }, { 0.95f, 0.46f });
    screen.perkButton = &AddButton(frame, "Perks", Locale::Text("Perks"), { 0.27f, 0.05f }, { 200, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.73f, 0.05f }, { 200, 56 });
    // Both handlers refer to the screen itself, and the screen keeps their connections in
    // m_connections, apart from those of the map buttons, which change with every reload.
    screen.m_connections.push_back(screen.perkButton->onClick.Connect([&screen] { screen.ShowPerkPopup(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void CampaignMapSelect::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    if (eng::Button* perks = perkButton.Get()) perks->GetEntity().SetActive(ShouldDisplayPerkButton());
    DoRUV* root = doRUV.Get();
    if (eng::Label* progress = campaignProgressTitle.Get())
        progress->SetText(mainMenu ? mainMenu->CampaignNameProgressString() : std::string());
    Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    // A missing campaign is logged and does not stop the method: ReloadGauntlets below still
    // removes the old buttons, so no map of an earlier campaign can be tapped.
    if (campaign == nullptr) {
        Log::Error("On campaign map select screen with no campaign loaded. From screen {0} in direction {1}",
            previous != nullptr ? previous->GetEntity().name : std::string("none"), forward ? "Forward" : "Backwards");
    } else if (forward) {
        // The minimap is configured on the way in; coming back from a later screen shows it as it
        // was set up then.
        if (MenuCampaignMinimap* map = minimap.Get()) map->ConfigureWithCampaign(*campaign);
    }
    if (MenuCampaignMinimap* map = minimap.Get()) map->Show(true);
    ReloadGauntlets();
}

void CampaignMapSelect::ReloadGauntlets()
{
    for (const eng::Handle<GauntletSelectButton>& button : buttons)
        if (GauntletSelectButton* old = button.Get()) {
            // Switching the old button off takes it out of sight and use at once, whenever the
            // destruction takes effect.
            old->GetEntity().SetActive(false);
            eng::Engine::Current().Destroy(old->GetEntity());
        }
    // Buttons and click connections are emptied together and before the checks, so an early return
    // leaves neither behind.
    buttons.clear();
    m_buttonClicks.clear();
    DoRUV* root = doRUV.Get();
    eng::UiRect* parent = gauntletButtonParent.Get();
    if (root == nullptr || !root->activeCampaign || parent == nullptr) return;
    PerkIconProcessor icons;
    const std::vector<std::shared_ptr<Gauntlet>> playable = root->activeCampaign->GetPlayableGauntlets();
    for (size_t i = 0; i < playable.size(); ++i) {
        GauntletSelectButton& button = GauntletSelectButton::Build(parent->GetTransform(), "Map " + std::to_string(i));
        // Centres run downwards from the parent's top edge in steps of 104: y is -52 for the first
        // button, -156 for the second, -260 for the third.
        button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { 0, -kButtonHeight / 2 - kButtonHeight * static_cast<float>(i) });
        button.InitWithGauntlet(playable[i], icons);
        // The handler holds its own shared pointer to the map, which keeps the map alive while the
        // click is connected, even after the local list is gone.
        m_buttonClicks.push_back(button.selectButton->onClick.Connect([this, map = playable[i]] { SelectMap(map); }));
        buttons.emplace_back(&button);
    }
}

// Without a root, an active campaign or a map nothing is changed. The choice is made in the
// campaign before Save, so that the save is written after it; this happens even when no overview
// screen is set to go to.
void CampaignMapSelect::SelectMap(const std::shared_ptr<Gauntlet>& gauntlet)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign || !gauntlet) return;
    Campaign& campaign = *root->activeCampaign;
    root->launcher = campaign.CreateLaunchData(gauntlet);
    // The staff chosen for the campaign goes into the new launch data, which has just replaced the
    // root's former one.
    root->launcher->staff = campaign.staffSelected;
    campaign.SelectGauntlet(gauntlet);
    campaign.Save();
    if (MenuScreen* next = gauntletOverview.Get()) root->GoForwardWithSound(*next);
}

void CampaignMapSelect::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen2d::OnWillBecomeHidden(next, forward);
    // Going back drops the launch data of a picked map in favour of fresh data from the first
    // launcher. The launcher table must not be empty, as front needs an entry. Going forward keeps
    // the data for the next screen.
    if (!forward)
        if (DoRUV* root = doRUV.Get()) root->launcher = std::make_shared<LaunchData>(*Launcher::All().front());
    if (MenuCampaignMinimap* map = minimap.Get()) map->Show(false);
    ClosePerkPopup();
}

void CampaignMapSelect::ShowPerkPopup()
{
    DoRUV* root = doRUV.Get();
    // While a popup is open a second tap does nothing.
    if (perkPopup || root == nullptr) return;
    perkPopup = PerkPopup::Show(root->activeCampaign, this, false);
}

} // namespace korvun::game
