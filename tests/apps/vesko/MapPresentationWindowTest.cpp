// The map's frame and sky as the player sees them on both layouts, on FloodPlains and on a special map: the land
// and the ring of clouds around the region, the clouds over it, the negotiation bar once peace talks run, and the
// rivers flooding their banks when a dam breaks, and the rain of a flood's card. The desktop's cloud sheet reads its
// cover from a picture drawn only as the clouds drift, and shows what reading its cloud tile shows.

#include "GameViewWindowSteps.h"

#include "game/map/Clouds.h"
#include "game/map/Clouds2d.h"
#include "game/map/Clouds3d.h"
#include "game/map/Hinterlands.h"
#include "game/map/PeaceBar.h"
#include "game/map/zones/FloodRenderer.h"
#include "game/map/zones/SupportArrow3d.h"
#include "game/map/zones/SupportArrows.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/view/CustomColors.h"
#include "game/view/UIArrowHandle.h"
#include "game/world/Simulator.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Transform.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/RenderTexture.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

struct MapShot {
    const char* level;
    const char* reference;
    const char* floodReference;
    const char* arrowReference; ///< The desktop's support arrow; none on the phone, whose arrows lie in the map.
    const char* rainReference;
};

/// Where the window shows the flood plains: the middle of every piece of their flood layers, in pixels from the
/// bottom left, those inside the window.
std::vector<eng::Vector2> FloodPlainPoints(const WorldController& world, int width, int height)
{
    std::vector<eng::Vector2> points;
    const WaterAnimator* water = WaterAnimator::Of(world);
    if (water == nullptr) return points;
    for (const eng::Handle<WaterController>& held : water->bodies) {
        const WaterController* body = held.Get();
        if (body == nullptr || !body->floodland) continue;
        const auto* flood = dynamic_cast<const FloodRenderer*>(body->waterrenderer.Get());
        if (flood == nullptr || flood->meshFilter.Get() == nullptr) continue;
        const eng::Mesh& mesh = *flood->meshFilter.Get()->mesh;
        const eng::Transform& place = flood->GetEntity().GetTransform();
        const std::vector<int32_t> triangles = mesh.AllTriangles();
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            eng::Vector3 middle {};
            for (size_t corner = 0; corner < 3; ++corner)
                middle = middle + mesh.Vertices()[static_cast<size_t>(triangles[t + corner])] * (1.0f / 3.0f);
            const eng::Vector3 screen = eng::Camera::Main()->WorldToScreenPoint(place.TransformPoint(middle));
            if (screen.x >= 0 && screen.y >= 0 && screen.x < width && screen.y < height)
                points.push_back({ screen.x, screen.y });
        }
    }
    return points;
}

/// How far the picture's colours at the points moved between two pictures, on average over the points and summed
/// over the three channels (0 to 765).
double MeanColourChange(
    const std::filesystem::path& before, const std::filesystem::path& after, const std::vector<eng::Vector2>& points)
{
    const eng::IoValue<eng::PngImage> a = eng::ReadPng(before);
    const eng::IoValue<eng::PngImage> b = eng::ReadPng(after);
    if (a.HasError() || b.HasError() || points.empty()) return 0.0;
    double change = 0.0;
    for (eng::Vector2 point : points) {
        const size_t row = static_cast<size_t>(a.Value().height - 1 - static_cast<int>(point.y));
        const size_t at = (row * static_cast<size_t>(a.Value().width) + static_cast<size_t>(point.x)) * 4;
        for (size_t channel = 0; channel < 3; ++channel)
            change += std::abs(int(a.Value().rgba[at + channel]) - int(b.Value().rgba[at + channel]));
    }
    return change / static_cast<double>(points.size());
}

/// The share of the pixels of two pictures of one size that differ by more than the tolerance in a colour channel,
/// over the share of their rows from the top given (the rest left out, as a panel that animates on its own).
double MapPresentationShareApart(
    const std::filesystem::path& before, const std::filesystem::path& after, int tolerance, double rows = 1.0)
{
    const eng::IoValue<eng::PngImage> a = eng::ReadPng(before);
    const eng::IoValue<eng::PngImage> b = eng::ReadPng(after);
    if (a.HasError() || b.HasError() || a.Value().rgba.size() != b.Value().rgba.size() || a.Value().rgba.empty())
        return 1.0;
    const std::vector<uint8_t>& x = a.Value().rgba;
    const std::vector<uint8_t>& y = b.Value().rgba;
    const auto compared = std::min(
        x.size(), static_cast<size_t>(std::lround(rows * a.Value().height)) * static_cast<size_t>(a.Value().width) * 4);
    size_t apart = 0;
    for (size_t at = 0; at + 3 < compared; at += 4) {
        bool differs = false;
        for (size_t channel = 0; channel < 3; ++channel)
            differs = differs || std::abs(int(x[at + channel]) - int(y[at + channel])) > tolerance;
        apart += differs ? 1 : 0;
    }
    return static_cast<double>(apart) / static_cast<double>(std::max<size_t>(compared / 4, 1));
}

/// The region's peace talks under way at 35 %, handed to the screen as its turn would; the game pauses, so the
/// picture holds still.
void StartPeaceTalks(WorldController& world, GameView& screen)
{
    world.simulator->Pause();
    // Past the turns in which the large project's bar stays closed, whichever game the program played before.
    Simulator::SetGameturn(6);
    world.simulation->taliban_negotiation_started = true;
    world.simulation->negotiation_peace_perc = 0.35f;
    screen.SimulateQ0(*world.simulation, world);
    // The desktop's stability bar waits for the tutorial or a later turn, whatever game the program played before.
    if (GameHUD3d* hud = screen.gameHUD.Get()) hud->ShowStabilityBar(false);
}

/// The frame stands around the map, the clouds over it, and the negotiation bar reads the talks.
void ExpectFrameCloudsAndPeaceBar(WorldController& world, GameView& screen)
{
    ASSERT_NE(world.meta, nullptr);
    eng::Transform* frame = world.meta->GetEntity().GetTransform().Find("Hinterlands");
    ASSERT_NE(frame, nullptr) << "the land around the region";
    const Hinterlands* lands = frame->GetEntity().Get<Hinterlands>();
    ASSERT_NE(lands, nullptr);
    EXPECT_EQ(lands->landMeshFilter.Get()->mesh->Vertices().size(), 8u);
    EXPECT_EQ(lands->cloudMeshFilter.Get()->mesh->Vertices().size(), 32u);
    eng::Transform* sky = world.meta->GetEntity().GetTransform().Find("Clouds");
    ASSERT_NE(sky, nullptr);
    if (const auto* phone = sky->GetEntity().Get<Clouds2d>())
        EXPECT_GE(phone->clouds.size(), 15u) << "an early game is fully clouded";
    else
        EXPECT_NE(sky->GetEntity().Get<Clouds3d>(), nullptr);
    auto* peace = dynamic_cast<PeaceBar*>(screen.peaceButton.Get());
    ASSERT_NE(peace, nullptr);
    EXPECT_TRUE(peace->IsOpen()) << "peace talks open the bar";
    EXPECT_EQ(peace->progressIndicator.Get()->valueLabel.Get()->Text(), "35%");
}

/// A layout's game-view steps with the level of the case opened, its headquarters standing in its first zone and
/// its dialogs put away.
template <class Steps> class MapPresentationSteps : public Steps, public testing::WithParamInterface<MapShot> {
protected:
    std::pair<WorldController*, GameView*> OpenLevel(eng::Engine& engine, Layout layout)
    {
        const std::optional<std::string> refused = this->view.Open(engine,
            std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / this->GetParam().level, std::nullopt, layout);
        EXPECT_FALSE(refused) << *refused;
        for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
            this->Frame(engine);
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        if (world == nullptr || screen == nullptr) return { nullptr, nullptr };
        world->PlaceNexus(*world->zones.front());
        world->dialogs.clear();
        for (int i = 0; i < 20; ++i)
            this->Frame(engine);
        return { world, screen };
    }
    /// The talks opened, the bar's fade run, and the picture compared with its reference.
    void ShowPeaceTalks(eng::Engine& engine, WorldController& world, GameView& screen)
    {
        StartPeaceTalks(world, screen);
        for (int i = 0; i < 60; ++i)
            this->Frame(engine);
        ExpectFrameCloudsAndPeaceBar(world, screen);
        this->Screenshot(engine, this->GetParam().reference);
    }
    /// The case's map on the layout, its talks opened and its picture compared.
    void Run(Layout layout)
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, layout);
        ASSERT_NE(world, nullptr);
        ShowPeaceTalks(engine, *world, *screen);
    }
    /// The picture of the next frame, written where the case's pictures go.
    std::filesystem::path Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::current_path() / "game-view-window" / name;
        std::filesystem::create_directories(path.parent_path());
        this->backend->RequestScreenshot(path);
        this->Frame(engine);
        EXPECT_EQ(this->backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        return path;
    }
    /// A dam breaks on the paused map: within its second of fading in, the flood lies over the rivers' banks.
    void Flood(Layout layout, int width, int height)
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, layout);
        ASSERT_NE(world, nullptr);
        world->simulator->Pause();
        const std::vector<eng::Vector2> plains = FloodPlainPoints(*world, width, height);
        ASSERT_GE(plains.size(), 20u) << "the window shows the rivers' banks";
        const std::filesystem::path dry = Picture(engine, std::string("dry-") + this->GetParam().floodReference);
        world->events.floodRivers.Invoke();
        for (int i = 0; i < 45; ++i)
            this->Frame(engine);
        const std::filesystem::path flooded
            = Picture(engine, std::string("flooded-") + this->GetParam().floodReference);
        // Clouds veil some of the banks; the rest turn from land to muddy water.
        EXPECT_GT(MeanColourChange(dry, flooded, plains), 20.0) << "the banks turn to flood water";
        this->Screenshot(engine, this->GetParam().floodReference);
    }
    /// A flood's card comes onto the paused map over the riverside zone nearest the window's middle: a sheet of rain
    /// hangs over the zone, its streaks falling from frame to frame, and the picture matches its reference.
    void Rain(Layout layout, int width, int height)
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, layout);
        ASSERT_NE(world, nullptr);
        world->simulator->Pause();
        const eng::Vector2 middle { width * 0.5f, height * 0.5f };
        ZoneController* riverside = nullptr;
        float nearest = 0.0f;
        for (ZoneController* zone : world->zones) {
            if (!zone->is_by_river) continue;
            const eng::Vector3 shown
                = eng::Camera::Main()->WorldToScreenPoint({ zone->position().x, zone->position().y, 0 });
            const float away = eng::Vector2::Distance({ shown.x, shown.y }, middle);
            if (riverside == nullptr || away < nearest) {
                riverside = zone;
                nearest = away;
            }
        }
        ASSERT_NE(riverside, nullptr) << "the map has zones by its river";
        // Where the window shows the sheet: points around the zone's middle.
        std::vector<eng::Vector2> under;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const eng::Vector2 at = riverside->position() + eng::Vector2 { dx * 15.0f, dy * 15.0f };
                const eng::Vector3 shown = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 });
                if (shown.x >= 0 && shown.y >= 0 && shown.x < width && shown.y < height)
                    under.push_back({ shown.x, shown.y });
            }
        ASSERT_GE(under.size(), 10u);
        const std::filesystem::path dry = Picture(engine, std::string("dry-") + this->GetParam().rainReference);
        EngagedDecision card;
        card.ident = "flood";
        card.zone = riverside;
        card.engagedtime = Simulator::gameturn();
        card.deadline = 20;
        world->events.decisionEngaged.Invoke(card);
        for (int i = 0; i < 30; ++i)
            this->Frame(engine);
        const std::filesystem::path raining = Picture(engine, std::string("rain-") + this->GetParam().rainReference);
        const std::filesystem::path later = Picture(engine, std::string("later-") + this->GetParam().rainReference);
        EXPECT_GT(MeanColourChange(dry, raining, under), 4.0) << "streaks of rain over " << riverside->GetEntity().name;
        EXPECT_GT(MeanColourChange(raining, later, under), 1.0) << "the rain falls";
        this->Screenshot(engine, this->GetParam().rainReference);
    }
    /// The paused map's cloud sheet as its cover picture gives it, as the tile gives it, and left out: the first two
    /// alike, the third plainly not, so the sheet shows clouds there.
    void ExpectSheetAsFromTile(eng::Engine& engine, eng::MeshRenderer& sheet, const std::string& name)
    {
        const std::shared_ptr<eng::Material> material = sheet.SharedMaterial();
        ASSERT_NE(material, nullptr);
        const std::filesystem::path from_cover = Picture(engine, "cover-" + name);
        material->DisableKeyword("FROM_COVER");
        const std::filesystem::path from_tile = Picture(engine, "tile-" + name);
        material->EnableKeyword("FROM_COVER");
        sheet.enabled = false;
        const std::filesystem::path clear = Picture(engine, "clear-" + name);
        sheet.enabled = true;
        EXPECT_LT(MapPresentationShareApart(from_cover, from_tile, 6), 0.001) << name;
        EXPECT_GT(MapPresentationShareApart(from_tile, clear, 6), 0.05) << name << ": the sheet shows clouds";
    }
    /// The paused map's cloud sheet drawn over the cells that can hold cloud, as it is, and drawn whole: the same
    /// picture, while the cells leave some of the sheet's clear sky out.
    void ExpectCloudyCellsAsWholeSheet(eng::Engine& engine, Clouds3d& clouds, const std::string& name)
    {
        eng::MeshFilter* shown = clouds.GetEntity().Get<eng::MeshFilter>();
        eng::Transform* cover = clouds.GetTransform().Find("Cloud Cover");
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(cover, nullptr);
        const eng::MeshFilter* filmed = cover->GetEntity().Get<eng::MeshFilter>();
        ASSERT_NE(filmed, nullptr);
        const std::shared_ptr<eng::Mesh> cells = shown->mesh;
        const std::shared_ptr<eng::Mesh> whole = filmed->mesh;
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(cells, whole) << name << ": the sheet is drawn over its cloudy cells";
        const eng::Vector3 size = whole->GetBounds().Size();
        const float across
            = std::ceil(size.x / Clouds3d::kCloudCellSize) * std::ceil(size.y / Clouds3d::kCloudCellSize);
        EXPECT_GT(clouds.CloudyCells(), 0) << name;
        EXPECT_LT(static_cast<float>(clouds.CloudyCells()), 0.9f * across) << name << ": clear sky is left out";
        const std::filesystem::path over_cells = Picture(engine, "cells-" + name);
        shown->mesh = whole;
        const std::filesystem::path over_whole = Picture(engine, "whole-" + name);
        shown->mesh = cells;
        // Above the bottom bar, whose news picture scrolls on its own; the zones' badges pulse a little.
        EXPECT_LT(MapPresentationShareApart(over_cells, over_whole, 6, 0.8), 0.0001) << name;
    }
    /// The desktop cloud sheet's cover picture is not drawn again while the game is paused, and follows the clouds
    /// once the map's clock has run; the sheet's cloudy cells follow it.
    void CloudCoverFollowsTheDrift()
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, Layout::Desktop);
        ASSERT_NE(world, nullptr);
        world->simulator->Pause();
        eng::Transform* sky = world->meta->GetEntity().GetTransform().Find("Clouds");
        ASSERT_NE(sky, nullptr);
        Clouds3d* clouds = sky->GetEntity().Get<Clouds3d>();
        ASSERT_NE(clouds, nullptr);
        eng::MeshRenderer* sheet = clouds->meshRenderer.Get();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(clouds->CoverPicture(), nullptr);
        for (int i = 0; i < 5; ++i)
            this->Frame(engine);
        const int paused_redraws = clouds->CoverRedraws();
        EXPECT_GE(paused_redraws, 1);
        for (int i = 0; i < 10; ++i)
            this->Frame(engine);
        EXPECT_EQ(clouds->CoverRedraws(), paused_redraws) << "paused, the clouds stand still";
        ExpectSheetAsFromTile(engine, *sheet, this->GetParam().level + std::string(".still.png"));
        ExpectCloudyCellsAsWholeSheet(engine, *clouds, this->GetParam().level + std::string(".still.png"));
        // Under a clearer sky the sheet thins: it holds cloud over fewer squares, and still over every one that
        // shows it.
        const float density = clouds->density;
        const int dense_cells = clouds->CloudyCells();
        clouds->density = 0.0f;
        clouds->UpdateSoftness();
        EXPECT_LT(clouds->CloudyCells(), dense_cells) << "cover " << density << " to 0";
        ExpectCloudyCellsAsWholeSheet(engine, *clouds, this->GetParam().level + std::string(".clear.png"));
        clouds->density = density;
        clouds->UpdateSoftness();
        EXPECT_EQ(clouds->CloudyCells(), dense_cells);
        const std::vector<uint8_t> still = clouds->CoverPicture()->ReadPixels();

        const float clock = Simulator::animationElapsedTime();
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Play);
        for (int i = 0; i < 240 && Simulator::animationElapsedTime() < clock + 2.0f; ++i)
            this->Frame(engine);
        world->simulator->Pause();
        this->Frame(engine);
        EXPECT_GE(Simulator::animationElapsedTime(), clock + 2.0f) << "the map's clock ran";
        EXPECT_GT(clouds->CoverRedraws(), paused_redraws + 1) << "drawn again as the clouds drifted";
        EXPECT_TRUE(clouds->CoverPicture()->ReadPixels() != still) << "the picture followed the drift";
        ExpectSheetAsFromTile(engine, *sheet, this->GetParam().level + std::string(".drifted.png"));
        ExpectCloudyCellsAsWholeSheet(engine, *clouds, this->GetParam().level + std::string(".drifted.png"));
    }
    /// A soldier supports the fight in a neighbouring zone: its arrow fades in over the map, anchored to the two
    /// zones, and dissolves at the first turn step nobody asks for it again.
    void SupportArrow()
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, Layout::Desktop);
        ASSERT_NE(world, nullptr);
        world->simulator->Pause();
        SupportArrows* pool = &AddSupportArrows(*world);
        // From the zone nearest the region's middle to its nearest neighbour, where the screen leaves them clear.
        eng::Vector2 middle {};
        for (const ZoneController* zone : world->zones)
            middle = middle + zone->position() * (1.0f / static_cast<float>(world->zones.size()));
        const auto nearest = [&](eng::Vector2 to, const ZoneController* besides) {
            const ZoneController* found = nullptr;
            for (const ZoneController* zone : world->zones)
                if (zone != besides
                    && (found == nullptr
                        || eng::Vector2::Distance(zone->position(), to)
                            < eng::Vector2::Distance(found->position(), to)))
                    found = zone;
            return found;
        };
        const ZoneController* supporting = nearest(middle, nullptr);
        ASSERT_NE(supporting, nullptr);
        const ZoneController* supported = nearest(supporting->position(), supporting);
        ASSERT_NE(supported, nullptr);
        const eng::Vector2 a = supporting->position(), b = supported->position();
        const eng::Vector3 from { a.x, a.y, 0 }, to { b.x, b.y, 0 };
        const eng::Color colour = CustomColors::NatSoldierSupportArrow;
        auto* arrow = dynamic_cast<SupportArrow3d*>(pool->ShowArrow(SupportArrows::kSupportKey, colour, from, to));
        ASSERT_NE(arrow, nullptr) << "the desktop's arrows lie in the interface";
        for (int i = 0; i < 40; ++i)
            this->Frame(engine);
        EXPECT_TRUE(arrow->IsShown());
        EXPECT_NEAR(arrow->Alpha(), colour.a, 1e-3f) << "it fades in to its colour's alpha";
        for (korvun::engine::UIArrowHandle* handle : { arrow->backgroundHandle.Get(), arrow->handle.Get() }) {
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->GetTransform().Parent()->GetEntity().name, SupportArrow3d::kLayer);
            EXPECT_EQ(handle->worldposition, from) << "without offsets it stands on the supporting zone";
            EXPECT_EQ(handle->targetWorldPosition, to);
            EXPECT_EQ(handle->offset, eng::Vector2 {});
        }
        this->Screenshot(engine, this->GetParam().arrowReference);

        const eng::Handle<korvun::engine::UIArrowHandle> held = arrow->backgroundHandle;
        pool->SimulateQ0(*world->simulation, *world);
        pool->SimulateQ0(*world->simulation, *world);
        for (int i = 0; i < 40; ++i)
            this->Frame(engine);
        EXPECT_EQ(held.Get(), nullptr) << "the arrow nobody asked for dissolved";
        EXPECT_TRUE(pool->arrows.empty());
    }
};

using PhoneMapPresentation = MapPresentationSteps<GameViewWindowTest>;

TEST_P(PhoneMapPresentation, TheRegionStandsInItsLandUnderCloudsWithTheNegotiationBarOverIt)
{
    Run(Layout::Phone);
}

TEST_P(PhoneMapPresentation, ABrokenDamFloodsTheRiversBanks)
{
    Flood(Layout::Phone, 540, 960);
}

TEST_P(PhoneMapPresentation, AFloodsCardBringsFallingRainOverItsZone)
{
    Rain(Layout::Phone, 540, 960);
}

INSTANTIATE_TEST_SUITE_P(Maps, PhoneMapPresentation,
    testing::Values(MapShot { "FloodPlains2d.json", "map_presentation_floodplains_540x960.png",
                        "map_flood_floodplains_540x960.png", nullptr, "map_rain_floodplains_540x960.png" },
        MapShot { "AzureDam2d.json", "map_presentation_azuredam_540x960.png", "map_flood_azuredam_540x960.png", nullptr,
            "map_rain_azuredam_540x960.png" }));

using DesktopMapPresentation = MapPresentationSteps<DesktopGameViewWindowTest>;

TEST_P(DesktopMapPresentation, TheRegionStandsInItsLandUnderCloudsWithTheNegotiationBarOverIt)
{
    Run(Layout::Desktop);
}

TEST_P(DesktopMapPresentation, ABrokenDamFloodsTheRiversBanks)
{
    Flood(Layout::Desktop, 1280, 720);
}

TEST_P(DesktopMapPresentation, AFloodsCardBringsFallingRainOverItsZone)
{
    Rain(Layout::Desktop, 1280, 720);
}

TEST_P(DesktopMapPresentation, ASupportArrowJoinsTwoZonesOverTheMapAndDissolvesWhenNoLongerAskedFor)
{
    SupportArrow();
}

INSTANTIATE_TEST_SUITE_P(Maps, DesktopMapPresentation,
    testing::Values(MapShot { "FloodPlains3d.json", "map_presentation_floodplains_1280x720.png",
                        "map_flood_floodplains_1280x720.png", "map_support_arrow_floodplains_1280x720.png",
                        "map_rain_floodplains_1280x720.png" },
        MapShot { "AzureDam3d.json", "map_presentation_azuredam_1280x720.png", "map_flood_azuredam_1280x720.png",
            "map_support_arrow_azuredam_1280x720.png", "map_rain_azuredam_1280x720.png" }));

// One map is enough: the sheet and its picture are made the same way on every map.
using DesktopCloudCover = MapPresentationSteps<DesktopGameViewWindowTest>;

TEST_P(DesktopCloudCover, TheCloudSheetsCoverPictureFollowsTheDriftAndShowsWhatTheTileShows)
{
    CloudCoverFollowsTheDrift();
}

INSTANTIATE_TEST_SUITE_P(
    Maps, DesktopCloudCover, testing::Values(MapShot { "FloodPlains3d.json", nullptr, nullptr, nullptr, nullptr }));

} // namespace
} // namespace korvun::game
