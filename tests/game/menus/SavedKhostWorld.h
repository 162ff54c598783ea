#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"
#include "game/app/tables/Launcher.h"

#include "foundation/data/Context.h"
#include "foundation/data/SaveMeta.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A game on Khost whose world is one small chapter, saved the way the game saves.
class KhostWorld : public ISavedWorld {
public:
    KhostWorld()
        : launch(std::make_shared<LaunchData>(Launcher::Khost()))
    {
        launch->operationName = "Operation 'Quiet Valley'";
        launch->difficulty = 2;
    }
    korvun::engine::SaveMeta::GameSummary GetSaveSummary() const override
    {
        korvun::engine::SaveMeta::GameSummary summary;
        summary.operationName = launch->operationName;
        summary.mapIdent = "KHOST";
        summary.difficulty = launch->difficulty;
        summary.gameturn = gameturn;
        summary.picture = picture;
        if (scenarioDir) summary.scenario = korvun::engine::SaveMeta::GameSummary::Scenario { *scenarioDir, 7, "", "" };
        return summary;
    }
    LaunchData& GetLaunchData() override { return *launch; }
    void SerializeWorld(korvun::engine::Context& context, korvun::engine::Phase) override
    {
        context.Chapter("WorldController");
        int32_t turn = 40;
        context.Serialize(turn);
    }

    std::shared_ptr<LaunchData> launch;
    int32_t gameturn = 40;
    std::vector<uint8_t> picture; ///< The world's picture the header keeps.
    std::optional<std::string> scenarioDir; ///< The custom scenario's folder the header names.
};

} // namespace korvun::game::test
