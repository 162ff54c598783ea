// The campaign's screens in the phone and desktop menus, assembled as the menu scene builds them: what each shows
// of the campaign and where each leads.
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/CampaignStat.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignGauntletOverview.h"
#include "game/menus/MenuCampaignMinimap.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuMinimapZone.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/MenuPerkScreen3d.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkWidgets.h"
#include "game/view/PerkMesh.h"
#include "tests/game/menus/MadeCampaign.h"
#include "tests/game/menus/MenusRig.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "foundation/geometry/UiMeshRenderer.h"
#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/view/ListBuffItem.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Toggle.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MenusRig;

// The caller owns the perk. Campaigns take only bare pointers to it, so it has to live as long as
// any campaign or popup that reads it.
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
    // The same object as the list's only entry and not a copy, so the map being played and the map
    // in the list cannot differ.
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
        // A cell outside the view may have no row object. The cast then gives null and a
        // placeholder is recorded, which keeps the later rows at their own index in the
        // comparison.
        const auto* row = dynamic_cast<ListBuffItem*>(list.GetCellViewAtDataIndex(i));
        if (row == nullptr) {
            read.push_back("(not in view)");
            continue;
        }
        // One row type serves for headers and perks alike; whether its header object is switched
        // on tells which of the two texts the player sees.
        const bool header = row->headerObject->ActiveSelf();
        read.push_back(header ? row->header->Text() : row->title->Text());
    }
    return read;
}

// The search can also return popups that are switched off, so only those active together with all
// their parents count as open.
std::vector<PerkPopup*> OpenPopups(MenusRig& rig)
{
    std::vector<PerkPopup*> open;
    for (PerkPopup* popup : rig.harness.GetScenes().FindAllOfType<PerkPopup>())
        if (popup->GetEntity().ActiveInHierarchy()) open.push_back(popup);
    return open;
}

// Owns the perks the popup tests hand out as bare pointers. The two player majors stand on either
// side of the minor, so grouping them first can be told from simply keeping the given order.
struct Perks {
    std::unique_ptr<Perk> majorA = MakePerk(PerkType::PLAYER_MAJOR, "Air Cover", 9201);
    std::unique_ptr<Perk> minor = MakePerk(PerkType::PLAYER_MINOR, "Supply Lines", 9202);
    std::unique_ptr<Perk> majorB = MakePerk(PerkType::PLAYER_MAJOR, "Hearts and Minds", 9203);
    std::unique_ptr<Perk> rebel = MakePerk(PerkType::REBEL, "Night Raids", 9204);
    std::unique_ptr<Perk> mapMinor = MakePerk(PerkType::MAP_MINOR, "Dry Season", 9205);
    std::unique_ptr<Perk> mapMajor = MakePerk(PerkType::MAP_MAJOR, "Old Roads", 9206);
};

// Each case gives the three groups and the exact rows expected. A group without perks must not
// leave its header behind, and the map group appears only when it is asked for.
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
    // Traced for the third case: Air Cover, Supply Lines, Hearts and Minds go in; the majors move
    // ahead of the minor but keep their order, which makes four rows with the header. In the
    // fourth case the map's minor is given first and must come out last.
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
        // The rows are read only after the list has had two steps to build its cells.
        rig.harness.Step(2);
        EXPECT_EQ(RowsRead(*popup), c.rows);
        // Alternate shading counts the header rows too: rows 0, 2, 4 ... are on.
        for (int32_t i = 0; i < popup->scroller->NumberOfCells(); ++i)
            if (const auto* row = dynamic_cast<ListBuffItem*>(popup->scroller->GetCellViewAtDataIndex(i))) {
                // Each row has two backgrounds, one for either use, and the colour has to be read
                // from the one that is showing.
                const eng::Image* shade
                    = row->headerObject->ActiveSelf() ? row->headerBackrgound.Get() : row->perkBackground.Get();
                // Compares two truth values, so an odd row in the on colour fails just as an even
                // row without it does.
                EXPECT_EQ(shade->color == row->onColor, i % 2 == 0) << "row " << i;
            }
        // Closed before the next case, so that popups do not pile up on the shared rig.
        popup->Minimize();
        rig.harness.Step();
    }
}

TEST(PerkPopupTest, WithoutACampaignNoPopupOpensAndAScreenOpensOnlyOneAtATime)
{
    MenusRig rig(true);
    // Returning null, with nothing opened, is the agreed answer when there is no campaign to read
    // from.
    EXPECT_EQ(PerkPopup::Show(nullptr, nullptr, true), nullptr);
    const Perks perks;
    rig.Root().activeCampaign = CampaignWith({ perks.minor.get() }, {}, {});
    MenuMapSelect3d& maps = *rig.screens.mapSelect3d;
    rig.Root().GoForward(maps);
    rig.Settle();
    // The button must be showing before it is pressed; the campaign has one gained perk to list.
    ASSERT_TRUE(maps.perkButton->GetEntity().ActiveSelf());
    rig.Press(*maps.perkButton);
    // Deliberately pressed twice in a row, with no step and no closing in between.
    rig.Press(*maps.perkButton);
    EXPECT_EQ(OpenPopups(rig).size(), 1u) << "a second tap while it is open opens no second popup";
    // The screen keeps a handle to its popup, and the close button is reached through it, so it
    // must not be empty.
    ASSERT_NE(maps.perkPopup.Get(), nullptr);
    rig.Press(*maps.perkPopup->closeButton);
    // The popup is looked for only after a step, which gives the closing time to take effect.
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
    // The stack's height is noted before the popup opens. If the back key also reached the screen
    // below, that screen would be gone and the number lower.
    const size_t depth = rig.Root().stack.size();
    rig.Root().activeCampaign = CampaignWith({}, { perks.rebel.get() }, {});
    // Opened through the screen's own method, because the play screen is only the ground on which
    // the popup stands here.
    rig.Root().Top()->ShowPerkPopup();
    rig.harness.Step();
    ASSERT_EQ(OpenPopups(rig).size(), 1u);
    rig.PressBack();
    rig.Settle();
    EXPECT_TRUE(OpenPopups(rig).empty());
    EXPECT_EQ(rig.Root().stack.size(), depth) << "the play screen is still shown";
}

// The campaign's map choice, briefing, overview and end on the phone.

namespace campaign {

using test::MadeCampaign;

// A slot may be empty, and a button may exist under a hidden parent; neither counts. The result is
// therefore meaningful only while the screen is open.
size_t ShownButtons(const CampaignMapSelect& screen)
{
    size_t shown = 0;
    for (const auto& button : screen.buttons)
        if (button && button->GetEntity().ActiveInHierarchy()) ++shown;
    return shown;
}

// The number of choices is one more than the maps won: none won gives one button, two won give
// three. The same two numbers then decide the state expected of each of the five zones.
TEST(CampaignMapSelectTest, EachWonMapOpensOneMoreChoiceAndTheMinimapMarksEveryMapByItsResult)
{
    struct Case {
        const char* name;
        int32_t won;
        size_t buttons;
    };
    for (const Case& c : { Case { "a new campaign", 0, 1 }, Case { "two maps won", 2, 3 } }) {
        SCOPED_TRACE(c.name);
        MenusRig rig;
        rig.Root().activeCampaign = MadeCampaign(c.won);
        CampaignMapSelect& screen = *rig.screens.campaignMapSelect;
        rig.Root().GoForward(screen);
        rig.Settle();
        EXPECT_EQ(ShownButtons(screen), c.buttons);
        EXPECT_EQ(
            screen.campaignProgressTitle->Text(), "Campaign: Quiet Harvest [" + std::to_string(c.won + 1) + "/5]");
        MenuCampaignMinimap& minimap = *screen.minimap;
        EXPECT_TRUE(minimap.cam->ActiveInHierarchy()) << "shown while the screen is";
        // The zones belong to a preset looked up for the campaign, so the test asks the minimap
        // for the one it should be showing.
        MenuMinimapPreset* preset = minimap.PresetFor(*rig.Root().activeCampaign);
        ASSERT_NE(preset, nullptr);
        EXPECT_TRUE(preset->GetEntity().ActiveSelf());
        ASSERT_EQ(preset->zones.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const MenuMinimapZone& zone = *preset->zones[i];
            const bool won = static_cast<int32_t>(i) < c.won;
            // The playable maps follow directly on the won ones. With two won and three buttons,
            // zones 0 and 1 are won and 2, 3 and 4 are playable; with none won and one button,
            // only zone 0 is.
            const bool playable = !won && i < static_cast<size_t>(c.won) + c.buttons;
            EXPECT_EQ(zone.IsState("isWon"), won) << i;
            EXPECT_EQ(zone.fill->GetEntity().ActiveSelf(), won) << i;
            EXPECT_EQ(zone.IsState("isPlayable"), playable) << i;
            // Before any button is pressed, every playable zone counts as selected, not just one.
            EXPECT_EQ(zone.IsState("isSelected"), playable) << i;
        }
        // The outline's mesh exists only if there is at least one won zone to draw, so a new
        // campaign must have none.
        EXPECT_EQ(minimap.zoneGroupWon->sharedMesh() != nullptr, c.won > 0) << "the won zones' outline";
        EXPECT_EQ(minimap.zoneGroupLost->sharedMesh(), nullptr) << "nothing lost";
        // Back to the play screen: the set-up starts afresh and the minimap hides.
        rig.Root().GoBackward();
        rig.Settle();
        EXPECT_FALSE(rig.Root().launcher->isCampaign());
        EXPECT_FALSE(minimap.cam->ActiveInHierarchy());
    }
}

TEST(CampaignMapSelectTest, ChoosingAMapBriefsItWithItsStartSharesAndPerksThenAsksForItsGovernor)
{
    MenusRig rig;
    rig.Root().activeCampaign = MadeCampaign(0);
    Campaign& running = *rig.Root().activeCampaign;
    // Set by hand before the screen opens, so that the percentages in the briefing can be worked
    // out in advance.
    running.gauntlets[0]->random_variation = 1.1f;
    CampaignMapSelect& screen = *rig.screens.campaignMapSelect;
    rig.Root().GoForward(screen);
    rig.Settle();
    // Guards front() on the next line against an empty list.
    ASSERT_FALSE(screen.buttons.empty());
    GauntletSelectButton& first = *screen.buttons.front();
    EXPECT_EQ(first.title->Text(), running.gauntlets[0]->gauntletName);
    EXPECT_EQ(first.icons.size(), running.gauntlets[0]->perks.size()) << "one icon per map perk";
    rig.Press(*first.selectButton);
    rig.Settle();
    MenuCampaignGauntletOverview& briefing = *rig.screens.gauntletOverview;
    ASSERT_EQ(rig.Root().Top(), &briefing);
    // The press on the card is what writes the chosen map into the campaign; the briefing and the
    // perk list then read it from there.
    EXPECT_EQ(running.currentGauntlet, running.gauntlets[0]);
    ASSERT_TRUE(rig.Root().launcher->isCampaign());
    EXPECT_EQ(briefing.region->Text(), running.gauntlets[0]->gauntletName);
    // The first preset's shares of 0.1 and 0.05 under a variation of 1.1.
    EXPECT_EQ(briefing.govControl->Text(), "11.0%");
    EXPECT_EQ(briefing.rebelControl->Text(), "5.5%");
    // Asks the list's data source for its count, so perks scrolled out of view are included.
    EXPECT_EQ(briefing.perks->GetNumberOfCells(*briefing.perks->list),
        static_cast<int32_t>(running.gauntlets[0]->perks.size()));
    EXPECT_FALSE(briefing.perks->rect->vertical) << "the perk list does not scroll";
    rig.Press(*briefing.nextButton);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.Root().setupScreens.governor.Get());
}

TEST(CampaignMapSelectTest, AMapWithoutAPresetToPlayShowsUnknownShares)
{
    MenusRig rig;
    rig.Root().activeCampaign = MadeCampaign(0);
    Campaign& running = *rig.Root().activeCampaign;
    running.presets.clear();
    // The map choice normally sets this. The test goes straight to the briefing and so has to
    // choose the map itself.
    running.currentGauntlet = running.gauntlets[0];
    rig.Root().GoForward(*rig.screens.gauntletOverview);
    rig.Settle();
    // With no preset there is no share to multiply, and the briefing shows a question mark instead
    // of a zero that would look like a real value.
    EXPECT_EQ(rig.screens.gauntletOverview->govControl->Text(), "?");
    EXPECT_EQ(rig.screens.gauntletOverview->rebelControl->Text(), "?");
}

// The draw happens on opening the screen and is saved at once. A second visit must find the flag
// cleared and change neither the campaign nor its file.
TEST(CampaignRebelTest, TheInsurgentsNewTacticIsDrawnOnceShownSavedAndNeverOneTheCampaignTookAway)
{
    MenusRig rig;
    rig.Root().activeCampaign = MadeCampaign(1);
    // Held here too: the home gives up the campaign in progress when the back key reaches it.
    const auto kept = rig.Root().activeCampaign;
    Campaign& running = *kept;
    // One insurgent perk was taken away by a player perk: it is never drawn again.
    std::vector<const Perk*> rebels;
    for (const Perk* perk : Perk::All())
        if (perk->perktype == PerkType::REBEL && !perk->disable) rebels.push_back(perk);
    // At least two are needed: one to take away and one that can still be drawn.
    ASSERT_GE(rebels.size(), 2u);
    running.removedRebelPerks = { rebels[0] };
    // The made campaign may already hold insurgent perks, so the later counts are relative to this
    // number.
    const size_t held = running.rebelUnlockedPerks.size();
    // This flag is what makes the screen draw; it is set and saved before the screen opens.
    running.needRebelPerk = true;
    ASSERT_TRUE(running.Save());
    MenuCampaignRebel& screen = *rig.screens.campaignRebel;
    // Confirms that the screen opened here is the same object the menus lead to after a game.
    ASSERT_EQ(rig.Root().exitScreens.rebelPerk.Get(), &screen);
    rig.Root().GoForward(screen);
    rig.Settle();
    ASSERT_NE(screen.selected, nullptr);
    EXPECT_NE(screen.selected, rebels[0]) << "the removed perk is never drawn";
    EXPECT_EQ(screen.selected->perktype, PerkType::REBEL);
    EXPECT_FALSE(running.needRebelPerk);
    ASSERT_EQ(running.rebelUnlockedPerks.size(), held + 1);
    EXPECT_EQ(running.rebelUnlockedPerks.back(), screen.selected);
    EXPECT_EQ(screen.info->title->Text(), korvun::engine::Locale::Text(screen.selected->title));
    // Keeps the file's raw bytes after the draw. Comparing them after the second visit would
    // reveal any change in the file, not only in the perk count.
    const std::vector<uint8_t> saved
        = eng::ReadFileBytes(eng::PersistentFolder() / Constants::CampaignFilename).Value();
    const auto loaded = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->rebelUnlockedPerks.size(), held + 1) << "the campaign file holds the drawn perk";
    EXPECT_FALSE(loaded->needRebelPerk);

    // Coming back draws nothing new and leaves the file as it was.
    rig.PressBack();
    rig.Settle();
    // The way back cleared the active campaign, so the kept one is put in place again before the
    // screen reopens.
    rig.Root().activeCampaign = kept;
    rig.Root().GoForward(screen);
    rig.Settle();
    EXPECT_EQ(running.rebelUnlockedPerks.size(), held + 1);
    EXPECT_EQ(eng::ReadFileBytes(eng::PersistentFolder() / Constants::CampaignFilename).Value(), saved);

    // On: with a player pick due the player's perk screen comes next, else the map choice.
    running.needPlayerPerkMinor = true;
    screen.Next();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.perk));
    running.needPlayerPerkMinor = false;
    // The perk screen has just filled the pool with an offer. Both the flag and the pool are
    // cleared, so that no pick is due.
    running.playerPerkPool.clear();
    screen.Next();
    rig.Settle();
    EXPECT_TRUE(rig.screens.campaignMapSelect->isOpen);
}

/// The perk screen of either layout over a campaign with those picks due, as the player reaches it.
class CampaignPerkScreenTest : public ::testing::TestWithParam<bool> {
protected:
    bool Desktop() const { return GetParam(); }
    MenuPerkScreen& Screen() const { return *rig.screens.perk; }
    // Gives null on the phone, so the tests use it both to reach the desktop's own members and to
    // ask which layout is running.
    MenuPerkScreen3d* Desk() const { return dynamic_cast<MenuPerkScreen3d*>(rig.screens.perk); }
    MenuScreen* MapChoice() const
    {
        // The two screens are of unrelated pointer types, and the conditional expression needs
        // both brought to their common base.
        return Desktop() ? static_cast<MenuScreen*>(rig.screens.mapSelect3d)
                         : static_cast<MenuScreen*>(rig.screens.campaignMapSelect);
    }
    // The flags are set before the screen opens because it acts on them while opening. A failed
    // assertion in here leaves only this helper and not the test that called it.
    void Open(bool minor, bool major, bool rebel)
    {
        running->needPlayerPerkMinor = minor;
        running->needPlayerPerkMajor = major;
        running->needRebelPerk = rebel;
        ASSERT_TRUE(running->Save());
        rig.Root().activeCampaign = running;
        rig.Root().GoForward(Screen());
        rig.Settle();
        ASSERT_EQ(rig.Root().Top(), &Screen());
    }
    /// The player's click on a card, then Next (Select on the phone), and the stamp's time on the desktop.
    void Choose(int index)
    {
        // Switches the card's toggle directly, as a click would, and leaves the confirmation to
        // Next().
        Screen().playerPerkButtons[static_cast<size_t>(index)]->toggle->SetIsOn(true);
        Next();
    }
    void Next()
    {
        if (MenuPerkScreen3d* desk = Desk())
            rig.Press(*desk->nextButton);
        else
            rig.Press(*dynamic_cast<MenuPerkScreen2d&>(Screen()).selectButton);
        // Enough steps for the desktop's stamp to run to its end; on the phone they do no more
        // than let the screen settle.
        rig.harness.Step(120);
    }
    static bool AllOfType(const std::vector<const Perk*>& perks, PerkType type)
    {
        // The test for emptiness is needed because all_of is true for an empty list, and a missing
        // offer would then pass as one of the right type.
        return !perks.empty()
            && std::all_of(perks.begin(), perks.end(), [type](const Perk* perk) { return perk->perktype == type; });
    }
    std::string Title() const { return Screen().title->Text(); }

    MenusRig rig { GetParam() };
    // Held by the fixture, so the campaign outlives the moments when the menus give up theirs. It
    // is made after the rig, in the order of declaration.
    std::shared_ptr<Campaign> running = MadeCampaign(1);
};

// One visit passes through every stage: the insurgents' tactic is drawn on opening, the minor pick
// is offered, the major one replaces it on the same screen, and only then does the map choice
// follow.
TEST_P(CampaignPerkScreenTest, TheInsurgentsTacticComesFirstThenAMinorAndAMajorPickOnOneVisitThenTheMapChoice)
{
    const size_t rebels = running->rebelUnlockedPerks.size();
    const size_t players = running->playerUnlockedPerks.size();
    Open(true, true, true);
    ASSERT_NE(Screen().selectedRebelPerk, nullptr);
    EXPECT_EQ(running->rebelUnlockedPerks.size(), rebels + 1);
    EXPECT_FALSE(running->needRebelPerk);
    if (MenuPerkScreen3d* desk = Desk()) {
        // The insurgents' panel stands over the cards until Next acknowledges it.
        EXPECT_TRUE(desk->RebelPanelShown());
        EXPECT_EQ(desk->rebelPerkTitle->Text(), korvun::engine::Locale::Text(Screen().selectedRebelPerk->title));
        EXPECT_FALSE(Screen().playerPerkButtons[0]->GetEntity().ActiveSelf());
        // This first press only puts the insurgents' panel away. It chooses nothing, and the
        // screen stays on top.
        Next();
        EXPECT_FALSE(desk->RebelPanelShown());
        EXPECT_TRUE(Screen().playerPerkButtons[0]->GetEntity().ActiveSelf());
        EXPECT_EQ(rig.Root().Top(), &Screen());
    }
    EXPECT_EQ(Title(), "Select a Tactic");
    EXPECT_FALSE(Screen().isMajor);
    ASSERT_EQ(running->playerPerkPool.size(), 3u);
    // Remembered now, because the pool is replaced by the major offer as soon as this pick is
    // made.
    const Perk* minor = running->playerPerkPool[1];
    if (MenuPerkScreen3d* desk = Desk()) {
        // The chosen tile takes the seal before the major offer follows, and has it lifted for that offer.
        ASSERT_EQ(desk->perks.size(), 3u);
        for (const eng::Handle<PerkMesh>& tile : desk->perks)
            EXPECT_NE(tile.Get(), nullptr) << "every card has its tile";
        Screen().playerPerkButtons[1]->toggle->SetIsOn(true);
        // Pressed directly and not through Next(), whose 120 steps would run past the moment when
        // the seal is on the tile.
        rig.Press(*desk->nextButton);
        // After 30 steps the seal is fully on tile 1 and the minor offer still stands; the 120
        // steps that follow lift it and bring in the major offer.
        rig.harness.Step(30);
        EXPECT_FLOAT_EQ(desk->SealShown(1), 1.0f);
        EXPECT_FLOAT_EQ(desk->SealShown(0), 0.0f);
        EXPECT_EQ(Title(), "Select a Tactic") << "the major offer waits for the seal";
        rig.harness.Step(120);
        EXPECT_FLOAT_EQ(desk->SealShown(1), 0.0f);
    } else {
        Choose(1);
    }
    EXPECT_EQ(rig.Root().Top(), &Screen()) << "the major pick follows on the same screen";
    EXPECT_FALSE(running->needPlayerPerkMinor);
    EXPECT_EQ(running->playerUnlockedPerks.back(), minor);
    EXPECT_EQ(Title(), "Select a Major Tactic");
    EXPECT_TRUE(AllOfType(running->playerPerkPool, PerkType::PLAYER_MAJOR));
    // The tactic just taken must not be offered again.
    EXPECT_EQ(std::count(running->playerPerkPool.begin(), running->playerPerkPool.end(), minor), 0);
    const Perk* major = running->playerPerkPool[0];
    Choose(0);
    EXPECT_EQ(rig.Root().Top(), MapChoice());
    EXPECT_FALSE(running->needPlayerPerkMajor);

    const auto loaded = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    ASSERT_NE(loaded, nullptr);
    // Both picks are appended in the order they were made. If the campaign began with two tactics,
    // the minor is now at index 2 and the major at index 3.
    ASSERT_EQ(loaded->playerUnlockedPerks.size(), players + 2);
    EXPECT_EQ(loaded->playerUnlockedPerks[players]->ident, minor->ident);
    EXPECT_EQ(loaded->playerUnlockedPerks[players + 1]->ident, major->ident);
    EXPECT_EQ(loaded->rebelUnlockedPerks.size(), rebels + 1);
    // No pick is due any more, so no offer may stay in the saved campaign.
    EXPECT_TRUE(loaded->playerPerkPool.empty());
}

TEST_P(CampaignPerkScreenTest, NextWithoutAChoiceDoesNothingAndAnOfferLeftUnchosenIsOfferedAgain)
{
    Open(true, false, false);
    // A copy and not a reference, since the offer is compared after the screen has been left and
    // opened again.
    const std::vector<const Perk*> offered = running->playerPerkPool;
    ASSERT_FALSE(offered.empty());
    for (const Perk* perk : offered) {
        // An offer must hold nothing the player already has and nothing the campaign has taken
        // away.
        EXPECT_EQ(std::count(running->playerUnlockedPerks.begin(), running->playerUnlockedPerks.end(), perk), 0);
        EXPECT_EQ(std::count(running->removedPlayerPerks.begin(), running->removedPlayerPerks.end(), perk), 0);
    }
    if (MenuPerkScreen3d* desk = Desk()) {
        // The desktop leaves its button usable and answers with an error line, whereas the phone
        // disables its button until a card is chosen.
        desk->OnNext();
        ASSERT_NE(desk->errorBox.Get(), nullptr);
        ASSERT_FALSE(desk->errorBox->errors.empty());
        EXPECT_EQ(desk->errorBox->errors.back().message, "select a tactic to continue");
    } else {
        EXPECT_FALSE(dynamic_cast<MenuPerkScreen2d&>(Screen()).selectButton->interactable);
        // Calls the handler past the disabled button, to show that it refuses by itself when
        // nothing is selected.
        Screen().OnNext();
        rig.Settle();
    }
    EXPECT_EQ(rig.Root().Top(), &Screen());
    EXPECT_TRUE(running->needPlayerPerkMinor);

    rig.PressBack();
    rig.Settle();
    EXPECT_NE(rig.Root().Top(), &Screen());
    const auto loaded = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->playerPerkPool.size(), offered.size()) << "the offer is kept with the campaign";
    for (size_t i = 0; i < offered.size(); ++i)
        EXPECT_EQ(loaded->playerPerkPool[i]->ident, offered[i]->ident);
    // The back key may have cleared the active campaign, so the same one is set again before
    // returning.
    rig.Root().activeCampaign = running;
    rig.Root().GoForward(Screen());
    rig.Settle();
    // Comparing the whole lists checks the order as well, so each card shows the tactic it showed
    // before.
    EXPECT_EQ(running->playerPerkPool, offered) << "coming back shows the same tactics";
    // The offer is remembered, but a choice is not: the player starts with no card selected.
    EXPECT_EQ(Screen().selectedPlayerPerk, nullptr);
}

TEST_P(CampaignPerkScreenTest, TheTacticThatTakesAnInsurgentTacticAwayRemovesTheLastOneForGoodAndSaysSo)
{
    // The packaged table has no such tactic yet; a campaign may still hold one.
    const std::unique_ptr<Perk> remover
        = MakePerk(PerkType::PLAYER_MINOR, "Amnesty Deal", MenuPerkScreen::kRemoveRebelPerk);
    const Perk& chosen = *remover;
    std::vector<const Perk*> rebels;
    for (const Perk* perk : Perk::All())
        if (perk->perktype == PerkType::REBEL && !perk->disable) rebels.push_back(perk);
    // Two are needed so that the one removed can be told from the one that stays.
    ASSERT_GE(rebels.size(), 2u);
    running->rebelUnlockedPerks = { rebels[0], rebels[1] };
    // Filled beforehand, because the screen shows an offer already in the pool and does not draw a
    // new one; that is how the made tactic gets onto a card.
    running->playerPerkPool = { &chosen };
    // The pick declared due has to match the tactic's own type. It is a minor here, so the call
    // below amounts to Open(true, false, false).
    const bool major = chosen.perktype == PerkType::PLAYER_MAJOR;
    test_support::LogCapture log;
    Open(!major, major, false);
    // One tactic for several cards: the screen warns and uses the smaller number, so the cards
    // beyond it stay hidden.
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Warning", "playerPerkButtons & activeCampaign.playerPerkPool size mismatch. Defaulting to Min"));
    EXPECT_FALSE(Screen().playerPerkButtons[1]->GetEntity().ActiveSelf()) << "only the one tactic offered shows";
    Choose(0);
    // The insurgents held two tactics in order, and the later one goes. It is also listed as
    // removed, which keeps it from being drawn again.
    EXPECT_EQ(running->rebelUnlockedPerks, std::vector<const Perk*> { rebels[0] });
    EXPECT_EQ(std::count(running->removedRebelPerks.begin(), running->removedRebelPerks.end(), rebels[1]), 1);
    const std::vector<MenuPopup*> popups = rig.Popups();
    ASSERT_EQ(popups.size(), 1u);
    // The expected texts are put together through the same locale calls, with the perk's title
    // translated first, so the check does not depend on the language in use.
    EXPECT_EQ(MenusRig::Title(*popups.front()),
        korvun::engine::Locale::Text("{0} activated!", korvun::engine::Locale::Text(chosen.title)));
    EXPECT_EQ(MenusRig::Text(*popups.front()),
        korvun::engine::Locale::Text(
            "The {0} insurgent tactic has been removed permanently.", korvun::engine::Locale::Text(rebels[1]->title)));
}

// Runs each of the tests above twice, with false for the phone and true for the desktop, and ends
// the test names with the layout so that a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Layouts, CampaignPerkScreenTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });
} // namespace campaign

} // namespace
} // namespace korvun::game
