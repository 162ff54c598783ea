/*
 * Checks the settings cards: which rows they hold, how a row tracks unsaved changes, and how
 * applying a row reaches the stored settings, the engine and the objects in the scene. A row takes
 * a new value through OnChange, which leaves storing to onApply unless the row applies on change,
 * and Revert goes back to the remembered setting. Some tests build rows of their own around local
 * variables; the others fetch the shared rows by ident. The cards are reached through static
 * methods, so SetUp refreshes what an earlier test may have left, and TearDown waits for the
 * background write before dropping the settings.
 */
#include "game/app/settings/SettingsCard.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/InterfaceScaler.h"
#include "game/app/settings/KorvunResolution.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/settings/PostProcessingProfileSettings.h"
#include "game/app/settings/QualitySettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Screen.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PostProcessing.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using TextDropDown = DropDownBundle<std::string>;

class SettingsCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ButtonEvent::ApplyStoredBindings();
        // The fixture does not build the cards anew, so the text drop-downs are set back to what
        // the settings now give. Rows of other kinds fail the cast to a pointer and are passed
        // over.
        for (SettingsCard* card : SettingsCard::GetAll())
            for (const auto& row : card->fields)
                if (auto* typed = dynamic_cast<TextDropDown*>(row.get())) typed->value = typed->setting();
    }
    void TearDown() override
    {
        // The write has to finish before its settings are forgotten and the folder is destroyed. A
        // strategy of another kind would throw here.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }
    // Finds a row by ident and gives it as its real type, which has the value and actions that the
    // base lacks. A row of another kind throws std::bad_cast.
    template <class T> static T& Row(SettingsCard& card, const std::string& ident)
    {
        FieldBundle* row = card.Find(ident);
        EXPECT_NE(row, nullptr) << ident;
        return dynamic_cast<T&>(*row);
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
};

TEST_F(SettingsCardTest, FourCardsInTheirOrderWithTheirRows)
{
    const std::vector<SettingsCard*>& cards = SettingsCard::GetAll();
    ASSERT_EQ(cards.size(), 4u);
    struct Expected {
        const char* ident;
        size_t rows;
        bool hideApply;
        const char* firstRow;
    };
    // The order counts, since the keys card is looked up at index 3 below. Audio is the one card
    // that hides its Apply button.
    const Expected expected[] = { { "General", 3, false, "tips" }, { "Audio", 3, true, "master_vol" },
        { "Video", 12, false, "quality_presets" }, { "Keys", 29, false, "back_button" } };
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->ident, expected[i].ident);
        EXPECT_EQ(cards[i]->fields.size(), expected[i].rows) << expected[i].ident;
        EXPECT_EQ(cards[i]->hideApplyButton, expected[i].hideApply);
        EXPECT_EQ(cards[i]->fields.front()->ident, expected[i].firstRow);
        // Each row must point back to the card that holds it.
        for (const auto& row : cards[i]->fields)
            EXPECT_EQ(row->card, cards[i]);
    }
    EXPECT_EQ(&SettingsCard::keys(), cards[3]);
    EXPECT_EQ(SettingsCard::keys().fields.back()->ident, "tab_accessibility");
    EXPECT_EQ(SettingsCard::video().fields[1]->ident, "dividerident");
}

// With 0 stored, changing to 1 and then 2 keeps previousValue at 0, because OnChange has stored
// nothing. The row is dirty at 2, and clean again once it returns to 0.
TEST_F(SettingsCardTest, ARowRemembersTheStoredSettingAtEachChangeAndIsCleanWhenChangedBack)
{
    auto& tips = Row<CarouselBundle>(SettingsCard::general(), "tips");
    ASSERT_EQ(tips.setting(), 0);
    tips.OnChange(1);
    tips.OnChange(2);
    EXPECT_EQ(tips.previousValue, 0) << "the stored setting, not the first change";
    EXPECT_TRUE(tips.IsDirty());
    tips.OnChange(0);
    EXPECT_FALSE(tips.IsDirty());
}

TEST_F(SettingsCardTest, RowsWithoutAValueAreNeverDirtyAndRevertNothing)
{
    DividerBundle divider;
    SubheaderBundle heading("Display", "display", nullptr, "");
    int clicks = 0;
    ButtonBundle button(
        "Credits", "credits", "", [&] { ++clicks; }, nullptr);
    // The three kinds go through the base type, as a card holds them. The click count shows that
    // reverting a button does not run its action.
    for (FieldBundle* row : std::vector<FieldBundle*> { &divider, &heading, &button }) {
        EXPECT_FALSE(row->IsDirty()) << row->ident;
        row->Revert();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(divider.name, "divider");
    EXPECT_EQ(divider.ident, "dividerident");
}

// The row starts from 3, is changed to 1 and applied, which stores 1. Revert then runs the same
// apply action with the old value, storing 3 again, and the row must report itself clean while
// that action runs.
TEST_F(SettingsCardTest, DuringARevertTheRowIsCleanToItsOwnApply)
{
    // Plays the part of the stored setting. Both actions hold it by reference, so what the apply
    // action writes is what the getter reads next.
    int stored = 3;
    std::vector<bool> dirtyWhenApplied;
    CarouselBundle row(
        "Tips", "tips", "", { "A", "B", "C", "D" },
        [&](CarouselBundle& self) {
            // Noted before the write, so it shows the row's state as its action begins.
            dirtyWhenApplied.push_back(self.IsDirty());
            stored = self.value;
        },
        [&] { return stored; }, nullptr);
    row.OnChange(1);
    row.onApply(row);
    row.Revert();
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(dirtyWhenApplied, (std::vector<bool> { true, false })) << "dirty when applied, clean when reverted";
    // The flag covers the revert alone; left set, it would make later changes look clean.
    EXPECT_FALSE(row.isReverting);
}

// The fourth argument is the apply action and the last one the change action. Without
// applyOnChange a change runs only the latter; with it, both run in that order.
TEST_F(SettingsCardTest, AChangeActionRunsBeforeAnImmediateApply)
{
    std::vector<std::string> order;
    bool stored = false;
    ToggleBundle row(
        "Clouds", "clouds", "", [&](ToggleBundle&) { order.push_back("apply"); }, [&] { return stored; }, nullptr,
        [&](ToggleBundle&) { order.push_back("change"); });
    row.OnChange(true);
    EXPECT_EQ(order, (std::vector<std::string> { "change" }));
    row.applyOnChange = true;
    row.OnChange(false);
    EXPECT_EQ(order, (std::vector<std::string> { "change", "change", "apply" }));
}

// Unlike OnChange, setting a row this way leaves previousValue alone. An unknown ident logs a
// warning and goes on, while a row of another kind throws.
TEST_F(SettingsCardTest, FindAndSetBundleSetsTheValueOnlyAndRefusesAnotherKind)
{
    test_support::LogCapture log;
    auto& shadows = Row<TextDropDown>(SettingsCard::video(), "shadow_quality");
    const int32_t previous = shadows.previousValue;
    FieldBundle::FindAndSetBundle<TextDropDown>("shadow_quality", SettingsCard::video().fields, 0);
    EXPECT_EQ(shadows.value, 0);
    EXPECT_EQ(shadows.previousValue, previous);
    FieldBundle::FindAndSetBundle<TextDropDown>("no_such_row", SettingsCard::video().fields, 0);
    EXPECT_TRUE(log.Contains("Warning", "Unable to locate bundle with ident \"no_such_row\" in fields"));
    EXPECT_THROW(FieldBundle::FindAndSetBundle<ToggleBundle>("shadow_quality", SettingsCard::video().fields, true),
        std::logic_error);
}

TEST_F(SettingsCardTest, GeneralRowsStoreTheClampedTipTierAndInvertScrollingAsOneOrMinusOne)
{
    auto& tips = Row<CarouselBundle>(SettingsCard::general(), "tips");
    // 7 lies beyond the last tier, so 2 is stored.
    tips.OnChange(7);
    tips.onApply(tips);
    EXPECT_EQ(App::sharedSettings().tipTier, 2);

    auto& invert = Row<ToggleBundle>(SettingsCard::general(), "invert_scrolling");
    // A stored 0 reads as off, yet the row itself writes 1 for on and -1 for off.
    App::sharedSettings().invertScrolling = 0;
    EXPECT_FALSE(invert.setting());
    invert.OnChange(true);
    invert.onApply(invert);
    EXPECT_EQ(App::sharedSettings().invertScrolling, 1);
    invert.OnChange(false);
    invert.onApply(invert);
    EXPECT_EQ(App::sharedSettings().invertScrolling, -1);
}

// Changing the preset is enough to switch the engine's level and fill the other rows; nothing is
// applied here. It works the other way too: a row that no longer fits the level moves the preset
// to 4, Custom.
TEST_F(SettingsCardTest, TheQualityPresetSetsTheOtherVideoRowsAndDisagreeingRowsTurnItCustom)
{
    SettingsCard& video = SettingsCard::video();
    auto& preset = Row<TextDropDown>(video, "quality_presets");
    preset.OnChange(0);
    EXPECT_EQ(harness.GetEngine().GetQuality().level, 0) << "the engine switches at once";
    EXPECT_FALSE(Row<ToggleBundle>(video, "enable_clouds").value);
    EXPECT_FALSE(Row<ToggleBundle>(video, "high_quality_water").value);
    EXPECT_FALSE(Row<ToggleBundle>(video, "ambient_occlusion").value);
    EXPECT_EQ(Row<TextDropDown>(video, "shadow_quality").value, 0);
    EXPECT_EQ(Row<TextDropDown>(video, "anti_aliasing").value, 0);

    auto& clouds = Row<ToggleBundle>(video, "enable_clouds");
    clouds.OnChange(true);
    EXPECT_EQ(preset.value, 4) << "clouds on at the lowest level";

    // Choosing a real level again overwrites the rows, the one changed by hand included.
    preset.OnChange(3);
    EXPECT_TRUE(clouds.value);
    EXPECT_EQ(Row<TextDropDown>(video, "shadow_quality").value, 3);
    // Kept before switching to Custom, which must leave the rows as the last level filled them.
    const int32_t shadows = Row<TextDropDown>(video, "shadow_quality").value;
    preset.OnChange(4);
    EXPECT_EQ(Row<TextDropDown>(video, "shadow_quality").value, shadows) << "Custom changes no other row";
}

// A preset reaches the engine by the change alone, while the sample row needs its apply as well.
// The row holds an index and the engine a count: 0, 1 and 3 become 0, 2 and 8 samples.
TEST_F(SettingsCardTest, TheSampleChoiceReachesTheEngineThatTheWindowTakesItFrom)
{
    SettingsCard& video = SettingsCard::video();
    auto& preset = Row<TextDropDown>(video, "quality_presets");
    auto& samples = Row<TextDropDown>(video, "anti_aliasing");
    struct Case {
        const char* what;
        std::function<void()> choose;
        int32_t expected;
    };
    // The cases build on one another. The last one follows eight samples, so its 0 has to come
    // from the row and not from a starting value.
    const Case cases[] = {
        { "the lowest preset", [&] { preset.OnChange(0); }, 0 },
        { "the highest preset", [&] { preset.OnChange(3); }, 4 },
        { "two samples on the row",
            [&] {
                samples.OnChange(1);
                samples.onApply(samples);
            },
            2 },
        { "eight samples on the row",
            [&] {
                samples.OnChange(3);
                samples.onApply(samples);
            },
            8 },
        { "none on the row",
            [&] {
                samples.OnChange(0);
                samples.onApply(samples);
            },
            0 },
    };
    for (const Case& c : cases) {
        c.choose();
        // The engine's copy and the game's current quality must agree after each choice.
        EXPECT_EQ(harness.GetEngine().GetQuality().antiAliasing, c.expected) << c.what;
        EXPECT_EQ(QualitySettings::Current().antiAliasing, c.expected) << c.what;
    }
}

TEST_F(SettingsCardTest, ApplyingVideoRowsMarksTheStoredPresetCustomWhenTheyDifferFromTheLevel)
{
    SettingsCard& video = SettingsCard::video();
    // The level is set straight on the engine, without the preset row. Turning vertical sync off
    // then departs from level 2, so the stored preset becomes 4.
    EngineQuality::SetLevel(2);
    auto& vsync = Row<TextDropDown>(video, "v_sync");
    vsync.OnChange(0);
    vsync.onApply(vsync);
    EXPECT_EQ(App::sharedSettings().video.qualitylevel, 4);
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().vsync_count, 0);

    auto& fps = Row<TextDropDown>(video, "target_fps");
    EXPECT_EQ(fps.values.back(), "Maximum");
    // Entry 4 hands the engine a target of 10000 frames.
    fps.OnChange(4);
    fps.onApply(fps);
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().target_frame_rate, 10000);
}

// The row is taken through its three stored states, none, known and unknown, and then applied
// twice: once unchanged, which must do nothing, and once with another size.
TEST_F(SettingsCardTest, TheResolutionRowOffersAndStoresOnlyTheScreenSizeTable)
{
    using ResolutionDropDown = DropDownBundle<KorvunResolution>;
    auto& row = Row<ResolutionDropDown>(SettingsCard::video(), "resolution");
    const auto table = KorvunResolution::SupportedResolutions();
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(row.values.size(), table.size()) << "the 540x960 test window is not offered: the table does not know it";
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(row.values[i].ToString(), table[i].ToString()) << i;
    EXPECT_EQ(DropDownText(row.values[6]), "1920x1080 [16:9]");

    App::sharedSettings().video.resolution.clear();
    EXPECT_EQ(row.setting(), 0) << "no choice yet, on a window the table lacks, reads as the first entry";
    // The row turns the stored text into a position in the table: "2560x1440" is found at 7.
    App::sharedSettings().video.resolution = "2560x1440";
    EXPECT_EQ(row.setting(), 7) << "the first entry of that size";
    {
        test_support::LogCapture captured;
        // A size that the table lacks falls back to entry 0 and logs an error, unlike an empty
        // choice.
        App::sharedSettings().video.resolution = "999x999";
        EXPECT_EQ(row.setting(), 0);
        EXPECT_TRUE(captured.Contains(
            "Error", "Supported resolutions does not include 999x999. Screen size may have changed!"));
    }

    // Apply reaches every row: one the player left alone neither resizes the window nor stores a size.
    App::sharedSettings().video.resolution.clear();
    // The value is made equal to what the setting reads, so the row counts as left alone when it
    // is applied.
    row.value = row.setting();
    {
        test_support::LogCapture captured;
        row.onApply(row);
        EXPECT_TRUE(captured.At("Error").empty());
    }
    EXPECT_EQ(eng::Screen::Width(), 540);
    EXPECT_TRUE(App::sharedSettings().video.resolution.empty());

    // The window mode is set before applying because the row must keep it; the last line checks
    // that it did.
    App::SetFullscreen(false);
    // Entry 21 is the 1024x768 that the window and the stored text must show afterwards.
    row.value = 21;
    {
        test_support::LogCapture captured;
        row.onApply(row);
        // Without the menus' root or the game view there is no interface to scale.
        EXPECT_TRUE(captured.Contains("Error", "Changed resolution but couldn't find DoRUV or GameView"));
    }
    EXPECT_EQ(eng::Screen::Width(), 1024);
    EXPECT_EQ(eng::Screen::Height(), 768);
    EXPECT_EQ(App::sharedSettings().video.resolution, "1024x768");
    EXPECT_FALSE(App::IsFullscreen()) << "applying the row keeps the window mode the full-screen row chose";
}

// Both roots exist, and the menus' root takes the change while it is active. Once it is hidden,
// the game view takes it instead.
TEST_F(SettingsCardTest, AChangedResolutionScalesTheMenusRootElseTheGameView)
{
    using ResolutionDropDown = DropDownBundle<KorvunResolution>;
    auto& row = Row<ResolutionDropDown>(SettingsCard::video(), "resolution");
    eng::Entity& game_entity = eng::CreateEntity("Game View");
    eng::Canvas& game_view = game_entity.Add<eng::Canvas>();
    game_entity.Add<InterfaceScaler>().root = InterfaceRoot::GameView;
    eng::Entity& menus_entity = eng::CreateEntity("Menus");
    eng::Canvas& menus = menus_entity.Add<eng::Canvas>();
    menus_entity.Add<InterfaceScaler>().root = InterfaceRoot::Menus;
    // Made while no size is chosen, each root takes the scaling of the window's entry, else the first's.
    EXPECT_FLOAT_EQ(menus.matchWidthOrHeight, 0.5f);
    // Both are set to 0, a value that neither of the sizes below gives, so any other number later
    // must come from the row.
    menus.matchWidthOrHeight = game_view.matchWidthOrHeight = 0.0f;

    App::SetFullscreen(false);
    row.value = 22; // 1600x1200, whose interface matches height more than width
    // One capture covers both applies, so the last check also speaks for the second.
    test_support::LogCapture captured;
    row.onApply(row);
    EXPECT_FALSE(captured.Contains("Error", "Changed resolution but couldn't find DoRUV or GameView"));
    EXPECT_FLOAT_EQ(menus.matchWidthOrHeight, 0.8f);
    EXPECT_FLOAT_EQ(game_view.matchWidthOrHeight, 0.0f) << "the menus are open: they take the change";

    // Hiding the menus is what stands for being in a game here.
    menus_entity.SetActive(false);
    row.value = 23; // 3840x1080
    row.onApply(row);
    EXPECT_FLOAT_EQ(game_view.matchWidthOrHeight, 1.0f) << "in a game the game view takes it";
    EXPECT_FALSE(captured.Contains("Error", "Changed resolution but couldn't find DoRUV or GameView"));
}

// Each key row carries a second row for the alternative key, with its own value and its own
// default. Both are changed, the card turns dirty, and both defaults must be applied before it is
// clean.
TEST_F(SettingsCardTest, KeyRowsReadTheirBindingAndDefaultToItsDefaults)
{
    auto& next = Row<KeyBindBundle>(SettingsCard::keys(), "next_zone");
    EXPECT_EQ(next.name, "Next Navigation");
    EXPECT_EQ(next.tooltip, "Navigates to the Next Zone");
    EXPECT_EQ(next.value, eng::Key::RightArrow);
    EXPECT_EQ(next.alternative->value, eng::Key::D);
    next.OnChange(eng::Key::N);
    next.alternative->OnChange(eng::Key::None);
    EXPECT_TRUE(SettingsCard::keys().IsDirty()) << "the alternative row counts";
    next.applyDefault(next);
    next.alternative->applyDefault(*next.alternative);
    EXPECT_FALSE(SettingsCard::keys().IsDirty());
    // The left mouse button is barred from being bound, while Escape is not.
    EXPECT_TRUE(ButtonEvent::IsBlackListed(eng::KeyCode(eng::Key::Mouse0)));
    EXPECT_FALSE(ButtonEvent::IsBlackListed(eng::KeyCode(eng::Key::Escape)));
    EXPECT_EQ(ButtonEvent::GetNameRemap(eng::KeyCode(eng::Key::Alpha1)), "1");
    EXPECT_EQ(ButtonEvent::GetNameRemap(eng::KeyCode(eng::Key::Alpha6)), "");
}

// The first assignment finds no stored entry, logs the error and appends one. The second finds
// that entry and fills in its alternative, so there is one entry and one error.
TEST_F(SettingsCardTest, AssigningABindingTheStoredListLacksAppendsItOnceWithAnError)
{
    test_support::LogCapture log;
    ButtonEvent& pause = ButtonEvent::Get(ButtonEvent::Ident::pause_time);
    pause.AssignKey(eng::KeyCode(eng::Key::P));
    pause.AssignAlternative(eng::KeyCode(eng::Key::Keypad0));
    ASSERT_EQ(App::sharedSettings().allKeys.size(), 1u);
    EXPECT_EQ(App::sharedSettings().allKeys[0].key, eng::KeyCode(eng::Key::P));
    EXPECT_EQ(App::sharedSettings().allKeys[0].alternative, eng::KeyCode(eng::Key::Keypad0));
    EXPECT_EQ(log.CountContaining("Error", "Unable to locate key pause_time in collection"), 1);
    // With the stored list emptied, applying the bindings brings the key back to its default,
    // Space.
    App::sharedSettings().allKeys.clear();
    ButtonEvent::ApplyStoredBindings();
    EXPECT_EQ(pause.key, eng::KeyCode(eng::Key::Space));
}

// Nothing is handed to the rows: applying them has to find the cloud layer and the water in the
// scene.
TEST_F(SettingsCardTest, TheCloudAndWaterRowsReachTheMapsCloudLayerAndWater)
{
    eng::Entity& clouds = eng::CreateEntity("Clouds");
    clouds.Add<CloudLayer>();
    eng::Entity& water = eng::CreateEntity("Water");
    eng::MeshRenderer& surface = water.Add<eng::MeshRenderer>();
    auto normal = std::make_shared<eng::Material>(nullptr, "Water");
    auto optimised = std::make_shared<eng::Material>(nullptr, "Water optimised");
    WaterRenderer3d& renderer = water.Add<WaterRenderer3d>();
    renderer.waterMaterial = normal;
    renderer.optimisedWaterMaterial = optimised;

    auto& cloudRow = Row<ToggleBundle>(SettingsCard::video(), "enable_clouds");
    cloudRow.OnChange(false);
    cloudRow.onApply(cloudRow);
    EXPECT_FALSE(clouds.ActiveSelf());
    // The layer is inactive by now, so the search has to include inactive objects or the clouds
    // could not be brought back.
    cloudRow.OnChange(true);
    cloudRow.onApply(cloudRow);
    EXPECT_TRUE(clouds.ActiveSelf()) << "a hidden layer is shown again";

    // Switching the row off puts the optimised material on the mesh, and switching it on puts the
    // normal one back.
    auto& waterRow = Row<ToggleBundle>(SettingsCard::video(), "high_quality_water");
    waterRow.OnChange(false);
    waterRow.onApply(waterRow);
    EXPECT_EQ(surface.SharedMaterial(), optimised);
    waterRow.OnChange(true);
    waterRow.onApply(waterRow);
    EXPECT_EQ(surface.SharedMaterial(), normal);

    test_support::LogCapture log;
    // With one of its two materials missing, the renderer logs an error and the mesh keeps the
    // material it has.
    renderer.waterMaterial = nullptr;
    renderer.ApplyQualitySetting();
    EXPECT_TRUE(log.Contains("Error", "Could not swap water material. It's not setup in the scene."));
    EXPECT_EQ(surface.SharedMaterial(), normal);
}

// The row finds the component by itself and has it apply the new setting, so the effect changes
// without the test calling ApplySettings again.
TEST_F(SettingsCardTest, TheAmbientOcclusionRowSwitchesEveryVolumeOfTheRunningScenes)
{
    eng::Entity& post = eng::CreateEntity("Post");
    eng::PostProcessVolume& volume = post.Add<eng::PostProcessVolume>();
    eng::AmbientOcclusion& occlusion = volume.profile->AddSettings<eng::AmbientOcclusion>();
    auto& settings = post.Add<korvun::engine::PostProcessingProfileSettings>();
    settings.volume = volume;
    // Applied once by hand, so the effect follows the default setting before the row is used.
    settings.ApplySettings();
    ASSERT_TRUE(occlusion.IsDrawn()) << "on by default";

    // Capturing starts after that first apply, so the count below belongs to the row alone.
    test_support::LogCapture log;
    auto& row = Row<ToggleBundle>(SettingsCard::video(), "ambient_occlusion");
    row.OnChange(false);
    row.onApply(row);
    EXPECT_EQ(App::sharedSettings().video.ambientOcculsion, 0);
    EXPECT_FALSE(occlusion.active);
    EXPECT_FALSE(occlusion.enabled.value);
    // Counted before the row is applied a second time. The number in the message is that of the
    // components found, here one.
    EXPECT_EQ(log.CountContaining("Debug", "Located 1 PostProcessingProfileSettings"), 1);
    row.OnChange(true);
    row.onApply(row);
    EXPECT_TRUE(occlusion.IsDrawn());
}

} // namespace
} // namespace korvun::game
