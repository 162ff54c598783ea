/*
 * Answers three of the world's events with a sound, a reveal of dots and a popup.
 * ConnectWorldPresentation finds or adds the component on the world's entity, and Attach
 * subscribes it, keeping the connections in its members. The handlers capture nothing and work
 * only from the event's arguments.
 */
#include "game/session/WorldPresentation.h"

#include "game/insurgents/DotSystem.h"
#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Entity.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

void WorldPresentation::Attach(WorldController& world)
{
    // The mixer is two-dimensional: a zone only says where a sound comes from, not how loud it is.
    m_sound = world.events.sound.Connect([](const std::string& path, float volume, ZoneSimulate*) {
        SoundController::Play(path, SoundController::Group::sfx, volume);
    });
    m_reveal = world.events.revealRebels.Connect(
        [](ZoneSimulate& zone, float seconds) { zone.Dots().Reveal(zone.DotIndex(), DotSystem::rebel_pop, seconds); });
    // The popup only informs: both of its actions are empty, so saving and closing the game stay
    // with the player.
    m_scenarioFile = world.events.scenarioFileDuringGame.Connect([] {
        MenuPopup::Show(nullptr, "",
            Locale::Text("Save and close this game to test a Vesko Scenario. Return to the Vesko Scenario "
                         "Creator app and press Test to try again."),
            "OK", "", MenuPopup::Action {}, MenuPopup::Action {});
    });
}

WorldPresentation& ConnectWorldPresentation(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    WorldPresentation* presentation = entity.Get<WorldPresentation>();
    // Attach runs only for a newly added component; a later call returns the one already there
    // with its subscriptions unchanged.
    if (presentation == nullptr) {
        presentation = &entity.Add<WorldPresentation>();
        presentation->Attach(world);
    }
    return *presentation;
}

} // namespace korvun::game
