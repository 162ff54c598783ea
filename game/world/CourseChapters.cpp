#include "game/world/CourseChapters.h"

#include "game/insurgents/DotSystem.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/Population.h"
#include "game/world/ReputationAccounts.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Phase;

bool SerializeCourseChapter(Context& context, std::string_view chapter, const std::function<void()>& body)
{
    if (context.phase == Phase::Loading) {
        const auto* load = dynamic_cast<const korvun::engine::LoadContext*>(&context);
        if (load == nullptr || !load->HasChapter(chapter)) return false;
    }
    context.Chapter(chapter);
    body();
    return true;
}

namespace {

/// Each zone's hexes by display group, in the order the regrouping shuffled them, and the group of its outside
/// hexes: the regrouping draws from the game's generator over these lists, so they go on as they stood.
void SerializeHexGroups(WorldController& world, Context& context, Phase phase)
{
    auto count = static_cast<int32_t>(world.zones.size());
    context.Serialize(count);
    if (phase == Phase::Loading && count != static_cast<int32_t>(world.zones.size()))
        throw DataFormatError("the hex groups are kept for " + std::to_string(count) + " zones, and the map has "
            + std::to_string(world.zones.size()));
    for (ZoneController* zone : world.zones) {
        std::string ident = zone->ident();
        context.Serialize(ident);
        if (ident != zone->ident())
            throw DataFormatError("the hex groups name the zone '" + ident + "' where '" + zone->ident() + "' stands");
        int32_t majority = zone->hexIndexMajority;
        context.Serialize(majority);
        std::array<std::vector<int32_t>, 3> groups;
        if (phase == Phase::Saving) {
            for (size_t g = 0; g < groups.size(); ++g)
                for (const Hex* hex : zone->hexpop[g]) {
                    const auto found = std::find(zone->_hexesInside.begin(), zone->_hexesInside.end(), hex);
                    groups[g].push_back(static_cast<int32_t>(found - zone->_hexesInside.begin()));
                }
        }
        for (std::vector<int32_t>& group : groups)
            context.Serialize(group);
        if (phase != Phase::Loading) continue;
        const auto refuse = [&ident](const std::string& why) {
            return DataFormatError("the hex groups of zone '" + ident + "' " + why);
        };
        if (majority < 0 || majority > 2) throw refuse("give its outside hexes the group " + std::to_string(majority));
        std::vector<bool> placed(zone->_hexesInside.size(), false);
        for (const std::vector<int32_t>& group : groups)
            for (const int32_t place : group) {
                if (place < 0 || static_cast<size_t>(place) >= placed.size())
                    throw refuse("hold a hex " + std::to_string(place) + " of " + std::to_string(placed.size()));
                if (placed[static_cast<size_t>(place)])
                    throw refuse("hold the hex " + std::to_string(place) + " twice");
                placed[static_cast<size_t>(place)] = true;
            }
        if (std::find(placed.begin(), placed.end(), false) != placed.end())
            throw refuse("leave out some of its " + std::to_string(placed.size()) + " hexes");
        Lattice* grid = zone->lattice.Get();
        const auto tint = [grid](Hex& hex, int32_t group) {
            hex.popIndex = group;
            if (grid != nullptr) hex.SetColor(grid->hexColors[static_cast<size_t>(group)]);
        };
        for (size_t g = 0; g < groups.size(); ++g) {
            zone->hexpop[g].clear();
            for (const int32_t place : groups[g]) {
                Hex* hex = zone->_hexesInside[static_cast<size_t>(place)];
                zone->hexpop[g].push_back(hex);
                tint(*hex, static_cast<int32_t>(g));
            }
        }
        zone->hexIndexMajority = majority;
        for (Hex* hex : zone->_hexesOutside)
            tint(*hex, majority);
    }
}

/// The fractions of persons under way in every pair of population values, and the flows booked since the pipes'
/// last step: the rules' small rates add up in them over turns.
void SerializePopulationPipes(WorldController& world, Context& context, Phase phase)
{
    PopulationPipes& pipes = *world.populationpipes;
    auto values = static_cast<int32_t>(pipes.Count());
    auto count = static_cast<int32_t>(pipes.PipeCount());
    context.Serialize(values).Serialize(count);
    if (phase == Phase::Loading && (values != pipes.Count() || count != static_cast<int32_t>(pipes.PipeCount())))
        throw DataFormatError("the population pipes are kept for " + std::to_string(values)
            + " values, and this map has " + std::to_string(pipes.Count()));
    // Most pairs never trade persons: only the pipes holding a fraction are written.
    std::vector<int32_t> places;
    std::vector<float> fractions;
    for (size_t i = 0; i < pipes.Pipes().size(); ++i)
        if (pipes.Pipes()[i].fraction != 0.0f) {
            places.push_back(static_cast<int32_t>(i));
            fractions.push_back(pipes.Pipes()[i].fraction);
        }
    context.Serialize(places).Serialize(fractions);
    std::vector<const Population*> byId(static_cast<size_t>(pipes.Count()), nullptr);
    for (ZoneController* zone : world.zones)
        if (ZoneSimulate* local = zone->simulation.get())
            for (const Population* value : { &local->gov_supporter, &local->neutral_supporter, &local->dead_population,
                     &local->hostile_supporter, &local->local_gov_police })
                if (value->pipeid >= 0 && value->pipeid < pipes.Count())
                    byId[static_cast<size_t>(value->pipeid)] = value;
    const auto idOf = [](const Population* value) { return value != nullptr ? value->pipeid : -1; };
    const auto valueOf = [&byId](int32_t id) -> const Population* {
        if (id == -1) return nullptr;
        if (id < 0 || static_cast<size_t>(id) >= byId.size() || byId[static_cast<size_t>(id)] == nullptr)
            throw DataFormatError("a booked flow names the population value " + std::to_string(id));
        return byId[static_cast<size_t>(id)];
    };
    auto booked = static_cast<int32_t>(pipes.events.size());
    context.Serialize(booked);
    if (booked < 0) throw DataFormatError("the population pipes count " + std::to_string(booked) + " flows");
    // Read one at a time: a count the file cannot hold ends at the file's end, with no room taken for it first.
    std::vector<PopulationEvent> read;
    for (int32_t i = 0; i < booked; ++i) {
        PopulationEvent flow = phase == Phase::Loading ? PopulationEvent {} : pipes.events[static_cast<size_t>(i)];
        int32_t from = idOf(flow.from);
        int32_t to = idOf(flow.to);
        context.Serialize(from).Serialize(to).Serialize(flow.amount);
        flow.from = valueOf(from);
        flow.to = valueOf(to);
        if (phase == Phase::Loading) read.push_back(flow);
    }
    if (phase == Phase::Loading) pipes.events = std::move(read);
    if (phase != Phase::Loading) return;
    if (places.size() != fractions.size())
        throw DataFormatError("the population pipes hold " + std::to_string(places.size()) + " places and "
            + std::to_string(fractions.size()) + " fractions");
    for (PopulationPipes::Pipe& pipe : pipes.Pipes())
        pipe.fraction = 0.0f;
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] < 0 || places[i] >= count)
            throw DataFormatError(
                "a population pipe stands at " + std::to_string(places[i]) + " of " + std::to_string(count));
        pipes.Pipes()[static_cast<size_t>(places[i])].fraction = fractions[i];
    }
}

/// What the region state carries that its record leaves out: the zone the last convoy set out from (the next one
/// leaves from another) and the region window's reputation accounts, which the lose tip weighs.
void SerializeRegion(WorldController& world, Context& context, Phase phase)
{
    WorldSimulation& region = *world.simulation;
    std::string lastConvoy = region.convoy_last_deployment_zone != nullptr ? region.convoy_last_deployment_zone->ident()
                                                                           : std::string("(NULL)");
    context.Serialize(lastConvoy);
    if (phase == Phase::Loading) {
        region.convoy_last_deployment_zone = lastConvoy == "(NULL)" ? nullptr : world.FindZone(lastConvoy);
        if (lastConvoy != "(NULL)" && region.convoy_last_deployment_zone == nullptr)
            throw DataFormatError("the last convoy set out from the zone '" + lastConvoy + "', which this map lacks");
    }
    for (ReputationAccounts::Account& account : region.reputationAccounts.Accounts()) {
        context.Serialize(account.lastValue);
        for (float& change : account.changes)
            context.Serialize(change);
        auto next = static_cast<int32_t>(account.next);
        auto count = static_cast<int32_t>(account.count);
        context.Serialize(next).Serialize(count);
        constexpr auto kSteps = static_cast<int32_t>(ReputationAccounts::kRecentSteps);
        if (next < 0 || next >= kSteps || count < 0 || count > kSteps)
            throw DataFormatError(
                "a reputation account keeps " + std::to_string(count) + " changes from " + std::to_string(next));
        account.next = static_cast<size_t>(next);
        account.count = static_cast<size_t>(count);
    }
}

} // namespace

void SerializeWorldCourse(WorldController& world, Context& context, Phase phase)
{
    // First the clock's seconds, which the timers of the chapters after it count from.
    if (world.simulator != nullptr) world.simulator->SerializeCourse(context, phase);
    if (world.simulation != nullptr)
        SerializeCourseChapter(context, "region_under_way", [&] { SerializeRegion(world, context, phase); });
    SerializeCourseChapter(context, "hex_groups", [&] { SerializeHexGroups(world, context, phase); });
    if (world.populationpipes != nullptr)
        SerializeCourseChapter(context, "population_pipes", [&] { SerializePopulationPipes(world, context, phase); });
    if (world.dotsystem != nullptr)
        SerializeCourseChapter(context, "dots_under_way", [&] { world.dotsystem->SerializeCourse(context); });
    // The systems above the world, in the order their chapters refer to each other: the missions name the
    // journeys read before them.
    for (const char* kind : { "ZoneActions", "MissionController", "GameEvents", "GameDecisions" })
        if (auto* course = dynamic_cast<ICourseRecord*>(world.TakenOver(kind))) course->SerializeCourse(context, phase);
    // Last: the tokens' order, once every system has made its markers again.
    if (auto* course = dynamic_cast<ICourseRecord*>(world.tokenSystem)) course->SerializeCourse(context, phase);
    // The aircraft on their way, after the tokens: they make no markers and name no token.
    if (auto* course = dynamic_cast<ICourseRecord*>(world.TakenOver("VehicleSystem")))
        course->SerializeCourse(context, phase);
}

} // namespace korvun::game
