#include "game/services/WorldServices.h"

#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"

#include "game/app/platform/Analytics.h"
#include "game/app/platform/AndroidSync.h"

#include "eng/core/Entity.h"

namespace korvun::game {

void WorldServices::Attach(WorldController& world)
{
    m_sync = world.events.resultsRecorded.Connect([](const ScoreCard&) { AndroidSync::SilentSync(); });
    m_analytics = world.events.analytics.Connect(
        [](std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers) {
            Analytics::Kibana(ident, texts, numbers);
        });
    // What the world raised while its level loaded, before the program connected the services.
    world.RaiseHeldAnalytics();
}

WorldServices& ConnectWorldServices(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    WorldServices* services = entity.Get<WorldServices>();
    if (services == nullptr) {
        services = &entity.Add<WorldServices>();
        services->Attach(world);
    }
    return *services;
}

} // namespace korvun::game
