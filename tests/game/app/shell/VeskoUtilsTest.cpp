/*
 * Calls the shell's helpers with literal inputs and compares their exact results, from text
 * clean-up and fill rows to share links and the queue of imported scenarios. Tests that need
 * entities or an opened address build an eng::test::Harness, which supplies the active scene and a
 * virtual screen recording each address. The service address, the cloud copies and the ExitData
 * queue are static, so they outlive a single test. Tests that touch them set or clear them around
 * their own work, to keep one test's values out of the next.
 */
#include "game/app/shell/VeskoUtils.h"
#include "game/app/platform/WebMessages.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/AndroidStartScenarioSplash.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Screen.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "foundation/geometry/SvgPolygon.h"
#include "platform/NativeTools.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::HexBackground;

TEST(VeskoUtils, TextsAreStrippedOfMarkupAndCutToTheirLength)
{
    // Only the marks go, not the tag name between them: the b and the slash stay. The three bytes
    // before the exclamation mark are one zero-width space, U+200B, which nobody could see in a
    // name.
    EXPECT_EQ(VeskoUtils::SanitizeRemoveChars("<b>{Dawn}</b>\xE2\x80\x8B!"), "bDawn/b!");
    struct Case {
        std::string name;
        bool doTrim;
        std::string sanitised;
    };
    // The limit is 17 UTF-16 units, counted after the markup is gone: "Operation Quiet H" is
    // 9+1+5+1+1 = 17, while cutting first would leave "Operation Quiet". The sunrise takes two
    // units, so "Dawn " and six of them make 5+12 = 17 and stay whole. "Dawn Dawn Dawn D" is 16,
    // so one sunrise more would make 18 and is dropped entirely.
    const Case cases[] = {
        { "Operation <Quiet> Harvest", true, "Operation Quiet H" },
        { "Hopeful Dawn Twenty", false, "Hopeful Dawn Twen" },
        { "Hopeful Dawn ", false, "Hopeful Dawn " }, // a space typed at the end survives while typing
        { "  Hopeful Dawn ", true, "Hopeful Dawn" },
        { "\xC3\x89toile du Matin Rouge", true, "\xC3\x89toile du Matin R" }, // a two-byte letter counts once
        { "Dawn \xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85",
            false,
            "Dawn \xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85\xF0\x9F\x8C\x85" },
        { "Dawn Dawn Dawn D\xF0\x9F\x8C\x85", false, "Dawn Dawn Dawn D" }, // never half a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(VeskoUtils::SanitizeOperationName(c.name, c.doTrim), c.sanitised) << c.name;

    // One-byte letters, so size() equals the number of characters and shows the cut at 250
    // directly.
    const std::string chat(300, 'a');
    EXPECT_EQ(VeskoUtils::SanitizeChatMessage(chat).size(), 250u);
    EXPECT_EQ(VeskoUtils::SanitizeChatMessage("gg {wp}"), "gg wp");
}

TEST(VeskoUtils, HexStatesTakeTheirBackgroundsSuffix)
{
    EXPECT_EQ(VeskoUtils::GetHexState(HexBackground::Type::GreyHex, "available"), "availableGrey");
    EXPECT_EQ(VeskoUtils::GetHexState(HexBackground::Type::StandardHex, "available"), "available");
    EXPECT_EQ(VeskoUtils::GetHexState(HexBackground::Type::military_type, "locked"), "locked");
    // The suffix need not repeat the background's name: Red gives Rebel.
    EXPECT_EQ(VeskoUtils::GetHexState(HexBackground::Type::Red, "locked"), "lockedRebel");
    EXPECT_EQ(VeskoUtils::GetHexState("governor_hex_blue_half", "available"), "availableHalfGov");
    // The overload taking text looks the background up by name; a name it does not know leaves the
    // state without a suffix instead of failing.
    EXPECT_EQ(VeskoUtils::GetHexState("UltramarineHex", "owned"), "ownedUltramarine");
    EXPECT_EQ(VeskoUtils::GetHexState("NoSuchHex", "owned"), "owned");
}

TEST(VeskoUtils, ARowOfFillsDrainsFromTheLast)
{
    // Declared before the image pointers are gathered, because the scene they come from belongs to
    // the harness.
    eng::test::Harness harness;
    eng::Scene& scene = harness.GetScenes().ActiveScene();
    std::vector<eng::Image*> images;
    for (int i = 0; i < 4; ++i)
        images.push_back(&scene.CreateEntity("Fill" + std::to_string(i)).Add<eng::Image>());
    struct Case {
        size_t count;
        float percentage;
        std::vector<float> fills;
    };
    // The percentage is the share already drained. Image i shows count * (1 - percentage) - i,
    // held between 0 and 1: four images at 0.3 have 2.8 left, which gives 1, 1, 0.8 and 0.
    const Case cases[] = {
        { 3, 0.5f, { 1.0f, 0.5f, 0.0f } },
        { 4, 0.5f, { 1.0f, 1.0f, 0.0f, 0.0f } },
        { 4, 0.0f, { 1.0f, 1.0f, 1.0f, 1.0f } },
        { 4, 1.0f, { 0.0f, 0.0f, 0.0f, 0.0f } },
        { 4, 0.3f, { 1.0f, 1.0f, 0.8f, 0.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.percentage));
        const std::span<eng::Image* const> row(images.data(), c.count);
        // The cases reuse the same images, so the call must write the full and the empty ones too,
        // or fills of the case before would remain.
        VeskoUtils::FillOfFills(row, c.percentage);
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_NEAR(images[i]->fillAmount, c.fills[i], 1e-5f) << i;
    }
    // An empty row has no image to write and must simply return; there is nothing to compare
    // afterwards.
    VeskoUtils::FillOfFills({}, 0.5f);
}

TEST(VeskoUtils, OutlinesCrossWhenAnyOfTheirEdgesDo)
{
    const korvun::engine::SvgPolygon square({ 0, 0 }, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    // Runs along x = 5 from y = -5 to y = 15, so it cuts the square's top and bottom edges with
    // neither end inside it. A test of corners alone would miss this crossing.
    const korvun::engine::SvgPolygon across({ 5, -5 }, { { 0, 0 }, { 0, 20 } });
    const korvun::engine::SvgPolygon apart({ 30, 0 }, { { 0, 0 }, { 0, 20 } });
    // The same points as the square's, shifted to x = 25 to 35; without the positions the two
    // outlines would coincide.
    const korvun::engine::SvgPolygon moved({ 25, 0 }, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    EXPECT_TRUE(VeskoUtils::OutlineIntersect(square, across));
    EXPECT_FALSE(VeskoUtils::OutlineIntersect(square, apart));
    EXPECT_FALSE(VeskoUtils::OutlineIntersect(square, moved)) << "each outline is taken at its own position";
}

TEST(VeskoUtils, VersionShareLinkAndMail)
{
    const std::string version = VeskoUtils::GetAppVersion();
    EXPECT_EQ(
        version, platform::NativeTools::GetVersion() + " (" + platform::NativeTools::GetBuild() + "Go) - 1 - V47");

    GameServiceEndpointTestAccess::SetBaseUrl("https://service.example/");
    LaunchData launch(Launcher::FloodPlains());
    // The base ends in a slash, yet the link has just one before the path. Spaces are written as
    // %20, and the region comes from the launch data's launcher.
    EXPECT_EQ(VeskoUtils::GetShareUrl(&launch, "I won in 40 turns"),
        "https://service.example/quellmark/share/generic?title=Vesko&description=I%20won%20in%2040%20turns"
        "&region=floodplains");
    {
        test_support::LogCapture captured;
        // Null launch data is allowed: the caller gets the text "Error" and the log an error
        // entry, so the capture must start before the call.
        EXPECT_EQ(VeskoUtils::GetShareUrl(nullptr, "I won"), "Error");
        EXPECT_TRUE(captured.Contains("Error", "End game launch data is not initialised!"));
    }
    // The address is static and would otherwise carry over into later tests.
    GameServiceEndpointTestAccess::SetBaseUrl("");

    eng::test::Harness harness;
    VeskoUtils::OpenEmail("support@korvunworks.example", "Bug report");
    const auto& opened = harness.GetBackend().GetVirtualScreen().OpenedUrls();
    // Stops the test here when nothing was opened, since opened[0] below needs an element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("mailto:support@korvunworks.example?subject=Vesko%20-%20Bug%20report%20-%20"))
        << opened[0];
    // Covers the whole address, including the end of the subject that the prefix above leaves
    // unchecked.
    EXPECT_EQ(opened[0].find(' '), std::string::npos);
}

TEST(VeskoUtils, DebugCloudValuesGoToTheOutgoingCopyAndEndADelivery)
{
    std::vector<bool> deliveries;
    // The callback holds deliveries by reference, so it must not run once this test has returned.
    NativeCloud::SetCloudSyncDone([&](bool initial) { deliveries.push_back(initial); });
    // "011" travels as text; as a number it would lose its leading zero.
    VeskoUtils::SyncCloudData(
        { { "games_won", 3 } }, { { "best_campaign_time", 812.5 } }, { { "perks_played", "011" } });
    EXPECT_EQ(NativeCloud::cloudLong().at("games_won"), 3);
    EXPECT_DOUBLE_EQ(NativeCloud::cloudDouble().at("best_campaign_time"), 812.5);
    EXPECT_EQ(NativeCloud::cloudString().at("perks_played"), "011");
    // One call delivers once for all three maps, and reports it as not the initial delivery.
    EXPECT_EQ(deliveries, std::vector<bool> { false });
    NativeCloudTestAccess::Reset();
}

TEST(AndroidStartScenarioSplash, AnImportedScenarioWaitsForTheMenus)
{
    eng::test::Harness harness;
    // Empties the static queue first, so that the size of 1 below counts this test's entry alone.
    ExitData::TakeAll();
    auto& splash = harness.GetScenes().ActiveScene().CreateEntity("Splash").Add<AndroidStartScenarioSplash>();
    // An empty path queues nothing; the real path after it queues exactly one command, which
    // carries the path unchanged.
    splash.OnAndroidNativeScenarioImported("");
    EXPECT_TRUE(ExitData::setup().empty());
    splash.OnAndroidNativeScenarioImported("/tmp/vesko-import/plague.zip");
    const std::vector<ExitData> queued = ExitData::TakeAll();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].command, ExitData::Command::ShowScenarioImport);
    EXPECT_EQ(queued[0].scenarioPath, "/tmp/vesko-import/plague.zip");
    EXPECT_FALSE(queued[0].fromCampaign);
}

} // namespace
} // namespace korvun::game
