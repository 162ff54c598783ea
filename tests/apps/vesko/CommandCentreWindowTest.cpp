// The command window's live picture of the command centre on both layouts: the centre grows one building level per
// initiative funded, its concrete spreads once a quarter of its improvements are made, and its camera films only
// while the window shows.

#include "GameViewWindowSteps.h"

#include "game/view/CommandTier.h"
#include "game/view/CommandWorld.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniView.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/WorldSaves.h"

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace korvun::game {
namespace {

/// Funds the first initiatives of the card the player may buy, with money enough for all; answers how many.
int FundInitiatives(WorldController& world, int count)
{
    // Buys through the tech card, so the card's own refusals apply. The return value can fall
    // short of the count when there is no card or too few initiatives can be bought, and callers
    // therefore assert on it.
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
    if (card == nullptr) return 0;
    // The money is set, not added to, so whatever the world held before is overwritten on each
    // call.
    world.simulation->dollar_currency = 1000.0f;
    int funded = 0;
    for (game::Tech* tech : card->Lookup()) {
        // Tested before each purchase, so a count of zero buys nothing and the loop ends once
        // enough are funded.
        if (funded == count) break;
        if (card->PurchaseRefusal(*tech) != korvun::ui::TechCard::Refusal::None) continue;
        // Buy can still refuse after the check above, and only a purchase that went through is
        // counted.
        if (card->Buy(tech->ident) == korvun::ui::TechCard::Refusal::None) ++funded;
    }
    return funded;
}

/// Each building group's name and the name of the level the scene shows of it while it is shown ("" when it shows none,
/// "two" when it shows more than one).
std::map<std::string, std::string> ShownLevels(const CommandWorld& scene)
{
    std::map<std::string, std::string> shown;
    // The argument true takes in groups under inactive objects too: the save test reads the levels
    // without ever opening the window that shows the scene.
    for (CommandTier* group : scene.GetEntity().GetAllInChildren<CommandTier>(true)) {
        // Judged by each level's own active flag, not by its parents', so a hidden scene still
        // reports its levels. With Level 0 and Level 1 both active, the second turns the text into
        // "two", and a third leaves it there.
        std::string level;
        for (const eng::Handle<eng::Entity>& object : group->tiers)
            if (const eng::Entity* found = object.Get(); found != nullptr && found->ActiveSelf())
                level = level.empty() ? found->name : "two";
        // Keyed by the group's name, so a group with no active level still gets an entry with an
        // empty text and a map comparison notices it.
        shown[group->GetEntity().name] = level;
    }
    return shown;
}

/// Seven initiatives funded on FloodPlains: the seven groups of highest precedence stand one level up, the
/// training ground of lowest precedence is still its bare plot.
const std::map<std::string, std::string> kSevenFunded = {
    { "Barracks", "Level 1" },
    { "Helipad", "Level 1" },
    { "Comms", "Level 1" },
    { "Depot", "Level 1" },
    { "Clinic", "Level 1" },
    { "MotorPool", "Level 1" },
    { "Watchtower", "Level 1" },
    { "Training", "Level 0" },
};
/// Twenty-three improvements the scene offers (-1 + 8 groups x 3 steps); past 23 / 4 = 5 each adds 2.2 / 23.
constexpr float kConcreteAfterSeven = 2.0f * 2.2f / 23.0f;

/// FloodPlains lies on grass: of the scene's floors the grass shows and the others do not. Answers the concrete
/// laid over it.
eng::Entity* ExpectTheGrassFloor(const CommandWorld& scene, std::initializer_list<const char*> others)
{
    const eng::Transform& root = scene.GetEntity().GetTransform();
    for (const char* floor : others) {
        const eng::Transform* other = root.Find(floor);
        // A floor that cannot be found fails here just as a visible one does, so a misspelt path
        // cannot pass as hidden.
        EXPECT_TRUE(other != nullptr && !other->GetEntity().ActiveInHierarchy()) << floor;
    }
    const eng::Transform* grass = root.Find("World/Grass");
    EXPECT_TRUE(grass != nullptr && grass->GetEntity().ActiveInHierarchy());
    eng::Transform* concrete = root.Find("World/Concrete");
    // Null when the scene has no concrete, which callers must assert on before reading its colour.
    // Whether the concrete is active is not checked here.
    return concrete != nullptr ? &concrete->GetEntity() : nullptr;
}

/// What the open window shows of the centre, and that it stops filming once closed.
void ExpectTheCentreFilmedWhileOpen(WorldController& world, CommandWindow& window, const std::function<void()>& close,
    const std::function<void()>& frame)
{
    // The fatal assertions below leave only this helper, not the test that called it. Both tests
    // call it as their last step, so nothing after it relies on its success.
    CommandWorld* scene = window.commandWorld.Get();
    ASSERT_NE(scene, nullptr) << "the command window is bound to the layout's command centre";
    // The world's count and the scene's own progress are read separately: the first says what was
    // funded, the second what the picture has caught up with.
    EXPECT_EQ(CommandCentreCount::Of(world).Progress(), 7);
    EXPECT_EQ(scene->progress, 7);
    EXPECT_EQ(scene->maxUpgrades, 23);
    EXPECT_TRUE(scene->GetEntity().ActiveInHierarchy()) << "shown with the window";
    EXPECT_EQ(ShownLevels(*scene), kSevenFunded);
    korvun::engine::MiniView* view = window.commandWorldMiniView.Get();
    ASSERT_NE(view, nullptr);
    korvun::engine::MiniCamera* eye = view->camera.Get();
    ASSERT_EQ(eye, scene->camera.Get()) << "the window's picture shows the centre's camera";
    EXPECT_TRUE(eye->GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(eye->animate);
    const eng::Image* picture = view->rawImage.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetEntity().ActiveInHierarchy());
    ASSERT_NE(picture->sprite, nullptr);
    ASSERT_NE(eye->camera.Get(), nullptr);
    // Compares the texture objects themselves, not their pixels. The cast brings the camera's
    // target to the same base type as the sprite's texture.
    EXPECT_EQ(picture->sprite->texture.get(), static_cast<eng::Texture*>(eye->camera.Get()->targetTexture.get()))
        << "the picture is the camera's film";

    // Each layout passes its own way of closing: a click on the close button, or the command key
    // again. The frames that follow give the window time to go away before its state is read.
    close();
    for (int k = 0; k < 40; ++k)
        frame();
    EXPECT_FALSE(window.IsOpen());
    // Scene and camera are the pointers taken before closing, so closing has to deactivate these
    // objects and not destroy them.
    EXPECT_FALSE(scene->GetEntity().ActiveInHierarchy()) << "the centre is drawn only while the window shows";
    // Its own flag must be off. Being inactive merely because the scene above it is hidden would
    // not satisfy this.
    EXPECT_FALSE(eye->GetEntity().ActiveSelf());
    EXPECT_FALSE(eye->animate);
}

TEST_F(GameViewWindowTest, TheCommandWindowFilmsTheCommandCentreGrownByTheInitiativesFunded)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    // A fatal failure inside the opening helper returns only from that helper, so the test must
    // stop here itself before using world and screen.
    if (HasFatalFailure()) return;
    // Funded before the window is first opened, so the centre has to show improvements made while
    // it was out of sight.
    ASSERT_EQ(FundInitiatives(*world, 7), 7);
    AnswerDialogs(engine);
    Click(engine, CentreOf(screen->commandButton.Get()->Get<eng::UiRect>()));
    Wait(engine, 40);
    // The screen's handle is wider than the type needed here. The cast gives null if another kind
    // of window sits in that place.
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    CommandWorld* scene = window->commandWorld.Get();
    ASSERT_NE(scene, nullptr);
    const eng::Entity* concrete = ExpectTheGrassFloor(*scene, { "World/Sand" });
    ASSERT_NE(concrete, nullptr);
    // Seven improvements are two past the threshold of five, so the opacity is 2 x 2.2 / 23, about
    // 0.191. This layout keeps it in the sprite's colour.
    EXPECT_NEAR(concrete->Get<eng::SpriteRenderer>()->color.a, kConcreteAfterSeven, 1e-4f);
    Screenshot(engine, "command_window_centre_540x960.png");
    ExpectTheCentreFilmedWhileOpen(
        *world, *window, [&] { Click(engine, CentreOf(window->closeButton.Get())); }, [&] { Frame(engine); });
}

TEST_F(DesktopGameViewWindowTest, TheCommandWindowFilmsTheCommandCentreGrownByTheInitiativesFunded)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    ASSERT_EQ(FundInitiatives(*world, 7), 7);
    // Waiting dialogs are dropped here, not answered one by one as in the test above.
    world->dialogs.clear();
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    // One key press opens the window and the next closes it. The release is sent after the frame,
    // so it is read only when the caller runs another one.
    const auto toggle = [&] {
        eng::test::Key(SDL_KEYDOWN, SDLK_q);
        Frame(engine);
        eng::test::Key(SDL_KEYUP, SDLK_q);
    };
    toggle();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(window->IsOpen()) << "the command key opens the window";
    CommandWorld* scene = window->commandWorld.Get();
    ASSERT_NE(scene, nullptr);
    eng::Entity* concrete = ExpectTheGrassFloor(*scene, { "World/Sand", "World/Stone" });
    ASSERT_NE(concrete, nullptr);
    // The same opacity as on the other layout, but here the concrete is a mesh and carries it in
    // its material's colour.
    EXPECT_NEAR(concrete->Get<eng::MeshRenderer>()->GetMaterial().GetColor("_Color").a, kConcreteAfterSeven, 1e-4f);
    Screenshot(engine, "command_window_centre_desktop_1280x720.png");
    ExpectTheCentreFilmedWhileOpen(*world, *window, toggle, [&] { Frame(engine); });
}

TEST_F(DesktopGameViewWindowTest, TheNewsWindowShowsItsStillNewsPictureWhileOpen)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    NewsPage* page = screen->newsPage.Get();
    ASSERT_NE(page, nullptr);
    // Checked before opening, after opening and after closing, so a picture that is filmed all the
    // time fails at the first or the last check.
    ExpectTheNewsPictureFilmed(*page, false);
    page->Open();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(page->IsOpen());
    ExpectTheNewsPictureFilmed(*page, true);
    Screenshot(engine, "news_page_desktop_1280x720.png");
    page->Close();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ExpectTheNewsPictureFilmed(*page, false);
}

#ifdef KORVUN_SIM_PATH
// The window is never opened here: the levels have to follow the loaded count even while the scene
// is hidden.
TEST_F(DesktopGameViewWindowTest, ASavedCommandCentreLoadsToItsLevelsWhetherTheGameThatSavedItShowedItOrNot)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    CommandWorld* scene = window->commandWorld.Get();
    ASSERT_NE(scene, nullptr);
    const test_support::TempFolder folder("command-centre-saves");

    // A game without the scene (headless) that funded three initiatives keeps only the count.
    const std::filesystem::path orders = folder.Path() / "orders.json";
    // The stream is a temporary that closes at the end of this statement, so the orders are fully
    // written before the program below reads them.
    std::ofstream(orders) << R"({ "orders": [ { "turn": 1, "order": "buy", "initiative": "procurement_team" },
        { "turn": 1, "order": "buy", "initiative": "district_representatives" },
        { "turn": 1, "order": "buy", "initiative": "water_supplies" } ] })";
    const std::filesystem::path headless = folder.Path() / "headless.vesko.save";
    // The program gets a data folder inside the temporary folder, so its files are removed along
    // with the rest of the test's output.
    const test_support::ProgramRun run
        = test_support::RunProgram({ KORVUN_SIM_PATH, "--map", "FLOODPLAINS", "--layout", "desktop", "--seed", "7",
                                       "--turns", "3", "--orders", orders.string(), "--save", headless.string() },
            folder.Path() / "sim.txt", { "VESKO_DATA_DIR=" + (folder.Path() / "sim-data").string() });
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // With two already funded, the first load must change the count from two to three, and a load
    // that left the scene alone would be noticed.
    ASSERT_EQ(FundInitiatives(*world, 2), 2) << "the window's game has grown a little of its own";

    const std::map<std::string, std::string> threeFunded = {
        { "Barracks", "Level 1" },
        { "Helipad", "Level 1" },
        { "Comms", "Level 1" },
        { "Depot", "Level 0" },
        { "Clinic", "Level 0" },
        { "MotorPool", "Level 0" },
        { "Watchtower", "Level 0" },
        { "Training", "Level 0" },
    };
    // The expected levels are held by reference. Both maps outlive the array of cases.
    struct Case {
        const char* what;
        std::filesystem::path file;
        int32_t count;
        const std::map<std::string, std::string>& shown;
    };
    // Only a path so far: the file is written inside the loop, when its case comes up.
    const std::filesystem::path windowed = folder.Path() / "window.vesko.save";
    const Case cases[] = {
        { "a headless game's save", headless, 3, threeFunded },
        { "the window's own save, loaded over a centre grown since", windowed, 7, kSevenFunded },
    };
    // The order of the cases matters, since the second builds on the three improvements the first
    // one loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file == windowed) {
            // Three loaded plus four gives the seven that are saved. Two more make nine, so the
            // load has to take the centre back down to seven.
            ASSERT_EQ(FundInitiatives(*world, 4), 4);
            ASSERT_EQ(scene->progress, 7);
            const auto saved = SaveWorldToFile(*world, windowed.string());
            ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
            ASSERT_EQ(FundInitiatives(*world, 2), 2);
        }
        const auto loaded = LoadWorldFromFile(*world, c.file.string());
        ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
        // Lets the scene take up the loaded count before its levels are read.
        for (int i = 0; i < 5; ++i)
            Frame(engine);
        EXPECT_EQ(scene->progress, c.count);
        EXPECT_EQ(CommandCentreCount::Of(*world).Progress(), c.count);
        EXPECT_EQ(ShownLevels(*scene), c.shown);
    }
}
#endif

} // namespace
} // namespace korvun::game
