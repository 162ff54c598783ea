/*
 * Writes and reads the state of the zone projects, with the same statements serving both
 * directions, so the order of the Serialize calls is the save format. Serialize handles the
 * project definitions, each zone's running projects, the builder limits and the priority counts;
 * on loading it rebuilds the running projects through StartAction. SerializeCourse adds the finer
 * state of those projects and has to load after Serialize, because it fills in entries that must
 * already exist.
 */
#include "game/zoneprojects/ZoneActions.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

namespace korvun::game::projects {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// When saving, count goes out and comes back unchanged; when loading, the value read replaces it.
// A negative count is refused here, before a caller's loop would take it for an empty list.
int32_t ReadCount(Context& context, int32_t count, const std::string& what)
{
    context.Serialize(count);
    if (count < 0) throw DataFormatError("the zone projects' chapter holds " + std::to_string(count) + " " + what);
    return count;
}

} // namespace

void ZoneActions::Serialize(Context& context, Phase phase)
{
    context.Chapter(kKind);
    const int32_t projects = ReadCount(context, static_cast<int32_t>(actions.size()), "projects");
    for (int32_t i = 0; i < projects; ++i) {
        std::string ident = phase == Phase::Saving ? actions[static_cast<size_t>(i)].ident : std::string();
        context.Serialize(ident);
        ZoneAction* into = phase == Phase::Saving ? &actions[static_cast<size_t>(i)] : Lookup(ident);
        ZoneAction dummy;
        // The record's fields must be read even when the project is unknown, or everything after
        // it would be read from the wrong place. The dummy takes them and is then dropped.
        if (into == nullptr) {
            Log::Warning("Can't find action '{0}' during deserialization. Creating dummy at hoc.", ident);
            into = &dummy;
        }
        context.Serialize(*into);
    }

    // The number of zones is not written, so a save reads back only in a world with as many zones.
    // Their order may differ, since each is found by its ident.
    for (ZoneController* worldZone : world.zones) {
        std::string ident = worldZone->ident();
        context.Serialize(ident);
        ZoneController* zone = worldZone;
        if (phase == Phase::Loading) {
            zone = world.FindZone(ident);
            if (zone == nullptr) {
                Log::Warning("Could not load zone '{0}' for deserialize.", ident);
                zone = world.zones.front();
            }
        }
        LocalActions& local = Of(*zone);
        // A game loaded over one under way takes the save's projects only: those the running game started since
        // go, or the zone would build both.
        if (phase == Phase::Loading) {
            for (const LocalZoneAction& before : local.active)
                local.started.Remove(before.action->index);
            local.active.clear();
        }
        const int32_t running
            = ReadCount(context, static_cast<int32_t>(local.active.size()), "projects under construction");
        for (int32_t i = 0; i < running; ++i) {
            std::string project;
            int32_t builder = 0, startTurn = 0;
            float points = 0.0f;
            if (phase == Phase::Saving) {
                const LocalZoneAction& saved = local.active[static_cast<size_t>(i)];
                project = saved.action->ident;
                builder = static_cast<int32_t>(saved.builder);
                startTurn = saved.start_turn;
                points = saved.build_points;
            }
            context.Serialize(project).Serialize(builder).Serialize(startTurn).Serialize(points);
            if (phase != Phase::Loading) continue;
            // Checked before the cast, so that StartAction is not handed a Builder outside the
            // known kinds.
            if (builder < 0 || builder >= kBuilderKinds)
                throw DataFormatError("the zone projects' chapter names builder kind " + std::to_string(builder));
            ZoneAction* action = Lookup(project);
            // All four fields of the entry have been read by now, so skipping an unknown project
            // leaves the stream at the next entry.
            if (action == nullptr) {
                Log::Warning("Can't find action '{0}' during local action deserialization.", project);
                continue;
            }
            StartAction(*action, *zone, static_cast<Builder>(builder), startTurn, points);
            // The saved number of starts left already counts this start: a load must not count it twice.
            ++action->max_fire_cap;
        }
    }

    // Comes after the zones, so that on loading the saved pools, limits and families replace
    // whatever restarting the projects left in them. The sets are emptied first for the same
    // reason.
    for (int32_t kind = 0; kind < kBuilderKinds; ++kind) {
        if (phase == Phase::Loading) {
            active_build_families[kind].Clear();
            active_action_families[kind].Clear();
        }
        context.Serialize(global_builder_pool[kind]);
        context.Serialize(max_builders_per_build_family[kind]);
        context.Serialize(max_builders_per_action_family[kind]);
        context.Serialize(active_build_families[kind]);
        context.Serialize(active_action_families[kind]);
    }
    // Older saves do not hold this table, and reading it would swallow the data that follows.
    // Setup counts it afresh from the zones in its SpawningPrimary phase.
    if (context.version >= SerializationVersion::V4) context.Serialize(active_priorities);
}

// Stricter than Serialize: zones must come in the same order under the same idents, and speed_mult
// values are matched to priorities by position, so reordering a zone's priorities changes what old
// saves mean.
void ZoneActions::SerializeCourse(Context& context, Phase phase)
{
    SerializeCourseChapter(context, "zone_projects_under_way", [&] {
        for (ZoneController* worldZone : world.zones) {
            std::string ident = worldZone->ident();
            context.Serialize(ident);
            if (ident != worldZone->ident())
                throw DataFormatError("the zone projects under way name the zone '" + ident + "' where '"
                    + worldZone->ident() + "' stands");
            LocalActions& local = Of(*worldZone);
            for (ZoneActionPriority* priority : local.priorities)
                context.Serialize(priority->speed_mult);
            korvun::engine::SerializeTextSetSlots(context, local.families);
            const int32_t running = ReadCount(context, static_cast<int32_t>(local.active.size()), "projects under way");
            // States below are matched by position, so the lists must be equally long. If the save
            // had 3 projects and Serialize could restore only 2 of them, loading stops here.
            if (phase == Phase::Loading && running != static_cast<int32_t>(local.active.size()))
                throw DataFormatError("zone '" + ident + "' has " + std::to_string(local.active.size())
                    + " projects under way where the saved game had " + std::to_string(running));
            for (LocalZoneAction& project : local.active) {
                auto state = static_cast<int32_t>(project.state);
                context.Serialize(state);
                // The number is checked before it becomes a State. Completed has to remain the
                // last enumerator, as it is the upper limit here.
                if (state < 0 || state > static_cast<int32_t>(LocalZoneAction::State::Completed))
                    throw DataFormatError(
                        "a project under way in '" + ident + "' is in the state " + std::to_string(state));
                project.state = static_cast<LocalZoneAction::State>(state);
            }
        }
    });
}

} // namespace korvun::game::projects
