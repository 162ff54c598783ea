#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSpriteCarousel;
} // namespace korvun::engine

namespace korvun::game {

/// The phone's manual: full-screen slides, one shown at a time, stepped with the arrows, with page dots.
class MenuManual : public MenuScreen2d {
    ENG_SCRIPT(MenuManual, 0)

public:
    static constexpr const char* kManual = "manuals/PhoneManual";

    std::vector<eng::Handle<eng::UiRect>> slides;
    /// One dot per slide, the shown one "on".
    eng::Handle<korvun::engine::StateSpriteCarousel> dotCarousel;
    eng::Handle<eng::Button> previousButton;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    int current = 0;

    static MenuManual& Build(eng::Transform& canvas);

    /// Shows the slide at that place, kept within the slides.
    void ShowSlide(int index);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    void OnFrame() override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
