/*
 * Checks the pictures composed for a perk: icon, overlay and corner, with the icon tinted by the
 * perk's type and, for major perks, given a glow. Most tests make a perk from packaged picture
 * paths, let the processor compose it and then read pixels back, comparing them with the source
 * picture. Composed pictures are cached for a perk, so a test that wants a fresh result makes a
 * fresh perk. The last two tests run over the official scenarios and the scenario perk bits, and
 * so check the packaged data as much as the code.
 */
#include "game/view/PerkIconProcessor.h"

#include "customscenarios/ScenarioLoader.h"
#include "foundation/data/R.h"
#include "game/app/perks/Perk.h"
#include "game/world/WorldController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Scale = PerkIconProcessor::IconScale;

/// A perk of the type with the packaged pictures of the air support perk.
std::unique_ptr<Perk> AirPerk(PerkType type, std::string icon = "PC/techicons/perk_airsupport")
{
    // Each call makes a new perk under the same ident. The test of the types gets a different
    // colour from each of them, so sharing an ident does not make two perks share pictures.
    return Perk::CreateGenericPerk(
        type, "Air Support", "Planes", 900, std::move(icon), "PC/techicons/overlay_major", "PC/techicons/corner_gold");
}

/// The largest alpha of the picture where the source picture is empty.
float AlphaOutsideShape(const eng::Sprite& composed, const eng::Sprite& source)
{
    // Both pictures are read at the same coordinates, so the source has to be at least as large as
    // the composed one. Only fully transparent source pixels are looked at: a result of 0 means
    // nothing was painted outside the shape, and a glow gives a positive number.
    float most = 0.0f;
    for (int y = 0; y < composed.texture->Height(); ++y)
        for (int x = 0; x < composed.texture->Width(); ++x)
            if (source.texture->GetPixel(x, y).a == 0.0f) most = std::max(most, composed.texture->GetPixel(x, y).a);
    return most;
}

/// The colour of the most opaque pixel.
eng::Color Densest(const eng::Sprite& sprite)
{
    // The strict comparison keeps the first of several equally opaque pixels, row by row from y =
    // 0. A picture with nothing in it returns this transparent start value.
    eng::Color best { 0, 0, 0, 0 };
    for (int y = 0; y < sprite.texture->Height(); ++y)
        for (int x = 0; x < sprite.texture->Width(); ++x)
            if (const eng::Color c = sprite.texture->GetPixel(x, y); c.a > best.a) best = c;
    return best;
}

class PerkIconProcessorTest : public testing::Test {
protected:
    std::shared_ptr<eng::Sprite> Source(const std::string& path) const { return eng::Resources::LoadSprite(path); }

    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    PerkIconProcessor processor;
};

TEST_F(PerkIconProcessorTest, APicturesPathFollowsItsScale)
{
    struct Case {
        const char* path;
        Scale size;
        const char* expected;
    };
    // Small adds the PC folder only to a path that already ends in _small and leaves others alone.
    // Medium strips _small and adds no folder. Large replaces _small, or appends to a bare name,
    // so both radar paths end up as the same PC/techicons/radar_large.
    const std::vector<Case> cases {
        { "techicons/radar_small", Scale::Small, "PC/techicons/radar_small" },
        { "techicons/radar", Scale::Small, "techicons/radar" },
        { "techicons/radar_small", Scale::Medium, "techicons/radar" },
        { "PC/techicons/perk_roads", Scale::Medium, "PC/techicons/perk_roads" },
        { "techicons/radar_small", Scale::Large, "PC/techicons/radar_large" },
        { "techicons/radar", Scale::Large, "PC/techicons/radar_large" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerkIconProcessor::ScaledPath(c.path, c.size), c.expected) << c.path;
}

TEST_F(PerkIconProcessorTest, AMajorPerksIconGlowsInItsTypesColourWhileItsOverlayAndCornerDoNot)
{
    const std::unique_ptr<Perk> major = AirPerk(PerkType::PLAYER_MAJOR);
    const PerkIconProcessor::Icons made = processor.NewPerkIcon(*major, Scale::Large);
    ASSERT_TRUE(made.icon && made.overlay && made.corner);
    // The colour table is indexed by the number of the enum value, so its order has to match that
    // of PerkType.
    const eng::Color green = PerkIconProcessor::perkColorMap[static_cast<size_t>(PerkType::PLAYER_MAJOR)];
    EXPECT_EQ(processor.tint, green) << "the glowing icon set the tint";
    EXPECT_EQ(made.icon->texture->Width(), 64) << "made at the medium scale whatever was asked";
    // The untouched source serves as a mask: any alpha where it is empty was added while
    // composing.
    const std::shared_ptr<eng::Sprite> icon = Source("PC/techicons/perk_airsupport");
    EXPECT_GT(AlphaOutsideShape(*made.icon, *icon), 0.05f) << "the glow reaches past the picture's shape";
    EXPECT_EQ(AlphaOutsideShape(*made.overlay, *Source("PC/techicons/overlay_major")), 0.0f);
    EXPECT_EQ(AlphaOutsideShape(*made.corner, *Source("PC/techicons/corner_gold")), 0.0f);
    // A player's perk keeps its picture's own colour over the glow.
    EXPECT_EQ(Densest(*made.icon), (eng::Color { 1, 1, 1, 1 }));
}

TEST_F(PerkIconProcessorTest, EachTypeIsTintedByItsColourAndAMinorPlayerPerkKeepsItsPicture)
{
    struct Case {
        PerkType type;
        eng::Color densest;
        bool glows;
    };
    const auto colour = [](PerkType type) { return PerkIconProcessor::perkColorMap[static_cast<size_t>(type)]; };
    const std::vector<Case> cases {
        { PerkType::PLAYER_MINOR, { 1, 1, 1, 1 }, false },
        { PerkType::REBEL, colour(PerkType::REBEL), false },
        { PerkType::MAP_MINOR, colour(PerkType::MAP_MINOR), false },
        { PerkType::MAP_MAJOR, colour(PerkType::MAP_MAJOR), true },
    };
    const std::shared_ptr<eng::Sprite> icon = Source("PC/techicons/perk_airsupport");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A processor keeps the tint of the last glowing icon, so each type gets its own and no
        // case can colour the next.
        PerkIconProcessor fresh;
        const std::unique_ptr<Perk> perk = AirPerk(c.type);
        const PerkIconProcessor::Icons made = fresh.NewPerkIcon(*perk);
        ASSERT_NE(made.icon, nullptr);
        // The most opaque pixel lies inside the drawn shape rather than in the faint edge of a
        // glow, so it shows the tint itself. For the minor player perk that is plain white.
        const eng::Color densest = Densest(*made.icon);
        EXPECT_NEAR(densest.r, c.densest.r, 0.01f);
        EXPECT_NEAR(densest.g, c.densest.g, 0.01f);
        EXPECT_NEAR(densest.b, c.densest.b, 0.01f);
        EXPECT_EQ(AlphaOutsideShape(*made.icon, *icon) > 0.0f, c.glows);
    }
}

TEST_F(PerkIconProcessorTest, APerksPicturesAreComposedOnceAndAMissingOneIsNoneWithTheReasonLogged)
{
    const std::unique_ptr<Perk> perk = AirPerk(PerkType::REBEL);
    const PerkIconProcessor::Icons first = processor.NewPerkIcon(*perk);
    // A temporary processor asks for the same perk and gets the same pointers back, so the cached
    // pictures do not belong to the processor that composed them.
    const PerkIconProcessor::Icons again = PerkIconProcessor().NewPerkIcon(*perk);
    EXPECT_EQ(first.icon, again.icon) << "the second request answers the cached pictures";
    EXPECT_EQ(first.corner, again.corner);

    test_support::LogCapture log;
    // The icon's path finds no picture and the overlay's path is empty. Both come back as null
    // under a single error line, and neither keeps the corner from being made.
    const std::unique_ptr<Perk> lost = Perk::CreateGenericPerk(
        PerkType::REBEL, "Lost", "", 901, "PC/techicons/nothing_here", "", "PC/techicons/corner_red");
    const PerkIconProcessor::Icons made = processor.NewPerkIcon(*lost);
    EXPECT_EQ(made.icon, nullptr);
    EXPECT_EQ(made.overlay, nullptr);
    EXPECT_NE(made.corner, nullptr) << "the corner is made all the same";
    EXPECT_TRUE(log.Contains("Error",
        "Couldn't find perk icon or overlay of Lost. Could be incorrect in the Perk sheet, named incorrectly in the "
        "files or may not even exist."));

    // The perk was composed above, so its cached icon's texture comes back although this call
    // passes numbers of its own.
    const std::array<std::shared_ptr<eng::Texture>, 3> textures = processor.NewPerkTexture(*perk, 1.75f, 1);
    EXPECT_EQ(textures[0], first.icon->texture);
    EXPECT_FLOAT_EQ(processor.blurRadius, PerkIconProcessor::blurRadiusSmall) << "the small radius is what blurs";
}

TEST_F(PerkIconProcessorTest, ACustomPerkWithoutItsPictureFallsBackToThePackagedOneAndPaddingWidensAPicture)
{
    const test_support::TempFolder folder("vesko-custom-perk");
    // The path leads into a temporary folder in which no such file was written, so neither a file
    // nor a packaged picture matches it.
    const std::unique_ptr<Perk> custom = AirPerk(PerkType::PLAYER_MINOR, (folder.Path() / "missing.png").string());
    custom->SetIsCustom(true);
    // The missing file names no packaged picture either: nothing to show.
    EXPECT_EQ(processor.NewPerkIcon(*custom).icon, nullptr);
    const std::unique_ptr<Perk> packaged = AirPerk(PerkType::PLAYER_MINOR, "PC/techicons/perk_roads");
    packaged->SetIsCustom(true);
    EXPECT_NE(processor.NewPerkIcon(*packaged).icon, nullptr) << "a path that is no file is a packaged picture";

    // Three pixels go on each side, so a 64 pixel picture becomes 64 + 2 * 3 = 70 both ways. Pixel
    // (0, 0) lies in the added border and has to be transparent.
    const std::shared_ptr<eng::Sprite> padded = PerkIconProcessor::AddPadding(3, *Source("PC/techicons/corner_red"));
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->texture->Width(), 70);
    EXPECT_EQ(padded->texture->Height(), 70);
    EXPECT_EQ(padded->texture->GetPixel(0, 0).a, 0.0f);
}

/// How many pixels of the picture show at all.
int ShownPixels(const eng::Sprite& sprite)
{
    // Any alpha above 0 counts in full, so a faint pixel weighs as much as a solid one.
    int shown = 0;
    for (int y = 0; y < sprite.texture->Height(); ++y)
        for (int x = 0; x < sprite.texture->Width(); ++x)
            if (sprite.texture->GetPixel(x, y).a > 0.0f) ++shown;
    return shown;
}

TEST_F(PerkIconProcessorTest, EveryOfficialScenariosPerkShowsAPictureOfItsOwnFramedByItsType)
{
    using com::korvunworks::foundation::Error;
    using com::korvunworks::foundation::MetaVariables;
    using com::korvunworks::foundation::Scenario;
    // A framed icon's overlay and corner are its type's, the sheet's own perks' frames.
    const std::map<PerkType, std::pair<std::string, std::string>> frames {
        { PerkType::REBEL, { "PC/techicons/overlay_rebel", "PC/techicons/corner_red" } },
        { PerkType::PLAYER_MINOR, { "PC/techicons/overlay_minor", "PC/techicons/corner_blue" } },
        { PerkType::MAP_MINOR, { "PC/techicons/overlay_map", "PC/techicons/corner_green" } }
    };
    // Maps the bytes of a picture file to the scenario and perk that used it first. emplace never
    // overwrites, so a second perk with the same bytes gets added as false, and earlier points to
    // the first user for the message.
    std::map<std::vector<uint8_t>, std::string> drawnFor;
    size_t perks = 0;
    for (const std::string& folder : korvun::engine::R::officialscenarios::folder_array_representation) {
        SCOPED_TRACE(folder);
        MetaVariables meta(folder);
        // LoadOfficial returns something that has to be called to obtain the result. The scenario
        // loader below takes the filled meta, so this step comes first.
        ASSERT_FALSE(meta.LoadOfficial(folder)().HasError());
        std::optional<Error<Scenario>> loaded;
        // The result comes through a callback and is read straight after the call, so the callback
        // has to have run by then. The optional tells the two failures apart: empty if it did not
        // run, an error if loading failed.
        com::korvunworks::foundation::ScenarioLoader(folder).LoadOfficial(
            meta, [&](Error<Scenario> result) { loaded = std::move(result); });
        ASSERT_TRUE(loaded && !loaded->HasError());
        const Scenario& scenario = loaded->GetValue();
        // i starts again for each scenario and doubles as the perk's index in it, while perks
        // keeps counting across all folders.
        for (size_t i = 0; i < scenario.overview.perks.size(); ++i, ++perks) {
            // As the launch makes the scenario's perks for the game.
            const std::unique_ptr<Perk> perk = Perk::CreateCustomPerk(scenario, static_cast<int32_t>(i));
            SCOPED_TRACE(perk->title);
            const PerkIconProcessor::Icons icons = processor.NewPerkIcon(*perk);
            ASSERT_NE(icons.icon, nullptr) << perk->tech_icon << " is no picture the data holds";
            // In whole numbers 64 * 64 / 20 is 204, so at least 205 of the 4096 pixels, about one
            // in twenty, must show.
            EXPECT_GT(ShownPixels(*icons.icon), 64 * 64 / 20) << "the picture draws its perk";
            EXPECT_NE(icons.overlay, nullptr) << perk->tech_overlay;
            EXPECT_NE(icons.corner, nullptr) << perk->tech_corner;
            ASSERT_TRUE(frames.contains(perk->perktype));
            EXPECT_EQ(perk->tech_overlay, frames.at(perk->perktype).first);
            EXPECT_EQ(perk->tech_corner, frames.at(perk->perktype).second);
            static constexpr std::string_view kPicture[] = { ".png" };
            // The comparison uses the source file's bytes, because the composed icon also depends
            // on the type's tint: one picture used by a rebel perk and a map perk would come out
            // in two colours and pass as two.
            const std::optional<std::filesystem::path> file = eng::Resources::FindFile(perk->tech_icon, kPicture);
            ASSERT_TRUE(file);
            eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(*file);
            ASSERT_FALSE(bytes.HasError());
            const auto [earlier, added] = drawnFor.emplace(bytes.Value(), folder + ": " + perk->title);
            EXPECT_TRUE(added) << "the same picture as " << earlier->second;
        }
    }
    // Without a lower bound, an empty folder list or scenarios without perks would pass with
    // nothing checked.
    EXPECT_GE(perks, 30u) << "the official scenarios' perks were all read";
}

TEST_F(PerkIconProcessorTest, EveryPerkAScenarioSwitchesOnByItsBitIsComposedFromItsPictures)
{
    int perks = 0;
    // Both functions take a bit and return an owned perk, so one loop body serves the two sets.
    for (auto make : { &WorldController::GetScenarioPerk, &WorldController::GetScenarioPlayerPerk })
        for (int32_t bit = 0; bit < 31; ++bit) {
            // Bits 0 to 30 are those a positive int32_t can hold; 1 << 30 is 1073741824, and bit
            // 31 would be the sign.
            const std::unique_ptr<Perk> perk = make(1 << bit);
            // A bit that stands for no perk gives null and is passed over, which is why the total
            // is checked at the end.
            if (perk == nullptr) continue;
            SCOPED_TRACE(perk->title);
            ++perks;
            const PerkIconProcessor::Icons icons = processor.NewPerkIcon(*perk);
            EXPECT_NE(icons.icon, nullptr) << perk->tech_icon;
            // Overlay and corner are optional, but strictly so: an empty path must give no
            // picture, and a path that is filled in must give one.
            EXPECT_EQ(icons.overlay != nullptr, !perk->tech_overlay.empty()) << perk->tech_overlay;
            EXPECT_EQ(icons.corner != nullptr, !perk->tech_corner.empty()) << perk->tech_corner;
        }
    EXPECT_GE(perks, 20) << "the insurgents' and the player's scenario perks";
}

} // namespace
} // namespace korvun::game::test
