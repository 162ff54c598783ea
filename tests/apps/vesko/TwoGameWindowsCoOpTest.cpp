// Two game windows meet in a co-op quick match and play it: a gift, an agreed speed, a lost region and both
// back in their lobby.
#include "TwoGameWindowsTest.h"

#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/GameOverWindow.h"
#include "game/hud/SocialShareCard.h"
#include "game/map/multiplayer/MultiplayerMinimapZone.h"
#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignLoadPanel3d.h"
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
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/ui/ConnectionLossWindow.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/GiftToken.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/GameCamera.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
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
#include <nlohmann/json.hpp>

#include "foundation/core/Rand.h"

#include "eng/core/Clock.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/MeshRenderer.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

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

void TwoGameWindowsTest::PlayTheCoopMatch(eng::Engine& engine, bool first)
{
    const std::string side = first ? "first" : "second";
    const auto within
        = [&](const std::function<bool()>& done, double seconds) { return TickUntilSeconds(engine, done, seconds); };
    WorldController* world = MatchWorld(engine, side);
    ASSERT_NE(world, nullptr);
    MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
    PlaceTheHeadquarters(engine, world, first);
    if (HasFatalFailure()) return;

    WorldSimulation& region = *world->simulation;
    if (first) {
        // The uplink window's key opens it; the money card dragged onto the receiver gives ten.
        MultiplayerOverviewWindow* uplink = ToggleUplink(engine, true);
        ASSERT_NE(uplink, nullptr);
        auto* hand = dynamic_cast<korvun::ui::MinimapDeployment*>(uplink->Deployment());
        ASSERT_NE(hand, nullptr);
        ASSERT_TRUE(TickUntil(
            engine, [&] { return !hand->CardsOf(GiftCard::Type::Money).empty(); }, 120))
            << "no money card with " << region.dollar_currency;
        const auto middle = [](const eng::Entity& entity) {
            const auto corners = entity.Get<eng::UiRect>()->GetWorldCorners();
            return eng::Vector2 { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
        };
        // The hand may still be settling, or a dialog of the other's doing may stand over it for a moment: the
        // press is made again, where the card stands then, until the card is taken up. A dialog that comes up
        // during the drag takes the drop, as it would a player's: the player answers it and drags again.
        eng::Vector2 card;
        const auto taken = [&] { return hand->receiver.Get() != nullptr && hand->receiver->shown(); };
        bool given = false;
        for (int drag = 0; drag < 5 && !given; ++drag) {
            AnswerDialogs(engine);
            for (int attempt = 0; attempt < 10 && !taken(); ++attempt) {
                if (attempt > 0) {
                    eng::test::Mouse(SDL_MOUSEBUTTONUP, card, kDesktopHeight);
                    TickUntil(
                        engine, [] { return false; }, 10);
                    AnswerDialogs(engine);
                }
                card = middle(hand->CardsOf(GiftCard::Type::Money).front()->GetEntity());
                eng::test::Mouse(SDL_MOUSEMOTION, card, kDesktopHeight);
                engine.Tick();
                eng::test::Mouse(SDL_MOUSEBUTTONDOWN, card, kDesktopHeight);
                TickUntil(engine, taken, 5);
            }
            ASSERT_TRUE(taken()) << "the card is taken up at " << card.x << "," << card.y << ": "
                                 << ScreenState(engine, *world, std::nullopt);
            const eng::Vector2 over = middle(hand->receiver->GetEntity());
            for (int step = 1; step <= 6; ++step) {
                eng::test::Mouse(
                    SDL_MOUSEMOTION, card + (over - card) * (static_cast<float>(step) / 6.0f), kDesktopHeight);
                engine.Tick();
            }
            const float funds = region.dollar_currency;
            const int64_t turn = Simulator::gameturn();
            eng::test::Mouse(SDL_MOUSEBUTTONUP, over, kDesktopHeight);
            engine.Tick();
            // A new turn's income and costs would blur the sum: the other window's box tells then.
            given = Simulator::gameturn() != turn || region.dollar_currency <= funds - 9.5f;
            if (given && Simulator::gameturn() == turn) {
                EXPECT_FLOAT_EQ(region.dollar_currency, funds - 10.0f);
            }
            if (!given)
                std::cout << "the drop gave nothing (funds " << funds << ", then " << region.dollar_currency
                          << "): " << ScreenState(engine, *world, std::nullopt) << std::endl;
        }
        ASSERT_TRUE(given) << "the money card's drop gives ten: " << ScreenState(engine, *world, std::nullopt);
        EXPECT_FALSE(hand->receiver->shown());
        eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kDesktopHeight);
        ExpectScreen(engine, "two_windows_first_gift_given_1280x720.png", UplinkMasks());
        // The ping button dragged onto one of the partner's zones: the partner's map lights it.
        auto* minimap = dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink->Minimap());
        ASSERT_NE(minimap, nullptr);
        korvun::ui::MinimapAAButton* ping = nullptr;
        for (const eng::Handle<korvun::ui::MinimapAAButton>& button : minimap->aaButtons)
            if (button.Get() != nullptr && button->tokenType == GiftCard::Type::Ping) ping = button.Get();
        ASSERT_TRUE(ping != nullptr && ping->GetEntity().ActiveInHierarchy()) << "co-op offers the ping";
        const std::vector<korvun::ui::MultiplayerMinimapZone*> zones = minimap->AllZones();
        ASSERT_FALSE(zones.empty()) << "the partner's minimap holds its zones";
        // The partner's headquarters zone, which its window shows in the middle of the map.
        const OpponentWorldInfo* partner = match->opponentWorldInfo();
        const korvun::ui::MultiplayerMinimapZone* target = zones.front();
        for (const korvun::ui::MultiplayerMinimapZone* zone : zones)
            if (partner != nullptr && zone->zoneIndex == partner->multiplayerHQZoneIndex) target = zone;
        const eng::Transform* mapFrame = minimap->zonesParent.Get();
        ASSERT_NE(mapFrame, nullptr);
        const eng::Vector2 centre = target->centre();
        const eng::Vector3 onScreen = mapFrame->LocalToWorldMatrix().MultiplyPoint({ centre.x, centre.y, 0.0f });
        const eng::Vector2 from = middle(ping->GetEntity());
        eng::test::Mouse(SDL_MOUSEMOTION, from, kDesktopHeight);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kDesktopHeight);
        engine.Tick();
        const eng::Vector2 to { onScreen.x, onScreen.y };
        for (int step = 1; step <= 8; ++step) {
            eng::test::Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step) / 8.0f), kDesktopHeight);
            engine.Tick();
        }
        eng::test::Mouse(SDL_MOUSEBUTTONUP, to, kDesktopHeight);
        engine.Tick();
        std::cout << "first window pinged zone " << target->zoneIndex << std::endl;
        ASSERT_TRUE(HeardFromTheSecondWindow(engine, "pinged zone " + std::to_string(target->zoneIndex) + " lit", 60))
            << secondWindow->Output();
        eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kDesktopHeight);
        ASSERT_NE(ToggleUplink(engine, false), nullptr);
    } else {
        const auto box = [&]() -> GiftToken* {
            const auto boxes = world->tokens->GetTokens<GiftToken>();
            return boxes.empty() ? nullptr : boxes.front();
        };
        // A dialog of the map's start that is still up is read while the gift is on its way.
        ASSERT_TRUE(within(
            [&] {
                AnswerDialogs(engine);
                return box() != nullptr;
            },
            120))
            << "no gift came";
        EXPECT_EQ(box()->giftType, GiftCard::Type::Money);
        EXPECT_EQ(box()->count, 10);
        EXPECT_FALSE(box()->isReturn);
        Tell(first, "a gift box of " + std::to_string(box()->count) + " at the headquarters");
        ExpectMatchScreen(engine, "two_windows_second_gift_box_1280x720.png");
        // The partner pings one of this region's zones: its outline lights on this map and pulses.
        const ZoneGroups* groups = world->GetEntity().Get<ZoneGroups>();
        ASSERT_NE(groups, nullptr);
        MultiplayerPingZoneGroup* highlight = groups->PingHighlight();
        ASSERT_NE(highlight, nullptr) << "a desktop match's map holds the ping highlight";
        ASSERT_TRUE(within(
            [&] {
                AnswerDialogs(engine);
                return highlight->HighlightedZone() != nullptr;
            },
            120))
            << "no ping came";
        const ZoneController& pinged = *highlight->HighlightedZone();
        EXPECT_TRUE(highlight->Contains(pinged));
        ASSERT_NE(highlight->meshRenderer.Get(), nullptr);
        EXPECT_TRUE(highlight->meshRenderer->GetEntity().ActiveInHierarchy());
        TickUntil(
            engine, [] { return false; }, 20);
        Picture(engine, "two_windows_second_pinged_zone.png");
        Tell(first, "pinged zone " + std::to_string(pinged.index) + " lit");
    }
    AgreeOnTheFasterSpeed(engine, *world, first, "");
    if (HasFatalFailure()) return;

    if (first) {
        // The box the other player left unopened comes back after its twenty turns; a click opens it.
        const auto returned = [&]() -> GiftToken* {
            for (GiftToken* box : world->tokens->GetTokens<GiftToken>())
                if (box->isReturn) return box;
            return nullptr;
        };
        ASSERT_TRUE(within([&] { return returned() != nullptr; }, 240)) << "the gift never came back";
        EXPECT_EQ(returned()->giftType, GiftCard::Type::Money);
        EXPECT_EQ(returned()->count, 10);
        // Not compared with a reference: a dialog that came with the turns may be fading in over the screen.
        Picture(engine, "two_windows_first_gift_back.png");
        EXPECT_EQ(match->interactor()->received().returns, 1);
        AnswerDialogs(engine);
        // A headquarters near the map's top edge has its box under the match's panels: the player brings the box
        // to the middle of the screen first, as they would scroll the map to it.
        if (GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>()) {
            camera->Animate(camera->WaypointTo(returned()->position(), camera->GetZoom(), 4.0f));
            TickUntil(
                engine, [&] { return !camera->IsAnimating(); }, 120);
        }
        const float funds = region.dollar_currency;
        const int64_t turn = Simulator::gameturn();
        const auto boxAt = [&]() -> std::optional<eng::Vector2> {
            const GiftToken* box = returned();
            return box != nullptr ? std::optional<eng::Vector2>(box->position()) : std::nullopt;
        };
        const bool opened = ClickOnTokenUntil(
            engine, [&]() -> const Token* { return returned(); }, [&] { return returned() == nullptr; }, 30);
        // For a person to see what stood over the box.
        if (!opened) Picture(engine, "two_windows_first_gift_unopened.png");
        ASSERT_TRUE(opened) << "the click opens the box: " << ScreenState(engine, *world, boxAt());
        // Its ten are this region's again (a new turn's income and costs would blur the sum).
        if (Simulator::gameturn() == turn) {
            EXPECT_FLOAT_EQ(region.dollar_currency, funds + 10.0f);
        }
    } else {
        ASSERT_TRUE(within([&] { return world->tokens->GetTokens<GiftToken>().empty(); }, 240))
            << "the unopened box never went back";
        Tell(first, "the unopened gift box went back");
    }

    // Neither player answers the first card that comes: past its deadline it decides itself in both games, which
    // run on at the faster speed.
    LeaveTheFirstCardPastItsDeadline(engine, *world, first);
    if (HasFatalFailure()) return;

    // The first player gives the region up with the pause menu's Forfeit, once the other game's card has decided
    // itself too (the other's card may come later). The other game hears of it and loses with it.
    if (first) {
        ASSERT_TRUE(HeardFromTheSecondWindow(engine, "a card decided itself", 240))
            << "the second window's card never decided itself: " << secondWindow->Output();
        GiveUpWithThePauseMenu(engine, *world, false);
    }
    if (HasFatalFailure()) return;
    GameOverWindow* over = nullptr;
    ASSERT_TRUE(within(
        [&] {
            over = engine.GetScenes().FindOfType<GameOverWindow>();
            return over != nullptr && over->IsOpen() && !over->IsFading();
        },
        120))
        << side << ": the end of the match never came, turn " << Simulator::gameturn();
    const EndGameCard* end = engine.GetScenes().FindOfType<EndGameCard>();
    ASSERT_TRUE(end != nullptr && end->result.Get() != nullptr && end->resultMessage.Get() != nullptr);
    Tell(first, "end \"" + end->result->Text() + "\" \"" + end->resultMessage->Text() + "\"");
    std::cout << side << " window's checks: modified packet " << match->transport().hasDetectedModifiedPacket()
              << ", reputation jump here " << match->cheatDetector()->cheatReputation.isCheating << " (to "
              << match->cheatDetector()->cheatReputation.newReputation << "), money jump here "
              << match->cheatDetector()->cheatDollars.isCheating << ", reported there "
              << match->opponentWorldInfo()->opponentCheated << std::endl;
    if (first) {
        EXPECT_EQ(end->result->Text(), "Region Lost");
        EXPECT_EQ(end->resultMessage->Text(), "Operation 'Amber Falcon' lost the region due to forfeiting the map.");
    } else {
        // Two honest games: neither side's checks find the match unclean, so the loss reads its own words: the
        // partner gave the region up.
        EXPECT_FALSE(match->transport().hasDetectedModifiedPacket() || match->anyCheatDetected()
            || match->opponentWorldInfo()->opponentCheated)
            << "an honest match found unclean";
        EXPECT_EQ(end->result->Text(), "Defeat");
        EXPECT_EQ(end->resultMessage->Text(), "Aino forfeited the match, and the region is lost with it.");
    }
    ASSERT_NE(over->scoreCard(), nullptr);
    EXPECT_FALSE(over->scoreCard()->gameWin);
    EXPECT_EQ(over->scoreCard()->reason,
        first ? ScoreCard::CustomReason::CampaignForfeit : ScoreCard::CustomReason::OpponentForfeit);
    ExpectScreen(
        engine, first ? "two_windows_first_end_1280x720.png" : "two_windows_second_end_1280x720.png", EndCardMasks());

    // Both vote on the statistics card to go on together; the host's word brings both back to their lobby.
    over->GoStats();
    TickUntil(
        engine, [] { return false; }, 30);
    auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
    ASSERT_TRUE(card != nullptr && card->multiplayerButtons->ActiveInHierarchy());
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Continue Campaign Together");
    ASSERT_TRUE(VoteBackToTheLobby(engine, *card)) << side << ": never back in the lobby";
    Tell(first, "back in the lobby");
}

namespace {

/// The second window: run only by the two-window case, as its own process.
TEST_F(TwoGameWindowsTest, TheSecondWindowJoinsTheLobbyItIsGivenAndStartsItsGame)
{
    PlayTheSecondWindow(false, [&](eng::Engine& engine) { PlayTheCoopMatch(engine, false); });
}

TEST_F(TwoGameWindowsTest, TwoWindowsOfTheirOwnProcessesMeetInACoOpQuickMatchAndBothStartTheirGames)
{
    eng::Engine engine(*backend);
    FirstWindow windows;
    StartTheFirstWindow(
        engine, "TwoGameWindowsTest.TheSecondWindowJoinsTheLobbyItIsGivenAndStartsItsGame", false, windows);
    if (HasFatalFailure() || IsSkipped()) return;
    const std::shared_ptr<LaunchData>& started = windows.started;
    PlayTheCoopMatch(engine, true);
    // Both started the same lobby's game under the name they made together, each on its own map.
    std::string line;
    const std::string report = SecondWindowsReport(windows, line);
    EXPECT_NE(line.find("operation \"Amber Falcon\""), std::string::npos) << line;
    EXPECT_EQ(started->operationName, "Amber Falcon");
    EXPECT_EQ(line.find("map " + started->meta->ident + " "), std::string::npos) << "each its own map: " << line;
    // The second window saw the gift arrive, left it to go back, played the agreed speed and ended the match with
    // the first region lost.
    for (const std::string& seen : { std::string("the strip read \"Select a location for your HQ - "),
             std::string("a gift box of 10 at the headquarters"), std::string("playing faster"),
             std::string("the unopened gift box went back"),
             std::string("a card decided itself at its deadline and the game ran on"), std::string("end \"Defeat\" "),
             std::string("back in the lobby") })
        EXPECT_NE(report.find("second window: " + seen), std::string::npos) << seen << " in\n" << report;
    EXPECT_EQ(windows.service->Stop(std::chrono::seconds(5)), 0) << windows.service->Output();
}

/// The second window of the case whose second game is killed: it places its headquarters after the first and
/// plays on until the first window's case kills its process.
TEST_F(TwoGameWindowsTest, TheSecondWindowPlaysItsMatchUntilItsGameIsKilled)
{
    PlayTheSecondWindow(false, [&](eng::Engine& engine) {
        WorldController* world = MatchWorld(engine, "second");
        ASSERT_NE(world, nullptr);
        PlaceTheHeadquarters(engine, world, false);
        if (HasFatalFailure()) return;
        Tell(false, "playing until killed");
        TickUntilSeconds(
            engine, [] { return false; }, 300);
    });
}

TEST_F(TwoGameWindowsTest, APartnerWhoseGameIsKilledLeavesTheOtherWindowToldAndItsMatchEndedWithoutThePartner)
{
    eng::Engine engine(*backend);
    FirstWindow windows;
    StartTheFirstWindow(engine, "TwoGameWindowsTest.TheSecondWindowPlaysItsMatchUntilItsGameIsKilled", false, windows);
    if (HasFatalFailure() || IsSkipped()) return;
    WorldController* world = MatchWorld(engine, "first");
    ASSERT_NE(world, nullptr);
    MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
    PlaceTheHeadquarters(engine, world, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TickUntilSeconds(
        engine,
        [&] {
            AnswerDialogs(engine);
            return windows.second->Output().find("second window: playing until killed") != std::string::npos;
        },
        60))
        << windows.second->Output();
    // The partner's game goes without a word.
    windows.second->Kill();

    // The survivor hears of it: the notice over the map, and its region's end.
    const auto noticeUp = [&] {
        MenuPopup* notice = OpenPopup(engine);
        return notice != nullptr && notice->title.Get() != nullptr && notice->title->Text() == "Player Disconnection";
    };
    GameOverWindow* over = nullptr;
    ASSERT_TRUE(TickUntilSeconds(
        engine,
        [&] {
            over = engine.GetScenes().FindOfType<GameOverWindow>();
            return noticeUp() && over != nullptr && over->IsOpen() && !over->IsFading();
        },
        60))
        << "the partner's leaving never came: " << ScreenState(engine, *world, std::nullopt);
    EXPECT_TRUE(match->otherPlayerLeft());
    const EndGameCard* end = engine.GetScenes().FindOfType<EndGameCard>();
    ASSERT_TRUE(end != nullptr && end->result.Get() != nullptr && end->resultMessage.Get() != nullptr);
    EXPECT_EQ(end->result->Text(), "Defeat");
    EXPECT_EQ(end->resultMessage->Text(), "The other player has disconnected.");
    ASSERT_NE(over->scoreCard(), nullptr);
    EXPECT_EQ(over->scoreCard()->reason, ScoreCard::CustomReason::PlayerDisconnect);
    Picture(engine, "two_windows_partner_killed_notice.png");
    // A partner gone has no connection left to lose: no window counts its silence over the end card.
    const double noticed = eng::Engine::CurrentClock().RealSeconds();
    eng::Button* close = PopupButton(engine, "Close");
    ASSERT_NE(close, nullptr);
    Click(engine, *close);
    TickUntilSeconds(
        engine, [&] { return eng::Engine::CurrentClock().RealSeconds() > noticed + 22.0; }, 30);
    EXPECT_FALSE(match->connectionWindowOpen());
    if (const auto* lost = engine.GetScenes().FindOfType<korvun::ui::ConnectionLossWindow>()) {
        EXPECT_FALSE(lost->IsOpen() || lost->IsFading()) << "the connection window stays shut";
    }
    EXPECT_EQ(InfoStrip(engine), "") << "nor does the strip speak of a losing connection";
    Picture(engine, "two_windows_partner_killed_end.png");
    // The statistics card offers no choice that needs the partner, and the share text tells what happened.
    over->GoStats();
    TickUntil(
        engine, [] { return false; }, 30);
    auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->multiplayerButtons->ActiveInHierarchy()) << "no \"Continue Campaign Together\"";
    ASSERT_NE(card->replayButton.Get(), nullptr);
    EXPECT_FALSE(card->replayButton->ActiveInHierarchy()) << "no \"Replay\" of a match alone";
    Picture(engine, "two_windows_partner_killed_stats.png");
    korvun::engine::Rand draws(3);
    const std::string shared = SocialShareCard::GetEndGameMessage(*over->scoreCard(), world, false, draws);
    EXPECT_EQ(shared.find("reputation is destroyed"), std::string::npos) << shared;
    EXPECT_NE(shared.find("the other player left the match"), std::string::npos) << shared;
    EXPECT_EQ(windows.service->Stop(std::chrono::seconds(5)), 0) << windows.service->Output();
}

} // namespace
} // namespace korvun::game
#endif
