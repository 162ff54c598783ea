// The menus' popups on phone screens of several shapes, in a real window: each box lies within the screen, its
// buttons within the box, and every text within its own box.
#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"
#include "TextFit.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/menus/DoRUV.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"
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
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

/// A phone screen, in pixels.
struct PhoneScreen {
    int width;
    int height;
};

// Gives a rectangle as the spans it covers, far edges already summed, so a failure message can be
// compared edge by edge: x 10 with width 20 reads as 10 to 30, printed with six decimals.
std::string Describe(const eng::Rect& e)
{
    return "x " + std::to_string(e.x) + ".." + std::to_string(e.x + e.width) + ", y " + std::to_string(e.y) + ".."
        + std::to_string(e.y + e.height);
}

/// How a popup comes up over the home screen.
struct PopupCase {
    // Serves as the trace text and as part of the reference picture's file name, so rewording it
    // also changes which picture is looked for.
    const char* name;
    /// Opens the popup; the newest open popup under the menus is then the one looked at.
    void (*open)(eng::Engine& engine, DoRUV& root);
    // Compared whole with what the popup shows, so a missing, extra or reordered button fails the
    // case.
    std::vector<std::string> labels; ///< The shown buttons from the left.
};

using PopupSteps = test::MenuWindowSteps<960>;

void ShowPerformanceWarning(eng::Engine&, DoRUV& root)
{
    MenuPopup::Show(&root.GetTransform(), "Performance Warning!",
        "Game performance on this device can be improved by disabling the 'High Performance' option in the "
        "Advanced Game Settings in the main menu.");
}

void ShowThreeChoices(eng::Engine&, DoRUV& root)
{
    MenuPopup::Show(&root.GetTransform(), "Unsaved Progress",
        "You have unsaved changes in this scenario. Would you like to save them before you leave?", "Save",
        "Don't Save", "Cancel", nullptr, nullptr, nullptr);
}

void ShowLongText(eng::Engine&, DoRUV& root)
{
    // Twelve paragraphs of 77 characters, line break included, make 924 characters, and the text
    // ends with a line break of its own.
    std::string text;
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        text += "Every paragraph of a long notice stays inside the scroll area that holds it.\n";
    MenuPopup::ShowScroll(
        &root.GetTransform(), "Licences and Thanks", text, "Accept", "Browse Local Files", nullptr, nullptr);
}

// Members are destroyed in reverse order after TearDown, so the packaged data and the services go
// before the temporary folder, and the fresh app state made first goes last.
class PhonePopupWindowTest : public ::testing::Test {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    test::ScopedAppState m_newRun;

protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and skips the case's body, but TearDown still runs, so
        // what it resets must not depend on SetUp having finished.
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
    }
    void TearDown() override
    {
        // The filter belongs to SDL as a whole and not to one window, so one installed by the case
        // would otherwise stay in force for the cases after it.
        SDL_SetEventFilter(nullptr, nullptr);
        GlobalState::Reset();
        test::ForgetProgramSettings();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
};

TEST_F(PhonePopupWindowTest, EachPopupFitsThePhoneScreenWithItsTextsInsideTheirBoxes)
{
    // Width to height is 0.5625, 0.625 and about 0.46, so the layout is tried at a middle, a wide
    // and a narrow shape.
    const std::vector<PhoneScreen> screens { { 540, 960 }, { 600, 960 }, { 450, 975 } };
    // The lambda captures nothing, which lets it convert to the plain function pointer in the
    // case; an opener that needs state would not fit.
    const std::vector<PopupCase> popups {
        { "the back key's exit question", [](eng::Engine& engine, DoRUV&) { PopupSteps::PressBack(engine); },
            { "No", "Yes" } },
        { "a one-button warning", ShowPerformanceWarning, { "OK" } },
        { "three choices", ShowThreeChoices, { "Save", "Don't Save", "Cancel" } },
        { "a long text", ShowLongText, { "Accept", "Browse Local Files" } },
    };
    for (const PhoneScreen& screen : screens) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        SCOPED_TRACE(size);
        // Backend and engine are made anew for each screen. The engine is declared after the
        // backend it refers to, so it is destroyed first at the end of the round.
        std::unique_ptr<eng::SdlGlBackend> backend
            = eng::SdlGlBackend::Create({ "PhonePopupWindow", screen.width, screen.height });
        ASSERT_NE(backend, nullptr);
        // With frames of a sixtieth of a second, the limits of 120 ticks below mean two seconds of
        // game time, however fast the machine runs.
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        eng::Engine engine(*backend);
        PopupSteps::LoadMenus(engine, Layout::Phone);
        ASSERT_TRUE(PopupSteps::Settle(engine));
        engine.Tick();
        DoRUV* root = engine.GetScenes().FindOfType<DoRUV>();
        ASSERT_NE(root, nullptr);
        const eng::Rect window { 0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height) };
        for (const PopupCase& c : popups) {
            SCOPED_TRACE(c.name);
            c.open(engine, *root);
            MenuPopup* popup = test::NewestPopupUnder(root->GetEntity());
            ASSERT_NE(popup, nullptr);
            // The raw pointer cannot tell when the popup is destroyed. The handle can, and the
            // wait after Close depends on it reading null.
            const eng::Handle<MenuPopup> shown(popup);
            // Fully faded in, as the player reads it.
            PopupSteps::TickUntil(
                engine, [&shown] { return shown->canvasGroup->alpha >= 1.0f; }, 120);
            EXPECT_EQ(test::LabelsFromTheLeft(*popup), c.labels);
            // The box is taken to be the title's direct parent. If the title moves deeper into the
            // layout, this measures another rectangle.
            const eng::UiRect* box = popup->title->GetEntity().GetTransform().Parent()->GetEntity().Get<eng::UiRect>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(test::Contains(window, test::ScreenRectOf(*box)))
                << "the box lies at " << Describe(test::ScreenRectOf(*box));
            for (const eng::Button* button : test::ShownButtonsFromTheLeft(*popup)) {
                const eng::Rect at = test::ScreenRectOf(*button->GetEntity().Get<eng::UiRect>());
                EXPECT_TRUE(test::Contains(test::ScreenRectOf(*box), at))
                    << "\"" << test::LabelOf(*button) << "\" lies at " << Describe(at) << ", outside its box";
            }
            // Looks through the engine's scenes and not just the popup, so an overflowing text in
            // the menus behind it fails here too. Comparing with an empty list makes the failure
            // print the offenders.
            EXPECT_EQ(test::TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>());
            if (const eng::ScrollRect* scroll = popup->scrollRect.Get()) {
                // A long text opens at its beginning: its first line shows at the top of the scroll area.
                const std::optional<eng::Rect> text = test::DrawnTextRect(*popup->description);
                ASSERT_TRUE(text.has_value());
                const eng::Rect area = test::ScreenRectOf(*scroll->GetEntity().Get<eng::UiRect>());
                // Screen y grows upwards here, so a top edge is y plus height. For an area at y
                // 200 with height 500 the top is 700, and a text top from 670 to 730 passes.
                EXPECT_NEAR(text->y + text->height, area.y + area.height, 30.0f)
                    << "the text's top, in a scroll area " << Describe(area);
            }
            // Pictures are compared at one size, which keeps it to one reference per popup; the
            // other two sizes rely on the geometric checks above.
            if (screen.width == 540) {
                std::string name = c.name;
                // Spaces, apostrophes and hyphens become underscores for the file name: "a
                // one-button warning" ends up as phone_popup_a_one_button_warning_540x960.png.
                for (char& letter : name)
                    if (letter == ' ' || letter == '\'' || letter == '-') letter = '_';
                const std::string failure = eng::test::NextFrameAgainstReference(*backend, engine,
                    std::filesystem::current_path() / "phone-popup-window",
                    "phone_popup_" + name + "_" + size + ".png");
                EXPECT_TRUE(failure.empty()) << failure;
            }
            // The same menus serve the next popup, which is looked up as the newest one, so this
            // one should be gone first. Running out of ticks does not itself fail the case.
            popup->Close();
            PopupSteps::TickUntil(
                engine, [&shown] { return shown.Get() == nullptr; }, 120);
        }
    }
}

} // namespace
} // namespace korvun::game
