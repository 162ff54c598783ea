/*
 * Draws the insurgents' new perk for the running campaign as the screen comes into view, shows it
 * and saves the campaign straight away. Build lays out the panel and wires the Next button;
 * OnWillBecomeVisible then runs GenerateRebelPerk, and Next chooses the screen that follows. Both
 * of these look the campaign up through the root object on each call instead of keeping a pointer
 * to it.
 */
#include "game/menus/MenuCampaignRebel.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/view/PerkIcon.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

MenuCampaignRebel& MenuCampaignRebel::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Insurgent Perk", Locale::Text("Insurgent Tactics"), false);
    MenuCampaignRebel& screen = rect.GetEntity().Add<MenuCampaignRebel>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    AddLabel(root, "Explanation",
        Locale::Text("The insurgents have learned a new tactic. It will be used against you for the rest of the "
                     "campaign."),
        22, { 0.08f, 0.72f }, { 0.92f, 0.84f });
    eng::UiRect& panel = AddRect(root, "Perk", { 0.08f, 0.3f }, { 0.92f, 0.7f });
    PerkInfoStatic& shown = panel.GetEntity().Add<PerkInfoStatic>();
    shown.icon = &PerkRows::AddPerkIcon(panel.GetTransform(), "Icon", { 0.3f, 0.5f }, { 0.7f, 0.98f });
    shown.title = &AddLabel(panel.GetTransform(), "Title", "", 30, { 0, 0.36f }, { 1, 0.48f }, MenuLook::kTitle);
    shown.description = &AddLabel(panel.GetTransform(), "Description", "", 22, { 0, 0 }, { 1, 0.34f });
    screen.info = &shown;
    eng::Button& next = AddButton(root, "Next", Locale::Text("Next"), { 0.5f, 0.16f }, { 260, 64 });
    screen.m_clicks.push_back(next.onClick.Connect([&screen] { screen.Next(); }));
    // The screen starts hidden, with an empty title and description that the first drawn perk
    // fills.
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuCampaignRebel::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    GenerateRebelPerk();
}

void MenuCampaignRebel::GenerateRebelPerk()
{
    DoRUV* root = doRUV.Get();
    Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    // Without the needRebelPerk test, each showing of the screen would give the insurgents one
    // more perk.
    if (campaign == nullptr || !campaign->needRebelPerk) return;
    const Perk* drawn = campaign->AddRebelPerk();
    if (drawn == nullptr) {
        // Every insurgent perk is taken: nothing new to show, and the campaign goes on.
        Log::Warning("No insurgent perk is left to draw for the campaign");
        campaign->Save();
        return;
    }
    selected = drawn;
    // The icon processor is made for the first drawn perk and reused for later ones.
    if (!m_icons) m_icons.emplace();
    if (PerkInfoStatic* panel = info.Get()) panel->Init(*drawn, *m_icons);
    // The save follows AddRebelPerk so that the draw is part of what is written.
    campaign->Save();
}

void MenuCampaignRebel::Next()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    const Campaign* campaign = root->activeCampaign.get();
    const bool playerPick
        = campaign != nullptr && (campaign->needPlayerPerkMajor || campaign->needPlayerPerkMinor) && playerPerks;
    // A minor or major pick still owed to the player comes before map selection, provided
    // playerPerks is set. If the chosen handle is empty, the screen simply stays.
    MenuScreen* next = playerPick ? playerPerks.Get() : mapSelect.Get();
    if (next != nullptr) root->GoForwardWithSound(*next);
}

} // namespace korvun::game
