#pragma once

// Two game windows of their own processes meet over a lobby service of the case's own; the co-op, competitive and
// chatting cases take the same road to their match.

#include "DesktopFrontEndWindowTest.h"

#include "BootScene.h"
#include "ScreenshotComparison.h"

#include "foundation/view/ErrorBox.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/campaign/ScoreCard.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/GameOverWindow.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CoopBar.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerUplinkButton.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/NotificationBox.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Toggle.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/support/RunProgram.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#ifdef VESKO_LOBBY_PATH
namespace korvun::game {

/// Two game windows, each its own process, meet over a real lobby service on the loopback: the first window's
/// quick match hosts, the second's (this program again, running the second window's case) finds and joins it.
class TwoGameWindowsTest : public DesktopFrontEndWindowTest {
protected:
    /// Names the lobby service for the second window's process; set only for that process.
    static constexpr const char* kSecondWindowLobby = "VESKO_TEST_SECOND_WINDOW_LOBBY";

    /// One side's road from its home through a quick match (co-operative, or `versus`) to the set-up screen, where
    /// it sees the other window's choices: that screen, or none. `hosted` runs once this side's lobby stands.
    MPGameSetup* MeetOnTheSetupScreen(eng::Engine& engine, const std::string& lobbyAddress, bool first,
        const std::function<void()>& hosted, bool versus = false)
    {
        // As the game's program does: the match started from the menus is furnished with its screens.
        korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
        DoRUV3d* root = OpenMenus(engine);
        if (root == nullptr) return nullptr;
        GameSettings& stored = App::sharedSettings();
        stored.storePersonaName = first ? "Aino" : "Bruno";
        (first ? stored.multiplayerNameLeft : stored.multiplayerNameRight) = first ? "Amber" : "Falcon";
        stored.multiplayerAnimal = first ? 5 : 7;
        // A competitive player's operation is its own.
        stored.versusOpNameLeft = first ? "Amber" : "Cobalt";
        stored.versusOpNameRight = first ? "Falcon" : "Heron";
        MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
        if (menus == nullptr) return nullptr;
        menus->serviceAddress = lobbyAddress;
        auto until
            = [&](const std::function<bool()>& done, int frames = 600) { return TickUntil(engine, done, frames); };
        auto* modes
            = ClickTo<MPGameModeSelect>(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->multiplayerButton);
        auto* selected = modes != nullptr ? ClickTo<MPSelectedMode>(engine, *modes->coopButton) : nullptr;
        EXPECT_NE(selected, nullptr);
        if (selected == nullptr) return nullptr;
        // The mode screen's Versus button still answers "Coming Soon": the launch record is set to a competitive
        // match as that screen's own choice of versus sets it.
        if (versus) selected->ConfigureForVersus();
        EXPECT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
        until([] { return false; }, 40); // the first visit's popup comes in
        if (eng::Button* anyway = PopupButton(engine, "Continue anyway")) Click(engine, *anyway);
        EXPECT_TRUE(until([&] { return OpenPopup(engine) == nullptr; }, 180));
        until([] { return false; }, 60); // the popup fades away
        auto* setup = ClickTo<MPGameSetup>(engine, *selected->quickMatchButton);
        EXPECT_NE(setup, nullptr);
        if (setup == nullptr || !menus->session()) return nullptr;
        LobbySession& session = *menus->session();
        if (first) {
            EXPECT_TRUE(until([&] { return session.lobby().isHosting(); }, 1200)) << "no other lobby: this one hosts";
            if (hosted) hosted();
        }
        DoruvMultiplayerController* phase = menus->controller();
        EXPECT_TRUE(until([&] { return phase->IsFullyLoaded() && session.transport().GetOtherPlayer(); }, 60 * 30))
            << "the other window never came";
        // Both words have crossed: each window shows the name the two made, or in versus the other's own.
        const std::string otherName = !versus ? "Amber Falcon" : first ? "Cobalt Heron" : "Amber Falcon";
        until([&] { return setup->opponentNameText->Text() == otherName; }, 300);
        until([] { return false; }, 20);
        return setup;
    }

    /// One side's road from its home through a quick match (co-operative, or `versus`), the set-up screen shared
    /// with the other window and the maps to its game's start: the launch it started, or none. `hosted` runs once
    /// this side's lobby stands.
    std::shared_ptr<LaunchData> QuickMatch(eng::Engine& engine, const std::string& lobbyAddress, bool first,
        const std::function<void()>& hosted, bool versus = false)
    {
        MPGameSetup* setup = MeetOnTheSetupScreen(engine, lobbyAddress, first, hosted, versus);
        DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
        if (setup == nullptr || root == nullptr) return nullptr;
        auto until
            = [&](const std::function<bool()>& done, int frames = 600) { return TickUntil(engine, done, frames); };
        // The second window votes only after its picture and the first takes its own only after that vote has come,
        // so neither picture depends on which process ran ahead.
        if (first) {
            EXPECT_TRUE(until([&] { return setup->opponentVotedNext; }, 60 * 20)) << "the second window never voted";
            until([] { return false; }, 30); // its pin settles
        }
        EXPECT_TRUE(setup->nextButton->interactable);
        EXPECT_TRUE(setup->opponentContentParent->GetEntity().ActiveSelf());
        const std::string mode = versus ? "versus_" : "";
        ExpectScreen(engine, "two_windows_" + mode + (first ? "first" : "second") + "_setup_1280x720.png");
        // Both vote to go on, pick on the maps screen (the host's first picks stand) and ready up.
        Click(engine, *setup->nextButton);
        MPMapSelect* maps = engine.GetScenes().FindOfType<MPMapSelect>();
        EXPECT_TRUE(until([&] { return root->Top() == maps; }, 60 * 20))
            << "votes " << setup->playerVotedNext << setup->opponentVotedNext;
        if (root->Top() != maps) return nullptr;
        until([] { return false; }, 60); // the screen slides in
        Click(engine, *maps->readyButton);
        EXPECT_TRUE(until([&] { return root->launcher && root->launcher->lobbyID != 0; }, 60 * 20))
            << "the countdown never ended in the start";
        const std::shared_ptr<LaunchData> started = root->launcher;
        // The match's world stands in this window, with its driver.
        EXPECT_TRUE(until(
            [&] {
                const WorldController* world = engine.GetScenes().FindOfType<WorldController>();
                return world != nullptr && world->GetEntity().Get<MultiplayerMatchDriver>() != nullptr;
            },
            60 * 20));
        return started;
    }

    /// A lobby service of the test's own on the loopback, and the address it listens on; none (and the test
    /// failed) when it does not come up.
    std::unique_ptr<test_support::BackgroundProgram> ListeningLobby(std::string& address)
    {
        auto service = std::make_unique<test_support::BackgroundProgram>(
            std::vector<std::string> { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
        const bool up = service->WaitForLine("listening on", std::chrono::seconds(5));
        const std::string said = service->Output();
        std::smatch port;
        if (!up || !std::regex_search(said, port, std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)"))) {
            ADD_FAILURE() << "the lobby service does not listen: " << said;
            return nullptr;
        }
        address = "127.0.0.1:" + port[1].str();
        return service;
    }
    /// This program again, running only the other window's case, on the same display; `lobbyVariable` names the
    /// lobby service for it.
    std::unique_ptr<test_support::BackgroundProgram> OtherWindow(
        const std::string& testCase, const char* lobbyVariable, const std::string& address, const std::string& output)
    {
        return std::make_unique<test_support::BackgroundProgram>(
            std::vector<std::string> {
                std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + testCase },
            folder.Path() / output,
            std::vector<std::string> {
                std::string(lobbyVariable) + "=" + address, "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0" });
    }

    /// The places of the desktop match screen at 1280 x 720 a reference cannot hold: the map itself around and
    /// between the panels (its clouds, fog and tokens move with the turns each process happened to play), and the
    /// panels' live figures (funds, the date, the zone's and the partner's numbers), and the clock, whose lights
    /// and request box blink on the interface's real time while a speed request stands (the cases check its
    /// texts and looks). What is left is the panels' frames, labels and buttons.
    using Masks = std::vector<eng::test::MaskedRect>;
    static Masks MatchScreenMasks()
    {
        Masks masks { { 0, 0, 1280, 12 }, { 0, 0, 12, 100 }, { 1268, 0, 12, 100 }, { 12, 0, 268, 56 },
            { 280, 0, 60, 100 }, { 940, 0, 55, 100 }, { 340, 64, 600, 36 }, { 0, 100, 995, 510 },
            { 995, 152, 285, 458 }, { 1268, 100, 12, 52 }, { 340, 608, 340, 112 }, { 0, 708, 1280, 12 },
            // The top panel's figures, the date, the competitive uplink button's gauge, the bottom bar's funds,
            // graph and zone.
            { 385, 34, 550, 26 }, { 200, 60, 80, 30 }, { 1000, 14, 263, 34 }, { 55, 645, 130, 40 },
            { 200, 618, 140, 92 }, { 680, 615, 590, 105 },
            // The uplink button, whose label, gauge and ability pictures follow the other game's reports, and the
            // funds' and figures' icons, which swell as the turn's income and changes come: both hang on how far
            // each process happened to play when the picture is taken.
            { 12, 56, 268, 44 }, { 350, 18, 36, 40 }, { 468, 18, 36, 40 }, { 703, 18, 36, 40 }, { 16, 644, 40, 40 } };
        masks.push_back({ 995, 12, 273, 140 });
        return masks;
    }
    /// The match's screen against its picture, once the uplink button has finished any throb: the other game's
    /// reports set it off whenever they come, and it swells the button for a moment.
    void ExpectMatchScreen(eng::Engine& engine, const std::string& name)
    {
        EXPECT_TRUE(TickUntilSeconds(
            engine,
            [&engine] {
                const auto* button = engine.GetScenes().FindOfType<korvun::ui::MultiplayerUplinkButton>();
                return button == nullptr || button->animatorState == "idle";
            },
            5))
            << "the uplink button never came to rest";
        ExpectScreen(engine, name, MatchScreenMasks());
    }
    /// The uplink window over the match: the darkened screen around it, the other region's minimap, graph and
    /// figures, the link's delay and the funds.
    static Masks UplinkMasks()
    {
        return { { 0, 0, 1280, 40 }, { 0, 680, 1280, 40 }, { 0, 40, 80, 640 }, { 1200, 40, 80, 640 },
            { 990, 62, 130, 34 }, { 110, 140, 516, 442 }, { 650, 300, 530, 140 }, { 220, 608, 130, 40 },
            { 390, 610, 560, 34 } };
    }
    /// The end card over the match: the figures of the panels left uncovered at its sides.
    static Masks EndCardMasks() { return { { 0, 0, 140, 720 }, { 1140, 0, 140, 720 } }; }

    /// The second window's side of a two-window case of the mode, run as its own process by the first's case:
    /// the quick match to the game's start, then `play`.
    void PlayTheSecondWindow(bool versus, const std::function<void(eng::Engine&)>& play)
    {
        const char* lobby = std::getenv(kSecondWindowLobby);
        if (lobby == nullptr) GTEST_SKIP() << "the second window of a two-window case, run as its own process";
        eng::Engine engine(*backend);
        const std::shared_ptr<LaunchData> started = QuickMatch(engine, lobby, false, nullptr, versus);
        ASSERT_TRUE(started && started->meta);
        // What the first window compares with its own start.
        std::cout << "second window started: lobby " << started->lobbyID << " map " << started->meta->ident
                  << " operation \"" << started->operationName << "\"" << std::endl;
        play(engine);
        // Its lobby goes on a few frames while the first window reads this; a desktop frame on a loaded machine's
        // software renderer can take a quarter of a second, so only a few.
        TickUntil(
            engine, [] { return false; }, 10);
    }

    /// The first window's side: a lobby service of the case's own, the quick match that starts `secondCase` in a
    /// process of its own once its lobby stands, and both games started.
    struct FirstWindow {
        std::unique_ptr<test_support::BackgroundProgram> service;
        std::unique_ptr<test_support::BackgroundProgram> second;
        std::shared_ptr<LaunchData> started;
    };
    void StartTheFirstWindow(eng::Engine& engine, const std::string& secondCase, bool versus, FirstWindow& first)
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the two-process runs are timed for an unsanitized build";
#endif
        std::string address;
        first.service = ListeningLobby(address);
        ASSERT_NE(first.service, nullptr);
        first.started = QuickMatch(
            engine, address, true,
            [&] {
                first.second = OtherWindow(secondCase, kSecondWindowLobby, address, "second.txt");
                ASSERT_TRUE(first.second->started());
            },
            versus);
        ASSERT_NE(first.second, nullptr);
        ASSERT_TRUE(first.started && first.started->meta);
        ASSERT_TRUE(TickUntilSeconds(
            engine, [&] { return first.second->Output().find("second window started:") != std::string::npos; }, 60))
            << first.second->Output();
        secondWindow = first.second.get();
    }
    /// The first window waits, playing on, until the second window's process has told `what`.
    bool HeardFromTheSecondWindow(eng::Engine& engine, const std::string& what, double seconds)
    {
        if (secondWindow == nullptr) return false;
        return TickUntilSeconds(
            engine,
            [&] {
                AnswerDialogs(engine);
                return secondWindow->Output().find("second window: " + what) != std::string::npos;
            },
            seconds);
    }
    /// The second window's process, in the first window's case once it has started.
    const test_support::BackgroundProgram* secondWindow = nullptr;
    /// What the second window's process wrote, once it has ended well; its start line is checked for the lobby
    /// the first window's game started in.
    static std::string SecondWindowsReport(const FirstWindow& first, std::string& startLine)
    {
        EXPECT_EQ(first.second->Wait(std::chrono::seconds(120)), 0) << first.second->Output();
        const std::string report = first.second->Output();
        const size_t at = report.find("second window started:");
        if (at == std::string::npos) {
            ADD_FAILURE() << "the second window never started:\n" << report;
            return report;
        }
        startLine = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(startLine.find("lobby " + std::to_string(first.started->lobbyID) + " "), std::string::npos)
            << startLine;
        return report;
    }

    /// Votes on the statistics card to go back to the lobby together and waits, up to two minutes, for the match to
    /// have left for the lobby's set-up screen.
    static bool VoteBackToTheLobby(eng::Engine& engine, EndStatsCard3d& card)
    {
        Click(engine, *card.continueCampaignButton->Get<eng::Button>());
        return TickUntilSeconds(
            engine,
            [&] {
                const MPGameSetup* again = engine.GetScenes().FindOfType<MPGameSetup>();
                return engine.GetScenes().FindOfType<WorldController>() == nullptr && again != nullptr
                    && again->GetEntity().ActiveInHierarchy();
            },
            120);
    }

    /// What one window writes of the match for the other window's case to read.
    static void Tell(bool first, const std::string& what)
    {
        if (!first) std::cout << "second window: " << what << std::endl;
    }

    void Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
        std::filesystem::create_directories(pictures);
        backend->RequestScreenshot(pictures / name);
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written) << name;
    }

    /// A dialog that comes up over the map just before a click takes it: the dialogs are answered and the click
    /// made again, where its target stands then, until it has done what it is for.
    static bool ClickUntil(
        eng::Engine& engine, const std::function<void()>& click, const std::function<bool()>& done, int frames)
    {
        for (int attempt = 0; attempt < 10 && !done(); ++attempt) {
            AnswerDialogs(engine);
            click();
            TickUntil(engine, done, frames);
        }
        return done();
    }

    static bool ClickOnMapUntil(eng::Engine& engine, const std::function<std::optional<eng::Vector2>()>& target,
        const std::function<bool()>& done, int frames)
    {
        return ClickUntil(
            engine,
            [&] {
                if (const std::optional<eng::Vector2> at = target()) ClickOnMap(engine, *at);
            },
            done, frames);
    }

    /// Clicks a token as a person does, on its badge when the view shows one (another token's badge may stand
    /// over the token's own place on the map), else on its place.
    static bool ClickOnTokenUntil(
        eng::Engine& engine, const std::function<const Token*()>& token, const std::function<bool()>& done, int frames)
    {
        return ClickUntil(
            engine,
            [&] {
                const Token* shown = token();
                if (shown == nullptr) return;
                const TokenHandle* badge = shown->tokenHandle();
                if (badge != nullptr && badge->GetEntity().ActiveInHierarchy()) {
                    const eng::Vector3 at = badge->GetEntity().GetTransform().Position();
                    ClickAt(engine, { at.x, at.y });
                } else {
                    ClickOnMap(engine, shown->position());
                }
            },
            done, frames);
    }

    /// What stands over the map, for a failure's message: the dialog, the open cards, where a target shows.
    static std::string ScreenState(eng::Engine& engine, WorldController& world, std::optional<eng::Vector2> target)
    {
        std::ostringstream said;
        said << "turn " << Simulator::gameturn() << ", speed " << static_cast<int>(world.simulator->currentInterval);
        if (const EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>()) {
            said << ", popup " << (popup->IsOpen() ? "open" : "not open") << (popup->IsFading() ? " fading" : "")
                 << " with " << popup->queue.size() << " waiting";
            if (const EventPopup::Bundle* shown = popup->current()) said << ", dialog \"" << shown->title << "\"";
        }
        if (const GameView* view = engine.GetScenes().FindOfType<GameView>())
            said << (view->CanShowDialog() ? ", no dialog held" : ", a dialog held");
        if (const BaseGameDecisions* decisions = DecisionsOf(world))
            said << ", " << decisions->engaged.size() << " cards";
        const MultiplayerMatchDriver* match = world.GetEntity().Get<MultiplayerMatchDriver>();
        if (const MultiplayerClockControls* controls = match != nullptr ? match->clockControls() : nullptr)
            said << ", speed asked here " << static_cast<int>(controls->playerRequest) << " there "
                 << static_cast<int>(controls->opponentRequest) << (match->pausedForSync() ? ", paused for sync" : "");
        if (target) {
            const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ target->x, target->y, 0 });
            said << ", target at " << p.x << "," << p.y;
        }
        return said.str();
    }

    /// The match's world in this window once both games are in; none (and the test failed) otherwise.
    static WorldController* MatchWorld(eng::Engine& engine, const std::string& side)
    {
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        MultiplayerMatchDriver* match = world != nullptr ? world->GetEntity().Get<MultiplayerMatchDriver>() : nullptr;
        if (match == nullptr) {
            ADD_FAILURE() << side << ": no match stands in the window";
            return nullptr;
        }
        if (!TickUntilSeconds(
                engine, [&] { return match->bothPlayersLoaded(); }, 120)) {
            ADD_FAILURE() << side << ": the other game never came";
            return nullptr;
        }
        return world;
    }

    /// The headquarters placed by mouse in the map's suggested zone, then the other's awaited.
    void PlaceTheHeadquarters(eng::Engine& engine, WorldController* world, bool first)
    {
        const std::string side = first ? "first" : "second";
        const std::string mode = world->launch().multiplayerMetadata->isVersus() ? "versus_" : "";
        const auto within = [&](const std::function<bool()>& done, double seconds) {
            return TickUntilSeconds(engine, done, seconds);
        };

        MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
        ASSERT_NE(match, nullptr);
        if (!first) {
            // The second player places theirs after the first: meanwhile the strip counts the minute down.
            ASSERT_TRUE(within([&] { return match->opponentWorldInfo()->multiplayerHQPlaced; }, 120))
                << "the first never placed its headquarters";
            ASSERT_TRUE(within(
                [&] {
                    AnswerDialogs(engine);
                    return std::regex_match(InfoStrip(engine), std::regex("Select a location for your HQ - [0-9]+"));
                },
                10))
                << "the strip reads \"" << InfoStrip(engine) << "\"";
            const int seconds = std::stoi(InfoStrip(engine).substr(InfoStrip(engine).rfind(' ') + 1));
            EXPECT_TRUE(seconds > 0 && seconds <= 60) << seconds;
            Tell(first, "the strip read \"" + InfoStrip(engine) + "\"");
        }
        // The headquarters in the map's suggested zone: a click on the zone brings the bubble, one on it places it.
        ZoneController* nexus = world->FindZone(world->launch().meta->nexus);
        ASSERT_NE(nexus, nullptr) << world->launch().meta->ident;
        // The zone's middle, else points halfway to its corners: the match's panels may stand over the middle.
        std::vector<eng::Vector2> aims { nexus->polygon.ComputeCentroid() };
        for (const eng::Vector2& corner : nexus->polygon.ToPath()) {
            const eng::Vector2 point = (aims.front() + corner) * 0.5f;
            if (nexus->polygon.Contains(point)) aims.push_back(point);
        }
        // The map's welcome is answered with its button, whenever it comes in; then the zone is clicked.
        const auto started = std::chrono::steady_clock::now();
        while (world->tokens->GetTokens<Bubble>().empty()
            && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
            TickUntil(
                engine, [] { return false; }, 30);
            AnswerDialogs(engine);
            for (const eng::Vector2& aim : aims) {
                if (!world->tokens->GetTokens<Bubble>().empty()) break;
                ClickOnMap(engine, aim);
            }
        }
        ExpectMatchScreen(engine, "two_windows_" + mode + side + "_headquarters_to_place_1280x720.png");
        ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u) << side << ": the click selects the zone";
        const auto bubble = [&]() -> std::optional<eng::Vector2> {
            const auto bubbles = world->tokens->GetTokens<Bubble>();
            return bubbles.empty() ? std::nullopt : std::optional<eng::Vector2>(bubbles.front()->position());
        };
        ASSERT_TRUE(ClickOnMapUntil(
            engine, bubble, [&] { return world->nexusPlaced; }, 20))
            << side << ": the bubble's click places the headquarters";
        Tell(first, "headquarters placed");
        if (first) {
            // The other places theirs only after this one: until then the strip says whom this game waits for.
            EXPECT_TRUE(within([&] { return InfoStrip(engine) == "Waiting for the other player..."; }, 10))
                << "the strip reads \"" << InfoStrip(engine) << "\"";
        }
        // The map's welcome may come in meanwhile: the player reads it as it comes.
        ASSERT_TRUE(within(
            [&] {
                AnswerDialogs(engine);
                return world->AreAllHQsPlaced();
            },
            120))
            << side << ": the other never placed one";
        EXPECT_TRUE(within(
            [&] {
                AnswerDialogs(engine);
                return InfoStrip(engine).empty();
            },
            10))
            << "both stand: the strip has nothing of the match to say, yet reads \"" << InfoStrip(engine) << "\"";
    }

    /// What the game screen's information strip says, empty while the news ticker has its place.
    static std::string InfoStrip(eng::Engine& engine)
    {
        const GameView* view = engine.GetScenes().FindOfType<GameView>();
        const NotificationBox* box = view != nullptr ? view->infoBox.Get() : nullptr;
        if (box == nullptr || box->Queue().empty()) return {};
        const eng::Label* text = box->notification.Get();
        return text != nullptr && text->GetEntity().ActiveInHierarchy() ? text->Text() : std::string();
    }

    /// Both leave the first decision card that comes onto their map until past its deadline, at the agreed speed:
    /// it decides itself in each game, and nothing holds either game still.
    void LeaveTheFirstCardPastItsDeadline(eng::Engine& engine, WorldController& world, bool first)
    {
        const std::string side = first ? "first" : "second";
        if (first) {
            // A match never pauses: the pause button is refused with its reason, and asks nothing of the other.
            GameView* view = engine.GetScenes().FindOfType<GameView>();
            ASSERT_TRUE(view != nullptr && view->clock.Get() != nullptr && view->errorBox.Get() != nullptr);
            const MultiplayerMatchDriver* match = world.GetEntity().Get<MultiplayerMatchDriver>();
            ASSERT_TRUE(match != nullptr && match->clockControls() != nullptr);
            AnswerDialogs(engine);
            Click(engine, *view->clock->pauseBackground);
            const std::vector<korvun::engine::ErrorBox::ErrorMessage>& refusals = view->errorBox->errors;
            EXPECT_TRUE(std::any_of(refusals.begin(), refusals.end(), [](const auto& refusal) {
                return refusal.message == "pause disabled";
            })) << "the press is refused with its reason";
            EXPECT_EQ(match->clockControls()->playerRequest, MultiplayerClockControls::Request::NONE);
            EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Faster);
        }
        BaseGameDecisions* decisions = DecisionsOf(world);
        ASSERT_NE(decisions, nullptr);
        BaseGameDecisions::Decision* decided = nullptr;
        int32_t due = 0;
        int32_t chosen = 0;
        std::weak_ptr<BaseGameDecisions::EngagedDecision> left;
        ASSERT_TRUE(TickUntilSeconds(
            engine,
            [&] {
                AnswerDialogs(engine);
                for (const std::shared_ptr<BaseGameDecisions::EngagedDecision>& card : decisions->engaged)
                    if (card->decision->meta && card->decision->meta->deadline >= 0) {
                        decided = card->decision;
                        due = card->engagedtime + card->decision->meta->deadline;
                        chosen = decided->numchosen;
                        left = card;
                        return true;
                    }
                return false;
            },
            // Two software-drawn windows on a loaded machine may play fewer than half a turn a second, and the
            // first card comes near turn 90.
            420))
            << side << ": no card came, " << ScreenState(engine, world, std::nullopt);
        std::cout << side << " window leaves the card \"" << decided->ident << "\" until past turn " << due
                  << std::endl;
        const bool ranOn = TickUntilSeconds(
            engine,
            [&] {
                AnswerDialogs(engine);
                return Simulator::gameturn() > due + 10;
            },
            300);
        ASSERT_TRUE(ranOn) << side << ": the game stood still past the card's deadline, "
                           << ScreenState(engine, world, std::nullopt) << ", the pause held "
                           << GlobalState::ForcedPause().Count() << " times";
        EXPECT_EQ(GlobalState::ForcedPause().Count(), 0) << side;
        EXPECT_GT(decided->numchosen, chosen) << side << ": the card decided itself";
        EXPECT_TRUE(std::none_of(decisions->engaged.begin(), decisions->engaged.end(),
            [&](const auto& card) { return card == left.lock(); }))
            << side << ": the card is off the map";
        EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Faster) << side;
        Tell(first, "a card decided itself at its deadline and the game ran on");
    }

    /// The player gives the region up with the pause menu's own button: the back key opens the menu, over a
    /// match that runs on behind it; its Forfeit (Concede in versus) asks first and then ends the game lost.
    void GiveUpWithThePauseMenu(eng::Engine& engine, WorldController& world, bool versus)
    {
        SettingsScreen3d* pause = engine.GetScenes().FindOfType<SettingsScreen3d>();
        ASSERT_NE(pause, nullptr);
        // A dialog that came up meanwhile takes the back key first: the player answers it and presses again.
        for (int attempt = 0; attempt < 10 && !pause->IsOpen(); ++attempt) {
            AnswerDialogs(engine);
            PressBack(engine);
            TickUntil(
                engine, [&] { return pause->IsOpen(); }, 60);
        }
        ASSERT_TRUE(pause->IsOpen()) << "the back key opens the pause menu";
        ASSERT_NE(pause->titleText.Get(), nullptr);
        EXPECT_EQ(pause->titleText->Text(), "Match Running");
        const int32_t opened = Simulator::gameturn();
        EXPECT_TRUE(TickUntilSeconds(
            engine, [&] { return Simulator::gameturn() >= opened + 2; }, 20))
            << "the match runs on behind the menu";
        eng::Button* forfeit = PauseButton<SettingsScreen3d>(engine, "GoForfeit");
        ASSERT_NE(forfeit, nullptr);
        EXPECT_TRUE(forfeit->interactable);
        Click(engine, *forfeit);
        eng::Button* confirm = nullptr;
        ASSERT_TRUE(TickUntil(
            engine, [&] { return (confirm = PopupButton(engine, versus ? "Concede" : "Forfeit")) != nullptr; }, 60))
            << "the menu asks first";
        Click(engine, *confirm);
        ASSERT_TRUE(TickUntil(
            engine, [&] { return world.playerScoreCard != nullptr; }, 60))
            << "the region is given up";
        EXPECT_FALSE(world.playerScoreCard->gameWin);
        // A competitive host settles the result at once, in its own words.
        if (!versus) {
            EXPECT_EQ(world.playerScoreCard->reason, ScoreCard::CustomReason::CampaignForfeit);
        }
    }

    /// The uplink window opened or closed with its key, its fade ended.
    static MultiplayerOverviewWindow* ToggleUplink(eng::Engine& engine, bool open)
    {
        eng::test::Key(SDL_KEYDOWN, SDLK_t);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_t);
        MultiplayerOverviewWindow* uplink = engine.GetScenes().FindOfType<MultiplayerOverviewWindow>();
        if (uplink == nullptr) return nullptr;
        const bool settled = TickUntil(
            engine, [&] { return uplink->IsOpen() == open && !uplink->IsFading(); }, 120);
        return settled ? uplink : nullptr;
    }

    /// The first player asks for the faster speed and the second, asked, asks for it too: both then play it.
    void AgreeOnTheFasterSpeed(eng::Engine& engine, WorldController& world, bool first, const std::string& mode)
    {
        const std::string side = first ? "first" : "second";
        GameView* view = engine.GetScenes().FindOfType<GameView>();
        ASSERT_TRUE(view != nullptr && view->clock.Get() != nullptr);
        Clock& clock = *view->clock.Get();
        const auto pending = [&] { return clock.pendingBox.Get() != nullptr && clock.pendingBox->ActiveInHierarchy(); };
        if (first) {
            // The faster speed is asked of the other player: it waits for the answer. A dialog that came up just
            // before the press takes it: the dialogs are answered and the button pressed again.
            for (int attempt = 0; attempt < 10 && !pending(); ++attempt) {
                AnswerDialogs(engine);
                Click(engine, *clock.fasterBackground);
                TickUntil(engine, pending, 20);
            }
            ASSERT_TRUE(pending());
            EXPECT_EQ(clock.pendingText->Text(), "You have requested a speed change.");
            EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Play);
            ExpectMatchScreen(engine, "two_windows_" + mode + "first_speed_asked_1280x720.png");
        } else {
            ASSERT_TRUE(TickUntilSeconds(
                engine, [&] { return clock.pendingBox.Get() != nullptr && clock.pendingBox->ActiveInHierarchy(); },
                120))
                << "the other's request never came";
            // The request may come while the panels still fade in after the headquarters, or the map's welcome
            // dims them: the other waits for the answer, so the picture waits for them, answers the dialogs and
            // lets their fade end.
            TickUntil(
                engine, [] { return false; }, 60);
            AnswerDialogs(engine);
            TickUntil(
                engine, [] { return false; }, 40);
            EXPECT_EQ(clock.pendingText->Text(), "The other player has requested a speed change.");
            EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Play)
                << "one player alone goes no faster";
            ExpectMatchScreen(engine, "two_windows_" + mode + "second_speed_asked_of_1280x720.png");
            // A dialog that came up just before the press takes it: the dialogs are answered and the button pressed
            // again until this player's own request stands (a second press would withdraw a standing one), or the
            // agreed speed has come.
            const MultiplayerMatchDriver* match = world.GetEntity().Get<MultiplayerMatchDriver>();
            ASSERT_TRUE(match != nullptr && match->clockControls() != nullptr);
            const auto asked = [&] {
                return match->clockControls()->playerRequest != MultiplayerClockControls::Request::NONE
                    || world.simulator->currentInterval == Simulator::GameSpeed::Faster;
            };
            for (int attempt = 0; attempt < 10 && !asked(); ++attempt) {
                AnswerDialogs(engine);
                Click(engine, *clock.fasterBackground);
                TickUntil(engine, asked, 20);
            }
            ASSERT_TRUE(asked()) << "the press asks for the faster speed: " << ScreenState(engine, world, std::nullopt);
        }
        // Both asked for the faster speed: both play it. The map's welcome may come up meanwhile and stand over the
        // screen: the player answers it.
        const auto agreed = [&] { return world.simulator->currentInterval == Simulator::GameSpeed::Faster; };
        ASSERT_TRUE(TickUntilSeconds(
            engine,
            [&] {
                if (!agreed()) AnswerDialogs(engine);
                return agreed();
            },
            60))
            << side << ": " << ScreenState(engine, world, std::nullopt);
        TickUntil(
            engine, [&] { return !clock.pendingBox->ActiveInHierarchy(); }, 30);
        EXPECT_FALSE(clock.pendingBox->ActiveInHierarchy());
        EXPECT_EQ(clock.LookOf("faster"), "fasterfast");
        Tell(first, "playing faster");
    }

    /// Both windows' play of the co-op match their quick match started, each on its own side: the headquarters
    /// placed by mouse; the first window gives ten from its funds by dragging the money card onto the receiver of
    /// its uplink window, and asks for the faster speed; the second sees the gift box arrive and the request, and
    /// asks for the faster speed too, which both then play; the box left unopened goes back after its twenty turns
    /// and the first window opens the returned box; both leave the first card past its deadline, which decides
    /// itself while both run on; the first player forfeits with the pause menu, the first region's game ends lost,
    /// and each window shows its end; both vote on the statistics card to go on together and come back to the
    /// lobby they met in. Every wait on the other window is on the machine's clock.
    void PlayTheCoopMatch(eng::Engine& engine, bool first);

    /// The insurgent ability the first window played ("camp" or "deployment") and the other region's zone it
    /// went to (-1 before).
    std::string abilityPlayed;
    int32_t zonePlayed = -1;

    /// The zones that hold an insurgent camp, by index.
    static std::set<int32_t> CampZones(const WorldController& world)
    {
        std::set<int32_t> zones;
        for (const RebelBase* camp : world.tokens->GetTokens<RebelBase>())
            if (camp->zone() != nullptr) zones.insert(camp->zone()->index);
        return zones;
    }

    /// A point of the screen inside the minimap's zone: the middle of its bounds when inside, else the first point
    /// inside of a grid over them.
    static std::optional<eng::Vector2> OnScreen(
        const korvun::ui::MultiplayerMinimap& minimap, const korvun::ui::MultiplayerMinimapZone& zone)
    {
        const eng::Transform* parent = minimap.zonesParent.Get();
        if (parent == nullptr) return std::nullopt;
        const auto screen = [&](eng::Vector2 p) {
            const eng::Vector3 at = parent->LocalToWorldMatrix().MultiplyPoint({ p.x, p.y, 0.0f });
            return eng::Vector2 { at.x, at.y };
        };
        const eng::Vector2 middle = zone.centre();
        if (zone.Contains(middle)) return screen(middle);
        for (int step = 1; step <= 12; ++step)
            for (const eng::Vector2 way :
                { eng::Vector2 { 1, 0 }, eng::Vector2 { -1, 0 }, eng::Vector2 { 0, 1 }, eng::Vector2 { 0, -1 } }) {
                const eng::Vector2 p = middle + way * (2.0f * static_cast<float>(step));
                if (zone.Contains(p)) return screen(p);
            }
        return std::nullopt;
    }

    /// Both windows' play of the competitive match their quick match started: the headquarters placed by mouse and
    /// the faster speed agreed; the first window waits on its uplink window until the other region's insurgency
    /// gives the insurgent camp ability a charge, drags the ability's token from its button onto a zone of the
    /// opponent minimap that can take a camp, and sees the camp there once the other region reports it; the second
    /// window's region has the camp in that zone. Then the first window plays an ambush from its insurgent reserve
    /// (`PlayAnAmbushFromTheReserve`), whose three insurgents join that zone of the second window's region. Then the
    /// first player concedes with the pause menu, and each window shows its end.
    void PlayTheVersusMatch(eng::Engine& engine, bool first);
    /// The first window's insurgent reserve, its uplink window open: an ambush bought among the versus initiatives
    /// comes into the hand; dragged over the other region's headquarters, which it cannot take, it stays up when
    /// let go there, and a right click puts it back unplayed; taken up again and let go over a zone that takes it,
    /// it is played there and leaves the hand.
    void PlayAnAmbushFromTheReserve(eng::Engine& engine, WorldController& world, MultiplayerOverviewWindow& uplink,
        const std::function<void()>& answer);
    /// The other region's zone the first window's ambush went to (-1 before).
    int32_t ambushZone = -1;
};

} // namespace korvun::game
#endif
