#include "game/services/WorldServices.h"

#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"

#include "game/app/platform/AndroidSync.h"
#include "game/app/platform/SteamBoards.h"
#include "game/app/platform/StoreCallbackPump.h"
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/shell/Analytics.h"

#include "eng/core/Entity.h"
#include "foundation/core/Log.h"
#include "platform/DesktopStore.h"

namespace korvun::game {

using korvun::engine::Log;

void WorldServices::Attach(WorldController& world)
{
    // Counted in the record the settings file is written from; the change lands with the next settings save.
    m_statistic = world.events.statistic.Connect([](const std::string& key, float amount) {
        if (!CloudSettings::Current().RaiseStatistic(key, amount))
            Log::Warning("No lifetime statistic '{0}' to raise by {1}.", key, amount);
    });
    m_achievement = world.events.achievement.Connect([&world](const std::string& ident) {
        const Achievement* achievement = Achievement::Find(ident);
        if (achievement == nullptr) {
            Log::Warning("No achievement '{0}' to unlock.", ident);
            return;
        }
        world.Achievements().Unlock(*achievement);
    });
    m_performance = world.events.performanceWarning.Connect([] { Analytics::Kibana("performance_fps_warning"); });
    m_sync = world.events.resultsRecorded.Connect([](const ScoreCard&) { AndroidSync::SilentSync(); });
    m_analytics = world.events.analytics.Connect(
        [](std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers) {
            Analytics::Kibana(ident, texts, numbers);
        });
    m_storeScore
        = world.events.storeScore.Connect([](const HighScoreEntry& entry, std::string_view board, bool challenge) {
              SteamBoards::Post(platform::DesktopStore::Shared(), entry, board,
                  challenge ? SteamLeaderboard::BoardDataType::Challenge : SteamLeaderboard::BoardDataType::MapScore);
          });
    // What the world raised while its level loaded, before the program connected the services.
    world.RaiseHeldAnalytics();
}

WorldServices& ConnectWorldServices(WorldController& world)
{
    // The store answers what the game's services ask of it on the frames of the game.
    StoreCallbackPump::EnsureRunning();
    eng::Entity& entity = world.GetEntity();
    WorldServices* services = entity.Get<WorldServices>();
    if (services == nullptr) {
        services = &entity.Add<WorldServices>();
        services->Attach(world);
    }
    return *services;
}

} // namespace korvun::game
