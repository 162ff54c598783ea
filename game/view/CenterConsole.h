#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/Handle.h"

namespace eng {
class PanelGroup;
}

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class BottomBar;
class GameView;

/// A card of the bottom bar's centre: the region, a zone with or without intel, or the news ticker. A click on
/// the console opens what it summarises.
class CenterConsole : public korvun::engine::Card<BottomBar> {
public:
    virtual void OnClick() = 0;
    /// The card's panel group: the bar fades consoles in and out through it.
    eng::PanelGroup* Group() const { return panelGroup.Get(); }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    /// "solid" behind a console of few words, "hollow" behind one of bars and counts.
    eng::Handle<korvun::engine::StateSprite> consoleBackground;
    eng::Handle<GameView> gameView;
};

} // namespace korvun::game
