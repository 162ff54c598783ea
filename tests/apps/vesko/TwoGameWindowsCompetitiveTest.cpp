// Two game windows meet in a competitive quick match, where one's insurgent ability acts in the other's region.
#include "TwoGameWindowsTest.h"

#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/GameOverWindow.h"
#include "game/hud/VersusSkillChangePanel.h"
#include "game/initiatives/TechCard.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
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
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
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
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include <nlohmann/json.hpp>

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

void TwoGameWindowsTest::PlayAnAmbushFromTheReserve(
    eng::Engine& engine, WorldController& world, MultiplayerOverviewWindow& uplink, const std::function<void()>& answer)
{
    const auto within
        = [&](const std::function<bool()>& done, double seconds) { return TickUntilSeconds(engine, done, seconds); };
    WorldSimulation& region = *world.simulation;
    auto* hand = dynamic_cast<korvun::ui::MinimapDeployment*>(uplink.Deployment());
    auto* minimap = dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink.Minimap());
    ASSERT_TRUE(hand != nullptr && minimap != nullptr);
    korvun::ui::TechCard* initiatives = korvun::ui::TechCard::Of(world);
    ASSERT_NE(initiatives, nullptr);
    // The ambush is bought as its hex is, once the funds hold its price; the hand takes it in at the next turn.
    const std::string ambush = "ambush_1_rebel";
    korvun::ui::TechCard::Refusal refused = korvun::ui::TechCard::Refusal::Unknown;
    ASSERT_TRUE(within(
        [&] {
            answer();
            refused = initiatives->Buy(ambush);
            return refused == korvun::ui::TechCard::Refusal::None;
        },
        120))
        << "the ambush is never bought: " << initiatives->RefusalReason(refused, ambush) << " with "
        << region.dollar_currency;
    const auto inHand = [&] { return hand->CardsOf(GiftCard::Type::Ambush).size(); };
    ASSERT_TRUE(within([&] { return inHand() == 1; }, 30)) << "the reserve holds " << inHand() << " ambushes";
    EXPECT_EQ(region.versus_ambush_card_max, 1);

    // The other region's headquarters refuses an ambush; another zone it does not hold takes it.
    std::optional<eng::Vector2> refusing;
    std::optional<eng::Vector2> taking;
    int32_t takingZone = -1;
    for (korvun::ui::MultiplayerMinimapZone* zone : minimap->AllZones()) {
        const std::optional<eng::Vector2> at = OnScreen(*minimap, *zone);
        if (!at) continue;
        if (zone->metadata().hasHQ) {
            refusing = at;
        } else if (!zone->metadata().zone_gov_control && takingZone < 0) {
            taking = at;
            takingZone = zone->zoneIndex;
        }
    }
    ASSERT_TRUE(refusing.has_value()) << "the other region's headquarters is not on the minimap";
    ASSERT_TRUE(taking.has_value()) << "no zone of the other region takes an ambush";

    const auto middle = [](const eng::Entity& entity) {
        const auto corners = entity.Get<eng::UiRect>()->GetWorldCorners();
        return eng::Vector2 { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    };
    const auto glide = [&](eng::Vector2 from, eng::Vector2 to) {
        for (int step = 1; step <= 8; ++step) {
            eng::test::Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step) / 8.0f), kDesktopHeight);
            engine.Tick();
        }
    };
    // A dialog of the map's that stands over the hand for a moment takes the press: it is answered and the card
    // pressed again.
    const auto up = [&] { return hand->activeCard() != nullptr; };
    eng::Vector2 card;
    const auto takeUp = [&] {
        for (int attempt = 0; attempt < 10 && !up(); ++attempt) {
            AnswerDialogs(engine);
            card = middle(hand->CardsOf(GiftCard::Type::Ambush).front()->GetEntity());
            eng::test::Mouse(SDL_MOUSEMOTION, card, kDesktopHeight);
            engine.Tick();
            eng::test::Mouse(SDL_MOUSEBUTTONDOWN, card, kDesktopHeight);
            if (TickUntil(engine, up, 5)) break;
            eng::test::Mouse(SDL_MOUSEBUTTONUP, card, kDesktopHeight);
            engine.Tick();
        }
        return up();
    };
    ASSERT_TRUE(takeUp()) << "the ambush is never taken up at " << card.x << "," << card.y;
    glide(card, *refusing);
    eng::test::Mouse(SDL_MOUSEBUTTONUP, *refusing, kDesktopHeight);
    engine.Tick();
    engine.Tick();
    ASSERT_TRUE(up()) << "let go over the headquarters, the ambush is played or lost";
    EXPECT_EQ(region.versus_ambush_card_max, 1) << "a refused zone keeps the card in hand";
    EXPECT_EQ(inHand(), 1u);
    Picture(engine, "two_windows_versus_first_ambush_refused.png");
    // A right click puts the card still up back in the hand, unplayed.
    for (const Uint32 type : { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
        SDL_Event right {};
        right.type = type;
        right.button.button = SDL_BUTTON_RIGHT;
        right.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        right.button.clicks = 1;
        right.button.x = static_cast<Sint32>(refusing->x);
        right.button.y = static_cast<Sint32>(static_cast<float>(kDesktopHeight) - refusing->y);
        eng::test::Push(right);
        engine.Tick();
    }
    engine.Tick();
    ASSERT_FALSE(up()) << "a right click leaves the ambush up";
    EXPECT_FALSE(hand->CardsOf(GiftCard::Type::Ambush).front()->isDragging());
    EXPECT_EQ(region.versus_ambush_card_max, 1) << "the cancelled card is played";
    EXPECT_EQ(inHand(), 1u);
    // Taken up again, it is let go over a zone that takes it.
    ASSERT_TRUE(takeUp()) << "the ambush is never taken up again at " << card.x << "," << card.y;
    glide(card, *taking);
    eng::test::Mouse(SDL_MOUSEBUTTONUP, *taking, kDesktopHeight);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return !up() && region.versus_ambush_card_max == 0; }, 10))
        << "the ambush is not played on zone " << takingZone << ": still up " << up() << ", "
        << region.versus_ambush_card_max << " left";
    ASSERT_TRUE(within([&] { return inHand() == 0; }, 30)) << "the played ambush stays in the reserve";
    ambushZone = takingZone;
    std::cout << "first window laid an ambush in zone " << takingZone << std::endl;
    eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kDesktopHeight);
}

void TwoGameWindowsTest::PlayTheVersusMatch(eng::Engine& engine, bool first)
{
    const std::string side = first ? "first" : "second";
    const auto within
        = [&](const std::function<bool()>& done, double seconds) { return TickUntilSeconds(engine, done, seconds); };
    WorldController* world = MatchWorld(engine, side);
    ASSERT_NE(world, nullptr);
    MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
    ASSERT_TRUE(world->launch().multiplayerMetadata && world->launch().multiplayerMetadata->isVersus());
    PlaceTheHeadquarters(engine, world, first);
    if (HasFatalFailure()) return;
    // The other region's insurgency, which charges the first camp, comes some 115 turns in: each frame of
    // both windows stands for a fifteenth of a second from here, so the fastest speed the players agree on
    // reaches it within a minute or two of software-rendered frames. The game reads fifteen frames a second as
    // a slow machine and would pause to say so: these players have had that warning already.
    ASSERT_TRUE(world->playerSettings().IsRead());
    world->playerSettings().Get().performanceWarning = true;
    backend->UseFixedFrameTime(1.0 / 15.0);
    AgreeOnTheFasterSpeed(engine, *world, first, "versus_");
    if (HasFatalFailure()) return;

    WorldSimulation& region = *world->simulation;
    // Each window answers its region's dialogs as they come, and a card left to its deadline decides itself:
    // a dialog left open holds that game, and the other waits for its turns.
    auto reported = std::chrono::steady_clock::now();
    const auto answer = [&] {
        AnswerDialogs(engine);
        LetOverdueCardsDecide(*world);
        if (std::chrono::steady_clock::now() - reported > std::chrono::seconds(10)) {
            reported = std::chrono::steady_clock::now();
            std::cout << side << " at turn " << Simulator::gameturn() << ", the other at "
                      << match->opponentWorldInfo()->opponentGameTurn << ", speed "
                      << static_cast<int>(world->simulator->currentInterval) << ", forced pause "
                      << GlobalState::ForcedPause().Count() << ", dialog " << GlobalState::IsDialogShown().Count()
                      << ", menu " << GlobalState::IsMenuShown().Count() << ", speed paused "
                      << GlobalState::IsSpeedPaused().Count() << std::endl;
        }
    };
    using Ability = korvun::ui::MinimapAAButton::AbilityType;
    if (first) {
        // The insurgents' abilities charge from the other region's insurgency: the first camp the turn it comes,
        // a deployment (one in hand from the start) once the other region holds a camp. The player plays on the
        // map till one can be used, and uses the first that can.
        const OpponentWorldInfo& other = *match->opponentWorldInfo();
        const auto ready = [&]() -> std::optional<Ability> {
            if (region.rebelCampChargePool > 0) return Ability::RebelCamp;
            if (region.rebelSpawnChargePool > 0 && other.opponent_num_rebel_base > 0) return Ability::RebelSpawn;
            return std::nullopt;
        };
        ASSERT_TRUE(within(
            [&] {
                answer();
                return ready().has_value();
            },
            300))
            << "no insurgent ability by turn " << Simulator::gameturn() << ": the other at turn "
            << other.opponentGameTurn << ", its insurgency at " << other.opponentInvasionShock << ", its camps "
            << other.opponent_num_rebel_base << " (ever " << other.opponent_num_rebel_base_ever << ", at most "
            << other.opponent_max_num_rebel_base << "), deployments in hand " << region.rebelSpawnChargePool;
        const Ability ability = *ready();
        const bool camp = ability == Ability::RebelCamp;
        const auto pool = [&] { return camp ? region.rebelCampChargePool : region.rebelSpawnChargePool; };
        const std::string kind = camp ? "camp" : "deployment";
        MultiplayerOverviewWindow* uplink = ToggleUplink(engine, true);
        ASSERT_NE(uplink, nullptr);
        auto* minimap = dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink->Minimap());
        ASSERT_NE(minimap, nullptr);
        EXPECT_TRUE(minimap->flipX()) << "a competitive match mirrors the other region";
        korvun::ui::MinimapAAButton* button = nullptr;
        for (const eng::Handle<korvun::ui::MinimapAAButton>& each : minimap->aaButtons)
            if (each.Get() != nullptr && each->abilityType == ability) button = each.Get();
        ASSERT_NE(button, nullptr) << "the minimap has no " << kind << " button";
        // The button shows the charge, and a zone of the other region can take the ability.
        const auto takes = [&](const korvun::ui::MultiplayerMinimapZone& zone) {
            return camp ? zone.metadata().canRebelBase && !zone.metadata().hasCamp : zone.canSpawnRebels();
        };
        korvun::ui::MultiplayerMinimapZone* target = nullptr;
        ASSERT_TRUE(within(
            [&] {
                target = nullptr;
                for (korvun::ui::MultiplayerMinimapZone* zone : minimap->AllZones())
                    if (takes(*zone) && OnScreen(*minimap, *zone)) target = zone;
                return button->shown() && button->charges() > 0 && target != nullptr;
            },
            60))
            << "the " << kind << " button, shown " << button->shown() << ", holds " << button->charges()
            << " of the pool's " << pool() << (target == nullptr ? "; no zone takes it" : "");
        EXPECT_EQ(button->chargesText->Text(), std::to_string(button->charges()));
        const int32_t zoneIndex = target->zoneIndex;
        abilityPlayed = kind;
        zonePlayed = zoneIndex;
        const std::string zoneName = target->displayName;
        const int32_t insurgentsShown = target->metadata().total_rebels_inc_hidden;
        ExpectScreen(engine, "two_windows_versus_first_" + kind + "_charged_1280x720.png", UplinkMasks());
        // The token is dragged from the button onto the zone and let go there; a dialog that took the press is
        // answered and the drag made again.
        const int32_t charges = pool();
        const auto middle = [](const eng::Entity& entity) {
            const auto corners = entity.Get<eng::UiRect>()->GetWorldCorners();
            return eng::Vector2 { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
        };
        for (int attempt = 0; attempt < 10 && pool() == charges; ++attempt) {
            AnswerDialogs(engine);
            korvun::ui::MultiplayerMinimapZone* zone = minimap->Zone(zoneIndex);
            const std::optional<eng::Vector2> over = zone != nullptr ? OnScreen(*minimap, *zone) : std::nullopt;
            ASSERT_TRUE(over.has_value()) << zoneName << " left the minimap";
            const eng::Vector2 from = middle(button->GetEntity());
            eng::test::Mouse(SDL_MOUSEMOTION, from, kDesktopHeight);
            engine.Tick();
            eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kDesktopHeight);
            engine.Tick();
            for (int step = 1; step <= 8; ++step) {
                eng::test::Mouse(
                    SDL_MOUSEMOTION, from + (*over - from) * (static_cast<float>(step) / 8.0f), kDesktopHeight);
                engine.Tick();
            }
            if (attempt == 0 && button->isDeploying())
                Picture(engine, "two_windows_versus_first_" + kind + "_dragged.png");
            eng::test::Mouse(SDL_MOUSEBUTTONUP, *over, kDesktopHeight);
            TickUntil(
                engine, [&] { return pool() != charges; }, 10);
        }
        ASSERT_EQ(pool(), charges - 1) << "the " << kind << " was never played on " << zoneName;
        EXPECT_FALSE(button->isDeploying());
        eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kDesktopHeight);
        // The other region's next reports bring the camp, or the insurgents deployed, onto the minimap. The
        // player goes back to the map for a few turns, where its dialogs are answered, and looks again: the
        // minimap takes in the reports that came meanwhile when it opens.
        const int64_t played = Simulator::gameturn();
        ASSERT_NE(ToggleUplink(engine, false), nullptr);
        ASSERT_TRUE(within(
            [&] {
                answer();
                return Simulator::gameturn() >= played + 3;
            },
            60))
            << "the match stood still after the " << kind;
        ASSERT_NE(ToggleUplink(engine, true), nullptr);
        ASSERT_TRUE(within(
            [&] {
                const korvun::ui::MultiplayerMinimapZone* zone = minimap->Zone(zoneIndex);
                return zone != nullptr
                    && (camp ? zone->metadata().hasCamp : zone->metadata().total_rebels_inc_hidden > insurgentsShown);
            },
            30))
            << "the " << kind << " never showed in " << zoneName;
        std::cout << "first window played the insurgent " << kind << " on zone " << zoneIndex << " (" << zoneName << ")"
                  << std::endl;
        ExpectScreen(engine, "two_windows_versus_first_" + kind + "_on_minimap_1280x720.png", UplinkMasks());
        ASSERT_TRUE(HeardFromTheSecondWindow(engine, "watching for the other's reserve", 120))
            << secondWindow->Output();
        PlayAnAmbushFromTheReserve(engine, *world, *uplink, answer);
        if (HasFatalFailure()) return;
        ASSERT_NE(ToggleUplink(engine, false), nullptr);
        // The player concedes with the pause menu's Concede.
        GiveUpWithThePauseMenu(engine, *world, true);
        if (HasFatalFailure()) return;
    } else {
        // What the other's ability did here shows in the frame it acts: a camp that was not there, or a zone's
        // uprising that grew.
        std::set<int32_t> campsBefore = CampZones(*world);
        std::map<int32_t, int32_t> uprisingsBefore;
        std::string seen;
        ASSERT_TRUE(within(
            [&] {
                answer();
                const std::set<int32_t> camps = CampZones(*world);
                std::map<int32_t, int32_t> uprisings;
                for (ZoneController* zone : world->zones)
                    uprisings[zone->index] = zone->local().initial_rebels;
                if (match->interactor()->received().abilities > 0) {
                    for (const int32_t zone : camps)
                        if (campsBefore.count(zone) == 0)
                            seen += "an insurgent camp placed in zone " + std::to_string(zone) + "; ";
                    for (const auto& [zone, count] : uprisings)
                        if (count > uprisingsBefore[zone])
                            seen += std::to_string(count - uprisingsBefore[zone]) + " insurgents deployed in zone "
                                + std::to_string(zone) + "; ";
                    return true;
                }
                campsBefore = camps;
                uprisingsBefore = uprisings;
                return false;
            },
            360))
            << "the other's ability never came";
        ASSERT_FALSE(seen.empty()) << "the other's ability changed nothing here";
        Tell(first, seen);
        ExpectMatchScreen(engine, "two_windows_versus_second_ability_acted_1280x720.png");
        // Then an ambush from the other's reserve: the frame it comes, its insurgents join one zone's residents
        // (those of the turn to come, those carried over and those there), three more than the frame before.
        const auto residents = [&] {
            std::map<int32_t, float> each;
            for (ZoneController* zone : world->zones) {
                const ZoneSimulate& local = zone->local();
                each[zone->index]
                    = local.r2rr + local.r2rr_bucket + static_cast<float>(local.total_rebels_inc_hidden());
            }
            return each;
        };
        const int32_t placed = match->interactor()->received().versusPlacements;
        std::map<int32_t, float> residentsBefore = residents();
        Tell(first, "watching for the other's reserve");
        std::string ambush;
        ASSERT_TRUE(within(
            [&] {
                answer();
                const std::map<int32_t, float> now = residents();
                if (match->interactor()->received().versusPlacements == placed) {
                    residentsBefore = now;
                    return false;
                }
                int32_t most = -1;
                float rise = 0.0f;
                for (const auto& [zone, count] : now)
                    if (count - residentsBefore[zone] > rise) {
                        rise = count - residentsBefore[zone];
                        most = zone;
                    }
                ambush = "an ambush of " + std::to_string(std::lround(rise)) + " insurgents came to zone "
                    + std::to_string(most);
                return true;
            },
            300))
            << "the other's ambush never came";
        Tell(first, ambush);
    }

    GameOverWindow* over = nullptr;
    ASSERT_TRUE(within(
        [&] {
            over = engine.GetScenes().FindOfType<GameOverWindow>();
            if (over == nullptr || !over->IsOpen()) answer();
            return over != nullptr && over->IsOpen() && !over->IsFading();
        },
        first ? 120 : 300))
        << side << ": the end of the match never came, turn " << Simulator::gameturn();
    // The host settles a competitive result and tells the other game, whose card it may replace: the end is
    // read a second later, when the host's word has long come over the loopback.
    within([] { return false; }, 1.0);
    const EndGameCard* end = engine.GetScenes().FindOfType<EndGameCard>();
    ASSERT_TRUE(end != nullptr && end->result.Get() != nullptr && end->resultMessage.Get() != nullptr);
    Tell(first, "end \"" + end->result->Text() + "\" \"" + end->resultMessage->Text() + "\"");
    ASSERT_NE(over->scoreCard(), nullptr);
    std::cout << side << " window's end: \"" << end->result->Text() << "\" \"" << end->resultMessage->Text()
              << "\" reason " << static_cast<int>(over->scoreCard()->reason) << std::endl;
    EXPECT_EQ(over->scoreCard()->gameWin, !first);
    // The player who conceded lost, the other won by the concession, as its end says; two honest games never find
    // the match unclean. The host (the first window) settles the result with a card of its own, which its end
    // shows when it came before the end opened; else the end shows the concession.
    EXPECT_FALSE(match->transport().hasDetectedModifiedPacket() || match->anyCheatDetected()
        || match->opponentWorldInfo()->opponentCheated)
        << "an honest match found unclean";
    const bool conceded = over->scoreCard()->reason == ScoreCard::CustomReason::CampaignForfeit;
    EXPECT_TRUE(!conceded || first) << "only the first window conceded";
    EXPECT_EQ(end->result->Text(), !first ? "Victory" : conceded ? "Region Lost" : "Defeat");
    EXPECT_EQ(end->resultMessage->Text(),
        conceded    ? "Operation 'Amber Falcon' lost the region due to forfeiting the map."
            : first ? "You have unfortunately lost the region."
                    : "Aino conceded the match.");
    Masks masks = EndCardMasks();
    // The two losses' titles and messages differ; both are checked above.
    if (first) masks.push_back({ 140, 180, 1000, 180 });
    ExpectScreen(engine,
        first ? "two_windows_versus_first_end_1280x720.png" : "two_windows_versus_second_end_1280x720.png", masks);

    // The statistics card shows what the match did to the rank, and both vote there to go back to their lobby
    // together for another match; the host's word brings both back.
    over->GoStats();
    within([] { return false; }, 2.0);
    auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
    ASSERT_TRUE(card != nullptr && card->multiplayerButtons->ActiveInHierarchy()) << side << ": no vote offered";
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Return to Lobby Together");
    ASSERT_NE(card->skillChangePanel.Get(), nullptr);
    const VersusSkillChangePanel& skill = *card->skillChangePanel;
    EXPECT_TRUE(skill.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(skill.header->Text(), "SKILL");
    EXPECT_EQ(skill.subHeader->Text().rfind(first ? "Defeat" : "Victory", 0), 0u) << skill.subHeader->Text();
    Tell(first, "skill \"" + skill.subHeader->Text() + "\" " + skill.changeText->Text());
    Picture(
        engine, first ? "two_windows_versus_first_stats_1280x720.png" : "two_windows_versus_second_stats_1280x720.png");
    ASSERT_TRUE(VoteBackToTheLobby(engine, *card)) << side << ": never back in the lobby";
    Tell(first, "back in the lobby");
}

namespace {

/// The second window of the competitive match: run only by that case, as its own process.
TEST_F(TwoGameWindowsTest, TheSecondWindowJoinsTheCompetitiveLobbyAndTakesTheOthersInsurgents)
{
    PlayTheSecondWindow(true, [&](eng::Engine& engine) { PlayTheVersusMatch(engine, false); });
}

TEST_F(TwoGameWindowsTest, TwoWindowsPlayACompetitiveMatchWhereOnesInsurgentAbilityActsInTheOthersRegion)
{
    eng::Engine engine(*backend);
    FirstWindow windows;
    StartTheFirstWindow(
        engine, "TwoGameWindowsTest.TheSecondWindowJoinsTheCompetitiveLobbyAndTakesTheOthersInsurgents", true, windows);
    if (HasFatalFailure() || IsSkipped()) return;
    const std::shared_ptr<LaunchData>& started = windows.started;
    ASSERT_TRUE(started->multiplayerMetadata && started->multiplayerMetadata->isVersus());
    PlayTheVersusMatch(engine, true);
    std::string line;
    const std::string report = SecondWindowsReport(windows, line);
    EXPECT_EQ(started->operationName, "Amber Falcon");
    EXPECT_NE(line.find("operation \"Cobalt Heron\""), std::string::npos) << "each its own operation: " << line;
    // The second region took the ability in the zone the first window dropped it on.
    ASSERT_GE(zonePlayed, 0);
    const std::string acted = abilityPlayed == "camp" ? "an insurgent camp placed in zone " + std::to_string(zonePlayed)
                                                      : " insurgents deployed in zone " + std::to_string(zonePlayed);
    EXPECT_NE(report.find(acted + ";"), std::string::npos) << acted << " in\n" << report;
    // Then the ambush from the reserve: three insurgents in the zone it was let go over.
    ASSERT_GE(ambushZone, 0);
    const std::string ambush = "an ambush of 3 insurgents came to zone " + std::to_string(ambushZone);
    EXPECT_NE(report.find("second window: " + ambush + "\n"), std::string::npos) << ambush << " in\n" << report;
    for (const std::string& seen : { std::string("playing faster"), std::string("end \""),
             std::string("skill \"Victory"), std::string("back in the lobby") })
        EXPECT_NE(report.find("second window: " + seen), std::string::npos) << seen << " in\n" << report;
    EXPECT_EQ(windows.service->Stop(std::chrono::seconds(5)), 0) << windows.service->Output();
}

} // namespace
} // namespace korvun::game
#endif
