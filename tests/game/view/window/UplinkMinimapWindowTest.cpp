// The uplink window of a match in a real window, on both layouts, its minimap fed by the other game's real match
// driver over the loopback: the other region's zones coloured by who holds them, mirrored in a competitive match,
// with the pointer's zone tooltip, the other region's units and sites, the mode's ability buttons (the deployment's
// showing the insurgents it sends) and the hand of cards; in co-op, first, the partner's assault notice under the top
// panel; on an official map, the zones over the map's picture of their ground.
#include "game/map/multiplayer/MinimapToken.h"
#include "game/multiplayer/match/ui/ExperiencesContainer.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/UplinkScreen.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/game/multiplayer/match/ui/OtherGameOverLoopback.h"
#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

/// One case: the window of a match of that mode on a layout, the pointer on a zone of the other region.
template <int Width, int Height> class UplinkMinimapWindowTest : public FixtureLevelWindowTest<Width, Height> {
protected:
    /// The game screen over the world, scaled as the phone's is on the phone.
    static GameView& GameViewOfTheLayout(WorldController& world)
    {
        GameView& view = FixtureLevelWindowTest<Width, Height>::AddGameView(world);
        if (Width < Height) {
            eng::Canvas* canvas = view.GetEntity().template Get<eng::Canvas>();
            canvas->scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
            canvas->referenceResolution = { 1080.0f, 1920.0f };
        }
        return view;
    }

    void Show(bool versus, const std::string& layout, const std::string& reference)
    {
        eng::Engine engine(*this->backend);
        WorldController* world = OpenFixtureLevel(engine);
        ASSERT_NE(world, nullptr);
        world->launchdata->lobbyID = vesko::test::kLobby;
        MultiplayerMetadata match;
        match.versus = versus;
        world->launchdata->multiplayerMetadata = match;
        world->PlaceNexus(*world->FindZone("Echo"));
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
        // The other game plays the same map; its region is the one the minimap shows.
        OtherGameOverLoopback other(*world);
        world->FindZone("Foxtrot")->local().zone_rebel_control = true;
        world->FindZone("Alpha")->local().zone_gov_control = true;
        world->FindZone("Charlie")->local().rebel_rebel = 4;
        for (ZoneController* zone : world->zones)
            zone->local().full_intel = true;

        GameView& view = GameViewOfTheLayout(*world);
        auto* window = this->template CopyLayout<MultiplayerOverviewWindow>(layout, view);
        ASSERT_NE(window, nullptr);
        korvun::ui::MultiplayerMinimap* map = nullptr;
        {
            // The match's screens are made with the game's pictures.
            test_support::ScopedPackagedData game_data { this->kSource / "data" };
            // A versus hand of four cards the initiatives bought; a co-op hand holds the money card.
            world->simulation->versus_cave_card_max = 2;
            world->simulation->versus_mine_card_max = 1;
            world->simulation->versus_tunnel_card_max = 1;
            map = korvun::ui::UplinkScreen::Furnish(*window, *other.driver, other.receiving.region);
            ASSERT_NE(map, nullptr);
            ASSERT_TRUE(other.Quarter(*world->simulation, *world));
            ASSERT_EQ(map->AllZones().size(), world->zones.size());
            // The other region's units, sites and abilities, one of each side's kinds, as its next report names
            // them: each drawn as its own icon.
            using Token = korvun::ui::MinimapToken::TokenType;
            const std::pair<const char*, std::vector<Token>> pieces[] = {
                { "Alpha", { Token::IntUrban, Token::Garrison } },
                { "Bravo", { Token::NatSoldier, Token::Mines } },
                { "Charlie", { Token::Expert, Token::InsurgentCamp, Token::Cave } },
                { "Delta", { Token::IntTank, Token::Tunnel, Token::Drone } },
                { "Echo", { Token::NatRemote, Token::HQ } },
                { "Foxtrot", { Token::IntSoldier, Token::Stronghold, Token::Airstrike } },
            };
            for (const auto& [zone, kinds] : pieces) {
                const int32_t index = world->FindZone(zone)->index;
                for (const Token kind : kinds)
                    other.receiving.region.zones[index].tokens.push_back(
                        MultiplayerTokenMetadata { index, 1.0f, static_cast<int32_t>(kind), 0, false });
            }
            ++other.receiving.region.zoneBatches;
            engine.Tick();
            if (!versus) {
                // Under the co-op top panel, the partner's assault: its months left.
                ASSERT_NE(korvun::ui::UplinkScreen::FurnishTopPanel(view, *other.driver), nullptr);
                using Target = KorvunPacket::Target;
                other.receiving.transport->SendImmediateProperty(Target::Host, "multiplayerHQPlaced", true);
                other.receiving.transport->SendImmediateProperty(
                    Target::Host, "coop_opponent_insurgent_surge_timer", 30.0f);
                other.receiving.transport->SendImmediateMethod(Target::Host, "InsurgentSurgeReceiveStart", {});
                ASSERT_TRUE(other.PumpUntil([&] {
                    const auto* notices = view.GetEntity().GetInChildren<korvun::ui::ExperiencesContainer>(true);
                    return notices != nullptr && notices->opponentShown()
                        && other.driver->opponentWorldInfo()->multiplayerHQPlaced;
                }));
                for (int frame = 0; frame < 3; ++frame)
                    engine.Tick();
                EXPECT_EQ(view.GetEntity().GetInChildren<korvun::ui::ExperiencesContainer>(true)->opponentText->Text(),
                    "Insurgent Assault: 5 months");
                this->ExpectNextFrame(engine, "uplink-minimap", "coop_assault_notice_540x960.png");
            }
            if (versus) {
                // The other region holds a camp and needs three more insurgents: the deployment button shows the
                // three a deployment would send.
                OpponentWorldInfo& reported = *other.driver->receivedOpponentWorld();
                reported.opponent_num_rebel_base = 1;
                reported.opponentRebelsNeeded = 3;
            }
            window->Open();
            for (int frame = 0; frame < 120 && window->IsFading(); ++frame)
                engine.Tick();
            ASSERT_TRUE(window->IsOpen());
            if (versus) {
                const korvun::ui::MinimapAAButton* deployment = nullptr;
                for (const auto& button : map->aaButtons)
                    if (button->abilityType == korvun::ui::MinimapAAButton::AbilityType::RebelSpawn)
                        deployment = button.Get();
                ASSERT_NE(deployment, nullptr);
                EXPECT_TRUE(deployment->shown());
                EXPECT_EQ(
                    eng::Resources::PathOf(deployment->icon->sprite.get()), "sprites/minimap/abilities/RebelSpawn3");
            }
            // The pointer rests on Foxtrot of the other region.
            korvun::ui::MultiplayerMinimapZone* foxtrot = map->Zone(world->FindZone("Foxtrot")->index);
            ASSERT_NE(foxtrot, nullptr);
            const eng::Vector2 centre = foxtrot->centre();
            const eng::Vector3 at = map->zonesParent->LocalToWorldMatrix().MultiplyPoint({ centre.x, centre.y, 0.0f });
            eng::test::Mouse(SDL_MOUSEMOTION, { at.x, at.y }, Height);
            for (int frame = 0; frame < 3; ++frame)
                engine.Tick();
        }
        EXPECT_EQ(map->highlightedZone, map->Zone(world->FindZone("Foxtrot")->index));
        const std::string tip = map->tooltipText();
        EXPECT_NE(tip.find("Insurgent Controlled"), std::string::npos) << tip;
        EXPECT_EQ(
            map->Zone(world->FindZone("Foxtrot")->index)->fill(), korvun::ui::MultiplayerMinimapZone::Fill::Rebel);
        const auto* hand = window->deployment->template GetInChildren<korvun::ui::MinimapDeployment>(true);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->AllCards().size(), versus ? 4u : 1u);
        engine.Tick();
        this->ExpectNextFrame(engine, "uplink-minimap", reference);
        window->Close();
        engine.Tick();
    }

    /// The window of a match of that mode on an official map, the other game on the same map: its region's zones
    /// over the map's picture of their ground, mirrored with it in a competitive match.
    void ShowOnTheMapsPicture(bool versus, const Launcher& map, const std::string& layout, const std::string& reference)
    {
        eng::Engine engine(*this->backend);
        test_support::ScopedPackagedData game_data { this->kSource / "data" };
        WorldController* world
            = OpenLevelInWindow(engine, "levels/" + std::string(LevelSceneName(map.level_scene2d)), map);
        ASSERT_NE(world, nullptr);
        world->launchdata->lobbyID = vesko::test::kLobby;
        MultiplayerMetadata match;
        match.versus = versus;
        world->launchdata->multiplayerMetadata = match;
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
        OtherGameOverLoopback other(*world);
        // A held zone in each corner of the region: their fills must lie on their own ground.
        for (ZoneController* zone : world->zones)
            zone->local().full_intel = true;
        world->zones.front()->local().zone_rebel_control = true;
        world->zones.back()->local().zone_gov_control = true;
        GameView& view = GameViewOfTheLayout(*world);
        auto* window = this->template CopyLayout<MultiplayerOverviewWindow>(layout, view);
        ASSERT_NE(window, nullptr);
        korvun::ui::MultiplayerMinimap* minimap
            = korvun::ui::UplinkScreen::Furnish(*window, *other.driver, other.receiving.region);
        ASSERT_NE(minimap, nullptr);
        ASSERT_TRUE(other.Quarter(*world->simulation, *world));
        ASSERT_EQ(minimap->AllZones().size(), world->zones.size());
        const eng::Image* picture = minimap->background.Get();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite, nullptr) << "the map's picture is not under its zones";
        EXPECT_EQ(eng::Resources::PathOf(picture->sprite.get()), map.minimap_texture);
        window->Open();
        for (int frame = 0; frame < 120 && window->IsFading(); ++frame)
            engine.Tick();
        ASSERT_TRUE(window->IsOpen());
        engine.Tick();
        this->ExpectNextFrame(engine, "uplink-minimap", reference);
        window->Close();
        engine.Tick();
    }
};

using UplinkMinimapDesktopWindowTest = UplinkMinimapWindowTest<1280, 720>;
using UplinkMinimapPhoneWindowTest = UplinkMinimapWindowTest<540, 960>;

TEST_F(UplinkMinimapDesktopWindowTest, AVersusMatchShowsTheOtherRegionMirroredWithTheZoneUnderThePointer)
{
    Show(true, MultiplayerOverviewWindow::kDesktopLayout, "uplink_minimap_versus_1280x720.png");
}

TEST_F(UplinkMinimapPhoneWindowTest, ACoOperativeMatchShowsTheOtherRegionAsItLiesWithThePing)
{
    Show(false, MultiplayerOverviewWindow::kLayout, "uplink_minimap_coop_540x960.png");
}

TEST_F(UplinkMinimapDesktopWindowTest, AVersusMatchMirrorsTheMapsPictureWithTheZonesOnTheirGround)
{
    ShowOnTheMapsPicture(true, Launcher::FloodPlains(), MultiplayerOverviewWindow::kDesktopLayout,
        "uplink_minimap_versus_floodplains_1280x720.png");
}

TEST_F(UplinkMinimapPhoneWindowTest, ACoOperativeMatchShowsTheZonesOnTheMapsPicture)
{
    ShowOnTheMapsPicture(
        false, Launcher::Khost(), MultiplayerOverviewWindow::kLayout, "uplink_minimap_coop_khost_540x960.png");
}

} // namespace
} // namespace korvun::game::test
