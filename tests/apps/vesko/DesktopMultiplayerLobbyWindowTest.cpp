// The desktop menus' multiplayer lobby phase in one real window: a game with a friend from the mode screens to
// the match, and a quick match whose partner's process dies in the lobby.
#include "DesktopFrontEndWindowTest.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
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
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/StoreInviteDialog.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/tokens/Bubble.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "platform/LobbyClient.h"
#include "platform/LobbyService.h"
#include "platform/StoreIds.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextField.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/support/RunProgram.h"

#include <SDL.h>

#include "platform/GameServices.h"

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

namespace korvun::game {

namespace {

/// The other player's game as far as the lobby goes: its own login and lobby phase, driven with the window's
/// frames.
struct FriendInTheLobby : DoruvMultiplayerController::Menu {
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return words; }
    const std::vector<std::string>& rightWords() const override { return words; }
    void SaveSettings() override { }
    void GoToLoadingScreen(std::shared_ptr<LaunchData> started) override { launch = std::move(started); }
    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> words { "Falcon" };
};

/// What the friend's game hears of the host's match: that both games are in, and the host region's map.
struct FriendsMatchEars : IKorvunPacketReceiver {
    FriendsMatchEars()
    {
        members.Field("bothPlayersLoaded", bothPlayersLoaded)
            .Method<std::string, float, float, PacketValues>("MinimapInitialise",
                std::function<void(std::string, float, float, PacketValues)>(
                    [this](std::string map, float width, float height, PacketValues perks) {
                        region.push_back({ "MinimapInitialise", { map, width, height, perks } });
                        maps.push_back(std::move(map));
                    }))
            .Method<eng::Vector2, PacketValues, int32_t, std::string>("MinimapAddZone",
                std::function<void(eng::Vector2, PacketValues, int32_t, std::string)>(
                    [this](eng::Vector2 position, PacketValues outline, int32_t index, std::string name) {
                        region.push_back({ "MinimapAddZone", { position, outline, index, name } });
                    }));
    }
    /// The host's region as it told of it, sent back as the friend's own: the friend plays no map here.
    void TellOfTheRegion(SteamNetworkManager& transport) const
    {
        for (const auto& [method, values] : region)
            transport.SendMethod(KorvunPacket::Target::Player, method, values);
        transport.SendImmediateMethod(KorvunPacket::Target::Player, "ConfirmAddedMinimapZones", {});
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    bool bothPlayersLoaded = false;
    std::vector<std::string> maps;
    std::vector<std::pair<std::string, PacketValues>> region;
    ReceiverMembers members;
};

TEST_F(DesktopFrontEndWindowTest, AGameWithAFriendFromTheModeScreensThroughSetUpAndMapsToTheMatch)
{
    std::unique_ptr<platform::LobbyService> service
        = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    eng::Engine engine(*backend);
    // As the game's program does: a match started from the menus is furnished with its screens.
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    App::sharedSettings().multiplayerNameLeft = "Amber";
    App::sharedSettings().multiplayerAnimal = 5;
    // A player who never typed a name goes by one made from their lobby id: this one is fixed for the pictures.
    App::sharedSettings().storeUserId = platform::MakeStoreId(platform::StoreIdKind::User, 4242);
    MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_NE(menus, nullptr);
    menus->serviceAddress = "127.0.0.1:" + std::to_string(service->port());

    FriendInTheLobby friendMenu;
    friendMenu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, MultiplayerMetadata {});
    LobbySession::Options options;
    options.service = { "127.0.0.1", service->port() };
    options.user = platform::MakeStoreId(platform::StoreIdKind::User, 2);
    options.name = "Bruno";
    options.engine = &engine;
    std::unique_ptr<LobbySession> friendGame = LobbySession::Open(options, {});
    ASSERT_TRUE(friendGame);
    GameSettings friendSettings(
        std::make_unique<korvun::engine::FileStreamStrategy>("friend.bin", folder.Path().string()));
    friendSettings.multiplayerNameRight = "Falcon";
    friendSettings.multiplayerAnimal = 5;
    DoruvMultiplayerController friendPhase(friendMenu, friendGame->lobby(), friendGame->transport(), friendSettings);
    // The service and the friend's game keep going with every frame of the window.
    auto until = [&](const std::function<bool()>& done, int frames = 600) {
        return TickUntil(
            engine,
            [&] {
                service->Poll(0);
                friendGame->Tick(1.0f / 60.0f, 1.0f / 60.0f);
                friendPhase.Update(1.0f / 60.0f);
                return done();
            },
            frames);
    };

    MenuHome3d* home = engine.GetScenes().FindOfType<MenuHome3d>();
    auto* modes = ClickTo<MPGameModeSelect>(engine, *home->multiplayerButton);
    ASSERT_NE(modes, nullptr);
    ExpectScreen(engine, "desktop_front_end_multiplayer_modes_1280x720.png");
    auto* selected = ClickTo<MPSelectedMode>(engine, *modes->coopButton);
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
    until([] { return false; }, 40); // the popup comes in
    eng::Button* anyway = PopupButton(engine, "Continue anyway");
    ASSERT_NE(anyway, nullptr) << "a first visit recommends the tutorials";
    Click(engine, *anyway);
    until([&] { return OpenPopup(engine) == nullptr; }, 120);
    ASSERT_EQ(OpenPopup(engine), nullptr);
    until([] { return false; }, 60); // the popup fades away
    ASSERT_TRUE(Settle(engine));
    ExpectScreen(engine, "desktop_front_end_multiplayer_coop_1280x720.png");

    auto* setup = ClickTo<MPGameSetup>(engine, *selected->playWithFriendButton);
    ASSERT_NE(setup, nullptr);
    LobbySession& hosting = *menus->session();
    ASSERT_TRUE(until([&] { return hosting.lobby().currentLobbyID() != 0; }));
    until([] { return false; }, 10);
    ExpectScreen(engine, "desktop_front_end_multiplayer_setup_alone_1280x720.png");
    // Alone, Cancel leaves; the screen says what a match is like.
    EXPECT_TRUE(setup->cancelButton->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(setup->mainMenuButton->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(setup->matchRuleText->Text().rfind("The game never pauses", 0), 0u) << setup->matchRuleText->Text();
    ASSERT_TRUE(until([&] { return friendGame->transport().initialized(); }));
    // The store's invite dialog: the friend, added by name, is listed with its presence and invited from there.
    Click(engine, *setup->inviteButton);
    StoreInviteDialog* invite = menus->inviteDialog.Get();
    ASSERT_TRUE(invite != nullptr && invite->isOpen());
    EXPECT_TRUE(invite->rows().empty()) << "a new player has met no one";
    invite->nameField->SetText("Nobody");
    Click(engine, *invite->addButton);
    ASSERT_TRUE(until([&] { return invite->status->Text() == "No player named Nobody is online."; }))
        << invite->status->Text();
    invite->nameField->SetText("Bruno");
    Click(engine, *invite->addButton);
    ASSERT_TRUE(until([&] { return invite->rows().size() == 1 && invite->rows()[0].online; }));
    EXPECT_EQ(invite->rows()[0].name, "Bruno");
    EXPECT_EQ(invite->rows()[0].presence, "Online");
    EXPECT_EQ(invite->status->Text(), "Bruno is among your friends.");
    until([] { return false; }, 10);
    ExpectScreen(engine, "desktop_front_end_multiplayer_invite_dialog_1280x720.png");
    Click(engine, *invite->rowButtons[0]);
    ASSERT_TRUE(until([&] {
        return friendGame->lobby().offeredInvitations().size() == 1 && invite->status->Text() == "Bruno is invited.";
    })) << invite->status->Text();
    EXPECT_EQ(friendGame->lobby().offeredInvitations()[0].fromName, hosting.store().identity().name);
    Click(engine, *invite->closeButton);
    EXPECT_FALSE(invite->isOpen());
    // The friend takes the invitation, as its store's overlay offers it: its join request takes it in.
    ASSERT_TRUE(friendGame->lobby().AcceptInvitation(hosting.lobby().currentLobbyID()));
    DoruvMultiplayerController& phase = *menus->controller();
    ASSERT_TRUE(until([&] { return phase.IsFullyLoaded() && friendPhase.IsFullyLoaded(); }))
        << "friend in " << friendGame->lobby().currentLobbyID() << " of " << hosting.lobby().currentLobbyID()
        << " answer "
        << static_cast<int>(friendGame->lobby().lastEnterResponse().value_or(platform::lobbywire::EnterResponse::Error))
        << " heard " << phase.receivedData << friendPhase.receivedData << friendPhase.receivedMap
        << friendPhase.receivedGov << " players " << hosting.transport().connectedPlayers().size();
    until([] { return false; }, 10);
    EXPECT_EQ(setup->opponentNameText->Text(), "Amber Falcon");
    ExpectScreen(engine, "desktop_front_end_multiplayer_setup_paired_1280x720.png");
    // Paired, Main Menu stands in Cancel's place and asks first; staying keeps both in the lobby.
    EXPECT_FALSE(setup->cancelButton->GetEntity().ActiveInHierarchy());
    ASSERT_TRUE(setup->mainMenuButton->GetEntity().ActiveInHierarchy());
    Click(engine, *setup->mainMenuButton);
    until([] { return false; }, 40);
    const MultiplayerDisconnectPopup* asked = engine.GetScenes().FindOfType<MultiplayerDisconnectPopup>();
    ASSERT_TRUE(asked != nullptr && asked->isOpen && asked->stayAndPlayButton.Get() != nullptr)
        << "leaving a lobby with someone in it asks first";
    EXPECT_EQ(asked->title->Text(), "Are you sure you want to quit?");
    Click(engine, *asked->stayAndPlayButton);
    until([] { return false; }, 40);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(setup)) << "staying keeps the set-up screen";
    EXPECT_NE(hosting.lobby().currentLobbyID(), 0u);
    // A player who typed no name is told apart by the four digits of their id.
    EXPECT_EQ(hosting.transport().GetLocalPlayer()->playerDisplayName.rfind("Player ", 0), 0u);
    EXPECT_NE(hosting.transport().GetLocalPlayer()->playerDisplayName, "Player");

    // The pair's campaign, as the host's settings keep it: shown running, then paused, then reset from the popup,
    // so that the rest of the match is the plain one the references hold.
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
        std::filesystem::create_directories(pictures);
        App::sharedSettings().coopPairProgress = { GameSettings::CoopProgress(options.user, 5, 4, false) };
        auto* campaign = dynamic_cast<CoopCampaignManager*>(phase.campaignManager.get());
        ASSERT_NE(campaign, nullptr);
        ASSERT_TRUE(campaign->LoadCampaignIfAvailable());
        setup->RefreshUI();
        until([] { return false; }, 10);
        EXPECT_EQ(setup->header->Text(), "CO-OP CAMPAIGN ACTIVE: STAGE 4");
        backend->RequestScreenshot(pictures / "desktop_front_end_multiplayer_setup_campaign.png");
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        Click(engine, *setup->pauseButton);
        until([] { return false; }, 10);
        EXPECT_TRUE(setup->activateButton->GetEntity().ActiveInHierarchy());
        backend->RequestScreenshot(pictures / "desktop_front_end_multiplayer_setup_campaign_paused.png");
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        Click(engine, *setup->activateButton);
        until([] { return false; }, 10);
        Click(engine, *setup->trashButton);
        until([] { return false; }, 40); // the popup comes in
        eng::Button* reset = PopupButton(engine, "Reset");
        ASSERT_NE(reset, nullptr);
        Click(engine, *reset);
        until([&] { return OpenPopup(engine) == nullptr; }, 120);
        until([] { return false; }, 60); // the popup fades away
        EXPECT_TRUE(App::sharedSettings().coopPairProgress.empty());
        EXPECT_FALSE(setup->header->GetEntity().ActiveInHierarchy());
    }

    Click(engine, *setup->nextButton);
    friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveNextVote", { true });
    MPMapSelect* maps = engine.GetScenes().FindOfType<MPMapSelect>();
    ASSERT_TRUE(until([&] { return root->Top() == maps && root->animations.empty(); }));
    ASSERT_TRUE(Settle(engine));
    // The host's first picks are drawn from the unseeded source, so this screen is checked by its panels.
    EXPECT_FALSE(maps->mapSelectPanels[static_cast<size_t>(phase.localPlayerDetails.mapIndex)]->faded());
    EXPECT_TRUE(maps->mapSelectPanels[static_cast<size_t>(phase.opponentPlayerDetails.mapIndex)]->faded());
    EXPECT_FALSE(maps->governorSelectPanels[static_cast<size_t>(phase.localPlayerDetails.governorIndex)]->faded());

    // The lobby phase ends with the start: its picks are read before.
    const Launcher* picked = maps->cachedLaunchData[static_cast<size_t>(phase.localPlayerDetails.mapIndex)]->meta;
    Click(engine, *maps->readyButton);
    friendPhase.ReadyUp();
    ASSERT_TRUE(until([&] { return maps->countdown.running(); }));
    ASSERT_TRUE(until([&] { return friendMenu.launch->lobbyID != 0 && root->launcher->lobbyID != 0; }, 900));
    EXPECT_EQ(maps->beeps, 3);
    const std::shared_ptr<LaunchData> menusGame = root->launcher;
    EXPECT_EQ(menusGame->meta, picked);
    EXPECT_NE(menusGame->meta, friendMenu.launch->meta);
    EXPECT_EQ(menusGame->operationName, "Amber Falcon");
    EXPECT_EQ(friendMenu.launch->operationName, "Amber Falcon");
    EXPECT_EQ(menusGame->lobbyID, friendMenu.launch->lobbyID);

    // The window's game comes up in the match, over the session the lobby met in: the friend's game arrives and
    // hears the host's region.
    FriendsMatchEars ears;
    friendGame->transport().AddReceiver(ears);
    WorldController* world = nullptr;
    MultiplayerMatchDriver* match = nullptr;
    ASSERT_TRUE(until(
        [&] {
            world = engine.GetScenes().FindOfType<WorldController>();
            match = world != nullptr ? world->GetEntity().Get<MultiplayerMatchDriver>() : nullptr;
            return match != nullptr;
        },
        900))
        << "the match's world never stood with its driver";
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->launchdata->lobbyID, menusGame->lobbyID);
    EXPECT_EQ(world->launchdata->meta, picked);
    const MultiplayerMatchLink* link = engine.GetScenes().FindOfType<MultiplayerMatchLink>();
    ASSERT_TRUE(link != nullptr && link->session() != nullptr);
    EXPECT_EQ(link->session()->lobby().currentLobbyID(), menusGame->lobbyID) << "the lobby outlives the menus";
    EXPECT_EQ(engine.GetScenes().FindOfType<MultiplayerMenuSession>(), nullptr);
    const uint64_t friendId = options.user;
    ASSERT_TRUE(until(
        [&] {
            friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Host, "PlayerArrive", { friendId });
            return ears.bothPlayersLoaded && !ears.maps.empty();
        },
        600));
    EXPECT_EQ(ears.maps.front(), picked->ident);
    EXPECT_TRUE(match->bothPlayersLoaded());

    // The uplink window of the match's game screen shows the friend's region on its minimap.
    ears.TellOfTheRegion(friendGame->transport());
    MultiplayerOverviewWindow* uplink = engine.GetScenes().FindOfType<MultiplayerOverviewWindow>();
    ASSERT_NE(uplink, nullptr);
    auto shown = [&] { return dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink->Minimap()); };
    ASSERT_TRUE(until([&] {
        return shown() != nullptr && match->opponentRegion()->zonesConfirmed
            && shown()->AllZones().size() == world->zones.size();
    })) << "the minimap shows "
        << (shown() ? shown()->AllZones().size() : 0) << " zones";
    // Both headquarters stand: the clock runs and the panel comparing the two players shows.
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "multiplayerHQPlaced", true);
    ASSERT_TRUE(until([&] { return match->opponentWorldInfo()->multiplayerHQPlaced; }));
    EXPECT_EQ(GameView::MatchNoticeLine(match->notice()).rfind("Select a location for your HQ - ", 0), 0u)
        << GameView::MatchNoticeLine(match->notice());
    EXPECT_FALSE(world->AreAllHQsPlaced());
    world->PlaceNexus(*world->zones.front());
    korvun::ui::MultiplayerTopPanel* top = nullptr;
    ASSERT_TRUE(until([&] {
        top = engine.GetScenes().FindOfType<korvun::ui::MultiplayerTopPanel>();
        return top != nullptr && top->shown() && world->AreAllHQsPlaced();
    })) << "the top panel shows once both headquarters stand";
    EXPECT_EQ(GameView::MatchNoticeLine(match->notice()), "");
    EXPECT_NE(dynamic_cast<korvun::ui::MultiplayerTopPanelCoop*>(top), nullptr);
    EXPECT_EQ(top->playerNames[korvun::ui::MultiplayerTopPanel::kOther]->Text(), "Bruno");
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    backend->RequestScreenshot(pictures / "desktop_front_end_match_top_panel.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);

    uplink->Open();
    until([&] { return !uplink->IsFading(); }, 120);
    ASSERT_TRUE(uplink->IsOpen());
    until([] { return false; }, 10);
    // The partner pings a zone of this region while the uplink window covers the map: the notice says so.
    friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveActiveAbility",
        { static_cast<int32_t>(GiftCard::Type::Ping), world->zones.front()->index });
    korvun::ui::MultiplayerNotificationPanel* notices
        = engine.GetScenes().FindOfType<korvun::ui::MultiplayerNotificationPanel>();
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(until([&] { return notices->isShowingNotification; })) << "no notice of the ping";
    EXPECT_NE(notices->message->Text().find("requires your attention!"), std::string::npos) << notices->message->Text();
    backend->RequestScreenshot(pictures / "desktop_front_end_match_uplink.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    friendGame->transport().RemoveReceiver(ears);

    // The match is won as the rules end one early; the statistics card's button votes to go on together, the
    // friend votes too, and the host's word sends both back to the lobby they met in.
    uplink->Close();
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "opponentTurn", 10'000);
    world->playerScoreCard = std::make_unique<ScoreCard>(
        true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    // The turns to the end draw no map: the map camera is off until the window stands.
    eng::Camera* mapCamera = eng::Camera::Main();
    if (mapCamera != nullptr) mapCamera->enabled = false;
    GameOverWindow* over = nullptr;
    const bool ended = until(
        [&] {
            over = engine.GetScenes().FindOfType<GameOverWindow>();
            return over != nullptr && over->IsOpen();
        },
        60 * 20);
    if (mapCamera != nullptr) mapCamera->enabled = true;
    ASSERT_TRUE(ended) << "the end of the match never came, turn " << Simulator::gameturn();
    over->GoStats();
    until([] { return false; }, 30);
    auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
    ASSERT_TRUE(card != nullptr && card->multiplayerButtons->ActiveInHierarchy());
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Continue Campaign Together");
    Click(engine, *card->continueCampaignButton->Get<eng::Button>());
    until([] { return false; }, 5);
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Waiting for your partner...");
    // The friend's game leaves its match for the lobby as this one does: its lobby phase afresh, its return
    // announced until this game answers.
    friendPhase.ClearStoredData();
    friendGame->transport().SendImmediateMethod(
        KorvunPacket::Target::Player, "OpponentContinueCampaignVoteChanged", { true });
    friendPhase.persistentLobby.ReturnFromMatch(true, menusGame->difficulty);
    MPGameSetup* again = nullptr;
    ASSERT_TRUE(until(
        [&] {
            again = engine.GetScenes().FindOfType<MPGameSetup>();
            return engine.GetScenes().FindOfType<WorldController>() == nullptr && again != nullptr
                && again->GetEntity().ActiveInHierarchy();
        },
        60 * 30))
        << "the window never came back to the lobby's set-up";
    MultiplayerMenuSession* back = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_TRUE(back != nullptr && back->session() != nullptr && back->controller() != nullptr);
    EXPECT_EQ(back->session()->lobby().currentLobbyID(), menusGame->lobbyID) << "the same lobby";
    ASSERT_TRUE(until([&] {
        return back->controller()->persistentLobby.persistentOpponentArrival()
            && friendPhase.persistentLobby.persistentOpponentArrival() && back->controller()->IsFullyLoaded()
            && friendPhase.IsFullyLoaded();
    })) << "the two never met again";
    until([] { return false; }, 30);
    EXPECT_EQ(again->opponentNameText->Text(), "Amber Falcon");
    EXPECT_TRUE(again->opponentContentParent->GetEntity().ActiveSelf());
    // The won match is booked once in the pair's campaign, as the settings keep it for the friend: its first
    // stage, won at the match's difficulty, which the set-up screen shows.
    const auto& pairs = App::sharedSettings().coopPairProgress;
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].id, friendId);
    EXPECT_EQ(pairs[0].playCount, 1);
    EXPECT_EQ(pairs[0].winCount, 2);
    EXPECT_EQ(pairs[0].difficulties[0], menusGame->difficulty);
    EXPECT_EQ(again->header->Text(), "CO-OP CAMPAIGN ACTIVE: STAGE 2") << "the stage the pair plays next";
    // The win's announcements stand over the set-up screen, each once: the game's own "New unlocks" and a new
    // advisor. An item made available is the map and governor screens' to announce, not the menus' again.
    std::vector<std::string> read;
    for (int popups = 0; popups < 20; ++popups) {
        MenuPopup* announcement = OpenPopup(engine);
        if (announcement == nullptr) break;
        read.push_back(announcement->title ? announcement->title->Text() : std::string());
        announcement->Close();
        until([&] { return OpenPopup(engine) != announcement; }, 120);
    }
    until([] { return false; }, 60);
    EXPECT_EQ(OpenPopup(engine), nullptr);
    EXPECT_GE(std::count(read.begin(), read.end(), "New unlocks"), 1) << "the map won leads to the next";
    for (const std::string& title : read)
        EXPECT_TRUE(title == "New unlocks" || title == "New Advisor unlocked") << title;
    backend->RequestScreenshot(pictures / "desktop_front_end_lobby_again.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    // The stage bar follows the pair's campaign itself: the stage won shows its gem, the next blinks, and a
    // paused campaign shows none.
    ASSERT_TRUE(again->coopBar->GetEntity().ActiveSelf());
    EXPECT_TRUE(again->coopBar->diamonds[1]->isCurrent);
    Click(engine, *again->pauseButton);
    until([] { return false; }, 10);
    EXPECT_FALSE(again->coopBar->GetEntity().ActiveSelf());
    Click(engine, *again->activateButton);
    until([] { return false; }, 10);
    EXPECT_TRUE(again->coopBar->GetEntity().ActiveSelf());
    // The friend's game tells its co-op rank and badge as the pair's campaign does: the top panel shows them at
    // the screen's next refresh, a badge past the six levels held to the top one.
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "cachedOpponentRank", 12);
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "cachedOpponentLevel", 99);
    until([] { return false; }, 10);
    again->RefreshUI();
    LobbyTopPanel* panel = again->topPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->opponentRank->Text(), "Rank 12");
    EXPECT_EQ(panel->opponentEgoText->Text(), "6");
}

#ifdef KORVUN_SIM_PATH
/// The other player's game is a korvun-sim process of its own, hosting the co-op lobby the window's quick match
/// finds; killed in the lobby phase, the window says the other player is gone.
TEST_F(DesktopFrontEndWindowTest, AQuickMatchPartnersProcessKilledInTheLobbyBringsUpTheDisconnection)
{
    std::unique_ptr<platform::LobbyService> service
        = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_NE(menus, nullptr);
    const std::string address = "127.0.0.1:" + std::to_string(service->port());
    menus->serviceAddress = address;
    std::filesystem::create_directories(folder.Path() / "partner");
    test_support::BackgroundProgram partner(
        { KORVUN_SIM_PATH, "--host", "coop", "--lobby", address, "--name", "Bruno", "--data-dir",
            (folder.Path() / "partner").string(), "--lobby-wait", "60", "--lobby-stay", "60" },
        folder.Path() / "partner.txt");
    ASSERT_TRUE(partner.started());
    // The service answers the partner's process between the window's frames.
    auto until = [&](const std::function<bool()>& done, int frames = 600) {
        return TickUntil(
            engine,
            [&] {
                service->Poll(2);
                return done();
            },
            frames);
    };
    ASSERT_TRUE(until([&] { return partner.Output().find("hosting lobby ") != std::string::npos; }, 1200))
        << partner.Output();

    auto* modes = ClickTo<MPGameModeSelect>(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->multiplayerButton);
    ASSERT_NE(modes, nullptr);
    auto* selected = ClickTo<MPSelectedMode>(engine, *modes->coopButton);
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
    until([] { return false; }, 40); // the first visit's popup comes in
    if (eng::Button* anyway = PopupButton(engine, "Continue anyway")) Click(engine, *anyway);
    ASSERT_TRUE(until([&] { return OpenPopup(engine) == nullptr; }, 180));
    until([] { return false; }, 60); // the popup fades away
    ASSERT_TRUE(Settle(engine));
    auto* setup = ClickTo<MPGameSetup>(engine, *selected->quickMatchButton);
    ASSERT_NE(setup, nullptr);
    LobbySession& session = *menus->session();
    ASSERT_TRUE(until([&] { return session.transport().GetOtherPlayer().has_value(); }, 1200)) << partner.Output();
    EXPECT_EQ(session.transport().GetOtherPlayer()->playerDisplayName, "Bruno");
    ASSERT_NE(menus->disconnectPopup.Get(), nullptr);
    EXPECT_FALSE(menus->disconnectPopup->isOpen);

    partner.Kill();
    MultiplayerDisconnectPopup& popup = *menus->disconnectPopup;
    // The service hears of the killed process when its peer times out, on the machine's clock.
    ASSERT_TRUE(TickUntilSeconds(
        engine,
        [&] {
            service->Poll(2);
            return popup.isOpen;
        },
        30))
        << "the popup comes within thirty seconds";
    until([] { return false; }, 30); // it fades in
    EXPECT_EQ(popup.title->Text(), "Player Disconnection");
    EXPECT_EQ(popup.description->Text(),
        "The other player has disconnected.\nIf this is happening frequently, please get in touch.");
    EXPECT_EQ(popup.exitLobbyButtonText->Text(), "Quit");
    EXPECT_EQ(popup.stayAndPlayText->Text(), "Report an Issue");
    // No reference picture: the set-up screen behind shows the search's running time, which counts the frames
    // drawn while the service waited out the peer's timeout on the machine's clock.
}
#endif

} // namespace
} // namespace korvun::game
