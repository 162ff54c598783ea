#pragma once

// The uplink's minimap of one match, fed by a real match driver over the loopback (the other game runs on the
// same world), its frame as tall as the reference so that a map unit is an interface unit.

#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/RebelMoveAbilityHelper.h"

#include "game/map/multiplayer/MultiplayerMinimapZone.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneController.h"

#include "tests/game/multiplayer/match/ui/OtherGameOverLoopback.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

using korvun::ui::MinimapAAButton;
using korvun::ui::MultiplayerMinimapZone;
using AbilityType = MultiplayerMinimapZone::AbilityType;

/// The uplink's minimap of one match, its frame as tall as the reference so that a map unit is an interface unit.
struct MinimapRig {
    explicit MinimapRig(bool versus)
        : MinimapRig(versus, MatchOnFixtureMap(versus), "levels/Fixture2d", {}, "Echo", { 700.0f, 300.0f })
    {
    }
    /// The match on an official map's level of the game's data, the minimap's frame of that size.
    MinimapRig(bool versus, const Launcher& official, eng::Vector2 frameSize)
        : MinimapRig(versus, MatchOnFixtureMap(versus, official),
            "levels/" + std::string(LevelSceneName(official.level_scene2d)),
            std::filesystem::path(VESKO_SOURCE_DIR) / "data", {}, frameSize)
    {
    }

private:
    MinimapRig(bool versus, std::shared_ptr<LaunchData> launch, const std::string& level,
        const std::filesystem::path& data, const std::string& headquarters, eng::Vector2 frameSize)
        : fixture(std::move(launch), 10, level, data)
        , other(*fixture.world)
    {
        fixture.world->PlaceNexus(headquarters.empty() ? *fixture.world->zones.front() : fixture.Zone(headquarters));
        // The other region holds still while the test shapes it: no turn runs under the frames (past the match's
        // lock above the pause, as the match holds its clock for the other game).
        fixture.Clock().SetSpeedIntervalPastLock(Simulator::GameSpeed::Pause);
        screen = &eng::CreateEntity("Uplink");
        screen->Add<eng::Canvas>();
        screen->Add<eng::UiRect>();
        eng::Entity& frameEntity = eng::CreateEntity("Minimap", &screen->GetTransform());
        eng::UiRect& frame = frameEntity.Add<eng::UiRect>();
        frame.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        frame.SetSizeDelta(frameSize);
        map = &korvun::ui::MultiplayerMinimap::Build(
            frame, *fixture.world, other.receiving.region, other.driver->opponentWorldInfo(), !versus);
        map->realTime = [this] { return now; };
        map->playSound = [this](const std::string& sound) { sounds.push_back(sound); };
        map->sendActiveAbility = [this](GiftCard::Type type, int32_t zone) { sent.emplace_back(type, zone); };
        map->rebelMoveAbilityHelper().sendMove = [this](int32_t from, int32_t to, bool tunnel, int32_t count) {
            moves.push_back({ from, to, tunnel ? 1 : 0, count });
        };
        fixture.harness.Step();
        map->OnOpen();
    }

public:
    MultiplayerMinimapZone& Zone(const std::string& name) const
    {
        MultiplayerMinimapZone* zone = map->Zone(fixture.Zone(name).index);
        if (zone == nullptr) throw std::runtime_error("the minimap lacks " + name);
        return *zone;
    }
    /// The other region's quarter update, received and taken in by the minimap.
    void Quarter()
    {
        EXPECT_TRUE(other.Quarter(fixture.Region(), *fixture.world));
        fixture.harness.Step();
    }
    MinimapAAButton& Button(AbilityType type) const
    {
        for (auto& button : map->aaButtons)
            if (button->abilityType == type) return *button.Get();
        throw std::runtime_error("no such button");
    }
    void Point(MultiplayerMinimapZone& zone) const { map->zoneRaycaster->Update(zone.centre(), map->AllZones()); }

    FixtureWorld fixture;
    OtherGameOverLoopback other;
    eng::Entity* screen = nullptr; ///< The canvas the minimap's frame stands on.
    korvun::ui::MultiplayerMinimap* map = nullptr;
    float now = 50.0f;
    std::vector<std::string> sounds;
    std::vector<std::pair<GiftCard::Type, int32_t>> sent;
    std::vector<std::vector<int32_t>> moves;
};

} // namespace korvun::game::test
