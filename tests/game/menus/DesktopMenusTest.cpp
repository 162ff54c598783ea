// The desktop's map select and the popup's layouts, in the headless desktop front end.
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuPreloader3d.h"
#include "game/menus/MenuStaff3d.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own rig and front
// end.
class DesktopMenusTest : public ::testing::Test {
protected:
    std::vector<MenuPopup*> Popups() { return rig.Popups(); }
    static std::string Title(const MenuPopup& popup) { return MenusRig::Title(popup); }
    static std::string Text(const MenuPopup& popup) { return MenusRig::Text(popup); }
    // Opens the map select from whatever screen is on top and waits for the change to end. The
    // check is an EXPECT because an ASSERT returns without a value and cannot be used in a
    // function that returns a reference.
    MenuMapSelect3d& OpenMaps()
    {
        rig.Root().GoForward(*rig.screens.mapSelect3d);
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect3d));
        return *rig.screens.mapSelect3d;
    }
    // Collects the shields' states in order of difficulty, lowest first, so a whole button can be
    // compared with one list such as on, on, off, off.
    static std::vector<std::string> Shields(const MapSelectButton3d& button)
    {
        std::vector<std::string> states;
        for (size_t d = 0; d < MapSelectButton3d::kShields; ++d)
            states.push_back(button.ShieldState(d));
        return states;
    }

    // True asks the rig for the desktop's front end, so the phone's own map select is null here
    // and mapSelect3d is used in its place.
    MenusRig rig { true };
};

TEST_F(DesktopMenusTest, TheDesktopHasItsOwnRootAndMapSelectOnThePlayScreensWay)
{
    EXPECT_NE(dynamic_cast<DoRUV3d*>(&rig.Root()), nullptr);
    EXPECT_EQ(rig.screens.mapSelect, nullptr);
    ASSERT_NE(rig.screens.mapSelect3d, nullptr);
    EXPECT_EQ(rig.screens.play->mapSelect.Get(), static_cast<MenuScreen*>(rig.screens.mapSelect3d));
}

TEST_F(DesktopMenusTest, ANewPlayerSeesEveryMapAndOnlySaffronFieldsOpen)
{
    MenuMapSelect3d& maps = OpenMaps();
    ASSERT_EQ(maps.buttons.size(), Launcher::All().size()) << "every map of the table";
    for (size_t i = 0; i < maps.buttons.size(); ++i) {
        const MapSelectButton3d& button = *maps.buttons[i];
        const Launcher& map = *Launcher::All()[i];
        SCOPED_TRACE(map.ident);
        // Compared by address: the buttons follow the table's order, and later tests count on it
        // when they scroll to a map by its number.
        EXPECT_EQ(button.launcher, &map);
        EXPECT_EQ(button.title->Text(), map.region_name);
        // FloodPlains is the map the player sees as Saffron Fields. The code's names and the shown
        // names differ, so the map is compared by address.
        const bool open = &map == &Launcher::FloodPlains();
        EXPECT_EQ(button.padlock->GetEntity().ActiveSelf(), !open);
        EXPECT_EQ(button.preview, open ? map.preview_image : map.preview_image + "_locked");
    }
    EXPECT_EQ(maps.currentIndex, 0);
    EXPECT_TRUE(maps.buttons[0]->toggle->IsOn());
    EXPECT_EQ(maps.mapName->Text(), "Saffron Fields");
    EXPECT_EQ(maps.progressTitle->Text(), "Map Progress Unlock");
    // One open map out of ten, which is also the share of 0.1 checked below.
    EXPECT_EQ(maps.progressText->Text(), "1/10");
    EXPECT_FLOAT_EQ(MenuMapSelect3d::MapProgressUnlock(), 0.1f);
}

TEST_F(DesktopMenusTest, ShieldsShowTheBestWinTheEmblemAboveBrutalAndSpeedRunsTheirTurns)
{
    const Launcher& map = Launcher::FloodPlains();
    // Set before the screen is opened, since the buttons take their state when it is shown. A best
    // win of 1 lights shields 0 and 1: the win's own shield and those below it.
    map.SetHighestCompletedDifficultyArcadeSimulation(1);
    MenuMapSelect3d& maps = OpenMaps();
    // This reference is used again after the screen has been left and reopened, which works
    // because the same list of buttons is refreshed and not rebuilt.
    const MapSelectButton3d& button = *maps.buttons[0];
    EXPECT_EQ(Shields(button), (std::vector<std::string> { "on", "on", "off", "off" }));
    EXPECT_EQ(Shields(*maps.buttons[1]), (std::vector<std::string> { "off", "off", "off", "off" }))
        << "a locked map shows every shield off";

    struct Case {
        const char* name;
        int32_t best;
        bool speedrun;
        bool shields, emblem, turns;
    };
    // The three displays exclude one another. A best win of 2 still shows the shields, 3 swaps
    // them for the emblem, and a speed run shows the turns even though the best win is again 3.
    for (const Case& c : { Case { "won on Brutal", 2, false, true, false, false },
             Case { "won on Mega Brutal", 3, false, false, true, false },
             Case { "a speed run", 3, true, false, false, true } }) {
        SCOPED_TRACE(c.name);
        // The win above was set for the arcade simulation and this one is for the realistic one,
        // so the button has to take account of both.
        map.SetHighestCompletedDifficultyRealisticSimulation(c.best);
        rig.Root().launcher->isSpeedrun = c.speedrun;
        // Leaving and opening the screen again makes the buttons read the new win and the speed
        // run flag.
        rig.Root().GoBackward();
        rig.Settle();
        OpenMaps();
        EXPECT_EQ(button.difficultyParent->GetEntity().ActiveSelf(), c.shields);
        EXPECT_EQ(button.megaDificultyParent->GetEntity().ActiveSelf(), c.emblem);
        EXPECT_EQ(button.speedrunTextParent->GetEntity().ActiveSelf(), c.turns);
    }
    EXPECT_EQ(button.speedrunText->Text(), "-") << "no speed run yet";
}

TEST_F(DesktopMenusTest, ALockedMapIsRefusedWithItsPopupAndNeverEntersTheLaunch)
{
    MenuMapSelect3d& maps = OpenMaps();
    // The launch is given an open map first, so that the check after OnNext can tell a refused map
    // from one that slipped in.
    rig.Root().launcher->meta = &Launcher::FloodPlains();
    // A locked map can still be scrolled to and looked at: the name and the picture follow the
    // selection, and it is OnNext that refuses it.
    maps.ScrollTo(1);
    EXPECT_EQ(maps.CurrentMap(), &Launcher::Khost());
    EXPECT_EQ(maps.mapName->Text(), "Mountain Pass");
    rig.Settle();
    EXPECT_FLOAT_EQ(maps.infoGraphics->alpha, 0.0f) << "a locked map's information is hidden";
    ASSERT_TRUE(maps.fadeBlend.has_value());
    // By now the fade has run out, and the blend remembers the path of the picture it ended on,
    // here the locked one.
    EXPECT_EQ(maps.fadeBlend->previousState, "PC/computer/T_Map_Computer_Khost_locked");
    maps.OnNext();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "Map Locked");
    EXPECT_EQ(Text(*Popups().front()), "Beat the previous Map to unlock this Map.");
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::FloodPlains());
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&maps));
    rig.PressBack();
    EXPECT_TRUE(Popups().empty()) << "the back key closes the popup first";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&maps));
}

TEST_F(DesktopMenusTest, TheComputerScreenCrossFadesFromMapToMapAndBackToStandby)
{
    MenuMapSelect3d& maps = OpenMaps();
    rig.Settle();
    eng::Material& screen = *maps.computerScreen->material;
    // Compares the texture on the material with the one loaded from the path, so it counts on the
    // resources giving the same texture for the same path each time.
    const auto shows = [&screen](const std::string& path) {
        return screen.GetTexture("_MapTexture") == eng::Resources::LoadTexture(path);
    };
    EXPECT_TRUE(shows("PC/computer/T_Map_Computer_FloodPlains"));
    // The fade runs backwards from what one might expect: 0 is the picture in full, and a higher
    // value is darker.
    EXPECT_FLOAT_EQ(screen.GetFloat("_Fade"), 0.0f) << "the open map's picture is fully shown";
    EXPECT_FLOAT_EQ(screen.GetFloat("_InfoGraphics"), 1.0f);
    EXPECT_FLOAT_EQ(maps.infoGraphics->alpha, 1.0f);

    // A locked map: the picture darkens first and is swapped while dark; the info graphics go.
    maps.ScrollTo(1);
    // Two frames are enough for the fade to have begun but not to have reached the dark, so the
    // old picture must still be on the screen.
    rig.harness.Step(2);
    EXPECT_TRUE(shows("PC/computer/T_Map_Computer_FloodPlains")) << "swapped only while hidden";
    EXPECT_GT(screen.GetFloat("_Fade"), 0.0f);
    rig.Settle();
    EXPECT_TRUE(shows("PC/computer/T_Map_Computer_Khost_locked"));
    // Back at 0 after the swap, so the locked picture is fully shown, while the information stays
    // hidden because the map is locked.
    EXPECT_FLOAT_EQ(screen.GetFloat("_Fade"), 0.0f);
    EXPECT_FLOAT_EQ(screen.GetFloat("_InfoGraphics"), 0.0f);

    // Going back leaves the standby picture behind.
    rig.Root().GoBackward();
    rig.Settle();
    EXPECT_TRUE(shows(MenuMapSelect3d::kDefaultComputerTexture));
    EXPECT_FLOAT_EQ(screen.GetFloat("_InfoGraphics"), 0.0f);
}

// Needs no rig, since it works out names and looks for files without opening a screen.
TEST(MenuMapSelect3dPictures, EveryMapHasItsComputerPicturePlainAndLocked)
{
    // Limits the search to PNG files, so a picture kept in another format does not count as found.
    const std::string_view png[] = { ".png" };
    EXPECT_TRUE(eng::Resources::FindFile(MenuMapSelect3d::kDefaultComputerTexture, png).has_value());
    // The picture's name need not repeat the map's: OpiumTrail's ends in Opium. A locked map adds
    // _locked to the same name.
    EXPECT_EQ(MenuMapSelect3d::ComputerTexture(Launcher::OpiumTrail(), true), "PC/computer/T_Map_Computer_Opium");
    EXPECT_EQ(MenuMapSelect3d::ComputerTexture(Launcher::Khost(), false), "PC/computer/T_Map_Computer_Khost_locked");
    for (const Launcher* map : Launcher::All())
        for (const bool open : { true, false }) {
            SCOPED_TRACE(MenuMapSelect3d::ComputerTexture(*map, open));
            EXPECT_TRUE(eng::Resources::FindFile(MenuMapSelect3d::ComputerTexture(*map, open), png).has_value());
        }
}

TEST_F(DesktopMenusTest, AnAvailableMapEntersTheLaunchAndGoesOn)
{
    // The map has to be available before OnNext, which answers a locked one with a popup and goes
    // no further.
    UnlockManager::MakeAvailable(Launcher::Khost().unlockable_ident);
    UnlockManager::MakeAvailable(Partner::Economist().unlockable_ident);
    MenuMapSelect3d& maps = OpenMaps();
    // A modifier is put on the launch just so that its removal can be seen: Khost is open but has
    // never been won.
    rig.Root().launcher->cheats.Add(0);
    maps.ScrollTo(1);
    maps.OnNext();
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::Khost());
    EXPECT_EQ(rig.Root().launcher->cheats.NumItems(), 0) << "modifiers go on a map never won";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.governorSelect3d)) << "the governor is asked next";
}

TEST_F(DesktopMenusTest, AScenarioThatFixesTheGovernorKeepsItWhenItsMapIsPicked)
{
    namespace sources = com::korvunworks::foundation::sources;
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    // The map is left open and the governor fixed, so the launch has to stop at the map select but
    // may later pass over the governor's screen.
    scenario->overview.scenario_map_selection = sources::MapType::Any;
    scenario->overview.scenario_governor_selection = sources::GovernorType::Banker;
    scenario->overview.difficulty = sources::DifficultyType::Normal;
    scenario->overview.opname = "Op";
    rig.Root().LaunchScenario(*scenario, false);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect3d));
    const Partner* governor = rig.Root().launcher->partner;
    ASSERT_NE(governor, nullptr);
    // The map's own required governor must be a different one, or the check after OnNext would
    // pass even if the map had replaced the scenario's choice.
    ASSERT_NE(governor, Launcher::FloodPlains().partner_required);
    rig.screens.mapSelect3d->ScrollTo(0);
    rig.screens.mapSelect3d->OnNext();
    EXPECT_EQ(rig.Root().launcher->partner, governor) << "the map's own governor never replaces the scenario's";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.advisors3d))
        << "past the governor it fixes, to the advisors it allows";
}

TEST_F(DesktopMenusTest, ScrollingWrapsPastEitherEndAndTheWheelStepsThroughTheList)
{
    MenuMapSelect3d& maps = OpenMaps();
    const int last = static_cast<int>(maps.buttons.size()) - 1;
    struct Case {
        int from, dir, expected;
    };
    // Stepping on from the last map gives 0 and stepping back from 0 gives the last. From 3 the
    // steps lead to 4 and 2, which shows that the wrap happens at the ends alone.
    for (const Case& c : { Case { last, 1, 0 }, Case { 0, -1, last }, Case { 3, 1, 4 }, Case { 3, -1, 2 } }) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dir));
        maps.ScrollTo(c.from);
        maps.ScrollWheel(c.dir);
        EXPECT_EQ(maps.currentIndex, c.expected);
        EXPECT_TRUE(maps.buttons[static_cast<size_t>(c.expected)]->toggle->IsOn());
        EXPECT_EQ(maps.CurrentMap(), Launcher::All()[static_cast<size_t>(c.expected)]);
    }
    maps.ScrollTo(last);
    // The list glides to its place, so it gets 60 frames before the position is read. The position
    // is 1 at the top and 0 at the bottom.
    rig.harness.Step(60);
    EXPECT_NEAR(maps.scrollRect->verticalNormalizedPosition(), 0.0f, 0.01f) << "the list shows the last map";
    maps.ScrollTo(0);
    rig.harness.Step(60);
    EXPECT_NEAR(maps.scrollRect->verticalNormalizedPosition(), 1.0f, 0.01f);
    // PreSelect takes the map itself and finds its button, here number 2.
    maps.PreSelect(Launcher::Herat());
    EXPECT_EQ(maps.currentIndex, 2);

    // Another element claiming the wheel takes it from the list until it lets go.
    maps.ScrollPriorityClaim(true);
    // While the wheel is claimed the handler is empty, so it must be tested before it is called.
    // Letting go puts it back, and one step then leads from 2 to 3.
    EXPECT_FALSE(maps.scrollBundle.onScroll);
    maps.ScrollPriorityClaim(false);
    ASSERT_TRUE(maps.scrollBundle.onScroll);
    maps.scrollBundle.onScroll(1);
    EXPECT_EQ(maps.currentIndex, 3);
}

TEST_F(DesktopMenusTest, MapsTheWinsUnlockAreAnnouncedOnceWhenTheScreenIsShown)
{
    // Difficulty 0 is the lowest, and a win on it is enough for the first map to open the second.
    Launcher::FloodPlains().SetHighestCompletedDifficultyRealisticSimulation(0);
    EXPECT_EQ(UnlockManager::GetStandaloneMapUnlocks(), std::vector<const Launcher*> { &Launcher::Khost() });
    MenuMapSelect3d& maps = OpenMaps();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "New unlocks");
    EXPECT_EQ(Text(*Popups().front()), "Congratulations, you have unlocked the Mountain Pass map.");
    // The map is already open on the screen that announces it, so the player need not leave and
    // come back.
    EXPECT_FALSE(maps.buttons[1]->padlock->GetEntity().ActiveSelf());
    // The popup is closed and a frame run first, so that the empty list found after reopening
    // means no new popup and not one left over.
    Popups().front()->Close();
    rig.harness.Step();
    rig.Root().GoBackward();
    rig.Settle();
    OpenMaps();
    EXPECT_TRUE(Popups().empty()) << "announced once";

    // The last standard map leads on only on Brutal, and a won map that leads nowhere ends the walk.
    Launcher::Nangahar().SetHighestCompletedDifficultyArcadeSimulation(0);
    Launcher::Eruption().SetHighestCompletedDifficultyArcadeSimulation(0);
    // Three maps are now won on difficulty 0, yet just two come back. Khost is still among them
    // though it has been announced, so this list tells what the wins open and not what is new.
    EXPECT_EQ(UnlockManager::GetStandaloneMapUnlocks(),
        (std::vector<const Launcher*> { &Launcher::Khost(), &Launcher::Asadabad() }));
}

/// A campaign over the first four maps of the table, the first map won.
std::shared_ptr<Campaign> FourMapCampaign(uint8_t id)
{
    auto campaign = std::make_shared<Campaign>();
    // One byte is enough to tell the campaigns of these tests apart: the screen compares the guid
    // to decide whether its list still fits.
    campaign->guid.bytes[0] = id;
    campaign->campaignName = "Amber Gorge";
    for (size_t i = 0; i < 4; ++i) {
        auto map = std::make_shared<Gauntlet>();
        map->launcher = Launcher::All()[i];
        map->gauntletName = "Campaign Map " + std::to_string(i);
        campaign->gauntlets.push_back(map);
    }
    // The first map was played under the first preset; the next map to play is under the second.
    auto next = std::make_shared<Gauntlet::Preset>();
    // Two different shares, so a mix-up of the government's and the rebels' would show. The
    // presets on either side keep their defaults, so a wrong preset would show too.
    next->gov_precontrol = 0.25f;
    next->rebel_precontrol = 0.125f;
    campaign->presets = { std::make_shared<Gauntlet::Preset>(), next, std::make_shared<Gauntlet::Preset>() };
    campaign->gauntlets[0]->completed = true;
    // A finished map counts as won through its score card. The refusal test below sets completed
    // alone on the second map, and the campaign's progress then stays where it was.
    campaign->gauntlets[0]->scoreCard
        = std::make_shared<ScoreCard>(true, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
    campaign->gauntlets[0]->presetUsed = campaign->presets[0];
    return campaign;
}

TEST_F(DesktopMenusTest, InACampaignTheListHoldsItsPlayableMapsAndTheChosenOneBecomesTheLaunch)
{
    const std::shared_ptr<Campaign> campaign = FourMapCampaign(1);
    const std::unique_ptr<Perk> mapPerk
        = Perk::CreateGenericPerk(PerkType::MAP_MINOR, "Dry Season", "", 9101, "", "", "");
    // The campaign is handed a plain pointer, so the perk stays owned by mapPerk and must live as
    // long as the campaign uses it.
    campaign->gauntlets[2]->perks = { mapPerk.get() };
    campaign->gauntlets[2]->random_variation = 1.2f;
    // Set before the screen is opened, because that is when it chooses between the campaign's maps
    // and the whole table.
    rig.Root().activeCampaign = campaign;
    MenuMapSelect3d& maps = OpenMaps();
    EXPECT_TRUE(maps.campaignMode);
    ASSERT_EQ(maps.buttons.size(), 2u) << "one map won: two to choose from";
    // With map 0 won, button 0 stands for gauntlet 1 and button 1 for gauntlet 2, so a button's
    // number is one less than its map's.
    EXPECT_EQ(maps.buttons[0]->gauntlet, campaign->gauntlets[1]);
    EXPECT_EQ(maps.buttons[0]->title->Text(), "Campaign Map 1");
    EXPECT_FALSE(maps.buttons[0]->padlock->GetEntity().ActiveSelf()) << "the campaign plays maps the player lacks";
    EXPECT_TRUE(maps.buttons[0]->campaignInfo->GetEntity().ActiveSelf());
    EXPECT_EQ(maps.progressTitle->Text(), "Amber Gorge Progress");
    // The number is that of the map being played, not of the maps won: one won, so the second of
    // four is next.
    EXPECT_EQ(maps.progressText->Text(), "2/4");
    EXPECT_FALSE(maps.perkButton->GetEntity().ActiveSelf()) << "nothing unlocked yet";
    EXPECT_TRUE(maps.perkList->GetEntity().ActiveSelf());

    // The chosen map is the campaign's next, and its launch the root's.
    EXPECT_EQ(campaign->gauntlet(), campaign->gauntlets[1]);
    // Nothing has been pressed yet: showing the screen selects the first button, and selecting a
    // map in a campaign already builds its launch.
    ASSERT_TRUE(rig.Root().launcher);
    EXPECT_EQ(rig.Root().launcher->gauntlet, campaign->gauntlets[1]);
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::Khost());
    maps.ScrollTo(1);
    // Scrolling replaces the launch at once, before OnNext, and the new one carries the campaign,
    // its name as the operation and the map's own perks.
    EXPECT_EQ(rig.Root().launcher->gauntlet, campaign->gauntlets[2]);
    EXPECT_EQ(rig.Root().launcher->campaign, campaign);
    EXPECT_EQ(rig.Root().launcher->operationName, "Amber Gorge");
    EXPECT_EQ(rig.Root().launcher->startupPerks, std::vector<const Perk*> { mapPerk.get() });
    EXPECT_EQ(maps.buttons[1]->PerkIconCount(), 1u);
    EXPECT_TRUE(App::sharedSettings().cloud.perks_played.Contains(9101)) << "seen intel makes the perk known";
    // Either map still to play comes under the next preset: its shares times the map's own variation.
    EXPECT_EQ(maps.buttons[1]->govControl->Text(), korvun::engine::Locale::Percent(0.25f * 1.2f, 1, false));
    EXPECT_EQ(maps.buttons[1]->rebelControl->Text(), korvun::engine::Locale::Percent(0.125f * 1.2f, 1, false));
    maps.OnNext();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.governorSelect3d));
}

TEST_F(DesktopMenusTest, ACampaignMapWithoutIntelIsRefusedAndTheListIsRebuiltOnAModeOrCampaignChange)
{
    const std::shared_ptr<Campaign> campaign = FourMapCampaign(1);
    rig.Root().activeCampaign = campaign;
    MenuMapSelect3d& maps = OpenMaps();
    ASSERT_EQ(maps.buttons.size(), 2u);
    rig.Root().GoBackward();
    rig.Settle();
    // Home gives the campaign up; the campaign's screens set it again before its maps are shown.
    rig.Root().activeCampaign = campaign;

    // The same campaign a map further: its buttons are refreshed, and the finished map has no intel left.
    campaign->gauntlets[1]->completed = true;
    // The button's address is kept to show that a second visit to the same campaign reuses the
    // button and changes just what it displays.
    const MapSelectButton3d* first = maps.buttons[0].Get();
    OpenMaps();
    ASSERT_EQ(maps.buttons.size(), 2u);
    EXPECT_EQ(maps.buttons[0].Get(), first) << "refreshed, not rebuilt";
    // Button 0 still stands for gauntlet 1, which is now completed, so it stays in the list but
    // can no longer be chosen.
    EXPECT_EQ(maps.buttons[0]->description->Text(), "No Intel");
    EXPECT_EQ(maps.progressText->Text(), "2/4") << "a map finished but not won does not advance the number";
    maps.ScrollTo(0);
    // Holding the old launch keeps it alive, so a launch built in the meantime could not have the
    // same address and pass for it.
    const std::shared_ptr<LaunchData> before = rig.Root().launcher;
    maps.OnNext();
    ASSERT_TRUE(maps.errorBox);
    ASSERT_FALSE(maps.errorBox->errors.empty());
    // In a campaign the refusal goes to the screen's error box for a set time, where normal play
    // opens a popup.
    EXPECT_EQ(maps.errorBox->errors.back().message, "map locked - gather more intel by playing other maps");
    EXPECT_FLOAT_EQ(maps.errorBox->errors.back().time, MenuMapSelect3d::kLockedSeconds);
    EXPECT_EQ(rig.Root().launcher, before) << "a map without intel never becomes the launch";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&maps));
    rig.Root().GoBackward();
    rig.Settle();

    // Another campaign, with a perk unlocked: a new list, and the perk button.
    const std::unique_ptr<Perk> perk
        = Perk::CreateGenericPerk(PerkType::PLAYER_MINOR, "Supply Lines", "", 9102, "", "", "");
    // The maps are the same as the first campaign's and the guid differs, so it is the change of
    // campaign that forces a new list.
    const std::shared_ptr<Campaign> other = FourMapCampaign(2);
    other->playerUnlockedPerks = { perk.get() };
    rig.Root().activeCampaign = other;
    OpenMaps();
    EXPECT_EQ(maps.campaignID, other->guid);
    EXPECT_EQ(maps.buttons[0]->gauntlet, other->gauntlets[1]);
    // One unlocked perk is enough to bring up the button that was hidden in the campaign without
    // any.
    EXPECT_TRUE(maps.perkButton->GetEntity().ActiveSelf());
    EXPECT_TRUE(maps.perkButton->interactable);
    rig.Root().GoBackward();
    rig.Settle();

    // Normal play again: every map of the table.
    rig.Root().activeCampaign = nullptr;
    // The root still holds a launch from the campaign, so it gets one for a single game before the
    // screen is shown in normal mode.
    rig.Root().launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
    OpenMaps();
    EXPECT_FALSE(maps.campaignMode);
    EXPECT_EQ(maps.buttons.size(), Launcher::All().size());
    // Outside a campaign the buttons carry no gauntlet, which is what sets them apart from a
    // campaign's buttons for the same maps.
    EXPECT_EQ(maps.buttons[0]->gauntlet, nullptr);
    EXPECT_FALSE(maps.perkList->GetEntity().ActiveSelf());
    EXPECT_EQ(maps.progressTitle->Text(), "Map Progress Unlock");
}

TEST_F(DesktopMenusTest, AStartIsCountedForThePlayerTheMapTheGovernorAndInACampaignTheGovernorsCampaignStarts)
{
    for (const bool inCampaign : { false, true }) {
        SCOPED_TRACE(inCampaign ? "campaign" : "single game");
        LaunchData launch(Launcher::Khost(), inCampaign ? std::make_shared<Campaign>() : nullptr);
        launch.partner = &Partner::Economist();
        // The counts are read afresh in each round, because the first round has already raised
        // some of them.
        const int32_t player = Launcher::Statistics().games_started;
        const int32_t session = Session::games_started;
        const int32_t onMap = Launcher::Khost().gamesStarted();
        const int32_t governor = Partner::Economist().gamesStarted();
        const int32_t governorCampaign = Partner::Economist().campaignGamesStarted();
        MenuPreloader3d::TelemetryThatIsCopyPastedFrom2d(launch, App::sharedSettings());
        EXPECT_EQ(Launcher::Statistics().games_started, player + 1);
        EXPECT_EQ(Session::games_started, session + 1);
        EXPECT_EQ(Partner::Economist().gamesStarted(), governor + 1);
        // A start in a campaign goes to the governor's campaign count and leaves the map's own
        // count alone. A single game does the opposite, and the player, the session and the
        // governor count both kinds.
        EXPECT_EQ(Launcher::Khost().gamesStarted(), onMap + (inCampaign ? 0 : 1));
        EXPECT_EQ(Partner::Economist().campaignGamesStarted(), governorCampaign + (inCampaign ? 1 : 0));
    }
    EXPECT_NE(dynamic_cast<MenuPreloader3d*>(rig.screens.preloader), nullptr)
        << "the desktop's preloader counts each start";
}

TEST_F(DesktopMenusTest, AThreeButtonPopupRunsEachCallersActionFromTheLeft)
{
    std::vector<std::string> ran;
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        // The three labels come first, then their actions in the same order, and last the action
        // for closing.
        MenuPopup* popup = MenuPopup::Show(
            &rig.Root().GetTransform(), "Save?", "Unsaved changes", "Save", "Discard", "Cancel",
            [&ran](MenuPopup&) { ran.emplace_back("save"); }, [&ran](MenuPopup&) { ran.emplace_back("discard"); },
            [&ran](MenuPopup&) { ran.emplace_back("cancel"); }, [&ran] { ran.emplace_back("closed"); });
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->button3.Get(), nullptr);
        // Slot 1 holds the caller's last button and slot 3 the first. Reading from the left gives
        // the caller's order again, so the test presses by position and not by slot.
        EXPECT_EQ(popup->button1Text->Text(), "Cancel") << "the slots hold the caller's buttons in reverse";
        EXPECT_EQ(popup->button3Text->Text(), "Save");
        EXPECT_EQ(LabelsFromTheLeft(*popup), (std::vector<std::string> { "Save", "Discard", "Cancel" }))
            << "read from the left in the caller's order";
        // Here 0 is the leftmost button, Save, so the rounds run save, discard and cancel in turn.
        ShownButtonsFromTheLeft(*popup)[static_cast<size_t>(which)]->onClick.Invoke();
        rig.harness.Step();
    }
    // Each press leaves two entries, its own action and then the close action, so three rounds
    // make six and no other button's action has run.
    EXPECT_EQ(ran, (std::vector<std::string> { "save", "closed", "discard", "closed", "cancel", "closed" }))
        << "the action runs before the close action";
    EXPECT_TRUE(Popups().empty());
}

TEST_F(DesktopMenusTest, TheScrollLoadingAndAdvisorLayouts)
{
    // Forty line breaks, enough to make the text taller than the popup's area.
    const std::string text(40, '\n');
    MenuPopup* scroll = MenuPopup::ShowScroll(
        &rig.Root().GetTransform(), "Licences", "Line" + text + "Last", "Close", "", nullptr, nullptr);
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->scrollRect.Get(), nullptr);
    // The layout needs frames to measure the text, so the sizes are read after two of them.
    rig.harness.Step(2);
    const eng::UiRect* area = scroll->scrollRect->GetEntity().Get<eng::UiRect>();
    const eng::UiRect* content = scroll->scrollRect->content.Get();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_GT(content->Size().y, area->Size().y) << "a long text is taller than its area and scrolls";
    // An empty second label leaves a popup with one button, and the second slot is switched off.
    EXPECT_FALSE(scroll->button2->GetEntity().ActiveSelf());

    int cancelled = 0;
    MenuPopup* loading = MenuPopup::ShowLoading(
        &rig.Root().GetTransform(), "Downloading", "Cancel", [&cancelled](MenuPopup&) { ++cancelled; });
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingMark.Get(), nullptr);
    std::vector<std::string> marks;
    for (int frame = 0; frame < 60; ++frame) {
        rig.harness.Step();
        // A mark is kept when it differs from the one before, so three entries mean that it
        // changed at least twice within the 60 frames.
        if (marks.empty() || marks.back() != loading->loadingMark->Text())
            marks.push_back(loading->loadingMark->Text());
    }
    EXPECT_GE(marks.size(), 3u) << "the mark moves while the download runs";
    loading->button1->onClick.Invoke();
    EXPECT_EQ(cancelled, 1);

    const Staff& advisor = *Staff::All().front();
    MenuPopup* unlocked = MenuPopup::ShowStaff(&rig.Root().GetTransform(), advisor);
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(unlocked->title->Text(), "New Advisor unlocked");
    EXPECT_EQ(unlocked->description->Text(),
        "Congratulations, you've unlocked the " + advisor.name
            + ". Check the Advisor screen to hire them for your next operation.");
    EXPECT_EQ(unlocked->button1Text->Text(), "OK");
    // The icon and its background both take the advisor's own colour, so a popup that kept the
    // layout's colours would be noticed.
    EXPECT_EQ(unlocked->icon->color, Staff::GetColor(advisor));
    EXPECT_EQ(unlocked->icon_bg->color, Staff::GetColor(advisor));
}

TEST_F(DesktopMenusTest, APopupWithNowhereToGoOpensNothingAndSaysWhy)
{
    // The menus' canvas is the only one; switched off, nothing can show a popup.
    rig.Root().GetEntity().SetActive(false);
    test_support::LogCapture logs;
    // Without a parent the popup has to find a canvas by itself. When there is none the caller
    // gets null and must be ready for it, and the log names the popup by its title.
    EXPECT_EQ(MenuPopup::Show(nullptr, "Lost", "", "OK", "", nullptr, nullptr), nullptr);
    EXPECT_TRUE(logs.Contains("Error", "No canvas to show the popup 'Lost' on"));
    // The rating popup takes no parent at all, so it meets the same case and has its own message,
    // which quotes the text it was given.
    EXPECT_EQ(MenuPopup::ShowThumbs("Rate Red Route", nullptr, nullptr), nullptr);
    EXPECT_TRUE(logs.Contains("Error", "No canvas to show the rating popup 'Rate Red Route' on"));
}

TEST_F(DesktopMenusTest, TheRatingPopupShowsThumbsOnUnlabelledButtonsAndRunsTheChosenOne)
{
    for (const bool up : { false, true }) {
        SCOPED_TRACE(up ? "thumbs up" : "thumbs down");
        std::vector<std::string> ran;
        // The caller gives thumbs down first and thumbs up second. Both actions write to the same
        // list, so a swapped pair would show up as the wrong word.
        MenuPopup* popup = MenuPopup::ShowThumbs(
            "Rate Red Route", [&ran](MenuPopup&) { ran.emplace_back("down"); },
            [&ran](MenuPopup&) { ran.emplace_back("up"); });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetEntity().name, "MenuPopupTextOnly") << "the text-only layout: no icon";
        // The text goes to the description and the title stays empty, unlike the other popups,
        // whose first text is the title.
        EXPECT_EQ(popup->title->Text(), "");
        EXPECT_EQ(popup->description->Text(), "Rate Red Route");
        ASSERT_NE(popup->thumbsDown.Get(), nullptr);
        ASSERT_NE(popup->thumbsUp.Get(), nullptr);
        for (eng::Button* button : { popup->button1.Get(), popup->button2.Get() }) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->GetEntity().ActiveSelf());
        }
        // The labels are empty but the buttons stay on. An empty label switches the second button
        // off in the scrolling popup, so here the thumbs take the place of the text.
        EXPECT_EQ(popup->button1Text->Text(), "");
        EXPECT_EQ(popup->button2Text->Text(), "");
        EXPECT_TRUE(popup->thumbsDown->GetEntity().ActiveInHierarchy());
        EXPECT_TRUE(popup->thumbsUp->GetEntity().ActiveInHierarchy());
        // The slots are filled in reverse here too: the first action belongs to button2, which
        // stands on the left, and the second to button1.
        EXPECT_TRUE(popup->thumbsDown->GetEntity().GetTransform().IsChildOf(popup->button2->GetTransform()))
            << "the caller's first lands on the second slot";
        EXPECT_TRUE(popup->thumbsUp->GetEntity().GetTransform().IsChildOf(popup->button1->GetTransform()));
        const std::vector<eng::Button*> shown = ShownButtonsFromTheLeft(*popup);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown.front(), popup->button2.Get()) << "thumbs down on the left, the caller's first";
        (up ? shown.back() : shown.front())->onClick.Invoke();
        rig.harness.Step();
        // One entry exactly: the thumb pressed ran its action once and the other did not run.
        EXPECT_EQ(ran, (std::vector<std::string> { up ? "up" : "down" }));
        EXPECT_TRUE(Popups().empty());
    }
}

} // namespace
} // namespace korvun::game::test
