// The menus' perk widgets, each made as a layout holds it and filled with perks of the packaged pictures.
#include "game/menus/PerkWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/view/PerkIcon.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// The description is built from the title, so "Air Support" gets "Air Support helps.", which the
// row test expects word for word. The caller owns the perk.
std::unique_ptr<Perk> MakePerk(int32_t ident, const char* title, const char* overlay, const char* corner)
{
    return Perk::CreateGenericPerk(PerkType::PLAYER_MAJOR, title, std::string(title) + " helps.", ident,
        "PC/techicons/perk_airsupport", overlay, corner);
}

// Each picture gets a child entity of its own, so a widget can switch one picture off without
// hiding the rest of itself.
eng::Image& AddImage(eng::Entity& parent, const char* name)
{
    eng::Entity& child = eng::CreateEntity(name);
    child.GetTransform().SetParent(&parent.GetTransform());
    return child.Add<eng::Image>();
}

eng::Label& AddLabel(eng::Entity& parent, const char* name)
{
    eng::Entity& child = eng::CreateEntity(name);
    child.GetTransform().SetParent(&parent.GetTransform());
    return child.Add<eng::Label>();
}

class PerkWidgetsTest : public testing::Test {
protected:
    // Adds the derived ChallengePerkIcon2D but hands it out as the base type the group stores, so
    // the group is tested through the base interface. The three pictures are connected by hand
    // here, as no layout is loaded to do it.
    ChallengeModePerkInfoPanel& MakePanel(eng::Entity& parent)
    {
        eng::Entity& object = eng::CreateEntity("Panel");
        object.GetTransform().SetParent(&parent.GetTransform());
        auto& panel = object.Add<ChallengePerkIcon2D>();
        panel.icon = AddImage(object, "Icon");
        panel.overlay = AddImage(object, "Overlay");
        panel.corner = AddImage(object, "Corner");
        return panel;
    }

    // Members are built from top to bottom and destroyed in reverse, so the harness outlives the
    // processor and the perks.
    eng::test::Harness harness;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    PerkIconProcessor processor;
    // Two perks with the same icon that differ in their frame pictures: `framed` has an overlay
    // and a corner, `plain` has neither.
    std::unique_ptr<Perk> framed
        = MakePerk(26, "Air Support", "PC/techicons/overlay_minor", "PC/techicons/corner_blue");
    std::unique_ptr<Perk> plain = MakePerk(27, "Plain", "", "");
};

TEST_F(PerkWidgetsTest, AGroupShowsOnePanelPerPerkUpToItsPanelsAndItsEmptyStateForNone)
{
    eng::Entity& group = eng::CreateEntity("Group");
    auto& parent = group.Add<ChallengeModePerkPanelParent>();
    for (int k = 0; k < 4; ++k)
        parent.panels.emplace_back(MakePanel(group));
    eng::Entity& empty = eng::CreateEntity("Empty");
    parent.noContentObject = empty;
    struct Case {
        size_t perks;
        std::vector<bool> shown;
        bool empty;
    };
    // The last case has five perks for four panels, so the group must stop at its last panel
    // instead of reading past it.
    const Case cases[] = {
        { 0, { false, false, false, false }, true },
        { 2, { true, true, false, false }, false },
        { 5, { true, true, true, true }, false },
    };
    // All cases use the same group, so each must also undo the one before: two perks have to hide
    // the empty state left by none, and five have to switch on the panels left off by two.
    for (const Case& c : cases) {
        // One perk repeated is enough, since only the number matters. The vector holds plain
        // pointers, and the fixture keeps ownership.
        std::vector<const Perk*> perks(c.perks, framed.get());
        parent.Configure(perks, processor);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(parent.panels[k]->GetEntity().ActiveSelf(), c.shown[k]) << c.perks << " perks, panel " << k;
        EXPECT_EQ(empty.ActiveSelf(), c.empty) << c.perks << " perks";
    }
    // A perk without overlay and corner shows neither, on a panel that showed them before.
    ChallengeModePerkInfoPanel& first = *parent.panels[0];
    // The five-perk case has just left `framed` on this panel. Seeing both pictures enabled first
    // makes their later absence a real change.
    EXPECT_TRUE(first.overlay->Enabled());
    EXPECT_TRUE(first.corner->Enabled());
    parent.Configure({ plain.get() }, processor);
    EXPECT_FALSE(first.overlay->Enabled());
    EXPECT_FALSE(first.corner->Enabled());
    EXPECT_NE(first.icon->sprite, nullptr);
}

TEST_F(PerkWidgetsTest, AListRowShadesEvenRowsAndJoinsOrSplitsItsTextsAndAPerkButtonShowsItsStars)
{
    eng::Entity& object = eng::CreateEntity("Row");
    auto& row = object.Add<ListPerkItem>();
    row.ident = AddLabel(object, "Title");
    row.description = AddLabel(object, "Description");
    row.background = AddImage(object, "Background");
    // Pure red and pure blue, so a single colour channel tells which of the two the row took.
    row.onColor = eng::Color { 1, 0, 0, 1 };
    row.offColor = eng::Color { 0, 0, 1, 1 };
    // The fourth argument selects the shade: true gives onColor here, and false gives offColor in
    // the next call. The mega images are still unassigned in both calls, so InitWith has to cope
    // without them.
    row.InitWith(processor, *framed, true, true);
    EXPECT_EQ(row.ident->Text(), "<b>Air Support</b>");
    EXPECT_EQ(row.description->Text(), "Air Support helps.");
    EXPECT_EQ(row.background->color.r, 1.0f);
    row.concatTitleAndDescription = true;
    row.InitWith(processor, *framed, true, false);
    // In the joined form the title has spaces inside the bold tags and a colon after them, unlike
    // the separate title checked above.
    EXPECT_EQ(row.description->Text(), "<b> Air Support </b>: Air Support helps.");
    EXPECT_EQ(row.background->color.b, 1.0f) << "odd rows take the off colour";
    // Mega marks: the alternative one in place of the plain one when asked for and both exist.
    row.megaIcon = AddImage(object, "Mega");
    row.altMegaIcon = AddImage(object, "AltMega");
    // The fifth argument asks for the alternative mark. Both images must be assigned before this
    // call for the choice between them to show.
    row.InitWith(processor, *framed, true, true, true);
    EXPECT_FALSE(row.megaIcon->GetEntity().ActiveSelf());
    EXPECT_TRUE(row.altMegaIcon->GetEntity().ActiveSelf());

    eng::Entity& buttonObject = eng::CreateEntity("Button");
    auto& button = buttonObject.Add<MenuPerkButton2d>();
    button.title = AddLabel(buttonObject, "Title");
    for (int i = 0; i < 5; ++i) {
        eng::Entity& star = eng::CreateEntity("Star");
        button.stars.emplace_back(star);
    }
    framed->stars = 3;
    button.InitWith(*framed, &processor);
    EXPECT_EQ(button.title->Text(), "Air Support");
    // With three stars, indices 0 to 2 are active and 3 and 4 are not.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(button.stars[i]->ActiveSelf(), i < 3) << "star " << i;
    // Lowering the count to 1 makes a redraw visible: it would switch star 2 off. Star 2 staying
    // on from the earlier count of 3 shows that the call with a null processor left the stars
    // alone.
    framed->stars = 1;
    button.InitWith(*framed, nullptr);
    EXPECT_TRUE(button.stars[2]->ActiveSelf()) << "without a renderer only the texts change";
}

} // namespace
} // namespace korvun::game::test
