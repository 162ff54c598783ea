/*
 * Wraps a ManualPanel3d in a framed screen with Back and optional links to other manual screens.
 * Build makes the frame, panel and Back; AddLink is called afterwards, once the target screens
 * exist. The two visibility methods pass their event on to the panel.
 */
#include "game/menus/MenuManual3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/ManualPanel3d.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

using korvun::engine::Locale;

MenuManual3d& MenuManual3d::Build(eng::Transform& canvas, std::string_view manualPath)
{
    std::string error;
    // This load supplies just the frame's title, with "Manual" as the fallback. The panel gets the
    // path and builds its content from that.
    const std::optional<ManualPages> pages = ManualPages::Load(manualPath, error);
    eng::UiRect& rect = AddScreenFrame(canvas, std::string(manualPath),
        "<b>" + Locale::Text(pages ? pages->title : std::string("Manual")) + "</b>", true);
    MenuManual3d& screen = rect.GetEntity().Add<MenuManual3d>();
    screen.rectTransform = &rect;
    screen.panel = &ManualPanel3d::Build(rect.GetTransform(), manualPath);
    screen.backButton = &AddButton(rect.GetTransform(), "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuManual3d::AddLink(const std::string& caption, MenuScreen& other)
{
    // The place follows from the links already added, so it must be worked out before the lists
    // grow: the first sits at 0.52, the second at 0.72 and the third at 0.92.
    const float x = 0.52f + 0.2f * static_cast<float>(others.size());
    eng::Button& button
        = AddButton(GetEntity().GetTransform(), caption, Locale::Text(caption), { x, 0.07f }, { 240, 56 }, 22);
    others.emplace_back(&other);
    otherButtons.emplace_back(&button);
    // The click uses the captured reference, not the handle in others, so the target screen must
    // live as long as this connection.
    m_connections.push_back(button.onClick.Connect([this, &other] {
        if (DoRUV* menu = doRUV.Get()) menu->GoForwardWithSound(other);
    }));
}

void MenuManual3d::WillShowFirstTime()
{
    if (ManualPanel3d* shown = panel.Get()) shown->WillShowFirstTime();
}

void MenuManual3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    if (ManualPanel3d* shown = panel.Get()) shown->OnWillBecomeVisible();
}

} // namespace korvun::game
