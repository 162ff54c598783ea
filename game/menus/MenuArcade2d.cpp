/*
 * Offers arcade or realistic insurgents on two panels and starts the game with the one pressed. A
 * press goes through Choose, which stores the answer in the root menu's launch data and then moves
 * forward to the preloader screen. The root menu must therefore be set, with its launcher, before
 * a choice has any effect.
 */
#include "game/menus/MenuArcade2d.h"

#include "game/menus/ArcadeModePanel.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/TipBox.h"

#include "game/app/shell/LaunchData.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::SoundController;

MenuArcade2d& MenuArcade2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Arcade Or Realistic", "<b>Choose the insurgents</b>", false);
    eng::Transform& frame = rect.GetTransform();
    MenuArcade2d& screen = rect.GetEntity().Add<MenuArcade2d>();
    screen.rectTransform = &rect;
    screen.arcadePanel = &ArcadeModePanel::Build(frame, "Arcade", 0.04f, 0.49f, 0.3f, 0.8f);
    screen.realisticPanel = &ArcadeModePanel::Build(frame, "Realistic", 0.51f, 0.96f, 0.3f, 0.8f);
    screen.m_clicks.push_back(screen.arcadePanel->button->onClick.Connect([&screen] { screen.GoArcade(); }));
    screen.m_clicks.push_back(screen.realisticPanel->button->onClick.Connect([&screen] { screen.GoRealistic(); }));
    eng::Button& back = korvun::game::AddButton(frame, "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    screen.tipBox = &TipBox::Build(rect.GetTransform(), { 0.04f, 0.17f }, { 0.96f, 0.27f });
    rect.GetEntity().SetActive(false);
    return screen;
}

// The panels get their texts on every visit, in either direction, while the tip advances only on
// the way forward, so coming back shows the same tip as before.
void MenuArcade2d::OnWillBecomeVisible(MenuScreen*, bool forward)
{
    // Each visit going forward shows the next gameplay tip.
    if (TipBox* tips = tipBox.Get(); tips != nullptr && forward) tips->GoNextAutomatically();
    allowBack = true;
    if (ArcadeModePanel* panel = arcadePanel.Get()) panel->ConfigureWithArcadeStrings(ArcadeModePanel::kArcadeStrings);
    if (ArcadeModePanel* panel = realisticPanel.Get())
        panel->ConfigureWithArcadeStrings(ArcadeModePanel::kRealisticStrings);
    // Runs after the panels are configured, so the padlocks end up hidden whatever state they were
    // in. Both choices are open here.
    RefreshPadlocks();
}

void MenuArcade2d::RefreshPadlocks()
{
    for (ArcadeModePanel* panel : { arcadePanel.Get(), realisticPanel.Get() })
        if (panel != nullptr && panel->padlock) panel->padlock->GetEntity().SetActive(false);
}

void MenuArcade2d::Choose(bool arcade)
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    // Without a root menu or launch data the click is heard but nothing else happens; the game is
    // not started with an unrecorded choice.
    if (root == nullptr || !root->launcher) return;
    // Has to be written before StartGame, which leaves this screen for the preloader.
    root->launcher->isArcade = arcade;
    StartGame();
}

void MenuArcade2d::GoArcade()
{
    Choose(true);
}

void MenuArcade2d::GoRealistic()
{
    Choose(false);
}

void MenuArcade2d::GoBack()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

void MenuArcade2d::StartGame()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // If no preloader is assigned the player simply stays on this screen.
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

} // namespace korvun::game
