#include "game/menus/MenuManual.h"

#include "game/menus/DoRUV.h"
#include "game/menus/ManualPanel3d.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

MenuManual& MenuManual::Build(eng::Transform& canvas)
{
    std::string error;
    const std::optional<ManualPages> pages = ManualPages::Load(kManual, error);
    eng::UiRect& rect = AddScreenFrame(canvas, "Phone Manual", Locale::Text(pages ? pages->title : "Manual"), false);
    MenuManual& screen = rect.GetEntity().Add<MenuManual>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    if (!pages) {
        Log::Error("{0}", error);
        AddLabel(root, "Missing", error, 22, { 0.1f, 0.4f }, { 0.9f, 0.6f }, MenuLook::kLocked);
    } else {
        for (const ManualPages::Section& section : pages->sections) {
            eng::UiRect& slide = AddRect(root, section.title, { 0.06f, 0.24f }, { 0.94f, 0.82f });
            AddPanel(slide.GetTransform(), "Card", { 0, 0 }, { 1, 1 }, MenuLook::kButton).raycastTarget = false;
            AddLabel(slide.GetTransform(), "Heading", "<b>" + Locale::Text(section.title) + "</b>", 32,
                { 0.06f, 0.82f }, { 0.94f, 0.96f }, MenuLook::kTitle);
            eng::Label& body = AddLabel(
                slide.GetTransform(), "Text", Locale::Text(section.text), 22, { 0.07f, 0.04f }, { 0.93f, 0.8f });
            body.alignment = eng::TextAlignment::UpperLeft;
            screen.slides.emplace_back(&slide);
        }
    }
    screen.dotCarousel = &AddLabel(root, "Dots", "", 28, { 0.3f, 0.17f }, { 0.7f, 0.22f });
    screen.previousButton = &AddButton(root, "Previous", "<", { 0.15f, 0.195f }, { 72, 56 });
    screen.nextButton = &AddButton(root, "Next", ">", { 0.85f, 0.195f }, { 72, 56 });
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    screen.m_connections.push_back(screen.previousButton->onClick.Connect([&screen] {
        SoundController::Clack();
        screen.ShowSlide(screen.current - 1);
    }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] {
        SoundController::Click();
        screen.ShowSlide(screen.current + 1);
    }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    screen.ShowSlide(0);
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuManual::ShowSlide(int index)
{
    const int count = static_cast<int>(slides.size());
    current = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    std::string dots;
    for (int i = 0; i < count; ++i) {
        if (eng::UiRect* slide = slides[static_cast<size_t>(i)].Get()) slide->GetEntity().SetActive(i == current);
        dots += i == current ? "\u25CF " : "\u25CB ";
    }
    if (eng::Label* shown = dotCarousel.Get()) shown->SetText(dots);
}

void MenuManual::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    if (forward) ShowSlide(0);
}

} // namespace korvun::game
