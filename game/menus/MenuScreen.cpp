/*
 * Supplies what front-end screens inherit: access to the menu root, its settings and launch
 * description, a perk popup and timed wheel scrolling. OnCreated fills the handles the other
 * methods read. Before that, settings and SaveSettings look up the root themselves, while the
 * launch and perk methods do nothing or answer with null or false.
 */
#include "game/menus/MenuScreen.h"

#include "game/menus/DoRUV.h"
#include "game/menus/PerkPopup.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchNeighbours.h"

#include "foundation/core/Log.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

GameSettings& MenuScreen::settings() const
{
    // A screen asked before its first creation hook has not taken its root yet.
    const DoRUV* root = doRUV.Get();
    return (root != nullptr ? *root : DoRUV::Above(*this)).settings();
}

void MenuScreen::SaveSettings() const
{
    const DoRUV* root = doRUV.Get();
    (root != nullptr ? *root : DoRUV::Above(*this)).SaveSettings();
}

LaunchData* MenuScreen::Launch() const
{
    DoRUV* root = doRUV.Get();
    return root != nullptr && root->launcher ? root->launcher.get() : nullptr;
}

bool MenuScreen::ShouldDisplayPerkButton() const
{
    const DoRUV* root = doRUV.Get();
    return root != nullptr && root->activeCampaign != nullptr && root->activeCampaign->CampaignHasPerks(false);
}

void MenuScreen::ShowPerkPopup()
{
    const DoRUV* root = doRUV.Get();
    if (perkPopup || root == nullptr) return;
    perkPopup = PerkPopup::Show(root->activeCampaign, this, true);
}

void MenuScreen::ClosePerkPopup()
{
    // The handle is cleared whether or not the popup still exists, so ShowPerkPopup can open a new
    // one afterwards.
    if (PerkPopup* open = perkPopup.Get()) open->Minimize();
    perkPopup = nullptr;
}

eng::PlayableDirector* MenuScreen::GetForwardDirector(MenuScreen*)
{
    return forwardDirector.Get();
}

eng::PlayableDirector* MenuScreen::GetBackwardDirector(MenuScreen*)
{
    return backDirector.Get();
}

void MenuScreen::ScrollBundle::Step(float dt, float wheel, int invert)
{
    if (!onScroll || !canScroll) return;
    const int sign = wheel > 0 ? 1 : (wheel < 0 ? -1 : 0);
    // A wheel of -0.3 with invert -1 gives +1; the size of the movement does not matter.
    const int direction = sign * invert;
    // Time also builds up on frames without wheel movement, so the first turn after a long pause
    // steps at once.
    scrollTime += dt;
    if (direction == 0) return;
    // Frame times summed in floats fall a hair short of the round waits they add up to.
    constexpr float kSlack = 1e-4f;
    float wait = kStep;
    if (static_cast<float>(direction) != scrollDir) {
        scrollDir = static_cast<float>(direction);
        wait = kTurn;
    }
    // At 0.02 s a frame, a wheel held one way steps every fifth frame.
    if (scrollTime + kSlack < wait) return;
    scrollTime = 0;
    onScroll(direction);
}

void MenuScreen::OnCreated()
{
    eng::Entity& entity = GetEntity();
    // Handles given beforehand are kept; only a missing panel group is added.
    if (!canvasGroup) {
        eng::PanelGroup* group = entity.Get<eng::PanelGroup>();
        canvasGroup = group != nullptr ? group : &entity.Add<eng::PanelGroup>();
    }
    if (!rectTransform) rectTransform = entity.Get<eng::UiRect>();
    if (!doRUV) doRUV = entity.GetInParents<DoRUV>();
}

} // namespace korvun::game
