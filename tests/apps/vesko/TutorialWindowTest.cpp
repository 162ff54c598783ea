/*
 * Plays the tutorials through a 540 by 960 window with simulated mouse and key events, and checks
 * the bubbles' pages, the windows and the game's state, some moments also against reference
 * pictures. A test creates its engine, calls `Start` to fill `world` and `chains`, then alternates
 * between waiting for a bubble and answering it with a click, tap or drag. Both the waiting and
 * the answering run frames, so game time passes during either. The helpers rest on the state the
 * earlier ones left: the Operation screen is reached through the welcome, and a hex is clicked
 * before its Fund button.
 */
#include "LevelView.h"
#include "LevelWindowSteps.h"
#include "ScreenshotComparison.h"
#include "TutorialChecks.h"

#include "game/app/shell/VeskoFoundationServices.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/TechCardView.h"
#include "game/hud/TutorialChains.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/Cloak.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/TabGroup.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/windows/SettingsScreen.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"
#include "foundation/view/ProgressIndicator.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedFoundationServices.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

constexpr int kWidth = 540;
// Goes along with each point handed to `eng::test::Mouse`: SDL counts y down from the window's
// top, while the interface's rectangles count it up from the bottom. It must stay the height the
// fixture was built with.
constexpr int kHeight = 960;
/// Frames of a game turn at the fast speed on the window's fixed clock, with room to spare.
constexpr int kTurnFrames = 60;

/// A tutorial played in the phone window as `vesko --tutorial` plays it, with the mouse as the player's finger.
class TutorialWindowTest : public test::LevelWindowSteps<kWidth, kHeight> {
protected:
    // Each frame also moves the game on, so a count chosen to let the interface settle spends game
    // time as well. A count of zero runs nothing.
    void Frames(eng::Engine& engine, int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame(engine);
    }
    /// A tap on the map; the bubble's step sees it at its next frame.
    void TapOnMap(eng::Engine& engine, eng::Vector2 at)
    {
        ClickOnMap(engine, at);
        Frames(engine, 2);
    }
    /// Starts the tutorial's game; the chains once the screen stands.
    TutorialChains* Start(eng::Engine& engine, TutorialMode mode)
    {
        const std::filesystem::path level
            = std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "Khost2d.json";
        // A result that tests true counts as the failure here. The check is an EXPECT because
        // `Start` returns a pointer, and gtest's fatal ASSERT macros work only in functions that
        // return void; the tests assert on the returned chains instead.
        EXPECT_FALSE(view.Open(engine, level, std::nullopt, Layout::Phone, mode));
        // Ends as soon as a main camera exists, after ten frames at the latest. Map taps and drags
        // need that camera to turn map points into window points.
        for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
            Frame(engine);
        Frames(engine, 3);
        // Both pointers are borrowed from the engine's scenes. The engine is a local of the test
        // body, so they must not be used once that body has ended.
        world = engine.GetScenes().FindOfType<WorldController>();
        chains = engine.GetScenes().FindOfType<TutorialChains>();
        return chains;
    }
    /// The bubble once fully shown; its page is the one the player reads.
    TutorialPopup* ShownBubble(eng::Engine& engine)
    {
        // The bubble is looked at before a frame is run, so one that is already opaque is returned
        // without any time passing. After 120 frames without an opaque bubble the answer is null,
        // and slower arrivals need `WaitForBubble` or `NextBubble`.
        for (int frame = 0; frame < 120; ++frame) {
            TutorialPopup* shown = chains->current();
            if (shown != nullptr && shown->Alpha() >= 1.0f) return shown;
            Frame(engine);
        }
        return nullptr;
    }
    std::string Page(eng::Engine& engine)
    {
        TutorialPopup* shown = ShownBubble(engine);
        return shown != nullptr ? shown->CurrentPage() : std::string("(no bubble)");
    }
    /// Presses the bubble's OK button with the mouse.
    void PressOk(eng::Engine& engine)
    {
        // A failed ASSERT leaves only this method; the caller carries on unless it looks at
        // `HasFatalFailure`.
        TutorialPopup* shown = ShownBubble(engine);
        ASSERT_NE(shown, nullptr);
        // The OK button is taken to be the last one in the order the children are listed, and a
        // bubble needs at least two buttons to count as having one. Adding a button after OK in
        // the bubble would move the click to the new one.
        const std::vector<eng::Button*> buttons = shown->GetEntity().GetAllInChildren<eng::Button>();
        ASSERT_GE(buttons.size(), 2u) << "the bubble with an OK button";
        const std::array<eng::Vector3, 4> corners = buttons.back()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and
        // (180, 240) give (140, 220).
        Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
        Frames(engine, 2);
    }
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        // Ten frames let fades and movements come to rest before the picture is compared. The game
        // runs on during them, so adding a screenshot shifts the timing of what follows.
        Frames(engine, 10);
        ExpectFrameLikeReference(engine, "tutorial-window", name);
    }
    /// A click in the middle of an interface element, as the player's finger lands on it.
    void ClickOn(eng::Engine& engine, const eng::Entity& element)
    {
        // The element must carry a `UiRect`, as its corners are read straight away. The click goes
        // to a window point, so whatever lies on top there receives it, a cloak for instance, and
        // not necessarily the element.
        const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
        Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
        Frames(engine, 3);
    }
    /// The command window once it has faded in or out.
    void Settle(eng::Engine& engine) { Frames(engine, 40); }
    CommandWindow* Window(eng::Engine& engine)
    {
        // Null both when there is no game screen and when its command window is of another type,
        // since `dynamic_cast` yields null for a mismatch and for a null pointer alike.
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        return screen != nullptr ? dynamic_cast<CommandWindow*>(screen->commandWindow.Get()) : nullptr;
    }
    /// The initiative's hex clicked on the card's grid.
    void ClickHex(eng::Engine& engine, CommandWindow& window, const char* ident)
    {
        TechCardView* card = window.techs.Get();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->techs(), nullptr);
        // Only the tab on show is searched, so the right tab has to be clicked before this is
        // called. The click point then comes from the grid, which works out the centre of the
        // tile.
        const ui::HexTile* hex = card->techs()->GetHexTileByTech(ident);
        ASSERT_NE(hex, nullptr) << ident << " on the tab shown";
        Click(engine, card->grid.Get()->ScreenCentre(*hex));
        Frames(engine, 3);
    }
    // `rfind` with position 0 can match only at the very start, so this is a prefix test: "Fund it
    // here" against "Fund it here (it will cost" gives 0, and a match further in gives `npos`.
    bool Starts(eng::Engine& engine, const std::string& prefix) { return Page(engine).rfind(prefix, 0) == 0; }
    /// Presses OK on every bubble while its page starts with one of the prefixes.
    void ReadThrough(eng::Engine& engine, const std::vector<std::string>& prefixes)
    {
        // Each prefix stands for one page, in order, and gets one press. A wrong page is reported
        // but OK is pressed all the same, so one missing bubble shifts every later comparison by
        // one.
        for (const std::string& prefix : prefixes) {
            SCOPED_TRACE(prefix);
            EXPECT_TRUE(Starts(engine, prefix)) << Page(engine);
            PressOk(engine);
        }
    }
    /// The welcome read, the headquarters placed and the bars read: the bubble sends the player to the Operation
    /// screen.
    void PlayTheWelcome(eng::Engine& engine)
    {
        ReadThrough(engine, { "Welcome to <b>Vesko</b>", "Your <b>Operation</b> is called" });
        EXPECT_EQ(Page(engine), "First, set up your <b>HQ</b>.\nTap the indicated zone.");
        // Taps on the map take map coordinates, as `Centre` gives them, unlike `Click`, which
        // takes window pixels.
        TapOnMap(engine, Centre("Uniform"));
        EXPECT_EQ(Page(engine), "Now tap the button to confirm your decision.");
        // The `Bubble` here is the confirm button that the tap put on the map as a token, not the
        // tutorial's speech bubble. Exactly one must exist before `front()` is read on the next
        // line.
        ASSERT_EQ(world->tokens->GetTokens<korvun::game::Bubble>().size(), 1u);
        TapOnMap(engine, world->tokens->GetTokens<korvun::game::Bubble>().front()->position());
        Frames(engine, 3);
        ReadThrough(engine,
            { "The <b>Stability Bar</b>", "This is your <b>Reputation Bar</b>.", "<b>Stability</b> depends",
                "You can see how many <b>Supporters</b>" });
    }
    /// The welcome's Operation screen: the command button, the civilian tab, the two services initiatives, the X.
    void PlayTheOperationScreen(eng::Engine& engine)
    {
        // Expects the state `PlayTheWelcome` leaves behind: its last page read, the map showing
        // and the bubble pointing at the command button.
        Tutorial* tutorial = chains->tutorial();
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        CommandWindow* window = Window(engine);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(screen->commandButton.Get(), nullptr);
        EXPECT_TRUE(Starts(engine, "To get more <b>Supporters</b>"));
        ClickOn(engine, *screen->commandButton.Get());
        Settle(engine);
        ASSERT_TRUE(window->IsOpen()) << "the command button opens the window in the tutorial";
        const eng::Transform* header = window->GetEntity().GetTransform().Find("Panel/Box/Header/Title");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetEntity().Get<eng::Label>()->Text(), "Operation") << "the screen the bubble named";
        EXPECT_EQ(Page(engine), "Let's head to the <b>Civilian Initiatives</b> screen.");
        Screenshot(engine, "tutorial_civilian_tab_540x960.png");
        ClickOn(engine, window->tabCivilian.Get()->GetEntity());
        ReadThrough(engine, { "Here you choose to fund <b>Initiatives</b>" });
        EXPECT_EQ(Page(engine), "Tap here to access different types of <b>Services Initiatives</b>.");
        TechCardView* card = window->techs.Get();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->buyButton.Get(), nullptr);
        // The one Fund button serves both initiatives, so the reference is taken once before the
        // loop; which initiative it buys depends on the hex selected at that moment.
        const eng::Entity& buy = card->buyButton.Get()->GetEntity();

        // Each services initiative: its hex, then its Fund button, which the cloak leaves open to the finger while it
        // darkens the rest of the window.
        struct Initiative {
            const char* ident;
            const char* hexBubble;
            const char* hexScreenshot;
            const char* screenshot;
        };
        // The order matters: the bubbles ask for these two initiatives one after the other. The
        // null names leave the second one without screenshots.
        const std::array<Initiative, 2> initiatives { {
            { "services_discussions", "Tap here to access different types of <b>Services Initiatives</b>.",
                "tutorial_services_hex_540x960.png", "tutorial_fund_services_540x960.png" },
            { "water_supplies", "Now you can access the <b>Water Supplies Initiative</b>.", nullptr, nullptr },
        } };
        for (const Initiative& initiative : initiatives) {
            SCOPED_TRACE(initiative.ident);
            // For the first initiative this repeats the check made before the loop; for the second
            // it proves that funding the first one moved the bubble on.
            EXPECT_EQ(Page(engine), initiative.hexBubble);
            if (initiative.hexScreenshot != nullptr) Screenshot(engine, initiative.hexScreenshot);
            ClickHex(engine, *window, initiative.ident);
            EXPECT_TRUE(Starts(engine, "Fund it here (it will cost <b>")) << "the hex's click moves the bubble on";
            if (const TutorialPopup* fund = ShownBubble(engine)) {
                // `ArrowFault` answers with a description of what is wrong, so comparing it with
                // empty text prints that description when the test fails.
                EXPECT_EQ(test::ArrowFault(*fund, korvun::engine::UIAnchors::FromElement(*buy.Get<eng::UiRect>())), "")
                    << "the arrow runs from the bubble to the Fund button";
            }
            ASSERT_TRUE(card->IsSelected(initiative.ident));
            ASSERT_TRUE(buy.ActiveInHierarchy()) << "the Fund button of the selected initiative";
            // A raycast at the button's middle shows what a finger would hit without pressing
            // anything. The hit may be a picture or caption inside the button, hence the climb
            // through the parents in `Within`.
            const eng::Entity* funding = UnderTheFinger(engine, buy);
            EXPECT_TRUE(Within(funding, buy))
                << "the finger on Fund lands on " << (funding != nullptr ? funding->name : std::string("nothing"));
            // The counterpart of the check above: a tab outside the cloak's hole must be covered,
            // so here the hit has to belong to the cloak.
            const eng::Entity* tabs = UnderTheFinger(engine, window->tabGovernment.Get()->GetEntity());
            EXPECT_TRUE(Within(tabs, tutorial->cloak.Get()->GetEntity()))
                << "the cloak darkens the window's tabs; the finger lands on "
                << (tabs != nullptr ? tabs->name : std::string("nothing"));
            if (initiative.screenshot != nullptr) Screenshot(engine, initiative.screenshot);
            ClickOn(engine, buy);
            EXPECT_TRUE(card->IsApplied(initiative.ident)) << "the Fund button funds the initiative";
        }
        // Funding both initiatives does not complete the module; it is still running here and
        // counts as completed only after the window has been closed below.
        EXPECT_TRUE(tutorial->IsModule(Tutorial::Module::INTRODUCTION)) << "the module goes on to the X";

        EXPECT_TRUE(Starts(engine, "Here you can see your <b>Support Level</b> has slightly increased."));
        EXPECT_NE(window->proGovernment.Get()->valueLabel.Get()->Text(), "0%")
            << "the support the bubble points at has risen with the two initiatives";
        ReadThrough(engine,
            { "Here you can see your <b>Support Level</b> has slightly increased.",
                "You can see how much <b>money</b> you have here." });
        EXPECT_EQ(Page(engine), "Tap the X button to head back to the main map.");
        ClickOn(engine, window->closeButton.Get()->GetEntity());
        Settle(engine);
        EXPECT_FALSE(window->IsOpen()) << "the X closes the Operation screen";
        // The module's completion is looked up some frames after the window has faded out, which
        // gives the tutorial time to notice the closing.
        Frames(engine, 20);
        EXPECT_TRUE(tutorial->HasCompleted(Tutorial::Module::INTRODUCTION))
            << "the welcome ends with the window closed";
    }
    /// What the player does about a bubble.
    enum class Act { Ok, TapZone, Operation, Tab, Hex, Fund, Close };
    /// One bubble of the tutorial: how its page starts, and the player's answer.
    struct Step {
        // Only the start of the page is given, which leaves out text that may vary, such as the
        // price after "Fund it here".
        const char* bubble;
        Act act;
        // What it names depends on `act`: a zone for `TapZone`, a tab for `Tab`, an initiative's
        // ident for `Hex`. The other acts ignore it.
        const char* what = "";
        // Taken while the bubble still stands, before the answer is given; null takes none.
        const char* screenshot = nullptr;
    };
    /// Lets the game run until a bubble other than `before`, or another page of it, has faded in; none when none
    /// comes within `frames`.
    TutorialPopup* NextBubble(
        eng::Engine& engine, const eng::Handle<TutorialPopup>& before, const std::string& page, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            TutorialPopup* shown = chains->current();
            // An opaque bubble that has begun to fade out is one the player has already dealt
            // with, so it is passed over. The page is compared besides the bubble because one
            // popup can show several pages: after OK on its first page the popup is the same but
            // the text differs, and that counts as the next bubble.
            if (shown != nullptr && shown->Alpha() >= 1.0f && !(shown->fader && shown->fader->IsFadingOut())
                && (before.Get() != shown || shown->CurrentPage() != page))
                return shown;
            Frame(engine);
        }
        return nullptr;
    }
    void PressBackKey(eng::Engine& engine)
    {
        // Key down and key up are fed in separate frames, so the game sees a press and then a
        // release rather than both at once.
        eng::test::Key(SDL_KEYDOWN, SDLK_ESCAPE);
        Frame(engine);
        eng::test::Key(SDL_KEYUP, SDLK_ESCAPE);
        Frame(engine);
    }
    /// The player's answer to the bubble, with the mouse.
    void Answer(eng::Engine& engine, const Step& step)
    {
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        CommandWindow* window = Window(engine);
        ASSERT_NE(window, nullptr);
        switch (step.act) {
        case Act::Ok:
            PressOk(engine);
            break;
        case Act::TapZone:
            TapOnMap(engine, Centre(step.what));
            break;
        // The braces give `settings` its own scope; without them the later case labels would jump
        // over its initialisation, which C++ does not allow.
        case Act::Operation: {
            ClickOn(engine, *screen->commandButton.Get());
            Settle(engine);
            EXPECT_TRUE(window->IsOpen()) << "the command button opens the Operation screen";
            // In a tutorial the back key opens the settings and closes them again, and the Operation screen the
            // bubble points into stays open.
            SettingsScreen* settings = engine.GetScenes().FindOfType<SettingsScreen>();
            ASSERT_NE(settings, nullptr);
            // The same key opens and then closes the settings, so the presses must come in pairs:
            // an odd number would leave the settings over the screen for the next step. Only the
            // closing is followed by `Settle`.
            PressBackKey(engine);
            EXPECT_TRUE(settings->IsOpen()) << "the back key opens the settings";
            EXPECT_TRUE(window->IsOpen());
            PressBackKey(engine);
            Settle(engine);
            EXPECT_FALSE(settings->IsOpen()) << "and closes them";
            EXPECT_TRUE(window->IsOpen());
            break;
        }
        case Act::Tab:
            // Any name other than "government" picks the civilian tab, so a misspelt name goes
            // there too. The conversion to `std::string` makes `==` compare the letters and not
            // the addresses of two character arrays.
            ClickOn(engine,
                (std::string(step.what) == "government" ? window->tabGovernment : window->tabCivilian)
                    .Get()
                    ->GetEntity());
            break;
        case Act::Hex:
            ClickHex(engine, *window, step.what);
            EXPECT_TRUE(window->techs.Get()->IsSelected(step.what));
            break;
        case Act::Fund: {
            TechCardView* card = window->techs.Get();
            // Reads which initiative an earlier `Hex` step selected, so a `Fund` step needs one
            // before it.
            const ui::HexTile* selected = card->techs() != nullptr ? card->techs()->selectedHex : nullptr;
            ASSERT_NE(selected, nullptr);
            // Copied before the click, so the check afterwards still asks about the initiative
            // that was bought, whatever the click does to the selection.
            const std::string ident = selected->tech->ident;
            ClickOn(engine, card->buyButton.Get()->GetEntity());
            EXPECT_TRUE(card->IsApplied(ident)) << "the Fund button funds " << ident;
            break;
        }
        case Act::Close:
            ClickOn(engine, window->closeButton.Get()->GetEntity());
            Settle(engine);
            EXPECT_FALSE(window->IsOpen()) << "the X closes the Operation screen";
            break;
        }
    }
    /// With no bubble up and the map free to the finger, the player sets the clock to the fast speed.
    void FastWhileTheMapIsFree(eng::Engine& engine)
    {
        const GameView* screen = engine.GetScenes().FindOfType<GameView>();
        const Clock* clock = screen != nullptr ? screen->clock.Get() : nullptr;
        // Does nothing when a bubble is up, there is no clock or the game is already fast, so it
        // can be called after every answer.
        if (chains->current() != nullptr || clock == nullptr || world->simulator->IsSpeed(Simulator::GameSpeed::Fast))
            return;
        const eng::Entity& fast = clock->fastBackground.Get()->GetEntity();
        // With the cloak or a window over the fast button, the click would land on that cover
        // instead, so the speed is left as it is until a later call finds the button free.
        if (!Within(UnderTheFinger(engine, fast), fast)) return;
        ClickOn(engine, fast);
        EXPECT_TRUE(world->simulator->IsSpeed(Simulator::GameSpeed::Fast)) << "the fast button speeds the game up";
    }
    /// Plays the bubbles in order: each must be the next one to show, while the game runs fast between them.
    void PlayThrough(eng::Engine& engine, const std::vector<Step>& steps)
    {
        // The last bubble answered and its page are kept together as what the next bubble must
        // differ from. Before the first step the page is empty, so the first bubble with a text is
        // accepted.
        eng::Handle<TutorialPopup> before;
        std::string page;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.bubble);
            // The limit is 60 × 12 = 720 frames for each bubble, counted afresh for every step.
            TutorialPopup* shown = NextBubble(engine, before, page, kTurnFrames * 12);
            ASSERT_NE(shown, nullptr) << "no bubble after \"" << page << "\"; the module running is "
                                      << Tutorial::ModuleName(chains->tutorial()->CurrentModule());
            // Both are recorded before the answer, because the answer may turn the page or take
            // the bubble away.
            before = eng::Handle<TutorialPopup>(*shown);
            page = shown->CurrentPage();
            ASSERT_EQ(page.rfind(step.bubble, 0), 0u) << page;
            if (step.screenshot != nullptr) Screenshot(engine, step.screenshot);
            Answer(engine, step);
            // An ASSERT that fails inside `Answer` only returns from `Answer`. Without this check
            // the remaining steps would play on from a wrong state and bury the first failure
            // under others.
            if (HasFatalFailure()) return;
            FastWhileTheMapIsFree(engine);
        }
    }
    /// What the player's finger lands on at the middle of an interface element.
    eng::Entity* UnderTheFinger(eng::Engine& engine, const eng::Entity& element)
    {
        const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
        return eng::UiSystem::Of(engine).Raycast(
            { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    /// Whether the hit entity is the element or lies inside it.
    static bool Within(const eng::Entity* hit, const eng::Entity& element)
    {
        // A null hit, when the finger lands on nothing, never enters the loop and gives false.
        for (const eng::Entity* at = hit; at != nullptr; at = at->ParentEntity())
            if (at == &element) return true;
        return false;
    }
    /// A point inside the zone: its reference point on the map.
    eng::Vector2 Centre(const std::string& zone) const { return world->FindZone(zone)->position(); }

    // As a member of the fixture it is set up before the test body creates its engine, and
    // outlives that engine, which is destroyed when the body ends.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    WorldController* world = nullptr;
    TutorialChains* chains = nullptr;
};

// Goes through the same bubbles as `PlayTheWelcome`, but also tries a wrong zone, looks at the
// placed headquarters and stops at the command button without pressing it.
TEST_F(TutorialWindowTest, ANewPlayerPlaysTheCivilianWelcomeFromTheGreetingToTheOperationButton)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Civilian), nullptr) << "the game screen runs the tutorial";
    ASSERT_NE(world, nullptr);
    Tutorial* tutorial = chains->tutorial();
    ASSERT_TRUE(tutorial->IsModule(Tutorial::Module::INTRODUCTION));

    EXPECT_EQ(Page(engine).rfind("Welcome to <b>Vesko</b>", 0), 0u);
    Screenshot(engine, "tutorial_welcome_540x960.png");
    PressOk(engine);
    EXPECT_NE(Page(engine).find("is called"), std::string::npos);
    PressOk(engine);

    EXPECT_EQ(Page(engine), "First, set up your <b>HQ</b>.\nTap the indicated zone.");
    Screenshot(engine, "tutorial_set_up_hq_540x960.png");
    // A tap outside the indicated zone must be ignored: no confirm token appears, and the tutorial
    // still waits for the tap on Uniform that follows.
    TapOnMap(engine, Centre("Romeo"));
    EXPECT_EQ(world->tokens->GetTokens<korvun::game::Bubble>().size(), 0u) << "not in another zone";
    TapOnMap(engine, Centre("Uniform"));
    EXPECT_EQ(Page(engine), "Now tap the button to confirm your decision.");
    ASSERT_EQ(world->tokens->GetTokens<korvun::game::Bubble>().size(), 1u);
    TapOnMap(engine, world->tokens->GetTokens<korvun::game::Bubble>().front()->position());
    Frames(engine, 3);
    ASSERT_TRUE(world->nexusPlaced);
    EXPECT_TRUE(world->FindZone("Uniform")->local().has_militairy_hq);

    const std::vector<std::string> bars { "The <b>Stability Bar</b> shows how you are doing.",
        "This is your <b>Reputation Bar</b>.", "<b>Stability</b> depends on having <b>Supporters</b>.",
        "You can see how many <b>Supporters</b> you have" };
    // One OK for each bar's page, in this order; the second, at index 1, is the reputation bar in
    // the screenshot.
    for (size_t step = 0; step < bars.size(); ++step) {
        SCOPED_TRACE(bars[step]);
        EXPECT_EQ(Page(engine).rfind(bars[step], 0), 0u);
        if (step == 1) Screenshot(engine, "tutorial_reputation_bar_540x960.png");
        PressOk(engine);
    }
    EXPECT_EQ(Page(engine), "To get more <b>Supporters</b>, you need to go to the <b>Operation</b> screen.");
    EXPECT_TRUE(tutorial->IsModule(Tutorial::Module::INTRODUCTION)) << "the module goes on in the Operation screen";
    const GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen->commandButton.Get(), nullptr);
    std::vector<std::string> named;
    for (eng::Label* label : screen->commandButton.Get()->GetAllInChildren<eng::Label>(false))
        named.push_back(label->Text());
    // The whole list is compared, so a second label under the button fails the test just as a
    // wrong name does.
    EXPECT_EQ(named, std::vector<std::string> { "Operation" }) << "the button the bubble names reads its name";
}

TEST_F(TutorialWindowTest, ANewPlayerPlaysTheCivilianTutorialFromTheWelcomeToItsEnd)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Civilian), nullptr);
    Tutorial* tutorial = chains->tutorial();
    PlayTheWelcome(engine);
    PlayTheOperationScreen(engine);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(tutorial->HasCompleted(Tutorial::Module::INTRODUCTION));

    // The order is the order of play, and each bubble has to be the next one to show. The two
    // visits to the Operation screen both go through the `Operation` act, so the back key is tried
    // in each. Texts that come up twice are told apart by the bubbles between them.
    PlayThrough(engine,
        {
            { "This zone now has enough <b>Supporters</b>", Act::Ok },
            { "Hammers show that your teams", Act::Ok },
            { "There are a number of zones in the region.", Act::TapZone, "Uniform",
                "tutorial_zone_intro_540x960.png" },
            { "This zone is called", Act::Ok },
            { "As it stands there are plenty of zones", Act::TapZone, "Alpha" },
            { "You do not have <b>Intel</b>", Act::Ok },
            { "Some <b>Initiatives</b> will let you gather", Act::Operation },
            { "View <b>Government Initiatives</b> here.", Act::Tab, "government" },
            { "<b>Government Initiatives</b> improve", Act::Ok },
            { "The <b>District Representatives Initiative</b>", Act::Hex, "district_representatives" },
            { "Fund it here", Act::Fund },
            { "Great work. <b>Intel</b> on zones", Act::Ok },
            { "Funding a lot of similar <b>Initiatives</b>", Act::Ok },
            { "If <b>Inflation</b> gets too high", Act::Ok },
            { "Tap the X button to go back to the main map.", Act::Close },
            { "Funding <b>Initiatives</b> causes <b>Corruption</b>", Act::Operation },
            { "When you fund an <b>Initiative</b>", Act::Ok, "", "tutorial_corruption_540x960.png" },
            { "As <b>Corruption</b> increases", Act::Ok },
            { "View <b>Government Initiatives</b> here.", Act::Tab, "government" },
            { "<b>Anti-Corruption Initiatives</b>", Act::Hex, "anti-corruption_1" },
            { "Fund it here", Act::Fund },
            { "Great work. <b>Corruption Risk</b>", Act::Close },
            { "<b>Congratulations</b>.", Act::Ok, "", "tutorial_civilian_end_540x960.png" },
        });
    ASSERT_FALSE(HasFatalFailure());
    // 60 × 3 = 180 frames after the last OK for the tutorial to wind up before it is asked whether
    // it has finished.
    Frames(engine, kTurnFrames * 3);
    EXPECT_TRUE(tutorial->HasFinished());
}

TEST_F(TutorialWindowTest, ANewPlayerStartsTheMilitaryTutorialWithTheInsurgentsAndTheSoldier)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Military), nullptr);
    Tutorial* tutorial = chains->tutorial();
    Frames(engine, 5);
    EXPECT_TRUE(world->nexusPlaced) << "the headquarters stands in Uniform";
    // The player lets time run; the introduction comes at the next turn.
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->clock.Get(), nullptr);
    const std::array<eng::Vector3, 4> play
        = screen->clock.Get()->playBackground.Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { (play[0].x + play[2].x) / 2, (play[0].y + play[2].y) / 2 });
    // The click on play is not followed by frames of its own; `Page` runs them while it waits for
    // the bubble.
    EXPECT_EQ(Page(engine).rfind("To <b>100% stabilise</b> the region", 0), 0u)
        << "the introduction starts at the first turn";
    EXPECT_TRUE(tutorial->IsModule(Tutorial::Module::MILITARY_START));
    PressOk(engine);
    EXPECT_EQ(Page(engine).rfind("<b>Insurgents</b> have been detected in this zone.", 0), 0u);
    const std::vector<const eng::SpriteRenderer*> insurgents
        = test::InsurgentDotPictures(*world, *world->FindZone(std::string(Tutorial::RebelStartZone)));
    // Without this the loop below would pass over an empty list and check nothing.
    ASSERT_FALSE(insurgents.empty()) << "the zone the bubble highlights holds the insurgents";
    for (const eng::SpriteRenderer* dot : insurgents) {
        EXPECT_EQ(dot->sprite, eng::Resources::LoadSprite("sprites/dots/rebel")) << "drawn as the red diamonds named";
        // The width is measured between the projected left and right edges of the picture: edges
        // at 100 and 112 pixels make 12, which passes the limit of 10.
        EXPECT_GE(test::ScreenWidthOf(*dot), test::kDiamondPixels)
            << "large enough at the map's zoom to read as a diamond";
    }
    Screenshot(engine, "tutorial_military_insurgents_540x960.png");
    // Two presses in a row: the first leaves the page about the detected insurgents, the second
    // the page after it, whose text is not looked at here.
    PressOk(engine);
    PressOk(engine);
    EXPECT_EQ(Page(engine).rfind("The <b>Insurgents</b> now control the zone", 0), 0u);
    PressOk(engine);
    EXPECT_EQ(Page(engine).rfind("We have a <b>Soldier unit</b> already deployed here.", 0), 0u);
    PressOk(engine);
    EXPECT_EQ(Page(engine), "Drag this <b>Soldier unit</b> up to the zone with <b>Insurgents</b>.");
}

/// The military tutorial played on in the window past its first combat, the player's finger dragging the units.
class MilitaryTutorialWindowTest : public TutorialWindowTest {
protected:
    /// Frames until the bubble shown starts with the prefix, as the player waits for the game to get there; whether
    /// it came within the frames.
    bool WaitForBubble(eng::Engine& engine, const std::string& prefix, int frames)
    {
        // Unlike `NextBubble` it passes over bubbles with another text, and it does not answer
        // them. It therefore suits pages the game reaches by itself; a bubble that waits for OK
        // would hold it until the frames run out.
        for (int frame = 0; frame < frames; ++frame) {
            const TutorialPopup* shown = chains->current();
            if (shown != nullptr && shown->Alpha() >= 1.0f && shown->CurrentPage().rfind(prefix, 0) == 0) return true;
            Frame(engine);
        }
        return false;
    }
    /// The player speeds the game up while waiting for it (the 2x button; a cloak over the clock may keep it).
    void Hurry(eng::Engine& engine)
    {
        // Whether the speed took effect is not checked. The waits that follow allow 3000 or 6000
        // frames.
        ClickOn(engine, engine.GetScenes().FindOfType<GameView>()->clock.Get()->fastBackground.Get()->GetEntity());
    }
    /// A press at one window point, the pointer moved over in steps and let go at another.
    void Drag(eng::Engine& engine, eng::Vector2 from, eng::Vector2 to)
    {
        constexpr int kSteps = 12;
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kHeight);
        Frames(engine, 2);
        // Starts at 1 and ends at t = 1, so the last movement lands exactly on the target before
        // the button is released there. From x = 120 to x = 240 the pointer passes 130, 140 and so
        // on up to 240.
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(kSteps);
            eng::test::Mouse(SDL_MOUSEMOTION, from + (to - from) * t, kHeight);
            Frame(engine);
        }
        eng::test::Mouse(SDL_MOUSEBUTTONUP, to, kHeight);
        Frames(engine, 3);
    }
    eng::Vector2 OnScreen(eng::Vector2 world_point) const
    {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ world_point.x, world_point.y, 0 });
        return { p.x, p.y };
    }
    Token* UnitIn(const std::string& zone) const
    {
        // Takes the first unit the player could move, leaving out locked ones and those about to
        // dissolve. Null means the zone has no such unit, which the tests also use to prove that
        // one has left.
        for (Token* token : world->FindZone(zone)->tokens)
            if (token != nullptr && !token->lockMovement && !token->destroyAndDissipate) return token;
        return nullptr;
    }
    /// The unit of one zone dragged onto another on the map.
    void DragUnit(eng::Engine& engine, const std::string& from, const std::string& to)
    {
        Token* unit = UnitIn(from);
        ASSERT_NE(unit, nullptr) << "a unit in " << from;
        // Both ends are turned into window points before the press, so the drag relies on the
        // camera standing still until the release.
        Drag(engine, OnScreen(unit->position()), OnScreen(Centre(to)));
    }
    /// Time started, the introduction read and the soldier sent to the insurgents, the first combat watched and its
    /// support requested in the Operation screen: the player stands at the training.
    void PlayToTheTraining(eng::Engine& engine)
    {
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        ASSERT_NE(screen, nullptr);
        ClickOn(engine, screen->clock.Get()->playBackground.Get()->GetEntity());
        ReadThrough(engine,
            { "To <b>100% stabilise</b> the region", "<b>Insurgents</b> have been detected in this zone.",
                "<b>Insurgents</b> prevent the zone", "The <b>Insurgents</b> now control the zone",
                "We have a <b>Soldier unit</b> already deployed here." });
        // Fatal, unlike the checks on the pages around it: dragging the unit at another moment
        // would leave the rest of the sequence without its starting point.
        ASSERT_EQ(Page(engine), "Drag this <b>Soldier unit</b> up to the zone with <b>Insurgents</b>.");
        DragUnit(engine, "Romeo", "Charlie");
        ReadThrough(engine, { "Good. The <b>Soldier unit</b> will now travel to the zone." });
        EXPECT_TRUE(Starts(engine, "Wait until the <b>Soldier unit</b> arrives in the zone."));
        Hurry(engine);
        // Waiting is needed here because the unit travels in game time, far beyond the 120 frames
        // that `Page` and `PressOk` allow a bubble.
        ASSERT_TRUE(WaitForBubble(engine, "Good. Now let\u2019s see how this battle unfolds.", 3000)) << Page(engine);
        PressOk(engine);
        EXPECT_TRUE(Starts(engine, "Your <b>Soldiers</b> have begun fighting")) << "the first combat at once";
        Hurry(engine);
        ASSERT_TRUE(WaitForBubble(engine, "The <b>Insurgents</b> have dug in", 3000)) << Page(engine);
        ReadThrough(engine, { "The <b>Insurgents</b> have dug in", "Fortunately it is possible" });

        // The Operation screen: the military tab, the coalition soldiers requested, the X.
        EXPECT_EQ(Page(engine), "Head to the <b>Operation</b> screen.");
        CommandWindow* window = Window(engine);
        ASSERT_NE(window, nullptr);
        ClickOn(engine, *screen->commandButton.Get());
        Settle(engine);
        ASSERT_TRUE(window->IsOpen());
        EXPECT_TRUE(Starts(engine, "Now tap here to explore <b>Military Initiatives</b>.")) << Page(engine);
        ClickOn(engine, window->tabMilitary.Get()->GetEntity());
        EXPECT_TRUE(Starts(engine, "You need more boots on the ground fast")) << Page(engine);
        // The hex can be found only because the military tab was clicked first, and the Fund
        // button then buys this selected initiative, which puts a unit into training.
        ClickHex(engine, *window, "deploy_us_soldiers_1");
        EXPECT_TRUE(Starts(engine, "And now tap here to begin <b>training</b> this unit.")) << Page(engine);
        ClickOn(engine, window->techs.Get()->buyButton.Get()->GetEntity());
        EXPECT_TRUE(Starts(engine, "Tap the X button to close this screen")) << Page(engine);
        ClickOn(engine, window->closeButton.Get()->GetEntity());
        Settle(engine);
        EXPECT_FALSE(window->IsOpen());
        EXPECT_TRUE(chains->tutorial()->HasCompleted(Tutorial::Module::MILITARY_INIT_AND_TRAINING_1));
    }
};

TEST_F(MilitaryTutorialWindowTest, ANewPlayerTrainsASoldierTrapsTheFleeingInsurgentsAndEndsTheMilitaryTutorial)
{
    eng::Engine engine(*backend);
    ASSERT_NE(Start(engine, TutorialMode::Military), nullptr);
    Tutorial* tutorial = chains->tutorial();
    Frames(engine, 5);
    PlayToTheTraining(engine);
    ASSERT_FALSE(HasFatalFailure());

    // The training: the funded unit trains while the bubble points the player to Beta, and is placed there.
    ASSERT_TRUE(WaitForBubble(engine, "This is your <b>Soldier unit</b> in <b>training</b>.", 3000)) << Page(engine);
    Deployment* queue = Deployment::Of(world);
    ASSERT_NE(queue, nullptr);
    // One trainee exactly, as the lines below read `front()` as the unit just funded.
    ASSERT_EQ(queue->trainees.size(), 1u) << "the funded initiative trains one coalition unit";
    Hurry(engine);
    // Ends on whichever comes first, the end of the training or 6000 frames; the assertion after
    // the loop tells the two apart.
    for (int frame = 0; frame < 6000 && queue->trainees.front()->isTraining(); ++frame)
        Frame(engine);
    ASSERT_FALSE(queue->trainees.front()->isTraining()) << "the unit finished its training";
    // The trained unit's chip stands on the bottom bar's deployment panel; the player drags it onto Beta.
    Deployment::Trainee& trained = *queue->trainees.front();
    // `trained` refers to the entry in the queue, which the drop onto Beta empties, so the chip is
    // used only before the button is released.
    ASSERT_NE(trained.chip, nullptr);
    const eng::UiRect* chip = trained.chip->GetEntity().Get<eng::UiRect>();
    ASSERT_NE(chip, nullptr) << "the chip stands on the panel, not on the map";
    ASSERT_TRUE(trained.chip->GetEntity().ActiveInHierarchy());
    Screenshot(engine, "tutorial_military_deployment_540x960.png");
    // Read after the screenshot, whose frames may still move the panel, so that the press lands
    // where the chip stands now.
    const std::array<eng::Vector3, 4> corners = chip->GetWorldCorners();
    // The bubble's cloak leaves the chips and the insurgents' zone open: the finger goes from the chip towards
    // Charlie and is let go at the first open point of Beta on the way, as a player would aim for it.
    const eng::Vector2 from { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kHeight);
    Frames(engine, 2);
    // Exists only while the button is held: the press picks the unit up, and the loop follows this
    // token to learn which zone it is over.
    const UITokenZone* token = queue->GetSoldierBeingMoved();
    ASSERT_NE(token, nullptr) << "pressing the trained unit's chip starts its drag";
    const eng::Vector2 beta = Centre("Beta");
    const eng::Vector2 charlie = Centre("Charlie");
    bool over = false;
    eng::Vector2 at = from;
    // Tries up to 41 points on the line from Beta's centre (step 0) to Charlie's (step 40); step
    // 10 lies a quarter of the way. Each point gets a frame, so the token's zone and fail reason
    // are up to date when they are read.
    for (int step = 0; step <= 40 && !over; ++step) {
        at = OnScreen(beta + (charlie - beta) * (static_cast<float>(step) / 40.0f));
        eng::test::Mouse(SDL_MOUSEMOTION, at, kHeight);
        Frame(engine);
        // Both parts are needed: the token may be over Beta at a point where it cannot be placed,
        // and may be placeable in a zone other than Beta.
        over = token->current == world->FindZone("Beta") && token->failReason == FailReason::None;
    }
    ASSERT_TRUE(over) << "an open point of Beta takes the unit";
    // Released at the last point tried, which is the one that was accepted; moving on first could
    // leave the open part of Beta.
    eng::test::Mouse(SDL_MOUSEBUTTONUP, at, kHeight);
    Frames(engine, 3);
    EXPECT_TRUE(queue->trainees.empty()) << "the unit left the queue";
    ASSERT_TRUE(WaitForBubble(engine, "Let's watch how the combat goes.", 600)) << Page(engine);
    EXPECT_TRUE(tutorial->HasCompleted(Tutorial::Module::MILITARY_INIT_AND_TRAINING_2));
    // The third combat drags this same unit on to Delta, so it has to stand in Beta and be
    // movable.
    ASSERT_NE(UnitIn("Beta"), nullptr) << "the unit stands in Beta";

    // The second combat and the flight.
    Hurry(engine);
    ASSERT_TRUE(WaitForBubble(engine, "Look, the <b>Insurgents</b> are fleeing", 6000)) << Page(engine);
    EXPECT_TRUE(tutorial->IsModule(Tutorial::Module::TALIBAN_FLEE));
    // While the bubble ignores clicks an OK would be lost, so the frames run until it takes them,
    // or until no bubble is left.
    for (int frame = 0; frame < 6000 && chains->current() != nullptr && chains->current()->ignoreClickEvents; ++frame)
        Frame(engine);
    Screenshot(engine, "tutorial_military_flight_540x960.png");
    ReadThrough(engine, { "Look, the <b>Insurgents</b> are fleeing", "<b>Insurgents</b> will always try to flee" });

    // The third combat: the soldier of Beta dragged into Delta traps the insurgents there.
    ASSERT_TRUE(WaitForBubble(engine, "The <b>Insurgents</b> have fled, but you have trapped them!", 3000))
        << Page(engine);
    PressOk(engine);
    EXPECT_TRUE(Starts(engine, "Move this <b>Soldier unit</b> into the zone")) << Page(engine);
    DragUnit(engine, "Beta", "Delta");
    EXPECT_EQ(UnitIn("Beta"), nullptr) << "the soldier went on to Delta";
    Hurry(engine);
    // The page has a typographic apostrophe here, while the similar one awaited after the drop on
    // Beta has a plain one. Prefixes are compared byte by byte, so the two are not
    // interchangeable.
    EXPECT_TRUE(Starts(engine, "Let\u2019s watch how the combat goes.")) << Page(engine);
    ASSERT_TRUE(WaitForBubble(engine, "Well done. The <b>Insurgents</b> in this zone have been defeated", 6000))
        << Page(engine);
    PressOk(engine);
    EXPECT_TRUE(Starts(engine, "<b>Insurgent</b> activity can significantly damage your <b>Reputation</b>"));
    Screenshot(engine, "tutorial_military_reputation_540x960.png");
    // This bubble is answered by a click in its own middle, not through an OK button, so `PressOk`
    // is not used.
    ClickOn(engine, chains->current()->GetEntity());

    // The ending.
    ASSERT_TRUE(WaitForBubble(engine, "Important note: Remember to surround Insurgents", 3000)) << Page(engine);
    ReadThrough(engine, { "Important note:", "<b>Congratulations</b>." });
    Frames(engine, 120);
    EXPECT_TRUE(tutorial->HasFinished()) << "the military tutorial is done";
}

} // namespace
} // namespace korvun::game
