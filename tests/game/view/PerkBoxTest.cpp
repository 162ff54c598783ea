/*
 * Checks when the perk box of the game screen appears and which icons it holds. The fixture joins
 * a copied screen to a small running world; the tests then change the launch data and the world's
 * perks, and call Setup with a load phase or step a frame. The box has to follow both ways: Setup
 * decides whether it shows, and a frame in which the perk count has grown rebuilds its icons. The
 * log lines are checked as well, since they tell which branch ran.
 */
#include "game/view/PerkBox.h"
#include "game/view/GameView.h"
#include "game/view/PerkIcon.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/ToolTip.h"
#include "game/world/LaunchQueries.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <vector>

namespace korvun::game::test {
namespace {

/// Perks of the packaged pictures, owned by the test so they do not hang on the sheet.
std::unique_ptr<Perk> MakePerk(int32_t ident, PerkType type, const char* title, const char* icon)
{
    // The description is the title with a fixed ending, from which the tooltip test can predict
    // its text: title, dash, description.
    return Perk::CreateGenericPerk(type, title, std::string(title) + " helps.", ident,
        std::string("PC/techicons/") + icon, "PC/techicons/overlay_minor", "PC/techicons/corner_blue");
}

/// The fixture game, its headquarters placed, under the phone's game screen, with the packaged pictures at hand.
class PerkBoxTest : public testing::Test {
protected:
    explicit PerkBoxTest(std::shared_ptr<LaunchData> launch = FixtureLaunch())
        : fixture(std::move(launch))
    {
        // The screen's map interface, and the box in it, shows once the headquarters stands.
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView")).Get<GameView>();
        if (view != nullptr) view->Join(*fixture.world);
        box = view != nullptr ? view->perkBox.Get() : nullptr;
    }
    /// The icons shown, in order.
    std::vector<PerkIcon*> Shown() const
    {
        // Inactive icons are left out here but still counted in activePerkIcons, and the
        // difference between the two is what shows a hidden perk.
        std::vector<PerkIcon*> shown;
        for (const eng::Handle<PerkIcon>& icon : box->activePerkIcons)
            if (icon.Get() != nullptr && icon.Get()->GetEntity().ActiveSelf()) shown.push_back(icon.Get());
        return shown;
    }
    void SetUpPhase(LoadPhase phase) { box->Setup(fixture.Region(), *fixture.world, phase); }

    FixtureWorld fixture;
    std::unique_ptr<Perk> air = MakePerk(26, PerkType::PLAYER_MAJOR, "Air Support", "perk_airsupport");
    std::unique_ptr<Perk> funding = MakePerk(41, PerkType::REBEL, "Foreign Funding", "perk_rebelfunding");
    // Made with the ident the box compares against, so this perk stands for the War Hero's own;
    // the title plays no part in the checks.
    std::unique_ptr<Perk> heroic = MakePerk(PerkBox::kWarHeroPerk, PerkType::PLAYER_MINOR, "Heroic", "perk_heroic");
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    GameView* view = nullptr;
    PerkBox* box = nullptr;
};

TEST_F(PerkBoxTest, AStandardGameHidesTheBoxAndAChallengeShowsAComposedIconPerPerkWithItsTooltip)
{
    ASSERT_NE(box, nullptr) << "the screen holds the perk box";
    {
        // The inner block ends this capture before the next one opens, so the later check for the
        // showing message cannot be met by anything logged here.
        test_support::LogCapture log;
        SetUpPhase(LoadPhase::SpawningSecondary);
        EXPECT_FALSE(box->GetEntity().ActiveSelf());
        EXPECT_TRUE(log.Contains("Info", "Hiding challenge/campaign perk box"));
    }
    // Without a challenge the phase above hid the box. With one set on the launch, the same phase
    // shows it further down.
    fixture.world->launchdata->challenge = std::make_shared<Challenge>(7, 1, false);
    fixture.world->perks().Add(*air, false); // a major player perk: its icon glows
    fixture.world->perks().Add(*funding, false); // an insurgent one
    test_support::LogCapture log;
    // The box is still hidden from the first call, so finding it hidden again means that this
    // phase left it as it was.
    SetUpPhase(LoadPhase::Primary);
    EXPECT_FALSE(box->GetEntity().ActiveSelf()) << "only the secondary spawning phase decides";
    SetUpPhase(LoadPhase::SpawningSecondary);
    EXPECT_TRUE(box->GetEntity().ActiveSelf());
    EXPECT_TRUE(log.Contains("Info", "Showing challenge/campaign perk box"));
    const std::vector<PerkIcon*> shown = Shown();
    ASSERT_EQ(shown.size(), static_cast<size_t>(fixture.world->perks().Count()));
    // Air Support was added last but one, and the icons follow the order of the perks. Counting
    // from the end finds it however many perks the fixture's game started with; with five icons it
    // would be index 3.
    const PerkIcon& icon = *shown[shown.size() - 2];
    ASSERT_NE(icon.tech.Get(), nullptr);
    EXPECT_EQ(icon.tech.Get()->sprite, air->perkIcon) << "the composed picture, kept on the perk";
    EXPECT_NE(icon.tech.Get()->sprite, nullptr);
    EXPECT_TRUE(icon.tech.Get()->Enabled());
    EXPECT_TRUE(icon.overlay.Get()->Enabled());
    ASSERT_NE(icon.toolTip.Get(), nullptr);
    EXPECT_EQ(icon.toolTip.Get()->tooltip_Text, "Air Support - Air Support helps.");
    EXPECT_EQ(icon.toolTip.Get()->fixedWidth, PerkIcon::kDescriptionWidth);
}

TEST_F(PerkBoxTest, AGrowingPerkCountRebuildsTheBoxAndTheWarHerosOwnPerkShowsNoIcon)
{
    ASSERT_NE(box, nullptr);
    fixture.world->launchdata->challenge = std::make_shared<Challenge>(7, 1, false);
    SetUpPhase(LoadPhase::SpawningSecondary);
    // A frame runs before the icons are counted, so the number taken is that of a box already
    // updated for the perks the game starts with.
    fixture.harness.Step();
    const size_t before = Shown().size();
    // The case needs both halves: the War Hero among the launch's staff and the perk that carries
    // his ident.
    fixture.world->launchdata->staff.Add(launch_queries::StaffOrdinal("WarHero"));
    fixture.world->perks().Add(*heroic, false);
    fixture.world->perks().Add(*funding, false);
    // Opened after the perks are added and before the frame. Setup is not called again, so the
    // message shows that the box noticed the higher count by itself.
    test_support::LogCapture log;
    fixture.harness.Step();
    EXPECT_TRUE(log.Contains("Info", "Perk count changed. Updating perkbox UI."));
    // If 3 icons were shown before, the box now holds 5 and shows 4: funding is visible, while the
    // heroic copy exists but is inactive.
    EXPECT_EQ(box->activePerkIcons.size(), before + 2) << "a copy for every perk";
    EXPECT_EQ(Shown().size(), before + 1) << "the War Hero's perk stays hidden";
}

} // namespace
} // namespace korvun::game::test
