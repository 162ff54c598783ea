/*
 * Offers arcade or realistic insurgents and plays a stamp animation between the choice and the
 * start of the game. Choose records the answer in the launch data, BeginStampAnimationSequence
 * hides the panels and starts the stamp, OnFrame advances it, and its callback calls StartGame.
 * The canvas group's interactable flag doubles as the mark that a choice has been made, and the
 * next visit sets it back.
 */
#include "game/menus/MenuArcade3d.h"

#include "game/menus/ArcadeModePanel.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/TipBox.h"

#include "game/app/shell/LaunchData.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::SoundController;

MenuArcade3d& MenuArcade3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Arcade Or Realistic 3d", "<b>Choose the insurgents</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuArcade3d& screen = rect.GetEntity().Add<MenuArcade3d>();
    screen.rectTransform = &rect;
    screen.arcadePanel = &ArcadeModePanel::Build(root, "Arcade", 0.08f, 0.48f, 0.2f, 0.8f);
    screen.realisticPanel = &ArcadeModePanel::Build(root, "Realistic", 0.52f, 0.92f, 0.2f, 0.8f);
    screen.m_connections.push_back(screen.arcadePanel->button->onClick.Connect([&screen] { screen.GoArcade(); }));
    screen.m_connections.push_back(screen.realisticPanel->button->onClick.Connect([&screen] { screen.GoRealistic(); }));
    eng::Button& back = korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    screen.tipBox = &TipBox::Build(rect.GetTransform(), { 0.3f, 0.02f }, { 0.96f, 0.13f });
    rect.GetEntity().SetActive(false);
    return screen;
}

// Undoes what the stamp sequence left behind: the panels were made transparent and deaf to input
// and allowBack was cleared, so without this a player who returned would find an empty screen that
// accepts no choice.
void MenuArcade3d::OnWillBecomeVisible(MenuScreen*, bool forward)
{
    // Each visit going forward shows the next gameplay tip.
    if (TipBox* tips = tipBox.Get(); tips != nullptr && forward) tips->GoNextAutomatically();
    allowBack = true;
    stamp.Reset();
    if (canvasGroup) {
        canvasGroup->alpha = 1;
        canvasGroup->interactable = true;
    }
    if (ArcadeModePanel* panel = arcadePanel.Get()) panel->ConfigureWithArcadeStrings(ArcadeModePanel::kArcadeStrings);
    if (ArcadeModePanel* panel = realisticPanel.Get())
        panel->ConfigureWithArcadeStrings(ArcadeModePanel::kRealisticStrings);
    for (ArcadeModePanel* panel : { arcadePanel.Get(), realisticPanel.Get() })
        if (panel != nullptr && panel->padlock) panel->padlock->GetEntity().SetActive(false);
}

void MenuArcade3d::Choose(bool arcade)
{
    // The first choice stops the panels taking input: a second click starts no second game.
    if (canvasGroup && !canvasGroup->interactable) return;
    DoRUV* root = doRUV.Get();
    // Leaves before anything is hidden, so without launch data the panels stay visible and usable.
    if (root == nullptr || !root->launcher) return;
    root->launcher->isArcade = arcade;
    BeginStampAnimationSequence();
}

void MenuArcade3d::GoArcade()
{
    Choose(true);
}

void MenuArcade3d::GoRealistic()
{
    Choose(false);
}

void MenuArcade3d::BeginStampAnimationSequence()
{
    allowBack = false;
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
    }
    // The stamp belongs to the naming screen, not to this one. If that screen is missing, the
    // sequence still begins, with a null stamp.
    const MenuOperationName3d* naming = operationName.Get();
    // The callback runs in a later frame and holds a handle, so it does nothing if the screen has
    // been destroyed meanwhile.
    stamp.Begin(naming != nullptr ? naming->activeStamp.Get() : nullptr, [handle = eng::Handle<MenuArcade3d>(this)] {
        if (handle) handle->StartGame();
    });
}

void MenuArcade3d::OnFrame()
{
    // The sequence moves by the time since the last frame, so its length does not depend on the
    // frame rate.
    stamp.Step(eng::Time::deltaTime());
}

void MenuArcade3d::GoBack()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

void MenuArcade3d::StartGame()
{
    DoRUV* root = doRUV.Get();
    // With an active campaign the preloader is not opened from here, even after the stamp has
    // landed.
    if (root == nullptr || root->activeCampaign) return;
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

} // namespace korvun::game
