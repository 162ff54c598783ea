/*
 * Plays the perk screen on the desktop, where a pick is stamped with a seal on a 3D tile before
 * the screen moves on. Cards, lights, tiles and the campaign's pool share one index, which
 * selectedIndex points into. Next first dismisses the insurgents' panel, then takes the tactic
 * through the base class, whose two exits are overridden here to wait for the seal. While it is
 * being stamped, m_stamping turns further presses away, and Next and Back are locked until the
 * callback frees them.
 */
#include "game/menus/MenuPerkScreen3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuPerkCards.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkTilePicture.h"
#include "game/menus/PerkWidgets.h"

#include "game/app/shell/Campaign.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkMesh.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;
using korvun::engine::Locale;

MenuPerkScreen3d& MenuPerkScreen3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Perk Screen 3d", "", true);
    eng::Transform& root = rect.GetTransform();
    MenuPerkScreen3d& screen = rect.GetEntity().Add<MenuPerkScreen3d>();
    screen.rectTransform = &rect;
    screen.title = root.Find("Title")->GetEntity().Get<eng::Label>();
    MenuPerkCards cards = MenuPerkCards::Add(root, true);
    screen.playerPerkToggleGroup = cards.group;
    screen.playerPerkButtons = cards.buttons;
    int slot = 0;
    for (const eng::Handle<MenuPerkButton>& card : cards.buttons) {
        eng::Transform& inside = card->GetEntity().GetTransform();
        // The light stands behind the card's face, the seal over it.
        eng::Color glow = MenuLook::kShieldOn;
        glow.a = 0.35f;
        eng::Image& light = AddPanel(inside, "Light", { 0, 0 }, { 1, 1 }, glow, { 16, 16 });
        // Added after the card's other children, so it has to be moved to the front of their order
        // to be drawn behind them.
        light.GetEntity().GetTransform().SetSiblingIndex(0);
        light.GetEntity().SetActive(false);
        screen.lights.push_back(&light);
        // The tactic's 3D tile, filmed into the card's top half; the seal is stamped on it.
        PerkTilePicture* tile = PerkTilePicture::Add(inside, { 0.1f, 0.51f }, { 0.9f, 0.98f }, slot++);
        // A card without a tile still gets an empty handle. Skipping it would shift the later
        // tiles, and card 2 would then stamp a tile that is not its own.
        screen.perks.push_back(tile != nullptr ? tile->tile : eng::Handle<PerkMesh>());
    }
    screen.bottomText = &AddLabel(root, "Bottom Text",
        Locale::Text("Choose a tactic: it stays with you for the rest of the campaign."), 20, { 0.2f, 0.12f },
        { 0.8f, 0.19f });

    // The insurgents' tactic, over the cards until it is acknowledged.
    eng::UiRect& rebel = AddRect(root, "Insurgent Tactic", { 0.25f, 0.2f }, { 0.75f, 0.82f });
    AddPanel(rebel.GetTransform(), "Background", { 0, 0 }, { 1, 1 }, MenuLook::kLocked);
    screen.rebelBackgroundCanvasGroup = &rebel.GetEntity().Add<eng::PanelGroup>();
    AddLabel(rebel.GetTransform(), "Heading", Locale::Text("The insurgents have learned a new tactic"), 24,
        { 0.05f, 0.86f }, { 0.95f, 0.97f }, MenuLook::kTitle);
    screen.rebelPerkIcon = &PerkRows::AddPerkIcon(rebel.GetTransform(), "Icon", { 0.35f, 0.48f }, { 0.65f, 0.84f });
    screen.rebelPerkTitle
        = &AddLabel(rebel.GetTransform(), "Title", "", 30, { 0.05f, 0.36f }, { 0.95f, 0.47f }, MenuLook::kTitle);
    screen.rebelPerkDescription
        = &AddLabel(rebel.GetTransform(), "Description", "", 20, { 0.06f, 0.04f }, { 0.94f, 0.35f });
    screen.rebelPerkBoxParent = &rebel.GetEntity();
    rebel.GetEntity().SetActive(false);

    screen.errorBox = AddDesktopErrorBox(root);
    screen.backButton = &korvun::game::AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.perkButton = &korvun::game::AddButton(root, "Perks", Locale::Text("Perks"), { 0.5f, 0.07f }, { 200, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", Locale::Text("Next"), { 0.86f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    screen.m_connections.push_back(screen.perkButton->onClick.Connect([&screen] { screen.ShowPerkList(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.OnNext(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPerkScreen3d::OnCreated()
{
    MenuPerkScreen::OnCreated();
    // Sets the fade to its hidden side from the start, so that the panel comes up through the
    // FadeIn of OnDidBecomeVisible.
    rebelFade.Goto(-1);
    rebelFade.FadeOut();
}

void MenuPerkScreen3d::OnFrame()
{
    const float dt = eng::Time::deltaTime();
    // The alpha is written only on frames for which Interpolate returns true; on the others the
    // panel keeps the value it has.
    if (InterpolatorExtensions::Interpolate(rebelFade, dt))
        if (eng::PanelGroup* group = rebelBackgroundCanvasGroup.Get()) group->alpha = rebelFade;
}

// Goes by the active flag, not by the alpha, so a panel that is still fading in already counts as
// shown and Next dismisses it.
bool MenuPerkScreen3d::RebelPanelShown() const
{
    const eng::Entity* panel = rebelPerkBoxParent.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void MenuPerkScreen3d::ShowPerkChoice(bool shown)
{
    for (const eng::Handle<MenuPerkButton>& button : playerPerkButtons)
        if (button) button->GetEntity().SetActive(shown);
    if (eng::Label* text = bottomText.Get()) text->GetEntity().SetActive(shown);
}

void MenuPerkScreen3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    // Must come before the base call: its Reload switches off cards that have no tactic, and
    // activating the cards afterwards would bring them back.
    ShowPerkChoice(true);
    MenuPerkScreen::OnWillBecomeVisible(previous, forward);
    const Campaign* campaign = ActiveCampaign();
    if (eng::Button* gained = perkButton.Get()) {
        const bool shown = campaign != nullptr && campaign->CampaignHasPerks(true);
        gained->GetEntity().SetActive(shown);
        gained->interactable = shown;
    }
    if (eng::Button* next = nextButton.Get()) next->interactable = true;
    allowBack = true;
    const bool rebelDrawn = selectedRebelPerk != nullptr;
    // Depends on selectedRebelPerk alone, which acknowledging the panel does not clear. A return
    // to this screen therefore brings the panel up again, with the cards hidden behind it.
    if (eng::Entity* panel = rebelPerkBoxParent.Get()) panel->SetActive(rebelDrawn);
    if (rebelDrawn) ShowPerkChoice(false);
}

void MenuPerkScreen3d::Reload()
{
    MenuPerkScreen::Reload();
    ReloadPerkPolaroids();
    if (selectedRebelPerk == nullptr) rebelFade.FadeOut();
}

// Puts the offered tactics on the tiles by index. It stops at the shorter of pool and tiles, and
// passes over a missing tile or an empty pool entry.
void MenuPerkScreen3d::ReloadPerkPolaroids()
{
    const Campaign* campaign = ActiveCampaign();
    if (campaign == nullptr) return;
    const size_t shown = std::min(campaign->playerPerkPool.size(), perks.size());
    for (size_t i = 0; i < shown; ++i)
        if (PerkMesh* tile = perks[i].Get(); tile != nullptr && campaign->playerPerkPool[i] != nullptr)
            tile->Init(*campaign->playerPerkPool[i], Icons());
}

// How far the seal shows on the tile at the index; 0 for an index out of range or a card without a
// tile.
float MenuPerkScreen3d::SealShown(int index) const
{
    const PerkMesh* tile
        = index >= 0 && static_cast<size_t>(index) < perks.size() ? perks[static_cast<size_t>(index)].Get() : nullptr;
    return tile != nullptr ? tile->SealShown() : 0.0f;
}

void MenuPerkScreen3d::OnDidBecomeVisible(MenuScreen*, bool)
{
    const Campaign* campaign = ActiveCampaign();
    const size_t used = campaign != nullptr ? std::min(campaign->playerPerkPool.size(), perks.size()) : 0;
    for (size_t i = 0; i < used; ++i)
        if (PerkMesh* tile = perks[i].Get()) tile->OnDidBecomeVisible();
    if (selectedRebelPerk != nullptr)
        rebelFade.FadeIn();
    else
        rebelFade.FadeOut();
}

void MenuPerkScreen3d::SelectPlayerPerk(int index)
{
    MenuPerkScreen::SelectPlayerPerk(index);
    // One light at most is on: the one at the index. Passing -1 puts them all out.
    ToggleLights(index);
}

void MenuPerkScreen3d::ToggleLights(int index)
{
    for (size_t i = 0; i < lights.size(); ++i)
        if (eng::Image* light = lights[i].Get()) light->GetEntity().SetActive(static_cast<int>(i) == index);
}

void MenuPerkScreen3d::OnNext()
{
    if (RebelPanelShown()) {
        // The first press acknowledges the insurgents' tactic.
        rebelPerkBoxParent->SetActive(false);
        rebelFade.FadeOut();
        ShowPerkChoice(true);
        return;
    }
    ClosePerkPopup();
    // Base code has already taken the tactic while the seal is coming down, and a major offer may
    // be in the pool behind the old tiles. A second press now would run the pick or the move to
    // the map again.
    if (m_stamping) return;
    if (selectedPlayerPerk != nullptr) {
        // Locked before the base call, not after it. With no tile to stamp, the callback that
        // unlocks both runs inside that call, and locking afterwards would leave them stuck.
        if (eng::Button* next = nextButton.Get()) next->interactable = false;
        allowBack = false;
    } else if (korvun::engine::ErrorBox* box = errorBox.Get()) {
        box->Enqueue(Locale::Text("select a tactic to continue"), kChooseFirstSeconds);
    }
    MenuPerkScreen::OnNext();
}

// Looks the tile up by selectedIndex because selectedPlayerPerk is already null when a major offer
// follows. Null when nothing is chosen or the card has no tile.
PerkMesh* MenuPerkScreen3d::ChosenTile() const
{
    return selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < perks.size()
        ? perks[static_cast<size_t>(selectedIndex)].Get()
        : nullptr;
}

// Stamps the chosen tile and runs the continuation when the tile calls back, or at once when there
// is no tile. The continuation runs even if the screen has gone meanwhile, so callers must capture
// a handle and test it themselves.
void MenuPerkScreen3d::StampChosen(std::function<void()> then)
{
    PerkMesh* tile = ChosenTile();
    if (tile == nullptr) {
        then();
        return;
    }
    m_stamping = true;
    tile->OnSelect([handle = eng::Handle<MenuPerkScreen3d>(this), then = std::move(then)] {
        // Cleared before the continuation, which may reload the tiles or leave the screen, so that
        // Next is open again by then.
        if (MenuPerkScreen3d* screen = handle.Get()) screen->m_stamping = false;
        then();
    });
}

void MenuPerkScreen3d::OnReloadToMajorPerk()
{
    // Remembered now, since the callback resets selectedIndex and ChosenTile would then find
    // nothing. After a minor pick on card 1, perks[1] is stamped, the index goes to -1, and the
    // same perks[1] lifts its seal before Reload shows the major offer.
    const eng::Handle<PerkMesh> stamped = ChosenTile();
    StampChosen([handle = eng::Handle<MenuPerkScreen3d>(this), stamped] {
        MenuPerkScreen3d* screen = handle.Get();
        if (screen == nullptr) return;
        screen->allowBack = true;
        if (eng::Button* next = screen->nextButton.Get()) next->interactable = true;
        screen->ToggleLights(-1);
        screen->selectedIndex = -1;
        const auto reload = [handle] {
            if (MenuPerkScreen3d* shown = handle.Get()) shown->Reload();
        };
        // The seal is lifted for the major offer that follows, which then takes the tiles.
        if (PerkMesh* tile = stamped.Get())
            tile->OnReload(reload);
        else
            reload();
    });
}

void MenuPerkScreen3d::OnProgressScreen()
{
    StampChosen([handle = eng::Handle<MenuPerkScreen3d>(this)] {
        MenuPerkScreen3d* screen = handle.Get();
        if (screen == nullptr) return;
        // Named with its class to reach the base version; a plain call would come back to this
        // override and stamp the tile again.
        screen->MenuPerkScreen::OnProgressScreen();
        if (eng::Button* next = screen->nextButton.Get()) next->interactable = true;
        screen->allowBack = true;
    });
}

void MenuPerkScreen3d::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuPerkScreen::OnWillBecomeHidden(next, forward);
    // The base call has just set selectedIndex to -1 on the way back, so this puts out all lights.
    // On the way forward the chosen card stays lit until the screen is hidden.
    if (!forward) ToggleLights(selectedIndex);
    rebelFade.FadeOut();
    ClosePerkPopup();
}

void MenuPerkScreen3d::OnDidBecomeHidden(MenuScreen*, bool)
{
    // Finds a tile after going forward, where the selection was kept; after going back the index
    // is -1 and this step is passed over.
    if (PerkMesh* tile = ChosenTile()) tile->HideStamps();
    for (const eng::Handle<PerkMesh>& tile : perks)
        if (tile) tile->HidePerk();
    // If the screen was left in the middle of a stamp, the flag would otherwise still be set and
    // Next would be ignored at the next show.
    m_stamping = false;
    ToggleLights(-1);
}

void MenuPerkScreen3d::ShowPerkList()
{
    DoRUV* root = doRUV.Get();
    Campaign* campaign = ActiveCampaign();
    if (root == nullptr || campaign == nullptr) return;
    // The button works as a switch: a press while the list is open closes it. Opening asks for the
    // campaign's perks again, so an empty list is not shown.
    if (perkPopup) {
        ClosePerkPopup();
        return;
    }
    if (campaign->CampaignHasPerks(true)) perkPopup = PerkPopup::Show(root->activeCampaign, this, false);
}

} // namespace korvun::game
