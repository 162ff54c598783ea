// What the game screen draws over what, on both layouts: the negotiation bar stays under the windows the player
// opens, the desktop's bottom bar leaves the region's bars to its top strip and nothing under its television, and
// the desktop region overview keeps a long list of zones inside its window.

#include "GameViewWindowSteps.h"

#include "game/map/PeaceBar.h"
#include "game/menus/OperationTV.h"
#include "game/view/ListNewsItem.h"
#include "game/view/RegionWindow.h"
#include "game/world/NewsSystem.h"

#include "eng/io/Png.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

/// An interface element's rectangle on the screen, in pixels from the bottom left.
eng::Rect RectOf(const eng::Entity& element)
{
    // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so their difference
    // gives width and height: corners at (10, 20) and (110, 70) make a rectangle at 10, 20 that is
    // 100 wide and 50 high.
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    return { corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y };
}

// The rectangle two elements share, or none when they meet by less than 4 pixels in either
// direction. Neighbours that merely touch, or whose edges differ by rounding, therefore do not
// count as overlapping.
std::optional<eng::Rect> Overlap(const eng::Rect& a, const eng::Rect& b)
{
    const float left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y, b.y), top = std::min(a.y + a.height, b.y + b.height);
    // Spans of 0 to 100 and 97 to 200 share 3 pixels and give none. Rectangles that lie apart give
    // a negative difference and leave here too.
    if (right - left < 4.0f || top - bottom < 4.0f) return std::nullopt;
    return eng::Rect { left, bottom, right - left, top - bottom };
}

/// The share of the pixels of the screen rectangle that differ between two pictures of the window.
double ChangedShare(const eng::PngImage& a, const eng::PngImage& b, const eng::Rect& area)
{
    // Both pictures must have the same size, because one index serves both, and the area must lie
    // inside them. The loops leave out a rim about a pixel wide, where a fractional edge would mix
    // in what lies beside the area.
    int changed = 0, all = 0;
    for (int y = static_cast<int>(area.y) + 1; y < static_cast<int>(area.y + area.height) - 1; ++y)
        for (int x = static_cast<int>(area.x) + 1; x < static_cast<int>(area.x + area.width) - 1; ++x) {
            // The area counts y from the bottom while the picture's rows run from the top, so y is
            // turned over: in a picture 720 high, y = 0 reads row 719. Each pixel takes four
            // bytes, of which the loop below compares the first three.
            const size_t at = (static_cast<size_t>(a.height - 1 - y) * static_cast<size_t>(a.width) + x) * 4;
            int difference = 0;
            for (size_t channel = 0; channel < 3; ++channel)
                difference += std::abs(int { a.rgba[at + channel] } - int { b.rgba[at + channel] });
            // The three channel differences are summed before the test, so small shifts in shading
            // pass: 8 in each channel makes 24 and does not count, while 9, 8 and 8 make 25 and
            // do.
            changed += difference > 24 ? 1 : 0;
            ++all;
        }
    // An area without inner pixels gives 0 rather than a division by zero. A rectangle from
    // Overlap has at least 4 pixels each way, so it leaves at least 2 by 2 to compare.
    return all > 0 ? static_cast<double>(changed) / all : 0.0;
}

/// Steps shared by both layouts' game screens.
template <class Base> class GameScreenLayers : public Base {
protected:
    /// FloodPlains with its headquarters placed, time standing still.
    void OpenPaused(eng::Engine& engine, WorldController*& world, GameView*& screen)
    {
        // A failed assertion in here returns only from the helper that made it. The world may then
        // still be null, hence the check below, and each case asks HasFatalFailure before it uses
        // either pointer.
        this->OpenWithHeadquarters(engine, world, screen);
        if (world != nullptr) world->simulator->Pause();
    }
    /// The next frame's picture, read back.
    eng::PngImage Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path file = std::filesystem::current_path() / "game-view-window" / name;
        std::filesystem::create_directories(file.parent_path());
        // The request only names the file; the frame that follows writes it. The status and the
        // file may therefore be looked at only after that frame.
        this->backend->RequestScreenshot(file);
        this->Frame(engine);
        EXPECT_EQ(this->backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        eng::IoValue<eng::PngImage> read = eng::ReadPng(file);
        EXPECT_FALSE(read.HasError()) << read.ErrorText();
        // A picture that cannot be read comes back empty after the failure is recorded, so a
        // caller has to check `rgba` before indexing into it.
        return read.HasError() ? eng::PngImage {} : read.Value();
    }
    /// The region's peace talks under way, handed to the screen as its turn would; time stands still.
    static void StartPeaceTalks(WorldController& world, GameView& screen)
    {
        world.simulator->Pause();
        // Past the turns in which the large project's bar stays closed.
        Simulator::SetGameturn(6);
        world.simulation->taliban_negotiation_started = true;
        world.simulation->negotiation_peace_perc = 0.35f;
        // With the simulator paused no turn brings the new state to the screen, so it is handed
        // over by hand, after the talks' fields are set.
        screen.SimulateQ0(*world.simulation, world);
    }
    /// With the window open, the negotiation bar opening over the map changes nothing of the window where the two
    /// meet: the window covers it. The picture with the bar under the window is kept as `name`.
    void ExpectThePeaceBarUnder(
        eng::Engine& engine, WorldController& world, GameView& screen, Window& window, const std::string& name)
    {
        // The window has to be open and the bar still closed at this point, or the first picture
        // would not show the window without the bar.
        ASSERT_TRUE(window.IsOpen());
        auto* bar = dynamic_cast<PeaceBar*>(screen.peaceButton.Get());
        ASSERT_NE(bar, nullptr) << "the screen holds the negotiation bar";
        ASSERT_FALSE(bar->IsOpen());
        // This picture must come before the talks start. World time is already paused by the
        // callers, which leaves the bar as the intended difference between the two pictures.
        const eng::PngImage without = Picture(engine, "without_peace_bar.png");
        StartPeaceTalks(world, screen);
        for (int frame = 0; frame < 40; ++frame)
            this->Frame(engine);
        ASSERT_TRUE(bar->IsOpen()) << "the talks open the bar";
        this->Screenshot(engine, name);
        const eng::PngImage with = Picture(engine, "with_peace_bar.png");
        ASSERT_FALSE(with.rgba.empty() || without.rgba.empty());
        // The bar's place is measured once it is open. Requiring an overlap keeps the comparison
        // from passing merely because the two never meet.
        const std::optional<eng::Rect> met
            = Overlap(RectOf(bar->progressIndicator.Get()->GetEntity()), RectOf(window.panelGroup.Get()->GetEntity()));
        ASSERT_TRUE(met.has_value()) << "the bar's place lies under the window";
        // The one percent leaves room for a few stray pixels: a shared area of 200 by 50 has 198
        // by 48 = 9504 compared pixels, of which 95 may change but not 96.
        EXPECT_LT(ChangedShare(without, with, *met), 0.01) << "the bar shows through the window";
    }
};

using PhoneGameScreenLayers = GameScreenLayers<GameViewWindowTest>;
using DesktopGameScreenLayers = GameScreenLayers<DesktopGameViewWindowTest>;

TEST_F(PhoneGameScreenLayers, TheNewsWindowWithLongEntriesCoversTheNegotiationBarAndKeepsEachEntryInItsRow)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenPaused(engine, world, screen);
    if (HasFatalFailure()) return;
    AnswerDialogs(engine);
    NewsPage* page = screen->newsPage.Get();
    ASSERT_NE(page, nullptr);
    for (const char* line : { "Unofficial contact with Insurgent leaders - Contact delayed",
             "Flood defences funded in Riverside - The plains below the river are safe for another season",
             "Insurgents attack a convoy on the road to Millbrook - Supplies lost and the drivers taken",
             "Water Supplies initiative funded" })
        screen->AddNews(NewsEntry(line, 1, -1));
    page->Open();
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    // Each entry's text is laid out whole inside its own row.
    std::vector<std::string> shown, spilling;
    for (ListNewsItem* row : page->GetEntity().GetAllInChildren<ListNewsItem>()) {
        eng::Label* title = row->title.Get();
        // Rows with no title, no text or out of sight are passed over, so the count below is of
        // entries the player can read.
        if (title == nullptr || title->Text().empty() || !row->GetEntity().ActiveInHierarchy()) continue;
        shown.push_back(title->Text());
        const eng::Rect own = RectOf(row->GetEntity()), text = RectOf(title->GetEntity());
        // Half a pixel of rounding is allowed at the top and bottom: in a row from 100 to 140,
        // text from 99.6 to 140.4 is inside. Only the height is compared here; the label's own
        // `fits` is asked as well.
        const bool inside = text.y >= own.y - 0.5f && text.y + text.height <= own.y + own.height + 0.5f;
        if (!title->Laid().fits || !inside) spilling.push_back(title->Text());
    }
    EXPECT_EQ(shown.size(), 4u) << "every entry has its row";
    // Comparing lists rather than a count makes a failure print the texts that spill.
    EXPECT_EQ(spilling, std::vector<std::string>()) << "an entry spills out of its row";
    ExpectThePeaceBarUnder(engine, *world, *screen, *page, "news_page_over_peace_bar_540x960.png");
}

TEST_F(DesktopGameScreenLayers, TheDecisionWindowCoversTheNegotiationBar)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenPaused(engine, world, screen);
    if (HasFatalFailure()) return;
    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    const std::shared_ptr<BaseGameDecisions::EngagedDecision> card
        = decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
    Frame(engine);
    ASSERT_TRUE(card && card->view && card->view->show) << "the decision window gives the card's marker its way in";
    // The window is opened through the function its marker holds, without a click on the map, so
    // the case does not depend on where the camera looks.
    card->view->show(false, false);
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    auto* window = dynamic_cast<DecisionWindow*>(screen->decisionWindow.Get());
    ASSERT_NE(window, nullptr);
    ExpectThePeaceBarUnder(engine, *world, *screen, *window, "decision_window_over_peace_bar_1280x720.png");
}

TEST_F(DesktopGameScreenLayers, TheBottomBarLeavesTheRegionsBarsToTheTopStripAndNothingUnderItsTelevision)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenPaused(engine, world, screen);
    if (HasFatalFailure()) return;
    // Both bars shown, as the scripted events that explain reputation and stability show them.
    screen->ShowAuthorityBar(true);
    screen->ShowStabilityBar(true);
    // Time is paused, so the screen gets the state by hand once both bars have been asked for.
    screen->SimulateQ0(*world->simulation, *world);
    for (int frame = 0; frame < 20; ++frame)
        Frame(engine);
    BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    const OperationTV* tv = bar->GetEntity().GetInChildren<OperationTV>();
    ASSERT_NE(tv, nullptr) << "the desk's television stands in the bottom bar";
    const eng::Rect set = RectOf(tv->GetEntity());
    // Every bar of the region's reputation and stability on the screen, and where.
    int stability = 0, reputation = 0;
    for (korvun::ui::ProgressIndicator* shown : screen->GetEntity().GetAllInChildren<korvun::ui::ProgressIndicator>()) {
        // Either bar may belong to the bottom bar or to the HUD. Matching against both owners
        // means a bar shown in both places counts twice and fails the checks for exactly one.
        const bool isReputation = shown == bar->authorityBar.Get() || shown == screen->gameHUD->authorityBar.Get();
        const bool isStability = shown == bar->stabilityBar.Get() || shown == screen->gameHUD->stabilityBar.Get();
        if (!isReputation && !isStability) continue;
        reputation += isReputation ? 1 : 0;
        stability += isStability ? 1 : 0;
        EXPECT_FALSE(Overlap(RectOf(shown->GetEntity()), set).has_value())
            << (isReputation ? "the reputation bar" : "the stability bar") << " lies under the television";
    }
    EXPECT_EQ(reputation, 1) << "the reputation bar shows once";
    EXPECT_EQ(stability, 1) << "the stability bar shows once";
    Screenshot(engine, "bottom_bar_desktop_1280x720.png");
}

TEST_F(DesktopGameScreenLayers, TheRegionOverviewKeepsTwentyOneStableZonesInsideItsWindowAndScrollsToTheLast)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenPaused(engine, world, screen);
    if (HasFatalFailure()) return;
    ASSERT_GE(world->zones.size(), 21u);
    // The zones past the first 21 are cleared explicitly, so the expected number of rows does not
    // depend on how the map starts. The flags are set before the window opens and fills its list.
    for (size_t i = 0; i < world->zones.size(); ++i)
        world->zones[i]->local().zone_gov_control = i < 21;
    RegionWindow* window = screen->region();
    ASSERT_NE(window, nullptr);
    window->OpenWithDefault();
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_TRUE(window->IsOpen());
    window->SwitchRegion();
    window->ReloadGUI();
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    Screenshot(engine, "region_window_stable_zones_1280x720.png");

    const eng::Entity* rowTemplate = window->templateStable.Get();
    ASSERT_NE(rowTemplate, nullptr);
    const eng::Rect panel = RectOf(window->panelGroup.Get()->GetEntity());
    // The rows are looked up under the template's parent, and the scrolling box is searched for
    // from there upwards.
    const auto* list = rowTemplate->GetTransform().Parent()->GetEntity().GetInParents<eng::ScrollRect>();
    ASSERT_NE(list, nullptr) << "a long list scrolls";
    const eng::Rect shownPart = RectOf(list->GetEntity());
    EXPECT_GE(shownPart.y, panel.y) << "the list stands inside the window";
    std::vector<std::string> rows, cut;
    // Collects the labels afresh at each call, leaving out those without text. It runs once before
    // and once after scrolling, so no label pointer is kept across the frames between.
    const auto rowsNow = [&] {
        std::vector<eng::Label*> names;
        for (eng::Label* name : rowTemplate->GetTransform().Parent()->GetEntity().GetAllInChildren<eng::Label>())
            if (!name->Text().empty()) names.push_back(name);
        return names;
    };
    for (eng::Label* name : rowsNow()) {
        rows.push_back(name->Text());
        const eng::Rect at = RectOf(name->GetEntity());
        const bool inside = at.y >= shownPart.y - 0.5f && at.y + at.height <= shownPart.y + shownPart.height + 0.5f;
        const bool outside = at.y + at.height <= shownPart.y + 0.5f || at.y >= shownPart.y + shownPart.height - 0.5f;
        // A row is cut when it is neither wholly inside nor wholly outside. With a list from 100
        // to 400, a row from 90 to 110 is cut, while one from 75 to 95 is merely scrolled out of
        // sight.
        if (!inside && !outside) cut.push_back(name->Text());
    }
    EXPECT_EQ(rows.size(), 21u) << "every stable zone has its row";
    EXPECT_EQ(cut, std::vector<std::string>()) << "no row is cut by the list's edge";
    // The wheel over the list brings the last row into the list's box.
    for (int notch = 0; notch < 25; ++notch) {
        // The pointer is put over the list's centre before each notch, so the wheel acts there.
        // The position counts from the bottom and SDL counts from the top, so the window's height
        // goes along.
        eng::test::Mouse(
            SDL_MOUSEMOTION, { shownPart.x + shownPart.width / 2, shownPart.y + shownPart.height / 2 }, 720);
        SDL_Event wheel {};
        wheel.type = SDL_MOUSEWHEEL;
        // A negative y turns the wheel towards the user, which scrolls down. The whole and the
        // precise amount are set alike, so it does not matter which one is read.
        wheel.wheel.y = -1;
        wheel.wheel.preciseY = -1.0f;
        eng::test::Push(wheel);
        Frame(engine);
    }
    // Further frames let any scrolling still under way come to rest before the last row is
    // measured.
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    const std::vector<eng::Label*> after = rowsNow();
    ASSERT_FALSE(after.empty());
    const eng::Rect last = RectOf(after.back()->GetEntity());
    EXPECT_GE(last.y, shownPart.y - 0.5f) << after.back()->Text() << " is brought into the list";
    EXPECT_LE(last.y + last.height, shownPart.y + shownPart.height + 0.5f);
}

} // namespace
} // namespace korvun::game
