/*
 * Runs the tactic choice between two maps on top of the offer stored in the campaign. The first
 * show hooks up the cards and draws both sides' tactics; Reload then copies the offer onto the
 * cards whenever the screen is about to appear. A card's toggle sets the selection, and OnNext
 * takes it, saves, and either draws a major offer or goes on to the map choice. Those two exits
 * are virtual, so a layout can put its own steps around them.
 */
#include "game/menus/MenuPerkScreen.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuPerkCards.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/view/PerkIcon.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

Campaign* MenuPerkScreen::ActiveCampaign() const
{
    DoRUV* root = doRUV.Get();
    return root != nullptr ? root->activeCampaign.get() : nullptr;
}

// The renderer is kept for the life of the screen, so the reference handed out stays good between
// calls and is shared by the cards and the insurgent icon.
PerkIconProcessor& MenuPerkScreen::Icons()
{
    if (!m_icons) m_icons.emplace();
    return *m_icons;
}

void MenuPerkScreen::WillShowFirstTime()
{
    // A button without a toggle is skipped but keeps its place: the captured index is the position
    // in playerPerkButtons, which must match the position in the campaign's pool.
    for (size_t i = 0; i < playerPerkButtons.size(); ++i) {
        MenuPerkButton* button = playerPerkButtons[i].Get();
        if (button == nullptr || !button->toggle) continue;
        const int index = static_cast<int>(i);
        m_connections.push_back(button->toggle->onValueChanged.Connect([this, index](bool on) {
            selectedIndex = index;
            SoundController::Click();
            // Switching a card off stops here, so selectedPlayerPerk changes only when a card goes
            // on. That lets TakeSelectedPerk clear the selection and then switch all toggles off
            // without a card being picked again.
            if (!on) return;
            SelectPlayerPerk(index);
            AnimateButtons(index);
        }));
    }
    GenerateRebelPerk();
    GeneratePlayerPerks();
}

void MenuPerkScreen::GenerateRebelPerk()
{
    Campaign* campaign = ActiveCampaign();
    if (campaign == nullptr || !campaign->needRebelPerk) return;
    selectedRebelPerk = campaign->AddRebelPerk();
    if (selectedRebelPerk != nullptr)
        ShowRebelPerk(*selectedRebelPerk);
    else
        Log::Warning("No insurgent perk is left to draw for the campaign");
    // Saved as soon as the draw is done, also when no perk was left, so the stored campaign agrees
    // with what the panel shows.
    campaign->Save();
}

void MenuPerkScreen::ShowRebelPerk(const Perk& perk)
{
    if (eng::Label* text = rebelPerkTitle.Get()) text->SetText(Locale::Text(perk.title));
    if (eng::Label* text = rebelPerkDescription.Get()) text->SetText(Locale::Text(perk.description));
    if (PerkIcon* icon = rebelPerkIcon.Get()) icon->Init(perk, Icons(), PerkIconProcessor::IconScale::Medium);
}

void MenuPerkScreen::GeneratePlayerPerks()
{
    Campaign* campaign = ActiveCampaign();
    if (campaign == nullptr) return;
    campaign->DrawPlayerPerkOffer(isMajor);
    campaign->Save();
}

void MenuPerkScreen::Reload()
{
    Campaign* campaign = ActiveCampaign();
    if (campaign == nullptr) return;
    const std::vector<const Perk*>& pool = campaign->playerPerkPool;
    size_t shown = playerPerkButtons.size();
    // The shorter list decides. With three buttons and two offered tactics, shown is 2 and the
    // third button is switched off below; with four tactics, the fourth gets no button.
    if (shown != pool.size()) {
        Log::Warning("playerPerkButtons & activeCampaign.playerPerkPool size mismatch. Defaulting to Min");
        shown = std::min(shown, pool.size());
    }
    for (size_t i = 0; i < playerPerkButtons.size(); ++i) {
        MenuPerkButton* button = playerPerkButtons[i].Get();
        if (button == nullptr) continue;
        // A tactic fewer than the buttons leaves the spare buttons out of the choice.
        button->GetEntity().SetActive(i < shown);
        if (i >= shown) continue;
        button->InitWith(*pool[i], &Icons());
        // A tactic counts as discovered once it is offered, whether or not the player takes it.
        // The settings are saved once, after the loop.
        campaign->AddDiscoveredPerk(*pool[i]);
    }
    SaveSettings();
    if (eng::Label* heading = title.Get())
        heading->SetText(Locale::Text(isMajor ? "Select a Major Tactic" : "Select a Tactic"));
}

void MenuPerkScreen::SelectPlayerPerk(int index)
{
    Campaign* campaign = ActiveCampaign();
    // A refused index leaves the earlier selection in place. The signed index is tested for being
    // negative before the cast, which would otherwise turn -1 into a huge size.
    if (campaign == nullptr || index < 0 || static_cast<size_t>(index) >= campaign->playerPerkPool.size()) {
        Log::Warning("Cannot select player perk at index {0}. It's out-of-bounds.", index);
        return;
    }
    selectedPlayerPerk = campaign->playerPerkPool[static_cast<size_t>(index)];
}

// Marks the card at the index and unmarks the others; -1 matches no card and so clears them all.
void MenuPerkScreen::AnimateButtons(int index)
{
    for (size_t i = 0; i < playerPerkButtons.size(); ++i)
        if (MenuPerkButton* button = playerPerkButtons[i].Get()) button->Toggle(static_cast<int>(i) == index);
}

void MenuPerkScreen::OnNext()
{
    TakeSelectedPerk();
}

// Takes the chosen tactic into the campaign and decides where the screen goes next. Without a
// selection or a campaign it does nothing, so a press of the button before a choice is harmless to
// the offer.
void MenuPerkScreen::TakeSelectedPerk()
{
    Campaign* campaign = ActiveCampaign();
    if (selectedPlayerPerk == nullptr || campaign == nullptr) return;
    // Bound to the perk itself, not to the pool or to selectedPlayerPerk, so it still names the
    // tactic after either of them is changed.
    const Perk& chosen = *selectedPlayerPerk;
    if (campaign->needPlayerPerkMinor || campaign->needPlayerPerkMajor) {
        campaign->TakePlayerPerk(chosen, isMajor);
        if (chosen.ident == kRemoveRebelPerk) {
            if (campaign->rebelUnlockedPerks.empty()) {
                Log::Warning("No recent rebel perk to remove!");
            } else {
                // The last entry is the newest insurgent tactic. It is fetched before the removal
                // because the popup still needs its title.
                const Perk& removed = *campaign->rebelUnlockedPerks.back();
                campaign->RemoveRebelUnlockedPerk(removed.ident);
                DoRUV* root = doRUV.Get();
                MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr,
                    Locale::Text("{0} activated!", Locale::Text(chosen.title)),
                    Locale::Text("The {0} insurgent tactic has been removed permanently.", Locale::Text(removed.title)),
                    Locale::Text("OK"), "", nullptr, nullptr);
            }
        }
    } else {
        // Only logged: the offer is still cleared below, and with no major pick due the screen
        // goes on to the map choice.
        Log::Error("A tactic was chosen while no pick was due");
    }
    campaign->playerPerkPool.clear();
    campaign->Save();
    // Read again after the pick. When both picks were due, the minor one has just been taken and
    // this flag still stands, so a second offer is drawn; otherwise the screen is done.
    if (campaign->needPlayerPerkMajor) {
        // Cleared before the new offer is drawn, so that the minor tactic cannot be taken a second
        // time as the major one. selectedIndex is left alone, because the desktop layout still
        // needs it to find the tile to stamp.
        selectedPlayerPerk = nullptr;
        GeneratePlayerPerks();
        AnimateButtons(-1);
        if (eng::ToggleGroup* group = playerPerkToggleGroup.Get()) group->SetAllTogglesOff();
        OnReloadToMajorPerk();
    } else {
        OnProgressScreen();
    }
}

void MenuPerkScreen::OnReloadToMajorPerk()
{
    Reload();
}

void MenuPerkScreen::OnProgressScreen()
{
    DoRUV* root = doRUV.Get();
    if (root != nullptr && mapSelect) root->GoForwardWithSound(*mapSelect);
}

void MenuPerkScreen::OnWillBecomeVisible(MenuScreen*, bool)
{
    Reload();
}

void MenuPerkScreen::OnWillBecomeHidden(MenuScreen*, bool forward)
{
    // Going forward keeps the selection, which the desktop layout reads once more when the screen
    // is gone. Going back drops it, so the player returns to unmarked cards.
    if (forward) return;
    selectedPlayerPerk = nullptr;
    selectedIndex = -1;
    AnimateButtons(-1);
}

MenuPerkScreen2d& MenuPerkScreen2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Perk Screen", "", false);
    eng::Transform& root = rect.GetTransform();
    MenuPerkScreen2d& screen = rect.GetEntity().Add<MenuPerkScreen2d>();
    screen.rectTransform = &rect;
    // The title comes with the screen frame and is found by its name. The result is used
    // unchecked, so the frame has to hold a child called Title.
    screen.title = rect.GetEntity().GetTransform().Find("Title")->GetEntity().Get<eng::Label>();
    MenuPerkCards cards = MenuPerkCards::Add(root, false);
    screen.playerPerkToggleGroup = cards.group;
    screen.playerPerkButtons = cards.buttons;
    // The tactics list stands under Select: side by side on the phone's width the two overlap.
    screen.selectButton = &AddButton(root, "Select", Locale::Text("Select"), { 0.5f, 0.125f }, { 260, 64 });
    screen.m_connections.push_back(screen.selectButton->onClick.Connect([&screen] { screen.OnNext(); }));
    eng::Button& list = AddButton(root, "Tactics", Locale::Text("Tactics"), { 0.5f, 0.05f }, { 200, 56 }, 22);
    screen.perkPopupButton = &list.GetEntity();
    screen.m_connections.push_back(list.onClick.Connect([&screen] { screen.ShowPerkPopup(); }));
    // Built inactive; the screen stays out of sight until it is shown.
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPerkScreen2d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuPerkScreen::OnWillBecomeVisible(previous, forward);
    if (eng::Entity* list = perkPopupButton.Get()) list->SetActive(ShouldDisplayPerkButton());
    // Comes after the base call and sets Select from the current selection, so a first show with
    // nothing chosen leaves it unusable.
    ToggleSelectButton();
}

void MenuPerkScreen2d::SelectPlayerPerk(int index)
{
    MenuPerkScreen::SelectPlayerPerk(index);
    ToggleSelectButton();
}

void MenuPerkScreen2d::ToggleSelectButton()
{
    if (eng::Button* select = selectButton.Get()) select->interactable = selectedPlayerPerk != nullptr;
}

void MenuPerkScreen2d::OnProgressScreen()
{
    ToggleSelectButton();
    MenuPerkScreen::OnProgressScreen();
}

void MenuPerkScreen2d::ShowPerkPopup()
{
    DoRUV* root = doRUV.Get();
    // While a popup is open, a further press does nothing; the handle tests false again once the
    // popup is gone.
    if (perkPopup || root == nullptr) return;
    perkPopup = PerkPopup::Show(root->activeCampaign, this, false);
}

} // namespace korvun::game
