#include "LevelWindowSteps.h"
#include "ScreenshotComparison.h"
#include "TextFit.h"

#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Files.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

const std::filesystem::path kMarkerSource = VESKO_SOURCE_DIR;

/// Every official map, by the level its sketch names without the layout's suffix ("FloodPlains").
std::vector<std::string> OfficialMarkerMaps()
{
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(kMarkerSource / "content/maps/src")) {
        if (entry.path().extension() != ".json") continue;
        nlohmann::json sketch = nlohmann::json::parse(eng::ReadFileText(entry.path()).Value(), nullptr, false);
        if (!sketch.is_object() || !sketch.contains("scene")) continue;
        std::string scene = sketch["scene"].get<std::string>();
        if (scene.ends_with("2d")) scene.resize(scene.size() - 2);
        maps.push_back(scene);
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

/// The pieces a player must tell apart on the map, by their templates.
const std::vector<std::string> kMarkedPieces = { "prefabs/tokens/IntSoldier", "prefabs/tokens/NatSoldier",
    "prefabs/tokens/Expert", "prefabs/tokens/RebelBase", "prefabs/tokens/CaveToken", "prefabs/tokens/Fort",
    "prefabs/tokens/TankDepot", "prefabs/tokens/LampDepot", "prefabs/tokens/SpecialistDepot" };

/// The map's infrastructure project, as the region places it: Azure Dam's dam, elsewhere the generic project.
std::string InfrastructurePieceOf(const WorldController& world)
{
    const bool dam = world.launchdata != nullptr && world.launch().meta == &Launcher::AzureDam();
    return dam ? "prefabs/tokens/Dam" : "prefabs/tokens/GenericLIP";
}

/// The smallest side a marker is drawn with at the map's first camera: on the desktop its badge, on the phone its
/// picture on the map.
constexpr float kDesktopMarkerSide = 32.0f;
constexpr float kPhoneMarkerSide = 28.0f;

/// A marker as the player sees it: what it is and the sides it is drawn with on the screen.
struct DrawnMarker {
    std::string kind;
    float width = 0;
    float height = 0;
    bool shown = false;
};

/// The zone whose middle the first camera shows nearest the middle of the window.
ZoneController* ZoneInTheMiddle(const WorldController& world, eng::Vector2 window)
{
    ZoneController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ZoneController* zone : world.zones) {
        const eng::Rect box = zone->polygon.absBounds();
        const eng::Vector3 at
            = eng::Camera::Main()->WorldToScreenPoint({ box.x + box.width / 2, box.y + box.height / 2, 0 });
        const float away = std::hypot(at.x - window.x / 2, at.y - window.y / 2);
        if (at.z > 0 && away < best) {
            best = away;
            nearest = zone;
        }
    }
    return nearest;
}

/// The map's pieces put in the middle zone, each found at once, with the headquarters and an engaged decision's
/// marker; the placement bubble is offered first, before the headquarters stands.
template <int Width, int Height> class MapMarkersSteps : public test::LevelWindowSteps<Width, Height> {
public:
    using test::LevelWindowSteps<Width, Height>::ExpectFrameLikeReference;

    /// Opens the map's level of the layout and waits for its screen; the world, or none with the failure reported.
    WorldController* OpenMap(eng::Engine& engine, const std::string& level, Layout layout)
    {
        const std::optional<std::string> refused
            = this->view.Open(engine, kMarkerSource / "data" / "levels" / (level + ".json"), std::nullopt, layout);
        EXPECT_FALSE(refused) << *refused;
        if (refused) return nullptr;
        for (int frame = 0; frame < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
            this->Frame(engine);
        this->Frame(engine);
        return engine.GetScenes().FindOfType<WorldController>();
    }
    /// The bubble, then the headquarters and every marked piece in the middle zone, and a decision card's marker;
    /// each with the kind it is measured under.
    std::vector<std::pair<std::string, Token*>> PlaceEveryMarker(eng::Engine& engine, WorldController& world)
    {
        std::vector<std::pair<std::string, Token*>> placed;
        ZoneController* middle = ZoneInTheMiddle(world, { float(Width), float(Height) });
        if (middle == nullptr) {
            ADD_FAILURE() << "the first camera shows a zone";
            return placed;
        }
        auto* bubble = dynamic_cast<Bubble*>(world.tokens->SpawnToken(*middle, "prefabs/tokens/Bubble"));
        if (bubble != nullptr) {
            bubble->InitWithType(Bubble::Type::PlaceNexus);
            placed.emplace_back("the placement bubble", bubble);
        }
        if (Token* headquarters = world.tokens->SpawnToken(*middle, "prefabs/tokens/Headquarter")) {
            headquarters->SetDiscovered(true);
            placed.emplace_back("the headquarters", headquarters);
        }
        world.dialogs.clear();
        std::vector<std::string> pieces = kMarkedPieces;
        pieces.push_back(InfrastructurePieceOf(world));
        for (const std::string& piece : pieces) {
            Token* token = world.tokens->SpawnToken(*middle, piece);
            if (token == nullptr) {
                ADD_FAILURE() << piece << " is spawned";
                continue;
            }
            token->SetDiscovered(true);
            placed.emplace_back(piece, token);
        }
        if (BaseGameDecisions* decisions = DecisionsOf(world)) {
            std::shared_ptr<BaseGameDecisions::EngagedDecision> card
                = decisions->ForceDecision("taliban_contact", middle, nullptr, {});
            this->Frame(engine);
            if (card && card->token.Get() != nullptr)
                placed.emplace_back("a decision card's marker", card->token.Get());
            m_cards.push_back(card);
        }
        for (int frame = 0; frame < 20; ++frame)
            this->Frame(engine);
        EXPECT_EQ(placed.size(), pieces.size() + 3) << "every marker is on the map";
        return placed;
    }

    std::vector<std::shared_ptr<BaseGameDecisions::EngagedDecision>> m_cards;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

/// The desktop's badge of a piece: the screen rectangle of its picture.
DrawnMarker DesktopBadgeOf(const std::string& kind, const Token& token)
{
    DrawnMarker drawn { kind };
    const TokenHandle* badge = token.tokenHandle();
    if (badge == nullptr) return drawn;
    const eng::Rect rect = test::ScreenRectOf(*badge->GetEntity().Get<eng::UiRect>());
    const eng::Image* picture = badge->GetEntity().Get<eng::Image>();
    drawn.width = rect.width;
    drawn.height = rect.height;
    drawn.shown = badge->IsActive() && picture != nullptr && picture->sprite != nullptr && badge->DrawnAlpha() > 0.9f;
    return drawn;
}

/// The phone's picture of a piece on the map: its sprite's corners through the map camera.
DrawnMarker PhonePictureOf(const std::string& kind, const Token& token)
{
    DrawnMarker drawn { kind };
    const eng::SpriteRenderer* picture = token.GetEntity().Get<eng::SpriteRenderer>();
    if (picture == nullptr || picture->sprite == nullptr) return drawn;
    const eng::Sprite& sprite = *picture->sprite;
    const eng::Transform& at = token.GetEntity().GetTransform();
    const float half_width = sprite.rect.width / sprite.pixelsPerUnit / 2;
    const float half_height = sprite.rect.height / sprite.pixelsPerUnit / 2;
    const eng::Vector3 low
        = eng::Camera::Main()->WorldToScreenPoint(at.TransformPoint({ -half_width, -half_height, 0 }));
    const eng::Vector3 high
        = eng::Camera::Main()->WorldToScreenPoint(at.TransformPoint({ half_width, half_height, 0 }));
    drawn.width = std::abs(high.x - low.x);
    drawn.height = std::abs(high.y - low.y);
    drawn.shown = picture->GetEntity().ActiveInHierarchy() && picture->enabled && picture->color.a > 0.5f;
    return drawn;
}

/// Every marker of the map drawn as `measure` finds it, each side at least `side` pixels; the picture of the map
/// kept for FloodPlains.
template <int Width, int Height>
void ExpectEveryMarkerAtLeast(MapMarkersSteps<Width, Height>& steps, eng::Engine& engine, const std::string& map,
    Layout layout, DrawnMarker (*measure)(const std::string&, const Token&), float side)
{
    const bool desktop = layout == Layout::Desktop;
    WorldController* world = steps.OpenMap(engine, map + (desktop ? "3d" : "2d"), layout);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->tokens, nullptr);
    if (map == "AzureDam") {
        EXPECT_EQ(InfrastructurePieceOf(*world), "prefabs/tokens/Dam") << "the map of the dam";
    }
    for (const auto& [kind, token] : steps.PlaceEveryMarker(engine, *world)) {
        const DrawnMarker marker = measure(kind, *token);
        SCOPED_TRACE(marker.kind);
        EXPECT_TRUE(marker.shown) << "drawn at the first camera";
        EXPECT_GE(marker.width, side);
        EXPECT_GE(marker.height, side);
    }
    if (map == "FloodPlains")
        steps.ExpectFrameLikeReference(engine, "map-markers-window",
            "map_markers_" + std::to_string(Width) + "x" + std::to_string(Height) + ".png");
}

class DesktopMapMarkers : public MapMarkersSteps<1280, 720>, public testing::WithParamInterface<std::string> { };
class PhoneMapMarkers : public MapMarkersSteps<540, 960>, public testing::WithParamInterface<std::string> { };

/// On the desktop every piece and marker stands on the map as its badge, big enough to tell apart at a glance
/// at the map's first camera.
TEST_P(DesktopMapMarkers, EveryMarkerIsDrawnAtLeastThirtyTwoPixelsAtTheFirstCamera)
{
    eng::Engine engine(*backend);
    ExpectEveryMarkerAtLeast(*this, engine, GetParam(), Layout::Desktop, DesktopBadgeOf, kDesktopMarkerSide);
}

/// On the phone every piece and marker is its picture on the map, big enough to tell apart at the first camera.
TEST_P(PhoneMapMarkers, EveryMarkerIsDrawnAtLeastTwentyEightPixelsAtTheFirstCamera)
{
    eng::Engine engine(*backend);
    ExpectEveryMarkerAtLeast(*this, engine, GetParam(), Layout::Phone, PhonePictureOf, kPhoneMarkerSide);
}

INSTANTIATE_TEST_SUITE_P(OfficialMaps, DesktopMapMarkers, testing::ValuesIn(OfficialMarkerMaps()),
    [](const testing::TestParamInfo<std::string>& param) { return param.param; });
INSTANTIATE_TEST_SUITE_P(OfficialMaps, PhoneMapMarkers, testing::ValuesIn(OfficialMarkerMaps()),
    [](const testing::TestParamInfo<std::string>& param) { return param.param; });

/// The markers' and the sites' pictures are what their scripts draw: tools/sprites/map_markers.py the pieces and
/// their badges, tools/sprites/map_token_sprites.py the buildings' icons and the other standing pieces.
TEST(MapMarkerPictures, AreWhatTheirScriptsDraw)
{
    int compared = 0;
    for (const char* script : { "map_markers.py", "map_token_sprites.py" }) {
        SCOPED_TRACE(script);
        test_support::TempFolder folder;
        const std::filesystem::path out = folder.Path() / "data";
        const test_support::ProgramRun run = test_support::RunProgram(
            { "/usr/bin/python3", (kMarkerSource / "tools/sprites" / script).string(), out.string() },
            folder.Path() / "output.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
            if (!entry.is_regular_file()) continue;
            const std::filesystem::path kept = kMarkerSource / "data" / std::filesystem::relative(entry.path(), out);
            SCOPED_TRACE(kept.string());
            EXPECT_EQ(test_support::FileBytes(entry.path()), test_support::FileBytes(kept))
                << "run the script and commit";
            ++compared;
        }
    }
    EXPECT_GT(compared, 60) << "every badge, piece and building";
}

} // namespace
} // namespace korvun::game
