/*
 * Hands the screen to the region window and returns to the end score when that window has faded
 * out. If the region window or its fader cannot be reached, it returns at once, so the player is
 * not left on an empty card.
 */
#include "game/hud/RegionWindowCard.h"

#include "game/hud/GameOverWindow.h"

#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"

#include "foundation/core/Log.h"
#include "foundation/view/Fader.h"

namespace korvun::game {

void RegionWindowCard::OnDidShow(korvun::engine::ICard<GameOverWindow>*)
{
    GameOverWindow* window = parent();
    GameView* view = window != nullptr ? window->gameView.Get() : nullptr;
    RegionWindow* region = view != nullptr ? view->region() : nullptr;
    if (region == nullptr || region->fader() == nullptr) {
        korvun::engine::Log::Warning("The game screen has no region window; the result card comes back.");
        if (window != nullptr) window->GoEndScore();
        return;
    }
    // The listener is connected before the window opens, so its closing cannot be missed.
    m_closed = region->fader()->OnDidHide.Connect([this](korvun::engine::Fader&) {
        m_closed = {};
        if (GameOverWindow* owner = parent()) owner->GoEndScore();
    });
    region->OpenWithStatsCard();
}

void RegionWindowCard::OnDidHide(korvun::engine::ICard<GameOverWindow>*)
{
    // Leaving the card drops the listener, so a later closing of the region window does not move
    // the cards.
    m_closed = {};
}

} // namespace korvun::game
