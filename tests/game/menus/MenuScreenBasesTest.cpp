/*
 * Checks the menu screens, the timeline stop marker and the crash report keys against a front end
 * that MenusRig builds for either the phone or the desktop layout. Tests drive it through the
 * root: they set the campaign or launch on it, call GoForward, let the rig settle, then read what
 * the screens, markers or reporter hold. Two pieces of state reach beyond a single rig, the static
 * stop marker handler and the shared crash reporter. The tests that install them set them back to
 * null at the end, because the handler captures a local variable and each reporter is meant for
 * one run.
 */
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuScreen2d.h"
#include "game/menus/MenuScreen3d.h"
#include "game/menus/TimelineEventStop.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Each screen reaches the root of its own layout.

TEST(MenuScreenBasesTest, EachScreenOfALayoutReachesItsOwnRootAsMainMenu)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        MenusRig rig(desktop);
        const FrontEndScreens& s = rig.screens;
        // The screens one layout borrows from the other stand without a root of their own kind.
        const std::vector<MenuScreen2d*> phoneScreens { s.phoneHome, s.play, s.mapSelect, s.specialMaps,
            dynamic_cast<MenuScreen2d*>(s.preloader) };
        const std::vector<MenuScreen3d*> desktopScreens { s.desktopHome, s.mapSelect3d, s.settings,
            dynamic_cast<MenuScreen3d*>(s.preloader) };
        // One of these two casts gives null in either layout. That null is also the expected
        // mainMenu of a borrowed screen: on desktop a MenuScreen2d must hold no DoRUV2d, while its
        // doRUV still points at the desktop root.
        auto* phoneRoot = dynamic_cast<DoRUV2d*>(&rig.Root());
        auto* desktopRoot = dynamic_cast<DoRUV3d*>(&rig.Root());
        for (MenuScreen2d* screen : phoneScreens)
            if (screen != nullptr) {
                EXPECT_EQ(screen->mainMenu.Get(), phoneRoot) << screen->GetEntity().name;
                EXPECT_EQ(screen->doRUV.Get(), &rig.Root()) << screen->GetEntity().name;
            }
        for (MenuScreen3d* screen : desktopScreens)
            if (screen != nullptr) {
                EXPECT_EQ(screen->mainMenu.Get(), desktopRoot) << screen->GetEntity().name;
                EXPECT_EQ(screen->doRUV.Get(), &rig.Root()) << screen->GetEntity().name;
            }
        // The preloader changes type with the layout, so it passes through both casts above and
        // lands as null in the list of the other kind, which the loops skip.
        EXPECT_EQ(dynamic_cast<MenuScreen2d*>(s.preloader) != nullptr, !desktop) << "each layout has its preloader";
    }
}

TEST(MenuScreenBasesTest, AScreenPutUnderARootFindsTheRootOfItsOwnKindOnly)
{
    struct Case {
        const char* name;
        bool desktop;
        bool phoneScreen;
        bool findsRoot;
    };
    // All four pairings of screen kind and root kind. findsRoot is true just where the two kinds
    // match.
    const std::vector<Case> cases {
        { "phone screen under the phone root", false, true, true },
        { "desktop screen under the phone root", false, false, false },
        { "desktop screen under the desktop root", true, false, true },
        { "phone screen under the desktop root", true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusRig rig(c.desktop);
        eng::Transform& canvas = rig.Root().GetTransform();
        eng::Entity& entity = canvas.GetEntity().GetScene().CreateEntity(c.name, &canvas);
        MenuScreen* screen = nullptr;
        // Held untyped because mainMenu has a different pointer type in each kind of screen. It
        // stays null when the screen finds no root of its own kind.
        const void* root = nullptr;
        if (c.phoneScreen) {
            // The links are read straight after Add, with no Settle between, so a new screen must
            // be able to find its root as soon as it is under the canvas.
            auto& phone = entity.Add<MenuScreen2d>();
            screen = &phone;
            root = phone.mainMenu.Get();
        } else {
            auto& desk = entity.Add<MenuScreen3d>();
            screen = &desk;
            root = desk.mainMenu.Get();
        }
        EXPECT_EQ(screen->doRUV.Get(), &rig.Root()) << "every screen finds the root above it";
        EXPECT_EQ(root != nullptr, c.findsRoot);
        if (c.findsRoot) {
            // This compares plain addresses, so it relies on the base part of the root starting at
            // the same address as the derived root that mainMenu points to.
            EXPECT_EQ(root, static_cast<const void*>(&rig.Root()));
        }
    }
}

// The campaign perk button.

TEST(MenuScreenBasesTest, ThePerkButtonShowsOnlyForTheCampaignBeingPlayedOnceItHasGainedPerks)
{
    // The campaigns below keep raw pointers to these perks. They are declared before the rig, so
    // they are destroyed after it, when its root no longer holds the last campaign.
    const std::unique_ptr<Perk> playerPerk
        = Perk::CreateGenericPerk(PerkType::PLAYER_MINOR, "Supply Lines", "", 9102, "", "", "");
    const std::unique_ptr<Perk> rebelPerk
        = Perk::CreateGenericPerk(PerkType::REBEL, "Night Raids", "", 9103, "", "", "");
    const std::unique_ptr<Perk> mapPerk
        = Perk::CreateGenericPerk(PerkType::MAP_MINOR, "Dry Season", "", 9101, "", "", "");
    struct Case {
        const char* name;
        bool campaign;
        const Perk* player;
        const Perk* rebel;
        const Perk* onMap;
        bool shown;
    };
    const std::vector<Case> cases {
        { "no campaign", false, nullptr, nullptr, nullptr, false },
        { "a campaign without perks", true, nullptr, nullptr, nullptr, false },
        { "only the map's own perks", true, nullptr, nullptr, mapPerk.get(), false },
        { "a player perk", true, playerPerk.get(), nullptr, nullptr, true },
        { "an insurgent perk", true, nullptr, rebelPerk.get(), nullptr, true },
    };
    // One rig serves all the cases, so a button left visible or hidden by the previous case has to
    // be corrected when the screen opens again.
    MenusRig rig(true);
    MenuMapSelect3d& maps = *rig.screens.mapSelect3d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Campaign> campaign;
        if (c.campaign) {
            campaign = std::make_shared<Campaign>();
            auto gauntlet = std::make_shared<Gauntlet>();
            gauntlet->launcher = &Launcher::Khost();
            // Map perks belong to the gauntlet and not to the campaign's two unlocked lists. On
            // their own they must leave the button hidden.
            if (c.onMap != nullptr) gauntlet->perks = { c.onMap };
            campaign->gauntlets = { gauntlet };
            campaign->currentGauntlet = gauntlet;
            if (c.player != nullptr) campaign->playerUnlockedPerks = { c.player };
            if (c.rebel != nullptr) campaign->rebelUnlockedPerks = { c.rebel };
        }
        // Set before GoForward so that the screen opens with this case's campaign. The first case
        // passes null, which stands for no campaign.
        rig.Root().activeCampaign = campaign;
        rig.Root().GoForward(maps);
        rig.Settle();
        EXPECT_EQ(maps.ShouldDisplayPerkButton(), c.shown);
        EXPECT_EQ(maps.perkButton->GetEntity().ActiveSelf(), c.shown) << "what the player sees";
        EXPECT_EQ(maps.perkButton->interactable, c.shown);
        // Leaves the map screen so that the next case opens it afresh with its own campaign.
        rig.Root().GoBackward();
        rig.Settle();
    }
}

// The timeline stop marker's shared handler.

std::shared_ptr<const eng::TimelineAsset> StopMarkers(const std::string& markers)
{
    // The argument is the inside of a JSON array: zero or more marker objects separated by commas.
    // Their times should lie within the duration of 1.
    auto parsed
        = eng::TimelineAsset::Parse("Move", R"({ "duration": 1, "markers": [ )" + markers + R"( ], "tracks": [] })");
    // An EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_FALSE(parsed.HasError()) << parsed.ErrorText();
    return parsed.Value();
}

TEST(TimelineEventStopTest, EveryStopMarkerRunsTheHandlerInstalledLastWhichStaysUntilReplaced)
{
    MenusRig rig(true);
    eng::Entity& entity = rig.Root().GetEntity().GetScene().CreateEntity("Desk", &rig.Root().GetTransform());
    eng::PlayableDirector& director = entity.Add<eng::PlayableDirector>();
    director.playableAsset = StopMarkers(R"({ "time": 0.2, "name": "TimelineEventStop" },
        { "time": 0.4, "name": "Other" }, { "time": 0.6, "name": "TimelineEventStop" })");
    auto& marker = entity.Add<playables::TimelineEventStop>();
    EXPECT_EQ(marker.director.Get(), &director) << "the timeline of its own object";

    std::vector<std::string> ran;
    // The handler is static and captures ran by reference, so it must be gone before this test
    // returns. The null assignment near the end takes care of that as well as being a case of its
    // own.
    playables::TimelineEventStop::action = [&] { ran.push_back("first"); };
    director.SetTime(0.3);
    // Moving from 0.3 to 0.5 passes just the marker at 0.4, whose name differs, so the list stays
    // at one entry.
    director.SetTime(0.5);
    EXPECT_EQ(ran, (std::vector<std::string> { "first" })) << "other markers run nothing";
    playables::TimelineEventStop::action = [&] { ran.push_back("second"); };
    director.SetTime(0.7);
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "second" })) << "assigned, not combined";
    // Jumping back from 0.7 to 0 runs nothing, though it passes all three markers. The next step
    // to 0.3 passes 0.2 again and adds the third entry.
    director.SetTime(0);
    director.SetTime(0.3);
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "second", "second" })) << "not cleared once run";
    playables::TimelineEventStop::action = nullptr;
    director.SetTime(0.7);
    EXPECT_EQ(ran.size(), 3u) << "no handler, nothing runs";
}

TEST(TimelineEventStopTest, ADesktopMoveWaitsForTheStopMarkerOfItsOwnTimelineAmongSeveralOnOneObject)
{
    MenusRig rig(true);
    DoRUV3d& root = dynamic_cast<DoRUV3d&>(rig.Root());
    MenuScreen& next = *rig.screens.settings;
    eng::Entity& entity = next.GetEntity();
    // Another timeline on the same object, which the move must not listen to.
    eng::PlayableDirector& other = entity.Add<eng::PlayableDirector>();
    // Added before the move's own director and with an earlier marker, 0.1 against 0.2. A marker
    // that simply took the first director on the object would listen to the wrong timeline.
    other.playableAsset = StopMarkers(R"({ "time": 0.1, "name": "TimelineEventStop" })");
    eng::PlayableDirector& move = entity.Add<eng::PlayableDirector>();
    move.playableAsset = StopMarkers(R"({ "time": 0.2, "name": "TimelineEventStop" })");
    next.forwardDirector = &move;

    root.GoForward(next);
    EXPECT_TRUE(root.WaitingForTimeline());
    EXPECT_FALSE(next.isOpen) << "the screen waits for the camera move";
    std::vector<playables::TimelineEventStop*> markers = entity.GetAll<playables::TimelineEventStop>();
    // The test adds no marker component itself, so the one found here comes from GoForward,
    // already tied to the move's director.
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->director.Get(), &move);
    rig.harness.Step(3);
    EXPECT_TRUE(root.WaitingForTimeline()) << "until its own marker the move waits";
    rig.Settle();
    EXPECT_FALSE(root.WaitingForTimeline());
    EXPECT_TRUE(next.isOpen) << "the stop marker let the move go on";
    EXPECT_EQ(root.Top(), &next);
    EXPECT_EQ(move.time(), 0.0) << "the timeline is rewound for the next move";
}

// The keys a crash report carries.

std::vector<std::string> KeyNames(const platform::CrashReporter::Metadata& metadata)
{
    // Names are kept in the order of the metadata, so comparing the result with a list also
    // catches missing, extra, repeated or reordered keys.
    std::vector<std::string> names;
    for (const auto& [key, value] : metadata)
        names.push_back(key);
    return names;
}

TEST(CrashReportMetadataTest, TheMenusClearTheKeysAndAStartedGameFillsThemForBothLayouts)
{
    const std::vector<std::string> order { "app_version", "game_mode", "difficulty", "level_ident", "governor_ident",
        "official_scenario", "has_load_context", "load_context_version", "game_context_version" };
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        auto reporter = std::make_shared<platform::CrashReporter>();
        // Old values are planted first, so that a key the menus fail to clear shows up as a
        // leftover instead of passing as empty.
        for (const std::string& key : order)
            reporter->SetUserMetadata(key, "FROM_THE_GAME_BEFORE");
        platform::CrashReporter::InstallShared(reporter);
        {
            // The inner scope destroys the rig while the reporter is still installed. Building the
            // rig is enough to clear the values, but the keys themselves stay, each with no value.
            MenusRig rig(desktop);
            EXPECT_EQ(KeyNames(reporter->UserMetadata()), order);
            for (const auto& [key, value] : reporter->UserMetadata())
                EXPECT_EQ(value, std::nullopt) << key << ": no game runs in the menus";

            UnlockManager::MakeAvailable(Launcher::Khost().unlockable_ident);
            // The launch has to be complete before the preloader opens, since the keys checked
            // below are filled from it on the way there.
            rig.Root().launcher = std::make_shared<LaunchData>(Launcher::Khost());
            rig.Root().launcher->partner = &Partner::Economist();
            rig.Root().launcher->difficulty = 2;
            rig.Root().GoForward(*rig.screens.preloader);
            rig.Settle();
            EXPECT_EQ(KeyNames(reporter->UserMetadata()), order);
            EXPECT_EQ(reporter->Value("level_ident"), "KHOST");
            EXPECT_EQ(reporter->Value("governor_ident"), Partner::Economist().ident);
            EXPECT_EQ(reporter->Value("difficulty"), "2");
            EXPECT_EQ(reporter->Value("game_mode"), "STANDARD_REALISTIC");
            // "False" is a written value, unlike the two keys below, which carry none: a new game
            // knows that it has no load context, but has no scenario or save version to name.
            EXPECT_EQ(reporter->Value("has_load_context"), "False");
            EXPECT_EQ(reporter->Value("official_scenario"), std::nullopt) << "no scenario";
            EXPECT_EQ(reporter->Value("load_context_version"), std::nullopt) << "no saved game";
            EXPECT_EQ(reporter->Value("game_context_version"), "V47_SIMPLIFICATION");
            // value_or turns a missing value into an empty string, so both a missing and an empty
            // version fail here.
            EXPECT_NE(reporter->Value("app_version").value_or(""), "");
        }
        platform::CrashReporter::InstallShared(nullptr);
    }
}

TEST(CrashReportMetadataTest, AKeyThatCannotBeComputedCarriesNoValueRatherThanAnOldOne)
{
    auto reporter = std::make_shared<platform::CrashReporter>();
    platform::CrashReporter::InstallShared(reporter);
    LaunchData named(Launcher::Khost());
    named.partner = &Partner::Economist();
    DoRUV::InitialiseCrashReportMetadata(named);
    // Without a governor in place from the first launch, finding none after the second would not
    // show that the old value was dropped.
    ASSERT_EQ(reporter->Value("governor_ident"), Partner::Economist().ident);
    LaunchData nameless(Launcher::Khost());
    nameless.partner = nullptr;
    // A null partner stops the filling at governor_ident, yet the call still returns normally.
    // level_ident comes earlier in the order and keeps its value, while has_load_context comes
    // later and is left without one.
    DoRUV::InitialiseCrashReportMetadata(nameless);
    EXPECT_EQ(reporter->Value("level_ident"), "KHOST") << "the keys before the failure are written";
    EXPECT_EQ(reporter->Value("governor_ident"), std::nullopt);
    EXPECT_EQ(reporter->Value("has_load_context"), std::nullopt) << "nothing after the failure is guessed";
    platform::CrashReporter::InstallShared(nullptr);
}

} // namespace
} // namespace korvun::game::test
