/*
 * Builds a small menu screen with two destinations and a way back, and turns its button clicks
 * into navigation on the DoRUV menu. Build leaves both destination handles empty, so they have to
 * be assigned before those buttons lead anywhere. The handles are resolved at click time, not when
 * the screen is built.
 */
#include "game/menus/MenuHowToPlay.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

MenuHowToPlay& MenuHowToPlay::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "How to Play", Locale::Text("How to Play"), false);
    MenuHowToPlay& screen = rect.GetEntity().Add<MenuHowToPlay>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    AddLabel(root, "Lead", Locale::Text("Learn to stabilise a region step by step, or read how the game works."), 22,
        { 0.1f, 0.66f }, { 0.9f, 0.76f });
    screen.tutorialButton = &AddButton(root, "Tutorials", Locale::Text("Tutorials"), { 0.5f, 0.55f }, { 320, 72 });
    screen.manualButton = &AddButton(root, "Manual", Locale::Text("Manual"), { 0.5f, 0.44f }, { 320, 72 });
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    // The lambda captures a reference local to Build, which binds to the component itself, so it
    // stays valid after Build returns for as long as the screen exists.
    screen.m_connections.push_back(screen.tutorialButton->onClick.Connect([&screen] { screen.GoTutorial(); }));
    screen.m_connections.push_back(screen.manualButton->onClick.Connect([&screen] { screen.GoManual(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuHowToPlay::GoTutorial()
{
    // Without a menu or a target the click does nothing, and no sound is asked for.
    if (DoRUV* root = doRUV.Get(); root != nullptr && tutorialScreen) root->GoForwardWithSound(*tutorialScreen);
}

void MenuHowToPlay::GoManual()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && manualScreen) root->GoForwardWithSound(*manualScreen);
}

} // namespace korvun::game
