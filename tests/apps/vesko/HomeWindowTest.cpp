// The start of the application on each layout: the splash, the home screen with its news from a local game
// service, the records the last game left, and the back key at home.

#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/progress/Unlockable.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/menus/DoRUV.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MenuBillboard.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/NewsBar.h"
#include "game/menus/SplashScreen.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Png.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include <SDL.h>
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

/// Two ticker entries (the second pops up once per run) and one news item for the billboard.
const char* const kNews = R"({"news":[{"id":3,"title":"Wells reopen","content":"Water flows again in the valley.",
    "enabled":true}],"scrollers":[{"scrollbar":"Ceasefire holds in the north","title":"Ceasefire",
    "content":"Talks go on.","popup":true},{"scrollbar":"Elections next week","title":"Elections",
    "content":"Every vote counts.","forceshow":"always"}]})";

struct LayoutCase {
    Layout layout;
    int width;
    int height;
    const char* picture;
};

class HomeWindowTest : public ::testing::TestWithParam<LayoutCase> {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    test::ScopedAppState m_newRun;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        const LayoutCase& shape = GetParam();
        backend = eng::SdlGlBackend::Create({ "HomeWindow", shape.width, shape.height });
        ASSERT_NE(backend, nullptr);
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        // Each case is a new run of the application: the news' once-per-run popups come again.
        GlobalState::PopupIdents().clear();
        http.server().Get("/quellmark/dynamicnews/latest",
            [](const httplib::Request&, httplib::Response& out) { out.set_content(kNews, "application/json"); });
        http.Start();
        GameServiceEndpointTestAccess::SetBaseUrl(http.Url(""));
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        GameServiceEndpointTestAccess::SetBaseUrl("");
        GlobalState::Reset();
        ExitData::TakeAll();
        ForgetSettings();
        backend.reset();
    }
    static void ForgetSettings() { test::ForgetProgramSettings(); }

    using Steps = test::MenuWindowSteps<960>;

    std::vector<std::string> OpenTitles(eng::Engine& engine) const
    {
        std::vector<std::string> titles;
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title) titles.push_back(popup->title->Text());
        return titles;
    }
    /// Answers every open popup with the button of that label, else its first shown button.
    void CloseEveryPopup(eng::Engine& engine, const std::string& preferred = "No") const
    {
        for (int round = 0; round < 6; ++round) {
            MenuPopup* open = nullptr;
            for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
                if (!popup->IsClosed()) open = popup;
            if (open == nullptr) return;
            eng::Button* chosen = nullptr;
            for (eng::Button* button : open->GetEntity().GetAllInChildren<eng::Button>(false)) {
                if (!button->GetEntity().ActiveInHierarchy()) continue;
                if (chosen == nullptr) chosen = button;
                for (const eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                    if (text->Text() == preferred) chosen = button;
            }
            if (chosen != nullptr) chosen->onClick.Invoke();
            for (int frame = 0; frame < 20; ++frame)
                engine.Tick();
        }
    }
    void PressBack(eng::Engine& engine) const
    {
        eng::test::Key(SDL_KEYDOWN, SDLK_ESCAPE);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_ESCAPE);
        for (int frame = 0; frame < 20; ++frame)
            engine.Tick();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    test_support::LocalHttpServer http;
    std::unique_ptr<eng::SdlGlBackend> backend;
};

TEST_P(HomeWindowTest, TheSplashOpensAHomeWithItsNewsTheLastGamesRecordOnceAndTheBackKey)
{
    const LayoutCase& shape = GetParam();
    const bool desktop = shape.layout == Layout::Desktop;
    eng::Engine engine(*backend);
    const auto menus = [layout = shape.layout](eng::Scene& scene) { BuildBootScene(scene, OpenScreen::None, layout); };
    engine.GetScenes().RegisterBuilder(std::string(App::MenuScene), menus);
    engine.GetScenes().RegisterBuilder(
        splashscreen::SplashScreen::kScene, [](eng::Scene& scene) { splashscreen::SplashScreen::Build(scene); });
    LevelLoader::RegisterScenes(engine.GetScenes(), desktop);
    // The last game unlocked a region.
    App::EnqueueExitData(ExitData(Unlockable::Herat));
    engine.GetScenes().Load(splashscreen::SplashScreen::kScene);
    ASSERT_TRUE(Steps::TickUntil(
        engine, [&] { return engine.GetScenes().FindOfType<DoRUV>() != nullptr; }, 300))
        << "the age gate lets the player in";
    ASSERT_TRUE(Steps::Settle(engine));
    // The news come from the local service while the home stands.
    const auto newsIn
        = [&] { return App::areSharedSettingsLoaded() && !App::sharedSettings().serverMessages.scrollers.empty(); };
    ASSERT_TRUE(Steps::TickUntil(engine, newsIn, 1200));
    engine.Tick();
    std::vector<std::string> titles = OpenTitles(engine);
    // The map select announces a map it offers; the menus' root does not announce it again.
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Unlocked!"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Elections"), titles.end()) << "the news' own popup";
    CloseEveryPopup(engine);
    EXPECT_TRUE(OpenTitles(engine).empty());

    if (desktop) {
        MenuHome3d* home = engine.GetScenes().FindOfType<MenuHome3d>();
        ASSERT_NE(home, nullptr);
        const MenuBillboardManager& billboard = *home->billboardManager;
        ASSERT_TRUE(billboard.currentEntry);
        EXPECT_EQ(billboard.currentEntry->title, "Wells reopen");
        EXPECT_TRUE(billboard.currentInstance->GetEntity().ActiveInHierarchy());
    } else {
        NewsBar* bar = engine.GetScenes().FindOfType<NewsBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text->Text(), "Ceasefire holds in the north");
        // The text starts again at the strip's right end, so the picture does not hang on the network's speed.
        bar->textChange = true;
        for (int frame = 0; frame < 90; ++frame)
            engine.Tick();
    }
    const std::string failure = eng::test::NextFrameAgainstReference(
        *backend, engine, std::filesystem::current_path() / "home-window", shape.picture);
    EXPECT_TRUE(failure.empty()) << failure;

    // The back key at home: the phone asks before it quits; the desktop's home keeps the key.
    PressBack(engine);
    titles = OpenTitles(engine);
    EXPECT_EQ(titles, desktop ? std::vector<std::string> {} : std::vector<std::string> { "Confirm Exit" });
    CloseEveryPopup(engine);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(engine.GetScenes().FindOfType<DoRUV>()->Top(), engine.GetScenes().FindOfType<DoRUV>()->homeScreen.Get());

    // The menus open again, as after another game: the unlock is not announced twice.
    App::LoadMenu(std::nullopt);
    ASSERT_TRUE(Steps::TickUntil(
        engine, [&] { return engine.GetScenes().FindOfType<DoRUV>() != nullptr; }, 60));
    ASSERT_TRUE(Steps::Settle(engine));
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    titles = OpenTitles(engine);
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Unlocked!"), titles.end());
}

/// The home as a newcomer first sees it, on the phone and on a full high-definition desktop: a picture of many
/// colours, not controls on one flat fill.
class HomeColoursWindowTest : public HomeWindowTest { };

TEST_P(HomeColoursWindowTest, NoSingleColourCoversMoreThanAThirdOfTheHome)
{
    const LayoutCase& shape = GetParam();
    App::sharedSettings().askedToPlayTutorial = true;
    eng::Engine engine(*backend);
    Steps::LoadMenus(engine, shape.layout);
    ASSERT_TRUE(Steps::Settle(engine));
    CloseEveryPopup(engine);
    ASSERT_TRUE(Steps::Settle(engine));
    const std::filesystem::path pictures = std::filesystem::current_path() / "home-colours";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path picture = pictures / shape.picture;
    backend->RequestScreenshot(picture);
    engine.Tick();
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::IoValue<eng::PngImage> read = eng::ReadPng(picture);
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    const eng::PngImage& image = read.Value();
    ASSERT_EQ(image.width, shape.width);
    ASSERT_EQ(image.height, shape.height);
    std::map<uint32_t, size_t> counts;
    for (size_t at = 0; at + 3 < image.rgba.size(); at += 4)
        ++counts[(uint32_t { image.rgba[at] } << 16) | (uint32_t { image.rgba[at + 1] } << 8) | image.rgba[at + 2]];
    const auto widest = std::max_element(
        counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const double share = static_cast<double>(widest->second) / (static_cast<double>(image.width) * image.height);
    EXPECT_LE(share, 0.35) << "colour #" << std::hex << widest->first << " covers " << std::dec << share * 100
                           << "% of " << picture;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HomeColoursWindowTest,
    ::testing::Values(LayoutCase { Layout::Phone, 540, 960, "home_540x960.png" },
        LayoutCase { Layout::Desktop, 1920, 1080, "home_1920x1080.png" }),
    [](const ::testing::TestParamInfo<LayoutCase>& shape) {
        return shape.param.layout == Layout::Desktop ? "Desktop" : "Phone";
    });

INSTANTIATE_TEST_SUITE_P(Layouts, HomeWindowTest,
    ::testing::Values(LayoutCase { Layout::Phone, 540, 960, "home_news_540x960.png" },
        LayoutCase { Layout::Desktop, 1280, 720, "home_news_desktop_1280x720.png" }),
    [](const ::testing::TestParamInfo<LayoutCase>& shape) {
        return shape.param.layout == Layout::Desktop ? "Desktop" : "Phone";
    });

} // namespace
} // namespace korvun::game
