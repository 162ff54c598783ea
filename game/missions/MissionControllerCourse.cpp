#include "game/missions/MissionController.h"

#include "game/missions/MissionRules.h"

#include "game/world/CourseChapters.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Phase;

namespace {

/// A count written before the entries it counts; loading refuses a negative one.
int32_t SerializeCount(Context& context, size_t held, const char* what)
{
    auto count = static_cast<int32_t>(held);
    context.Serialize(count);
    if (count < 0) throw DataFormatError("the operations count " + std::to_string(count) + " " + what);
    return count;
}

} // namespace

void MissionController::SerializeCourse(Context& context, Phase phase)
{
    SerializeCourseChapter(context, "missions_under_way", [&] {
        const bool loading = phase == Phase::Loading;
        const auto kindNamed = [this](const std::string& ident) {
            Mission* kind = Find(ident);
            if (kind == nullptr) throw DataFormatError("the insurgents have no operation '" + ident + "'");
            return kind;
        };
        // The counts of operations stopped, which the kinds' records before leave out.
        const int32_t kinds = SerializeCount(context, missions.size(), "kinds");
        for (int32_t i = 0; i < kinds; ++i) {
            std::string ident = loading ? std::string() : missions[static_cast<size_t>(i)]->ident;
            context.Serialize(ident);
            Mission* kind = loading ? kindNamed(ident) : missions[static_cast<size_t>(i)].get();
            context.Serialize(kind->num_failed);
            // The limits the kinds' set-up worked out from the region as the game began, which a loaded game's
            // set-up would work out afresh from the region as it stands.
            context.Serialize(kind->any_mission_zone_cooldown).Serialize(kind->delay_between_starting);
            context.Serialize(kind->delay_between_ending).Serialize(kind->max_active);
            context.Serialize(kind->halt_on_soldier).Serialize(kind->halt_on_security_chance);
            context.Serialize(kind->halt_on_airstrike).Serialize(kind->discoverable);
        }
        const int32_t forced = SerializeCount(context, forcedMissions.size(), "queued");
        if (loading) forcedMissions.clear();
        for (int32_t i = 0; i < forced; ++i) {
            std::string zone = loading ? std::string() : forcedMissions[static_cast<size_t>(i)].first->ident();
            std::string kind = loading ? std::string() : forcedMissions[static_cast<size_t>(i)].second->ident;
            context.Serialize(zone).Serialize(kind);
            if (loading)
                forcedMissions.emplace_back(
                    mission_rules::SavedZone(world, zone, "a queued operation's zone"), kindNamed(kind));
        }
        if (loading) {
            // A world read over a running game lets its operations go first, as the saved game never had them.
            while (!active.empty())
                DoAbortLogic(active.size() - 1);
            for (const std::unique_ptr<Mission>& kind : missions)
                kind->num_active = 0;
        }
        const int32_t running = SerializeCount(context, active.size(), "running");
        for (int32_t i = 0; i < running; ++i) {
            LocalMission* local = loading ? nullptr : active[static_cast<size_t>(i)].get();
            std::string kind = loading ? std::string() : local->mission.ident;
            std::string zone = loading ? std::string() : local->zone->ident();
            eng::Vector2 position = loading ? eng::Vector2 {} : local->position;
            context.Serialize(kind).Serialize(zone).Serialize(position);
            if (loading) {
                Mission& mission = *kindNamed(kind);
                ZoneController& where = *mission_rules::SavedZone(world, zone, "a running operation's zone");
                local = &mission.ResumeLocalMission(*this, where, position);
                where.missions.push_back(local);
                ++mission.num_active;
            }
            local->SerializeCourse(context);
        }
    });
}

} // namespace korvun::game
