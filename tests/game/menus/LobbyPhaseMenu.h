#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The menus' side of a lobby phase without a store: nothing is sent, the lobby's events are raised by hand.
struct LobbyPhaseMenu : DoruvMultiplayerController::Menu {
    void GoToLoadingScreen(std::shared_ptr<LaunchData> started) override { launch = std::move(started); }
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return words; }
    const std::vector<std::string>& rightWords() const override { return words; }
    void SaveSettings() override { }
    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> words { "Dawn" };
};

} // namespace korvun::game::test
