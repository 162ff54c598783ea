/*
 * Plays the desktop game screen in a 1280 x 720 window with keys, mouse clicks and frames, then
 * checks the state behind the screen, its pictures, or both. A test builds its own engine, opens a
 * map in it, finds the world and the screen in the engine's scenes, and runs a fixed number of
 * frames after an input before it looks at the result. Many tests write world values directly
 * instead of playing up to them. The tutorial tests build on a fixture that must be started first
 * and then follows the bubble on show. Two free functions turn pictures and zones into samples, so
 * that colours can be compared by number.
 */
#include "GameViewWindowSteps.h"
#include "TutorialChecks.h"

#include "game/hud/TutorialChains.h"
#include "game/map/MapGround.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/view/ZoneDroneCameraController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Png.h"
#include "eng/render/RenderTexture.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

TEST_F(DesktopGameViewWindowTest, ACardPastItsDeadlineHoldsTheGameAndBringsTheCameraToItsMarkerAndBack)
{
    PlayCardsPastTheirDeadlines(
        *backend,
        [&](eng::Engine& engine) {
            // The pair starts with both pointers null, so an opening that fails part way hands
            // back null instead of an unset pointer.
            std::pair<WorldController*, GameView*> game;
            OpenWithHeadquarters(engine, game.first, game.second);
            return game;
        },
        [&](eng::Engine& engine) { return PlayerOf(engine); }, "1280x720");
}

TEST_F(DesktopGameViewWindowTest, TheCommandWindowShowsTheOperationAndTheFundedInitiatives)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    // A fatal assertion inside a helper returns from that helper only. The test has to ask for it
    // here and stop, or it would go on with a null world or screen.
    if (HasFatalFailure()) return;
    const auto frame = [&] { Frame(engine); };
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*world);
    ASSERT_NE(card, nullptr);
    // Set by hand, so that the three purchases below do not depend on the money a new game starts
    // with.
    world->simulation->dollar_currency = 60.0f;
    for (const char* ident : { "procurement_team", "district_representatives", "water_supplies" })
        EXPECT_EQ(card->Buy(ident), korvun::ui::TechCard::Refusal::None) << ident;

    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    // Press and release are sent with a frame between them, so the window meets them in separate
    // frames as it would a real key stroke.
    eng::test::Key(SDL_KEYDOWN, SDLK_q);
    frame();
    eng::test::Key(SDL_KEYUP, SDLK_q);
    // IsOpen is asked only after 40 frames, which leaves the window time to finish opening.
    for (int i = 0; i < 40; ++i)
        frame();
    ASSERT_TRUE(window->IsOpen()) << "the command key opens the window";
    // The order of the pairs matters: the 3 key comes last, so the Government card must be the
    // current one once the loop ends. The check after the loop relies on that.
    for (const auto& [key, name] : { std::pair { SDLK_1, "command_window_desktop_1280x720.png" },
             std::pair { SDLK_3, "command_window_desktop_government_1280x720.png" } }) {
        eng::test::Key(SDL_KEYDOWN, key);
        frame();
        eng::test::Key(SDL_KEYUP, key);
        for (int i = 0; i < 5; ++i)
            frame();
        Screenshot(engine, name);
    }
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Government) << "the tab keys switch the cards";
}

TEST_F(DesktopGameViewWindowTest, AChallengesCommandWindowListsItsPerksAndAdvisorsBesideTheOverview)
{
    // Before the engine, so they outlive the world whose perk system holds them.
    std::vector<std::unique_ptr<Perk>> perks;
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    BuffCard* card = window->buffCard.Get();
    ASSERT_NE(card, nullptr) << "the command window's layout places the buff card";

    // A challenge with a minor and a major tactic of the player and one map feature, and two advisors.
    GrantPackagedPerks(*world, perks, { kPackagedPerks[0], kPackagedPerks[1], kPackagedPerks[3] });
    const Staff* first = Staff::FindByOrdinal(0);
    const Staff* second = Staff::FindByOrdinal(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The advisors are added in the reverse of their ordinals. The card is expected to list first
    // before second, so the check further down shows that it sorts them and does not just keep the
    // order of choice.
    world->launchdata->staff.Add(second->ordinal);
    world->launchdata->staff.Add(first->ordinal);

    eng::test::Key(SDL_KEYDOWN, SDLK_q);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_q);
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(window->IsOpen()) << "the command key opens the window";
    ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview);
    ASSERT_TRUE(card->GetEntity().ActiveInHierarchy()) << "a challenge's overview shows its perks";
    ASSERT_TRUE(card->title.Get()->ActiveInHierarchy()) << "under their title";

    // Player tactics (major first), no insurgent group, map features, then the advisors by ordinal.
    std::vector<std::string> rows;
    // A header row holds a null perk and is written as # here. The three granted perks therefore
    // give five rows: a header, the two player tactics, a second header and the map feature.
    for (const Perk* perk : card->enabledPerks)
        rows.push_back(perk != nullptr ? perk->title : "#");
    EXPECT_EQ(rows, (std::vector<std::string> { "#", "Air Support", "Local Informants", "#", "Disease Outbreaks" }));
    // No perk of an insurgent group was granted, so that group has no header row and its index
    // stays at -1.
    EXPECT_EQ(card->rebelHeaderIndex, -1);
    // The leading null is the advisors' own header row, as with the perks.
    EXPECT_EQ(card->enabledStaff, (std::vector<const Staff*> { nullptr, first, second }));

    // The rows on screen are the list's first ones, each showing its kind's parts.
    std::vector<ListBuffItem*> shown;
    for (ListBuffItem* row : card->list.Get()->GetEntity().GetAllInChildren<ListBuffItem>())
        shown.push_back(row);
    ASSERT_GE(shown.size(), 3u) << "the card shows its first rows";
    // The order in which the children are found need not be their order on screen. World y grows
    // upwards, so sorting by the negated height of the same corner of each row puts the topmost
    // row first, and shown[0] and shown[1] are the two upper rows.
    std::ranges::sort(shown, {}, [](const ListBuffItem* row) { return -row->rect.Get()->GetWorldCorners()[1].y; });
    EXPECT_EQ(shown[0]->shown, ListBuffItem::Type::PlayerHeader);
    EXPECT_TRUE(shown[0]->headerObject.Get()->ActiveInHierarchy());
    EXPECT_FALSE(shown[0]->buffObject.Get()->ActiveInHierarchy());
    EXPECT_EQ(shown[1]->shown, ListBuffItem::Type::Buff);
    EXPECT_EQ(shown[1]->description.Get()->Text(), "<b>Air Support</b>: Airstrikes are available from the start.");
    EXPECT_NE(shown[1]->perkIcon.Get()->tech.Get()->sprite, nullptr) << "its icon is composed";
    EXPECT_FALSE(shown[1]->staffParent.Get()->ActiveInHierarchy());
    Screenshot(engine, "command_window_buffs_1280x720.png");

    eng::test::Key(SDL_KEYDOWN, SDLK_3);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_3);
    for (int i = 0; i < 5; ++i)
        Frame(engine);
    ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Government);
    // The same card object was active on the Overview tab above, so this shows that the change of
    // tab hides it, not that it was never there.
    EXPECT_FALSE(card->GetEntity().ActiveInHierarchy()) << "an initiative tab hides the card";
}

TEST_F(DesktopGameViewWindowTest, TheTopStripShowsTheRegionsNumbersAndASavedGameBringsItsBarsBack)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    GameHUD3d* hud = screen->gameHUD.Get();
    ASSERT_NE(hud, nullptr) << "the desktop screen holds its top strip";

    WorldSimulation& region = *world->simulation;
    region.dollar_currency = 1234.0f;
    region.corruption_max = 0.12f;
    // Shifts the base so that the total comes to 8, whatever the other parts add. With a base of 6
    // and a total of 11 the others make 5, the base becomes 3 and the total 8. This holds as long
    // as the base enters the total as a plain addend.
    region.civ_base_inflation = 8.0f - (region.total_inflation() - region.civ_base_inflation);
    region.rebel_rebel = 9;
    // Both are set to zero so that none of the nine fighters counts as travelling or hiding, and
    // the strip can be expected to read 9.
    region.rebel_rebel_traveling = region.rebel_rebel_hiding = 0;
    region.rebel_hidden = false;
    region.new_negotiation_speed = 0.04f;
    region.average_zone_stability_progress = 0.62f;
    hud->authorityBar.Get()->GetEntity().SetActive(true);
    // The stability bar is shown and hidden through its parent entity, while the authority bar is
    // switched on its own entity. The same pair of switches is turned off again before loading.
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(true);
    // Hands the new numbers to the strip before the save is written, so the bars hold them when
    // the world is saved.
    hud->SimulateQ0(region, *world);
    // The process id in the name keeps test processes that run at the same time from writing to
    // one another's save.
    const std::filesystem::path save
        = std::filesystem::temp_directory_path() / ("vesko-hud-" + std::to_string(::getpid()) + ".vesko.save");
    const auto saved = SaveWorldToFile(*world, save.string());
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();

    // Both bars are hidden and the stability bar gets a wrong value before loading. The checks
    // after it can then pass only if loading brings the bars back: 0.62 progress must replace the
    // 3 set here with a fill of 62.
    hud->authorityBar.Get()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->SetValue(3.0f);
    const auto loaded = LoadWorldFromFile(*world, save.string());
    // Removed before the result is asserted, since a failed assertion leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(save);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(hud->AuthorityBarShown());
    EXPECT_TRUE(hud->StabilityBarShown());
    EXPECT_FLOAT_EQ(hud->stabilityBar.Get()->FillValue(), 62.0f);
    for (int i = 0; i < 10; ++i)
        Frame(engine);
    EXPECT_EQ(hud->inflationText.Get()->Text(), "50%");
    EXPECT_EQ(hud->rebelFightersText.Get()->Text(), "9");

    Screenshot(engine, "desktop_hud_1280x720.png");
}

TEST_F(DesktopGameViewWindowTest, TheWelcomeDialogsTextStandsBelowItsPicture)
{
    eng::Engine engine(*backend);
    // Open gives back something that counts as true when it fails, so false is the good result.
    // The map is opened without placing the headquarters, because the welcome belongs to a game
    // that has just begun.
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
        std::nullopt, Layout::Desktop));
    const auto shown = [&] {
        EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
        return popup != nullptr && popup->current() != nullptr;
    };
    // Runs frames only until the dialog has an event to show, 200 at most. The 30 frames after the
    // assertion let it settle before the picture is taken.
    for (int frame = 0; frame < 200 && !shown(); ++frame)
        Frame(engine);
    ASSERT_TRUE(shown()) << "a new game opens with its welcome";
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    Screenshot(engine, "welcome_dialog_desktop_1280x720.png");
}

TEST_F(DesktopGameViewWindowTest, TheHeadquartersBubbleTheMapNamesAndTheZoneOverviewLeaveEveryTextReadable)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
        std::nullopt, Layout::Desktop));
    for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
        Frame(engine);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    // Empties the waiting dialogs, so that none of them covers the map or takes the click meant
    // for the zone.
    world->dialogs.clear();
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    ZoneController* zone = world->zones.front();
    ClickOnMap(engine, zone->position());
    // Exactly one bubble proves that the click reached the zone on the map and that nothing else
    // had opened one.
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    for (int i = 0; i < 10; ++i)
        Frame(engine);
    Screenshot(engine, "headquarters_bubble_1280x720.png");
    // Places the headquarters directly instead of through the bubble's button. The dialogs are
    // then cleared a second time, so that the picture of the map names is not covered by any
    // queued since the first time.
    world->PlaceNexus(*zone);
    world->dialogs.clear();
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    Screenshot(engine, "map_names_1280x720.png");

    // The intel the headquarters brings on its zone, as the next turn would reveal it.
    zone->local().intel = 1.1f;
    zone->local().full_intel = true;
    // The zone is selected before the overview is opened, because the overview describes the
    // world's selected zone.
    world->SetZoneSelected(zone, FailReason::None, false);
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    screen->OpenZoneOverview();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    auto* overview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->IsOpen());
    ExpectChartClearOfTheProjects(*overview);
    Screenshot(engine, "zone_overview_1280x720.png");
}

TEST_F(DesktopGameViewWindowTest, TheZoneOverviewsDroneShowsTheZoneItDescribesAndMovesOnWithTheNextZone)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    auto* overview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(overview, nullptr);
    // A zone in the middle of the map, known in full.
    ZoneController* zone = world->zones[world->zones.size() / 2];
    // Every zone is made known, not just the chosen one, since the test later steps to a neighbour
    // whose overview must be just as complete.
    for (ZoneController* each : world->zones)
        each->local().full_intel = true;
    world->SetZoneSelected(zone, FailReason::None, false);
    screen->OpenZoneOverview();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(overview->IsOpen());
    ZoneDroneCameraController* drone = overview->droneCamera.Get();
    ASSERT_NE(drone, nullptr) << "the desktop map scene's drone flies for the overview";
    ASSERT_TRUE(drone->IsActive());
    // Projects the zone's centroid, taken at height 0, into the drone's picture, where 0.5 each
    // way is the middle. It may be off by less than 0.02, or two hundredths of the picture's width
    // or height: 0.515 passes and 0.53 does not.
    const auto centred = [&](const ZoneController& shown) {
        const eng::Vector2 c = shown.polygon.ComputeCentroid();
        const eng::Vector3 seen = drone->camera->WorldToViewportPoint({ c.x, c.y, 0.0f });
        return std::abs(seen.x - 0.5f) < 0.02f && std::abs(seen.y - 0.5f) < 0.02f;
    };
    EXPECT_TRUE(centred(*zone)) << "the drone looks at the zone the overview describes";
    // The picture holds the map: many colours, not the cleared background.
    const std::vector<uint8_t> pixels = drone->Picture()->ReadPixels();
    std::set<uint32_t> colours;
    // Samples one pixel in 97 at four bytes each and packs its red, green and blue into one
    // number, so that the set counts distinct colours. The i + 3 bound keeps the whole pixel
    // inside the buffer.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
        colours.insert(uint32_t { pixels[i] } << 16 | uint32_t { pixels[i + 1] } << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "the drone's picture shows the map";
    Screenshot(engine, "zone_overview_drone_1280x720.png");

    overview->ChangeZone(1);
    for (int i = 0; i < 5; ++i)
        Frame(engine);
    // Without a changed selection the next check would pass on the old zone, where the drone
    // already stood, and prove nothing.
    ASSERT_NE(world->selected, zone);
    EXPECT_TRUE(centred(*world->selected)) << "the drone moves on with the next zone";
    // The close button in its corner takes a player with only a mouse back to the map.
    ASSERT_NE(overview->closeButton.Get(), nullptr) << "the desktop's overview has a close button";
    ASSERT_TRUE(overview->closeButton->ActiveInHierarchy());
    ClickOn(engine, *overview->closeButton.Get());
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    EXPECT_FALSE(overview->IsOpen()) << "a click on the close button closes the overview";
    EXPECT_FALSE(drone->IsActive()) << "closing the overview lands the drone";
}

/// The mean colour of a small square of a picture given bottom row first, at a point of it (0..1 each way);
/// `reach` pixels each way from the middle.
eng::Color32 MeanAt(
    const std::vector<uint8_t>& rgba, int width, int height, eng::Vector2 at, bool topRowFirst, int reach = 2)
{
    // Clamping the middle keeps the whole square inside the picture. At width 1920 and reach 2, x
    // = 0 gives column 2 and the square covers 0 to 4; x = 1 gives 1917 and covers 1915 to 1919.
    // The picture must be at least 2 * reach + 1 pixels each way.
    const int cx = std::clamp(static_cast<int>(at.x * static_cast<float>(width)), reach, width - 1 - reach);
    int cy = std::clamp(static_cast<int>(at.y * static_cast<float>(height)), reach, height - 1 - reach);
    // The point is measured from the bottom, so a picture stored from the top needs its row
    // mirrored: of 1080 rows, 540 becomes 539. The clamped range is symmetric, so the mirrored
    // square still lies inside.
    if (topRowFirst) cy = height - 1 - cy;
    int sum[3] = { 0, 0, 0 };
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + c];
    // Reach 2 gives 5 x 5 = 25 pixels. The divisions below drop the fraction, so a mean can come
    // out up to one step too dark.
    const int count = (2 * reach + 1) * (2 * reach + 1);
    return { static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
        static_cast<uint8_t>(sum[2] / count), 255 };
}

TEST_F(DesktopGameViewWindowTest, TheRegionOverviewShowsTheGreyedMapUnderItsMinimapAndTheBackgroundFileMatchesIt)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    WorldOverview* overview = screen->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    screen->OpenWorldOverview();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(overview->IsOpen());
    const std::shared_ptr<eng::RenderTexture> picture = overview->MinimapPicture();
    ASSERT_NE(picture, nullptr) << "the first showing grabs the minimap's picture";
    const std::vector<uint8_t> shown = picture->ReadPixels();
    std::set<int> shades;
    // Looks at one pixel in 31. Red and blue may differ by 3 at most for the pixel to count as
    // grey, and the red value then stands for its shade.
    for (size_t i = 0; i + 3 < shown.size(); i += 4 * 31) {
        EXPECT_LE(std::abs(int { shown[i] } - int { shown[i + 2] }), 3) << "the picture is grey";
        shades.insert(shown[i]);
    }
    EXPECT_GT(shades.size(), 20u) << "and holds the map, not one colour";
    Screenshot(engine, "world_overview_picture_1280x720.png");

    // The developers' background file of the multiplayer map: the same greyed map, read back from the file.
    auto* grab = engine.GetScenes().FindOfType<korvun::engine::ScreenGrabCamera>();
    ASSERT_NE(grab, nullptr);
    test_support::TempFolder folder;
    const eng::IoValue<std::filesystem::path> written
        = grab->SaveMultiplayerMinimapScreenshot(folder.Path(), "Flood Plains");
    ASSERT_FALSE(written.HasError()) << written.ErrorText();
    EXPECT_EQ(written.Value(), folder.Path() / "flood_plains.png");
    const eng::IoValue<eng::PngImage> file = eng::ReadPng(written.Value());
    ASSERT_FALSE(file.HasError()) << file.ErrorText();
    EXPECT_EQ(file.Value().width, 1920);
    EXPECT_EQ(file.Value().height, 1080);
    EXPECT_FALSE(grab->IsActive()) << "the screen grab's camera is off between pictures";
    // Both pictures are top views about one centre with the same half height; at each zone's centroid they show
    // the same grey.
    const eng::Rect frame = overview->minimap->ShownMapRect();
    // The file is 16:9 and shares the minimap's height on the map, so its half width follows from
    // that height. A frame 90 high has a half height of 45 and gives a half width of 80.
    const float fileHalfWidth = frame.height / 2.0f * 1920.0f / 1080.0f;
    int compared = 0;
    for (const ZoneController* zone : world->zones) {
        const eng::Vector2 c = zone->polygon.ComputeCentroid();
        // The minimap's picture covers exactly the frame, so the position is the distance from the
        // frame's corner over its size.
        const eng::Vector2 inPicture { (c.x - frame.x) / frame.width, (c.y - frame.y) / frame.height };
        // The file has its own width and is measured from the shared centre instead. With a frame
        // 90 high, a centroid 40 to the right of the centre lies at 0.5 + 40 / 160 = 0.75.
        const eng::Vector2 inFile { 0.5f + (c.x - frame.Center().x) / (2.0f * fileHalfWidth),
            0.5f + (c.y - frame.Center().y) / frame.height };
        const eng::Color32 a = MeanAt(shown, picture->Width(), picture->Height(), inPicture, false);
        // The same patch of ground in both: the file shows the map larger than the minimap's picture.
        const int reach = static_cast<int>(std::lround(2.0f * 1080.0f / static_cast<float>(picture->Height())));
        // The reach grows with the ratio of the two heights, as both show the same height of map.
        // A minimap picture 360 high gives 2 * 1080 / 360 = 6, so 13 file pixels stand against 5
        // of the minimap's. The file's rows start at the top, those read from the render texture
        // at the bottom, hence the different flags.
        const eng::Color32 b = MeanAt(file.Value().rgba, 1920, 1080, inFile, true, reach);
        EXPECT_NEAR(a.r, b.r, 40) << zone->ident();
        EXPECT_NEAR(a.b, b.b, 40) << zone->ident();
        ++compared;
    }
    // Guards against a loop that compared few zones or none and so passed without testing much.
    EXPECT_GT(compared, 10);
    const eng::Color32 middle = MeanAt(file.Value().rgba, 1920, 1080, { 0.5f, 0.5f }, true);
    EXPECT_GT(int { middle.r } + middle.g + middle.b, 60) << "the file is not black";
}

/// A tutorial on its desktop map, as `vesko --layout desktop --tutorial` plays it, the player with the mouse.
class DesktopTutorialWindowTest : public DesktopGameViewWindowTest {
protected:
    // Must run before the other helpers, which use the chains it finds. It waits up to 60 frames
    // for the tutorial to appear, then three more, and returns null if the world or the chains are
    // missing. A failed opening is only an EXPECT, because a fatal assertion cannot be used in a
    // function that returns a value; callers therefore assert on the result.
    TutorialChains* Start(eng::Engine& engine, TutorialMode mode)
    {
        EXPECT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "Khost3d.json",
            std::nullopt, Layout::Desktop, mode));
        for (int i = 0; i < 60 && engine.GetScenes().FindOfType<TutorialChains>() == nullptr; ++i)
            Frame(engine);
        for (int i = 0; i < 3; ++i)
            Frame(engine);
        world = engine.GetScenes().FindOfType<WorldController>();
        chains = engine.GetScenes().FindOfType<TutorialChains>();
        return world != nullptr ? chains : nullptr;
    }
    /// The bubble once it has faded in.
    TutorialPopup* Shown(eng::Engine& engine)
    {
        // Looks before it runs a frame, so a bubble that is already opaque is returned without
        // time moving on. After 120 frames without one it gives up with null.
        for (int frame = 0; frame < 120; ++frame) {
            if (TutorialPopup* bubble = chains->current(); bubble != nullptr && bubble->Alpha() >= 1.0f) return bubble;
            Frame(engine);
        }
        return nullptr;
    }
    std::string Page(eng::Engine& engine)
    {
        const TutorialPopup* bubble = Shown(engine);
        return bubble != nullptr ? bubble->CurrentPage() : std::string("(no bubble)");
    }
    void PressOk(eng::Engine& engine)
    {
        TutorialPopup* bubble = Shown(engine);
        ASSERT_NE(bubble, nullptr);
        // Clicks the last button found among the bubble's children. The two frames after it let
        // the tutorial act on the click before the next page is asked for.
        ClickOn(engine, bubble->GetEntity().GetAllInChildren<eng::Button>().back()->GetEntity());
        for (int i = 0; i < 2; ++i)
            Frame(engine);
    }

    // Both point into the scenes of the engine given to Start and do not own anything. They are
    // good only while that engine lives.
    WorldController* world = nullptr;
    TutorialChains* chains = nullptr;
};

/// The civilian welcome's headquarters bubble on the desktop: it names the mouse's click, its arrow runs from it to
/// the zone the cloak opens, and the cloak's panels meet all round that hole.
TEST_F(DesktopTutorialWindowTest, TheHeadquartersBubbleSaysClickAndPointsAtTheZoneItsCloakOpens)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Civilian), nullptr);
    PressOk(engine);
    PressOk(engine);
    ASSERT_EQ(Page(engine), "First, set up your <b>HQ</b>.\nClick the indicated zone.");
    // The civilian tutorial points at this zone too, despite the constant's name. The arrow, the
    // cloak's hole and the click are all about it.
    const ZoneController* start = world->FindZone(std::string(Tutorial::MilitaryStartZone));
    ASSERT_NE(start, nullptr);
    // Page has just matched this bubble's text and no frame has run since, so Shown returns the
    // same bubble at once and it cannot be null here.
    const TutorialPopup* bubble = Shown(engine);
    // ArrowFault and CloakGap describe what is wrong in words. An empty text means nothing was
    // found, and any other text appears in the failure message.
    EXPECT_EQ(test::ArrowFault(*bubble, start->GetAnchors()), "");
    EXPECT_EQ(test::CloakGap(*chains->tutorial()->cloak.Get()), "");
    Screenshot(engine, "tutorial_set_up_hq_1280x720.png");
    ClickOnMap(engine, start->position());
    for (int i = 0; i < 2; ++i)
        Frame(engine);
    EXPECT_EQ(Page(engine), "Now click the button to confirm your decision.");
}

/// The military introduction on the desktop: the insurgents of the zone it highlights are the red diamonds it
/// names, standing on the ground's hills where the player sees them.
TEST_F(DesktopTutorialWindowTest, TheInsurgentsTheMilitaryIntroductionNamesStandOnTheGroundAsRedDiamonds)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Military), nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    ClickOn(engine, screen->clock.Get()->playBackground.Get()->GetEntity());
    // rfind with position 0 can match only at the very start, so a result of 0 means that the page
    // begins with this text. The rest of the page is left open.
    ASSERT_EQ(Page(engine).rfind("To <b>100% stabilise</b> the region", 0), 0u);
    PressOk(engine);
    ASSERT_EQ(Page(engine).rfind("<b>Insurgents</b> have been detected in this zone.", 0), 0u);
    const std::vector<const eng::SpriteRenderer*> insurgents
        = test::InsurgentDotPictures(*world, *world->FindZone(std::string(Tutorial::RebelStartZone)));
    // With no insurgents the loop below would check nothing and pass.
    ASSERT_FALSE(insurgents.empty());
    for (const eng::SpriteRenderer* dot : insurgents) {
        EXPECT_EQ(dot->sprite, eng::Resources::LoadSprite("sprites/dots/rebel"));
        EXPECT_GE(test::ScreenWidthOf(*dot), test::kDiamondPixels) << "large enough to read as a diamond";
        const eng::Vector3 at = dot->GetEntity().GetTransform().Position();
        // The ground's height is looked up at the dot's own x and y. The dot has to stand within
        // 0.01 of it, so a dot left at a fixed height on a hill would fail.
        const std::optional<float> ground = MapGround::StandAt(*world, { at.x, at.y });
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(at.z, *ground, 0.01f) << "on the ground, before the zone looks that would hide it";
    }
}

/// A game the program starts after a tutorial whose window was closed mid-way starts as the program's first game
/// does: its top strip shows no stability bar before the game's tip explains it. The window going takes the
/// tutorial's world with it without the scripts' hooks, and that tutorial must still not carry over.
TEST_F(DesktopTutorialWindowTest, AGameAfterATutorialClosedWithItsWindowShowsNoStabilityBarBeforeTheTip)
{
    // The first round has no tutorial before it and shows how a plain first game starts. The other
    // two must end in the same state.
    for (const std::optional<TutorialMode> before : { std::optional<TutorialMode>(),
             std::optional(TutorialMode::Civilian), std::optional(TutorialMode::Military) }) {
        const std::string left = before ? (*before == TutorialMode::Civilian ? "civilian" : "military") : "none";
        if (before) {
            // The engine lives only in this block, so it is destroyed with the tutorial still
            // unfinished and before the game's own engine is built.
            eng::Engine tutorialWindow(*backend);
            ASSERT_NE(Start(tutorialWindow, *before), nullptr) << left;
            PressOk(tutorialWindow);
            // The world and chains go with the engine at the end of this block, so the fixture's
            // pointers are cleared before they would dangle.
            world = nullptr;
            chains = nullptr;
        }
        eng::Engine engine(*backend);
        WorldController* next = nullptr;
        GameView* screen = nullptr;
        OpenWithHeadquarters(engine, next, screen);
        if (HasFatalFailure()) return;
        ASSERT_NE(screen->gameHUD.Get(), nullptr);
        EXPECT_FALSE(screen->gameHUD->StabilityBarShown()) << "after the " << left << " tutorial";
        // IsActive is asked of the class and not of an object in the new engine, so it would also
        // show a tutorial mode left over from the engine before.
        EXPECT_FALSE(Tutorial::IsActive()) << "after the " << left << " tutorial";
    }
}

/// The desktop's speed buttons light one speed at a time: the fastest alone once clicked, and again alone once a
/// dialog that held time has been answered.
/// The points of a zone's ground seen in the window clear of the interface's strips, as picture columns and rows.
std::vector<std::pair<int, int>> GroundPixelsOf(WorldController& world, const ZoneController& zone)
{
    constexpr int kTopStrip = 110;
    constexpr int kBottomBar = 600;
    constexpr int kSteps = 24;
    std::vector<std::pair<int, int>> pixels;
    const eng::Rect bounds = zone.polygon.absBounds();
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            // Lays a grid over the zone's bounding box without its edges, 23 x 23 = 529 points at
            // most. In a box 48 wide, i = 12 lies 24 from its left side.
            const eng::Vector2 at { bounds.x + bounds.width * static_cast<float>(i) / kSteps,
                bounds.y + bounds.height * static_cast<float>(j) / kSteps };
            const std::optional<float> z = MapGround::StandAt(world, at);
            // The box is larger than the zone's polygon, so points outside the zone are dropped,
            // as are those for which no ground height is found.
            if (!z || !zone.Contains(at)) continue;
            const eng::Vector3 seen = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, *z });
            const int column = static_cast<int>(seen.x);
            // Screen points count y from the bottom and picture rows from the top, so y = 0
            // becomes row 719. Rows 110 to 599 are kept. Two points may fall on the same pixel,
            // and both then count.
            const int row = 720 - 1 - static_cast<int>(seen.y);
            if (column >= 0 && column < 1280 && row >= kTopStrip && row < kBottomBar) pixels.emplace_back(column, row);
        }
    return pixels;
}

TEST_F(DesktopGameViewWindowTest, AZoneTheGovernmentTakesShowsItsNewTintOnTheGroundOnceItRestsAsWhileItChanged)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    ASSERT_NE(world, nullptr);
    test_support::TempFolder folder;
    // The picture is requested first and written by the frame that follows, so taking one also
    // moves the game on by a frame. A picture that cannot be read comes back empty.
    const auto shot = [&](const std::string& name) {
        backend->RequestScreenshot(folder.Path() / name);
        Frame(engine);
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        eng::IoValue<eng::PngImage> image = eng::ReadPng(folder.Path() / name);
        EXPECT_FALSE(image.HasError()) << image.ErrorText();
        return image.HasError() ? eng::PngImage {} : image.Value();
    };
    // The share of the zone's points whose colour differs between two pictures by more than shading drift and the
    // hex lattice's lines, which the resting ground lays on a little softer.
    constexpr int kDrift = 24;
    const auto differing
        = [&](const eng::PngImage& a, const eng::PngImage& b, const std::vector<std::pair<int, int>>& pixels) {
              // An empty picture counts as wholly different, so the checks that expect two
              // pictures to be alike fail instead of passing on missing data.
              if (a.rgba.empty() || b.rgba.empty()) return 1.0f;
              int differ = 0;
              for (const auto& [column, row] : pixels) {
                  const test_support::ScreenPixel p = test_support::PixelAt(a, column, row);
                  const test_support::ScreenPixel q = test_support::PixelAt(b, column, row);
                  // The channel that differs most decides. Differences of 10, 25 and 3 count the
                  // point as changed, while 24 in every channel does not.
                  if (std::max({ std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b) }) > kDrift) ++differ;
              }
              return static_cast<float>(differ) / static_cast<float>(pixels.size());
          };
    const eng::PngImage earlier = shot("earlier.png");
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    const eng::PngImage before = shot("before.png");
    // The zone whose ground stood still between those two pictures (clouds drift over the zones not yet seen),
    // other than the headquarters'.
    ZoneController* zone = nullptr;
    std::vector<std::pair<int, int>> pixels;
    float stillest = 1.0f;
    for (ZoneController* candidate : world->zones) {
        std::vector<std::pair<int, int>> seen = GroundPixelsOf(*world, *candidate);
        // The first zone holds the headquarters and is left out. The least of 100 visible points
        // keeps one pixel from weighing more than a hundredth of the share, and keeps the division
        // in differing away from zero.
        if (candidate == world->zones.front() || seen.size() < 100) continue;
        // Keeps the zone with the smallest change so far, and the first one on a tie. As the
        // search starts at 1, a zone whose points all changed is never chosen.
        if (const float moved = differing(earlier, before, seen); moved < stillest) {
            stillest = moved;
            zone = candidate;
            pixels = std::move(seen);
        }
    }
    ASSERT_NE(zone, nullptr);
    // The chosen ground must change by less than 2 in 100 points on its own. The 20 in 100 asked
    // for below can then be put down to the tint and not to clouds or shading.
    ASSERT_LT(stillest, 0.02f) << zone->ident() << ": a zone's ground in the view stands still";

    ASSERT_FALSE(zone->simulation->zone_gov_control) << zone->ident() << " is not yet held";
    // Set directly on the zone's simulation, so that nothing else in the game changes along with
    // the tint.
    zone->simulation->zone_gov_control = true;
    Frame(engine);
    const eng::PngImage changing = shot("changing.png");
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    const eng::PngImage resting = shot("resting.png");

    // Three comparisons belong together: the first two show that the new tint appears and is still
    // there 20 frames later, the third that the resting ground matches the changing one. Without
    // the third, a tint that settled into another colour would pass.
    EXPECT_GT(differing(before, changing, pixels), 0.2f) << zone->ident() << ": the government's tint shows at once";
    EXPECT_GT(differing(before, resting, pixels), 0.2f) << zone->ident() << ": and stays once the zone rests";
    EXPECT_LT(differing(changing, resting, pixels), 0.02f) << zone->ident() << ": the resting ground looks as it did";
}

TEST_F(DesktopGameViewWindowTest, TheSpeedButtonsLightTheFastestAloneAlsoAfterADialogHeldTime)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    Clock* clock = screen->clock.Get();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->fasterBackground.Get(), nullptr);
    // Lists each button whose background is not in the clock's off colour, from pause to 3x.
    // Comparing the whole list with a single name proves that this button is lit and the others
    // are not.
    const auto lit = [clock] {
        std::vector<std::string> shown;
        const std::pair<const char*, eng::Image*> buttons[]
            = { { "pause", clock->pauseBackground.Get() }, { "1x", clock->playBackground.Get() },
                  { "2x", clock->fastBackground.Get() }, { "3x", clock->fasterBackground.Get() } };
        for (const auto& [name, background] : buttons)
            if (background->color != clock->offColor) shown.emplace_back(name);
        return shown;
    };
    ClickOn(engine, clock->fasterBackground.Get()->GetEntity());
    Frame(engine);
    EXPECT_TRUE(world->simulator->IsSpeed(Simulator::GameSpeed::Faster));
    EXPECT_EQ(lit(), std::vector<std::string> { "3x" });
    // The speed is left at the fastest when the dialog opens, so the later checks can show that
    // answering it brings back that same speed and not the normal one.
    screen->ShowDialog("A dialog holds time", "While it is open the clock stands", "", nullptr, false, 0);
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    EXPECT_EQ(lit(), std::vector<std::string> { "pause" }) << "the pause is red while the dialog holds time";
    EventPopup* popup = screen->eventPopup.Get();
    ASSERT_NE(popup, nullptr);
    // Answers the dialog through the first button found in it, with a real click, so that time is
    // released the way a player would release it.
    ClickOn(engine, popup->popup.Get()->GetEntity().GetInChildren<eng::Button>()->GetEntity());
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    EXPECT_TRUE(world->simulator->IsSpeed(Simulator::GameSpeed::Faster));
    EXPECT_EQ(lit(), std::vector<std::string> { "3x" }) << "resuming at the fastest speed lights it alone";
}

} // namespace
} // namespace korvun::game
