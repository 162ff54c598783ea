#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"

namespace korvun::game {

class GameOverWindow;

/// The end-of-game window's "region" card: it opens the game screen's region window on its statistics and goes
/// back to the result card once that window has closed.
class RegionWindowCard final : public korvun::engine::Card<GameOverWindow> {
    ENG_SCRIPT(RegionWindowCard, 0)

public:
    void OnDidShow(korvun::engine::ICard<GameOverWindow>* previous) override;
    void OnDidHide(korvun::engine::ICard<GameOverWindow>* next) override;

private:
    eng::Connection m_closed;
};

} // namespace korvun::game
