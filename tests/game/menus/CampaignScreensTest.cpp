// The campaign's screens in the phone and desktop menus, assembled as the menu scene builds them: what each shows
// of the campaign and where each leads.
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/PerkPopup.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Launcher.h"
#include "game/view/ListBuffItem.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MenusRig;

std::unique_ptr<Perk> MakePerk(PerkType type, const std::string& title, int32_t ident)
{
    return Perk::CreateGenericPerk(type, title, title + " helps.", ident, "", "", "");
}

/// A campaign on its first map, with these perks gained and on that map.
std::shared_ptr<Campaign> CampaignWith(
    std::vector<const Perk*> player, std::vector<const Perk*> rebel, std::vector<const Perk*> map)
{
    auto campaign = std::make_shared<Campaign>();
    auto gauntlet = std::make_shared<Gauntlet>();
    gauntlet->launcher = &Launcher::Khost();
    gauntlet->gauntletName = "Khost";
    gauntlet->perks = std::move(map);
    campaign->gauntlets = { gauntlet };
    campaign->currentGauntlet = gauntlet;
    campaign->playerUnlockedPerks = std::move(player);
    campaign->rebelUnlockedPerks = std::move(rebel);
    return campaign;
}

/// What the player reads on each row of the popup, top to bottom: a header's text or a perk's title.
std::vector<std::string> RowsRead(PerkPopup& popup)
{
    std::vector<std::string> read;
    eng::RecyclingScrollList& list = *popup.scroller;
    for (int32_t i = 0; i < list.NumberOfCells(); ++i) {
        const auto* row = dynamic_cast<ListBuffItem*>(list.GetCellViewAtDataIndex(i));
        if (row == nullptr) {
            read.push_back("(not in view)");
            continue;
        }
        const bool header = row->headerObject->ActiveSelf();
        read.push_back(header ? row->header->Text() : row->title->Text());
    }
    return read;
}

std::vector<PerkPopup*> OpenPopups(MenusRig& rig)
{
    std::vector<PerkPopup*> open;
    for (PerkPopup* popup : rig.harness.GetScenes().FindAllOfType<PerkPopup>())
        if (popup->GetEntity().ActiveInHierarchy()) open.push_back(popup);
    return open;
}

struct Perks {
    std::unique_ptr<Perk> majorA = MakePerk(PerkType::PLAYER_MAJOR, "Air Cover", 9201);
    std::unique_ptr<Perk> minor = MakePerk(PerkType::PLAYER_MINOR, "Supply Lines", 9202);
    std::unique_ptr<Perk> majorB = MakePerk(PerkType::PLAYER_MAJOR, "Hearts and Minds", 9203);
    std::unique_ptr<Perk> rebel = MakePerk(PerkType::REBEL, "Night Raids", 9204);
    std::unique_ptr<Perk> mapMinor = MakePerk(PerkType::MAP_MINOR, "Dry Season", 9205);
    std::unique_ptr<Perk> mapMajor = MakePerk(PerkType::MAP_MAJOR, "Old Roads", 9206);
};

TEST(PerkPopupTest, RowsListThePlayersTacticsMajorsFirstThenTheInsurgentsThenTheMapUnderTheirHeaders)
{
    const Perks perks;
    const std::string player = "<b>Player Tactics</b>", rebel = "<b>Insurgent Tactics</b>", map = "<b>Map Features</b>";
    struct Case {
        const char* name;
        std::vector<const Perk*> player, rebel, map;
        bool showMap;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases {
        { "nothing gained, no map perks", {}, {}, {}, true, {} },
        { "nothing gained, map perks hidden", {}, {}, { perks.mapMinor.get() }, false, {} },
        { "two majors and a minor keep their order within a kind",
            { perks.majorA.get(), perks.minor.get(), perks.majorB.get() }, {}, {}, true,
            { player, "<b>Air Cover</b>", "<b>Hearts and Minds</b>", "<b>Supply Lines</b>" } },
        { "every group, the map's major first", { perks.minor.get() }, { perks.rebel.get() },
            { perks.mapMinor.get(), perks.mapMajor.get() }, true,
            { player, "<b>Supply Lines</b>", rebel, "<b>Night Raids</b>", map, "<b>Old Roads</b>",
                "<b>Dry Season</b>" } },
        { "only the map", {}, {}, { perks.mapMinor.get() }, true, { map, "<b>Dry Season</b>" } },
    };
    MenusRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerkPopup* popup = PerkPopup::Show(CampaignWith(c.player, c.rebel, c.map), nullptr, c.showMap);
        ASSERT_NE(popup, nullptr);
        rig.harness.Step(2);
        EXPECT_EQ(RowsRead(*popup), c.rows);
        // Alternate shading counts the header rows too: rows 0, 2, 4 ... are on.
        for (int32_t i = 0; i < popup->scroller->NumberOfCells(); ++i)
            if (const auto* row = dynamic_cast<ListBuffItem*>(popup->scroller->GetCellViewAtDataIndex(i))) {
                const eng::Image* shade
                    = row->headerObject->ActiveSelf() ? row->headerBackrgound.Get() : row->perkBackground.Get();
                EXPECT_EQ(shade->color == row->onColor, i % 2 == 0) << "row " << i;
            }
        popup->Minimize();
        rig.harness.Step();
    }
}

TEST(PerkPopupTest, WithoutACampaignNoPopupOpensAndAScreenOpensOnlyOneAtATime)
{
    MenusRig rig(true);
    EXPECT_EQ(PerkPopup::Show(nullptr, nullptr, true), nullptr);
    const Perks perks;
    rig.Root().activeCampaign = CampaignWith({ perks.minor.get() }, {}, {});
    MenuMapSelect3d& maps = *rig.screens.mapSelect3d;
    rig.Root().GoForward(maps);
    rig.Settle();
    ASSERT_TRUE(maps.perkButton->GetEntity().ActiveSelf());
    rig.Press(*maps.perkButton);
    rig.Press(*maps.perkButton);
    EXPECT_EQ(OpenPopups(rig).size(), 1u) << "a second tap while it is open opens no second popup";
    ASSERT_NE(maps.perkPopup.Get(), nullptr);
    rig.Press(*maps.perkPopup->closeButton);
    rig.harness.Step();
    EXPECT_TRUE(OpenPopups(rig).empty());
    rig.Press(*maps.perkButton);
    EXPECT_EQ(OpenPopups(rig).size(), 1u) << "once closed, the button opens it again";
}

TEST(PerkPopupTest, TheBackKeyClosesThePopupAndIsNotPassedToTheScreenBelow)
{
    MenusRig rig;
    const Perks perks;
    rig.OpenPlay();
    const size_t depth = rig.Root().stack.size();
    rig.Root().activeCampaign = CampaignWith({}, { perks.rebel.get() }, {});
    rig.Root().Top()->ShowPerkPopup();
    rig.harness.Step();
    ASSERT_EQ(OpenPopups(rig).size(), 1u);
    rig.PressBack();
    rig.Settle();
    EXPECT_TRUE(OpenPopups(rig).empty());
    EXPECT_EQ(rig.Root().stack.size(), depth) << "the play screen is still shown";
}

} // namespace
} // namespace korvun::game
