#pragma once

#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/LobbyClient.h"
#include "platform/LobbyService.h"
#include "platform/StoreIds.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vesko::test {

/// Records the "Hello" messages a game receives.
struct HelloReceiver : korvun::game::IKorvunPacketReceiver {
    HelloReceiver()
    {
        members.Method<std::string>(
            "Hello", std::function<void(std::string)>([this](std::string text) { heard.push_back(std::move(text)); }));
    }
    const korvun::game::ReceiverMembers& NetworkMembers() const override { return members; }
    korvun::game::ReceiverMembers members;
    std::vector<std::string> heard;
};

/// A game's lobby session with what it heard.
struct Player {
    HelloReceiver hello;
    std::unique_ptr<korvun::game::LobbySession> session;
    korvun::game::VeskoLobbyManager& lobby() { return session->lobby(); }
    korvun::game::SteamNetworkManager& transport() { return session->transport(); }
    platform::LobbyClient& store() { return session->store(); }
};

/// A lobby service in this process on a free loopback port, and the games that meet at it; the frames of all
/// run in turn.
struct LobbyServiceTest : ::testing::Test {
    void SetUp() override
    {
        platform::LobbyService::Caps caps;
        service = platform::LobbyService::Listen(
            { "127.0.0.1", 0 }, caps, [this](std::string_view line) { serviceLines.emplace_back(line); });
        ASSERT_TRUE(service);
    }

    Player& AddPlayer(uint64_t number, const std::string& name, int32_t versusRank = 0,
        std::optional<int32_t> mapSeeds = std::nullopt)
    {
        auto player = std::make_unique<Player>();
        korvun::game::LobbySession::Options options;
        options.service = { "127.0.0.1", service->port() };
        options.user = platform::MakeStoreId(platform::StoreIdKind::User, number);
        options.name = name;
        options.versusRank = versusRank;
        options.mapSeeds = mapSeeds;
        player->session = korvun::game::LobbySession::Open(options, { &player->hello });
        EXPECT_TRUE(player->session);
        players.push_back(std::move(player));
        Player& added = *players.back();
        EXPECT_TRUE(PumpUntil([&] { return added.transport().initialized(); }));
        return added;
    }

    /// Runs frames (game and real time advancing by the step) until the condition holds or the limit passes.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3),
        float gameStep = 0.016f, float realStep = 0.016f)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            service->Poll(1);
            for (auto& player : players)
                player->session->Tick(gameStep, realStep);
            if (done()) return true;
        }
        return done();
    }
    /// The first game hosts a public lobby and the second, once it has read the lobby's data, joins it.
    void HostAndJoin(Player& a, Player& b, bool versus = false)
    {
        std::unique_ptr<korvun::game::SteamLobbyData> mode = a.lobby().CreateEmptyLobbyMetadata();
        if (versus) mode->gameMode = korvun::game::SteamLobbyData::NetworkGameMode::versus;
        a.lobby().Host(platform::lobbywire::LobbyType::Public, std::move(mode));
        ASSERT_TRUE(PumpUntil([&] { return a.lobby().currentLobbyID() != 0; }));
        b.store().RequestLobbyData(a.lobby().currentLobbyID());
        Settle();
        b.lobby().JoinLobby(a.lobby().currentLobbyID(), false);
    }
    void Settle()
    {
        PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    test_support::LogCapture log;
    std::unique_ptr<platform::LobbyService> service;
    std::vector<std::string> serviceLines;
    std::vector<std::unique_ptr<Player>> players;
};

} // namespace vesko::test
