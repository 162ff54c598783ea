/*
 * Checks which rows the card of perks and advisors lists, in what order, and how a single row
 * draws itself. RefreshPerks reads the perks and staff of the game joined by the card's view and
 * rebuilds two lists, enabledPerks and enabledStaff, in which a null entry stands for a header or
 * the None row. SetState(true) does the same when the card is shown. The last test leaves the card
 * aside and calls ListBuffItem::InitWith on one row for each kind of content.
 */
#include "game/view/BuffCard.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Staff.h"
#include "game/view/GameView.h"
#include "game/view/ListBuffItem.h"
#include "game/view/PerkBox.h"
#include "game/world/LaunchQueries.h"
#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Type = ListBuffItem::Type;

class BuffCardTest : public testing::Test {
protected:
    void SetUp() override
    {
        GameView& view = eng::CreateEntity("Screen").Add<GameView>();
        ASSERT_TRUE(view.Join(*fixture.world));
        card = &eng::CreateEntity("Buffs").Add<BuffCard>();
        // The card reaches the perks through its view, so the view has to have joined the world
        // before a refresh.
        card->gameView = view;
    }
    const Perk& Grant(PerkType type, const std::string& title, int32_t ident)
    {
        // Each perk sits behind its own unique_ptr, so the returned reference stays valid when
        // later grants make the vector grow.
        made.push_back(Perk::CreateGenericPerk(type, title, title + " text", ident, "", "", ""));
        fixture.world->perks().Add(*made.back(), false);
        return *made.back();
    }
    /// The titles of the perk rows, headers as "#".
    std::vector<std::string> PerkRows() const
    {
        std::vector<std::string> rows;
        // Headers are null in the list, so they have to be told apart before a title is read.
        for (const Perk* perk : card->enabledPerks)
            rows.push_back(perk != nullptr ? perk->title : "#");
        return rows;
    }
    /// A row with every part the layouts give it.
    ListBuffItem& MakeRow()
    {
        eng::Entity& root = eng::CreateEntity("Row");
        ListBuffItem& row = root.Add<ListBuffItem>();
        // Every part is a direct child of the row and none lies inside another, so each one's
        // active flag can be checked by itself.
        auto part = [&root](const char* name) -> eng::Entity& {
            eng::Entity& child = eng::CreateEntity(name);
            child.GetTransform().SetParent(&root.GetTransform());
            return child;
        };
        row.header = part("Header").Add<eng::Label>();
        row.title = part("Title").Add<eng::Label>();
        row.description = part("Description").Add<eng::Label>();
        row.headerBackrgound = part("HeaderBackground").Add<eng::Image>();
        row.perkBackground = part("PerkBackground").Add<eng::Image>();
        row.headerObject = part("HeaderObject");
        row.buffObject = part("BuffObject");
        row.perkParent = part("PerkParent");
        row.staffParent = part("StaffParent");
        row.staffSprite = part("StaffSprite").Add<eng::Image>();
        row.staffBackground = part("StaffBackground").Add<eng::Image>();
        return row;
    }

    FixtureWorld fixture;
    BuffCard* card = nullptr;
    std::vector<std::unique_ptr<Perk>> made;
};

TEST_F(BuffCardTest, PerksAreGroupedPlayerMajorsFirstThenMapFeaturesAndTheAdvisorsEndTheList)
{
    // The grants come in mixed order, so the expected list can only come from grouping: the major
    // moves ahead of the minors, and the map perk to the end although it was granted second.
    Grant(PerkType::PLAYER_MINOR, "minor", 9001);
    Grant(PerkType::MAP_MINOR, "map", 9002);
    Grant(PerkType::PLAYER_MAJOR, "major", 9003);
    Grant(PerkType::PLAYER_MINOR, "minor two", 9004);
    card->RefreshPerks();
    const std::vector<std::string> expected = { "#", "major", "minor", "minor two", "#", "map" };
    EXPECT_EQ(PerkRows(), expected);
    EXPECT_EQ(card->playerHeaderIndex, 0);
    EXPECT_EQ(card->rebelHeaderIndex, -1) << "an empty group has no header";
    ASSERT_EQ(card->enabledStaff.size(), 2u) << "without advisors: the header and the None row";
    EXPECT_EQ(card->enabledStaff[0], nullptr);
    EXPECT_EQ(card->enabledStaff[1], nullptr);

    Grant(PerkType::REBEL, "surge", 9005);
    const std::vector<const Staff*> all = Staff::All();
    ASSERT_GE(all.size(), 2u);
    // The advisors are added against their order in Staff::All(), so that the list's order does
    // not simply repeat the order of adding.
    fixture.world->launchdata->staff.Add(all[1]->ordinal);
    fixture.world->launchdata->staff.Add(all[0]->ordinal);
    card->RefreshPerks();
    const std::vector<std::string> with_insurgents = { "#", "major", "minor", "minor two", "#", "surge", "#", "map" };
    EXPECT_EQ(PerkRows(), with_insurgents);
    // The player group takes rows 0 to 3, a header and three perks, so the insurgents' header
    // lands on 4.
    EXPECT_EQ(card->rebelHeaderIndex, 4);
    // Two advisors and the header: the None row goes as soon as there is someone to list.
    ASSERT_EQ(card->enabledStaff.size(), 3u);
    EXPECT_EQ(card->enabledStaff[0], nullptr);
    EXPECT_LT(card->enabledStaff[1]->ordinal, card->enabledStaff[2]->ordinal) << "advisors by ascending ordinal";
}

TEST_F(BuffCardTest, TheWarHerosOwnPerkIsLeftOutWhenHeIsAmongTheAdvisors)
{
    Grant(PerkType::PLAYER_MINOR, "hero's", PerkBox::kWarHeroPerk);
    card->RefreshPerks();
    // Without the hero his perk counts like any other: a header and one row.
    EXPECT_EQ(PerkRows().size(), 2u);
    // These two asserts guard the setup: the hero must have an ordinal, and the game must count
    // him once it is added.
    ASSERT_GE(launch_queries::StaffOrdinal("WarHero"), 0);
    fixture.world->launchdata->staff.Add(launch_queries::StaffOrdinal("WarHero"));
    ASSERT_TRUE(launch_queries::HasStaff(fixture.world->launch(), "WarHero"));
    card->RefreshPerks();
    // The header goes too, since leaving out the one perk empties its group.
    EXPECT_TRUE(PerkRows().empty());
}

TEST_F(BuffCardTest, TheCardShowsInChallengesAndCampaignsOnly)
{
    // A perk is granted first, so the refusal comes from the kind of game and not from an empty
    // list.
    Grant(PerkType::PLAYER_MINOR, "minor", 9001);
    EXPECT_FALSE(card->ShouldShowPerks()) << "a plain game with perks does not list them";
}

TEST_F(BuffCardTest, ACardMadeBeforeItsGameListsThePerksInForceWhenShown)
{
    // The command window's layout makes the card before the screen joins its game.
    BuffCard& early = eng::CreateEntity("EarlyBuffs").Add<BuffCard>();
    // Without a view there is nothing to read, so not even the advisors' header is listed yet.
    EXPECT_TRUE(early.enabledStaff.empty());
    early.gameView = card->gameView;
    Grant(PerkType::MAP_MAJOR, "border", 9001);
    early.SetState(true);
    ASSERT_EQ(early.enabledPerks.size(), 2u) << "the map features' header and the perk";
    EXPECT_EQ(early.enabledPerks[1]->title, "border");
    EXPECT_EQ(early.enabledStaff.size(), 2u) << "the advisors' header and the None row";

    early.SetState(false);
    // The perk arrives while the card is hidden and no refresh is called by hand, so showing the
    // card has to rebuild the list: two headers and two perks make 4.
    Grant(PerkType::REBEL, "surge", 9002);
    early.SetState(true);
    EXPECT_EQ(early.enabledPerks.size(), 4u) << "a perk granted while the card was hidden is listed when it shows";
}

TEST_F(BuffCardTest, EachRowShowsItsKindsPartsAndRowsAlternateTheirColour)
{
    // One row serves all the cases, so every InitWith also has to undo what the one before it
    // switched on.
    ListBuffItem& row = MakeRow();
    PerkIconProcessor icons;
    const Perk& perk = Grant(PerkType::PLAYER_MAJOR, "Night raids", 9001);
    struct Case {
        Type type;
        bool isOn;
        bool buff;
        bool staff;
        const char* header;
    };
    const Case cases[] = {
        { Type::Buff, true, true, false, "" },
        { Type::PlayerHeader, false, false, false, "<b>Player Tactics</b>" },
        { Type::RebelHeader, true, false, false, "<b>Insurgent Tactics</b>" },
        { Type::MapHeader, false, false, false, "<b>Map Features</b>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The header is cleared because a perk row is expected to have none; a text left by an
        // earlier case would hide that.
        row.header.Get()->SetText("");
        row.InitWith(icons, c.type == Type::Buff ? &perk : nullptr, c.type, c.isOn);
        EXPECT_EQ(row.buffObject.Get()->ActiveSelf(), c.buff);
        EXPECT_EQ(row.headerObject.Get()->ActiveSelf(), !c.buff);
        EXPECT_EQ(row.perkParent.Get()->ActiveSelf(), c.type == Type::Buff);
        EXPECT_FALSE(row.staffParent.Get()->ActiveSelf());
        EXPECT_EQ(row.header.Get()->Text(), c.header);
        // The flag picks the colour for both backgrounds, including the one whose part is hidden.
        const eng::Color expected = c.isOn ? row.onColor : row.offColor;
        EXPECT_EQ(row.perkBackground.Get()->color, expected);
        EXPECT_EQ(row.headerBackrgound.Get()->color, expected);
    }
    row.InitWith(icons, &perk, Type::Buff, true);
    EXPECT_EQ(row.title.Get()->Text(), "<b>Night raids</b>");
    EXPECT_EQ(row.description.Get()->Text(), "Night raids text");
    row.concatTitleAndDescription = true;
    row.InitWith(icons, &perk, Type::Buff, true);
    // With the option on, the bold title moves into the description, ahead of a colon.
    EXPECT_EQ(row.description.Get()->Text(), "<b>Night raids</b>: Night raids text");

    row.concatTitleAndDescription = false;
    // This form of InitWith takes an advisor in place of icons and a perk; for the header and the
    // None row the advisor is null.
    row.InitWith(nullptr, Type::StaffHeader, true);
    EXPECT_EQ(row.header.Get()->Text(), "<b>Advisors</b>");
    EXPECT_TRUE(row.headerObject.Get()->ActiveSelf());
    row.InitWith(nullptr, Type::NoneText, false);
    EXPECT_EQ(row.description.Get()->Text(), "None");
    EXPECT_EQ(row.title.Get()->Text(), "");
    // The None row borrows the perk row's body: "None" stands in the description and the title is
    // emptied.
    EXPECT_TRUE(row.buffObject.Get()->ActiveSelf());
    EXPECT_FALSE(row.staffParent.Get()->ActiveSelf());
    const Staff& advisor = *Staff::All().front();
    row.InitWith(&advisor, Type::Staff, true);
    EXPECT_TRUE(row.staffParent.Get()->ActiveSelf());
    EXPECT_FALSE(row.perkParent.Get()->ActiveSelf());
    // An advisor's background takes the colour that belongs to the advisor, not the row's
    // alternating one.
    EXPECT_EQ(row.staffBackground.Get()->color, Staff::GetColor(advisor));
    EXPECT_NE(row.title.Get()->Text().find(advisor.name), std::string::npos);
}

} // namespace
} // namespace korvun::game::test
