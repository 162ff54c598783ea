/*
 * Builds a slide-by-slide manual from a ManualPages file and keeps a row of page dots in step with
 * it. Build makes one slide per section, all in the same place, then the dots and the buttons.
 * ShowSlide is the single step that sets current, switches the slides and updates the dots; the
 * arrows, Build and a forward visit go through it. If the pages cannot be loaded, the screen still
 * exists with the error as its text, no slides and a working Back.
 */
#include "game/menus/MenuManual.h"

#include "game/menus/DoRUV.h"
#include "game/menus/ManualPanel3d.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/SmallViewComponents.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using korvun::engine::StateSprite;
using korvun::engine::StateSpriteCarousel;

namespace {

constexpr eng::Color kDotOn { 0.93f, 0.86f, 0.62f, 1 };
constexpr eng::Color kDotOff { 0.45f, 0.47f, 0.52f, 0.8f };

} // namespace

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
            // The slides share one rectangle and are created active, so they lie on top of each
            // other until ShowSlide(0) at the end of Build leaves just the first one on.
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
    // The page dots: one state sprite copied per slide, side by side.
    eng::UiRect& dots = AddRect(root, "Dots", { 0.3f, 0.175f }, { 0.7f, 0.215f });
    auto& row = dots.GetEntity().Add<eng::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childAlignment = eng::TextAlignment::MiddleCenter;
    // The group only positions the dots and neither sizes nor stretches them, so they keep the 16
    // by 16 set on the template below.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    eng::Image& dot = AddPanel(dots.GetTransform(), "Dot", { 0.5f, 0.5f }, { 0.5f, 0.5f }, kDotOff);
    // Both anchors are the same point, which gives the dot no size of its own, so the size delta
    // is its full size.
    dot.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 16, 16 });
    dot.sprite = eng::Resources::LoadSprite("sprites/dots/dot");
    dot.preserveAspect = true;
    dot.raycastTarget = false;
    StateSprite& looks = dot.GetEntity().Add<StateSprite>();
    for (const auto& [state, colour] : { std::pair { "off", kDotOff }, std::pair { "on", kDotOn } }) {
        // Both states use the same picture and differ in colour alone. The bundle takes dot.sprite
        // as it is now, so the sprite has to be loaded before this loop.
        StateSprite::Bundle look(state, dot.sprite);
        look.color = colour;
        looks.AddState(look);
    }
    StateSpriteCarousel& carousel = dots.GetEntity().Add<StateSpriteCarousel>();
    carousel.stateSpriteTemplate = &looks;
    // The order matters: the template needs its states before it is copied, and the slides must
    // all be in the list because their number decides the number of dots.
    carousel.init(static_cast<int>(screen.slides.size()), 0);
    screen.dotCarousel = &carousel;
    screen.previousButton = &AddButton(root, "Previous", "<", { 0.15f, 0.195f }, { 72, 56 });
    screen.nextButton = &AddButton(root, "Next", ">", { 0.85f, 0.195f }, { 72, 56 });
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    // The arrows ask for the neighbouring place without checking the ends, since ShowSlide limits
    // it. On the first slide this requests -1 and stays at 0, though the sound still plays.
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
    // An empty list is handled apart because std::clamp requires its lower bound not to exceed the
    // upper, and count - 1 would be -1. With five slides, index 5 becomes 4 and index -1 becomes
    // 0.
    current = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i)
        if (eng::UiRect* slide = slides[static_cast<size_t>(i)].Get()) slide->GetEntity().SetActive(i == current);
    if (StateSpriteCarousel* dots = dotCarousel.Get()) dots->updateSprites(current);
}

void MenuManual::OnFrame()
{
    // The dots follow the slide shown, however it came to be shown.
    if (StateSpriteCarousel* dots = dotCarousel.Get()) dots->updateSprites(current);
}

void MenuManual::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // Going forward into the manual starts at the first slide, while coming back to it keeps the
    // slide that was open.
    if (forward) ShowSlide(0);
}

} // namespace korvun::game
