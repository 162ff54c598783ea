// The home screen's links in a real window on both layouts, walked as a player clicks them: each screen they open
// (how to play, tutorials, saved games, settings, manuals, help and its pages, the contact form), pictured, and left
// again back to the home screen; and the phone's record screens, pictured as the root shows them.
#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MenuAbout.h"
#include "game/menus/MenuAchievements.h"
#include "game/menus/MenuAdvanced.h"
#include "game/menus/MenuContactUs3d.h"
#include "game/menus/MenuHelpInfo3d.h"
#include "game/menus/MenuHighScore.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuHowToPlay.h"
#include "game/menus/MenuLoad3d.h"
#include "game/menus/MenuManual.h"
#include "game/menus/MenuManual3d.h"
#include "game/menus/MenuSettings.h"
#include "game/menus/MenuTutorial3d.h"
#include "game/menus/MenuTutorials.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "foundation/core/Rand.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/view/SmallViewComponents.h"
#include "foundation/view/StateSprite.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game {
namespace {

/// The window of one layout, the menus on their home screen.
template <int Width, int Height>
class HomeLinksWindow : public ::testing::Test, protected test::MenuWindowSteps<Height> {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    test::ScopedAppState m_newRun;

protected:
    using Steps = test::MenuWindowSteps<Height>;

    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ "HomeLinksWindow", Width, Height });
        ASSERT_NE(backend, nullptr);
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        Simulator::SetGameturn(0);
        GlobalState::Reset();
        test::ForgetProgramSettings();
        backend.reset();
    }
    DoRUV* Open(eng::Engine& engine, Layout layout)
    {
        Steps::LoadMenus(engine, layout);
        if (!Steps::Settle(engine)) return nullptr;
        engine.Tick();
        return engine.GetScenes().FindOfType<DoRUV>();
    }
    /// The button under the screen that reads the caption.
    static eng::Button* ButtonReading(const MenuScreen& screen, const std::string& caption)
    {
        for (eng::Button* button : screen.GetEntity().GetAllInChildren<eng::Button>(false))
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (text->Text() == caption) return button;
        return nullptr;
    }
    /// Clicks the screen's button of that caption; the screen of type S when it is then on top.
    template <class S> S* ClickCaption(eng::Engine& engine, const MenuScreen& on, const std::string& caption)
    {
        eng::Button* button = ButtonReading(on, caption);
        if (button == nullptr) {
            ADD_FAILURE() << "no button reads " << caption;
            return nullptr;
        }
        return Steps::template ClickTo<S>(engine, *button);
    }
    /// Back with the screen's own Back button, to `expected`.
    void Back(eng::Engine& engine, const MenuScreen& from, const MenuScreen* expected)
    {
        eng::Button* back = ButtonReading(from, "Back");
        ASSERT_NE(back, nullptr);
        Steps::Click(engine, *back);
        ASSERT_TRUE(Steps::Settle(engine));
        EXPECT_EQ(engine.GetScenes().FindOfType<DoRUV>()->Top(), expected);
    }
    void Expect(eng::Engine& engine, const std::string& name)
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "home-links-window", name);
        EXPECT_TRUE(failure.empty()) << failure;
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

using PhoneHomeLinksWindowTest = HomeLinksWindow<540, 960>;
using DesktopHomeLinksWindowTest = HomeLinksWindow<1280, 720>;

TEST_F(PhoneHomeLinksWindowTest, EveryScreenTheHomeLinksOpenShowsAndLeadsBackHome)
{
    eng::Engine engine(*backend);
    DoRUV* root = Open(engine, Layout::Phone);
    ASSERT_NE(root, nullptr);
    MenuScreen* home = root->Top();
    ASSERT_NE(home, nullptr);

    // The tutorials and the manual are reached through How to Play.
    MenuHowToPlay* howToPlay = ClickCaption<MenuHowToPlay>(engine, *home, "How to Play");
    ASSERT_NE(howToPlay, nullptr);
    Expect(engine, "phone_how_to_play_540x960.png");
    MenuTutorials* tutorials = ClickCaption<MenuTutorials>(engine, *howToPlay, "Tutorials");
    ASSERT_NE(tutorials, nullptr);
    Expect(engine, "phone_tutorials_540x960.png");
    Back(engine, *tutorials, howToPlay);
    MenuManual* manual = ClickCaption<MenuManual>(engine, *howToPlay, "Manual");
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(manual->dotCarousel.Get(), nullptr);
    const auto dotStates = [&manual] {
        std::string states;
        for (const auto& dot : manual->dotCarousel->sprites)
            states += dot.Get() != nullptr ? dot->GetState() + " " : "none ";
        return states;
    };
    EXPECT_EQ(manual->dotCarousel->sprites.size(), manual->slides.size()) << "one dot per page";
    EXPECT_EQ(dotStates().substr(0, 8), "on off o") << dotStates();
    Steps::Click(engine, *manual->nextButton);
    EXPECT_EQ(manual->dotCarousel->currentSlide, 1);
    EXPECT_EQ(dotStates().substr(0, 7), "off on ") << "the second page's dot is lit: " << dotStates();
    Expect(engine, "phone_manual_540x960.png");
    Back(engine, *manual, howToPlay);
    Back(engine, *howToPlay, home);

    MenuSettings* settings = ClickCaption<MenuSettings>(engine, *home, "Settings");
    ASSERT_NE(settings, nullptr);
    Expect(engine, "phone_settings_540x960.png");
    MenuAdvanced* advanced = ClickCaption<MenuAdvanced>(engine, *settings, "Advanced");
    ASSERT_NE(advanced, nullptr);
    Expect(engine, "phone_settings_advanced_540x960.png");
    Back(engine, *advanced, settings);
    Back(engine, *settings, home);

    MenuAbout* about = ClickCaption<MenuAbout>(engine, *home, "About");
    ASSERT_NE(about, nullptr);
    // The build number is the commit count, so the picture shows a fixed one after checking the real line.
    ASSERT_NE(about->versionString.Get(), nullptr);
    EXPECT_EQ(about->versionString->Text(), VeskoUtils::GetAppVersion());
    about->versionString->SetText("0.1.0 (1000Go) - 1 - V47");
    Expect(engine, "phone_about_540x960.png");
    Back(engine, *about, home);
}

TEST_F(DesktopHomeLinksWindowTest, EveryScreenTheHomeLinksOpenShowsAndLeadsBackHome)
{
    eng::Engine engine(*backend);
    DoRUV* root = Open(engine, Layout::Desktop);
    ASSERT_NE(root, nullptr);
    MenuScreen* home = root->Top();
    ASSERT_NE(home, nullptr);
    Expect(engine, "desktop_home_links_1280x720.png");

    MenuTutorial3d* tutorials = ClickCaption<MenuTutorial3d>(engine, *home, "Tutorials");
    ASSERT_NE(tutorials, nullptr);
    // Each tutorial shows its own picture, not a plate with a word on it.
    ASSERT_EQ(tutorials->buttons.size(), MenuTutorial3d::Bundle::GetAll().size());
    for (const eng::Handle<TutorialButton3d>& entry : tutorials->buttons) {
        const TutorialButton3d& button = *entry.Get();
        SCOPED_TRACE(button.bundle->ident);
        ASSERT_NE(button.stateSprite.Get(), nullptr);
        const eng::Image* picture = button.stateSprite->image.Get();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, eng::Resources::LoadSprite("ui/tutorials/" + button.bundle->thumbnail));
        EXPECT_TRUE(picture->GetEntity().GetAllInChildren<eng::Label>(false).empty()) << "no words on the picture";
    }
    Expect(engine, "desktop_tutorials_1280x720.png");
    Back(engine, *tutorials, home);

    // The saved games open from the home's Load Game, which waits for a saved game to list.
    auto* home3d = dynamic_cast<MenuHome3d*>(home);
    ASSERT_NE(home3d, nullptr);
    ASSERT_NE(home3d->loadGameButton.Get(), nullptr);
    EXPECT_FALSE(home3d->loadGameButton->interactable) << "no saved game yet";
    EXPECT_EQ(home3d->loadScreen.Get(), engine.GetScenes().FindOfType<MenuLoad3d>());

    // Update Notes shows every update's note in one scrolling popup under the newest one's title, newest first.
    ASSERT_NE(home3d->updateNotesButton.Get(), nullptr);
    const std::vector<MenuHome3d::VersionUpdateInfo>& notes = home3d->versionUpdateHistory;
    ASSERT_GE(notes.size(), 2u);
    Steps::Click(engine, *home3d->updateNotesButton);
    MenuPopup* shown = test::NewestPopupUnder(root->GetEntity());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title->Text(), MenuHome3d::NoteTitle(notes.back()));
    const std::string text = shown->description->Text();
    const size_t newest = text.find(notes.back().description);
    const size_t oldest = text.find(notes.front().description);
    ASSERT_NE(newest, std::string::npos) << text;
    ASSERT_NE(oldest, std::string::npos) << text;
    EXPECT_LT(newest, oldest) << "the newest note comes first";
    EXPECT_EQ(MenuHome3d::NoteTitle(notes.back()).find("{app_version}"), std::string::npos);
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    Expect(engine, "desktop_update_notes_1280x720.png");
    test::Choose(*shown, "Close");
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    EXPECT_EQ(test::NewestPopupUnder(root->GetEntity()), nullptr) << "Close closes the notes";

    MenuManual3d* manual = ClickCaption<MenuManual3d>(engine, *home, "Manual");
    ASSERT_NE(manual, nullptr);
    Expect(engine, "desktop_manual_1280x720.png");
    Back(engine, *manual, home);

    MenuHelpInfo3d* help = ClickCaption<MenuHelpInfo3d>(engine, *home, "Help");
    ASSERT_NE(help, nullptr);
    // The build number is the commit count, so the picture shows a fixed one after checking the real line.
    ASSERT_NE(help->version.Get(), nullptr);
    EXPECT_EQ(help->version->Text(), VeskoUtils::GetAppVersion());
    help->version->SetText("0.1.0 (1000Go) - 1 - V47");
    Expect(engine, "desktop_help_1280x720.png");
    MenuCredits3d* credits = ClickCaption<MenuCredits3d>(engine, *help, "Credits");
    ASSERT_NE(credits, nullptr);
    // The credits roll up the page: pictured with their first lines in the middle of it.
    ASSERT_NE(credits->textTransform.Get(), nullptr);
    credits->textTransform->SetAnchoredPosition({ 0, -credits->textTransform->Size().y / 2 });
    Expect(engine, "desktop_credits_1280x720.png");
    Back(engine, *credits, help);
    MenuContactUs3d* contact = ClickCaption<MenuContactUs3d>(engine, *help, "Contact Us");
    ASSERT_NE(contact, nullptr);
    Expect(engine, "desktop_contact_1280x720.png");
    Back(engine, *contact, help);
    MenuLegal3d* licences = ClickCaption<MenuLegal3d>(engine, *help, "Licences");
    ASSERT_NE(licences, nullptr);
    Expect(engine, "desktop_licences_1280x720.png");
    Back(engine, *licences, help);
    Back(engine, *help, home);
}

/// The phone's record screens (high scores, achievements, progress), which no link of the home opens before a game
/// is played, each pictured as the root shows it and left again with its Back button.
TEST_F(PhoneHomeLinksWindowTest, TheRecordScreensShowAsTheirReferencesAndLeadBackHome)
{
    eng::Engine engine(*backend);
    DoRUV* root = Open(engine, Layout::Phone);
    ASSERT_NE(root, nullptr);
    MenuScreen* home = root->Top();
    ASSERT_NE(home, nullptr);
    struct RecordScreen {
        MenuScreen* screen;
        const char* picture;
    };
    for (const RecordScreen& record :
        { RecordScreen { engine.GetScenes().FindOfType<MenuHighScore>(), "phone_high_scores_540x960.png" },
            RecordScreen { engine.GetScenes().FindOfType<MenuAchievements>(), "phone_achievements_540x960.png" },
            RecordScreen { engine.GetScenes().FindOfType<MenuProgress>(), "phone_progress_540x960.png" } }) {
        SCOPED_TRACE(record.picture);
        ASSERT_NE(record.screen, nullptr);
        root->GoForward(*record.screen);
        ASSERT_TRUE(Steps::Settle(engine));
        ASSERT_EQ(root->Top(), record.screen);
        Expect(engine, record.picture);
        Back(engine, *record.screen, home);
    }
}

} // namespace
} // namespace korvun::game
