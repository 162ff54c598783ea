/*
 * Looks each frame for a started match and has UplinkScreen build its interface, then rests for as
 * long as the handle to that match resolves. When the match is gone the search begins again, so
 * one furnisher serves match after match.
 */
#include "game/multiplayer/match/ui/UplinkFurnisher.h"

#include "game/multiplayer/match/ui/UplinkScreen.h"

#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

namespace korvun::ui {

// The loop serves only to return the first furnisher found; with none, a new one is made among the
// entities kept across loads.
UplinkFurnisher& UplinkFurnisher::Keep(eng::Scenes& scenes)
{
    for (UplinkFurnisher* kept : scenes.FindAllOfType<UplinkFurnisher>(true))
        return *kept;
    return scenes.KeptAcrossLoads().CreateEntity("Uplink Furnisher").Add<UplinkFurnisher>();
}

korvun::game::MultiplayerMatchDriver* UplinkFurnisher::furnished() const
{
    return m_furnished.Get();
}

void UplinkFurnisher::OnFrame()
{
    // The lookups read the engine's component index: a frame without a match costs next to nothing.
    if (m_furnished.Get() != nullptr) return;
    eng::Scenes& scenes = eng::Engine::Current().GetScenes();
    for (korvun::game::MultiplayerMatchDriver* match : scenes.FindAllOfType<korvun::game::MultiplayerMatchDriver>()) {
        if (match->opponentRegion() == nullptr) continue; // not a lobby's match, or not started yet
        // A screen belongs to the match when its world stands on the same entity as the match
        // driver.
        const auto ofThisMatch = [match](const korvun::game::WorldController* world) {
            return world != nullptr && &world->GetEntity() == &match->GetEntity();
        };
        // Every layout's game screen has the top panel; the uplink window is the desktop's.
        for (korvun::game::GameView* view : scenes.FindAllOfType<korvun::game::GameView>(true)) {
            // The top panel comes first and decides: while it cannot be built, as before the world
            // has launch data, m_furnished stays unset and the next frame tries again.
            if (!ofThisMatch(view->world()) || UplinkScreen::FurnishTopPanel(*view, *match) == nullptr) continue;
            m_furnished = *match;
            UplinkScreen::FurnishNotifications(*view, *match);
            UplinkScreen::FurnishChat(*view, *match);
            UplinkScreen::FurnishUplinkButton(*view, *match);
            // The window is looked up on its own, so a layout without one still gets its panel,
            // notices and chat.
            for (korvun::game::MultiplayerOverviewWindow* window :
                scenes.FindAllOfType<korvun::game::MultiplayerOverviewWindow>(true))
                if (ofThisMatch(window->world())) {
                    UplinkScreen::Furnish(*window, *match);
                    UplinkScreen::FurnishUplinkChat(*window, *match);
                }
        }
    }
}

} // namespace korvun::ui
