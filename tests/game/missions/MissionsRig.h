#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionToken.h"

#include "tests/game/tokens/TokenWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A kind of operation made for the tests: its urge per zone, its halts and the phases its local missions run
/// are the test's to set.
class ScriptedMission : public Mission {
public:
    explicit ScriptedMission(int32_t kind_index, std::string kind_ident = "scripted")
        : Mission(kind_index, std::move(kind_ident), "movement")
    {
    }
    bool CanBegin(WorldController&) override { return true; }
    float UrgeToBegin(WorldController&, ZoneController& zone) override
    {
        const auto found = urges.find(zone.ident());
        return found == urges.end() ? 0.0f : found->second;
    }
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController&, ZoneController& zone, bool) override
    {
        ++built;
        LocalMission& local = controller.Start<LocalMission>(*this, zone);
        if (phases) phases(local);
        if (abortAtCreation) local.Abort(AbortReason::FailedToStart);
        return { &local };
    }
    std::map<std::string, float> urges;
    std::function<void(LocalMission&)> phases;
    bool abortAtCreation = false;
    int32_t built = 0;
};

/// The fixture world, quiet and fully known, with its token collection and the insurgents' director; the
/// director's own kinds are kept unless a test clears them.
struct MissionsRig : TokenWorldRig {
    MissionsRig()
    {
        RevealAndQuietEveryZone(*fixture.world);
        for (ZoneController* zone : fixture.world->zones) {
            ZoneSimulate& z = zone->local();
            z.security_level = 0;
            z.num_forts = 0;
            z.has_militairy_hq = false;
        }
        director = MissionController::AddTo(*fixture.world);
        if (director == nullptr) throw std::runtime_error("the world has no place for the missions");
    }
    /// Missions' insurgents arrive in the turn they leave, so a test sees a whole operation in a few turns;
    /// the walk over the lattice is the journeys' own.
    void ArriveAtOnce()
    {
        director->travel = [this](ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent,
                               bool) { return game::ArriveAtOnce(*fixture.world, from, to, persons, intent); };
    }
    ScriptedMission& OnlyScripted()
    {
        director->missions.clear();
        director->missions.push_back(std::make_unique<ScriptedMission>(0));
        return static_cast<ScriptedMission&>(*director->missions.front());
    }
    void DirectorTurn() { director->SimulateQ0(fixture.Region(), *fixture.world); }
    ZoneController& Zone(const std::string& ident) const { return fixture.Zone(ident); }
    /// Persons of the insurgents anywhere: in dots, travelling and hidden.
    int32_t InsurgentsEverywhere() const
    {
        int32_t persons = 0;
        for (ZoneController* zone : fixture.world->zones) {
            const ZoneSimulate& z = zone->local();
            persons += z.rebel_rebel + z.rebel_rebel_traveling + z.rebel_rebel_hiding;
        }
        return persons;
    }

    MissionController* director = nullptr;
};

/// The same on the fixture level played with another launch (another map's rules).
struct MissionsRigOn {
    explicit MissionsRigOn(std::shared_ptr<LaunchData> launch)
        : fixture(std::move(launch))
    {
        fixture.world->GetEntity().Add<WorldTokens>();
        director = MissionController::AddTo(*fixture.world);
        if (director == nullptr) throw std::runtime_error("the world has no place for the missions");
    }
    void DirectorTurn() { director->SimulateQ0(fixture.Region(), *fixture.world); }
    ZoneController& Zone(const std::string& ident) const { return fixture.Zone(ident); }

    FixtureWorld fixture;
    MissionController* director = nullptr;
};

} // namespace korvun::game::test
