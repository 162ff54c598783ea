/*
 * Measures how large the settings panel's texts come out on a phone-sized and a desktop-sized
 * screen. MeasureSettingsText builds the title scene with its settings open, walks the four cards
 * and returns the smallest text, the number of texts and the window's rectangle. The test holds
 * these against a floor for the layout and the screen's edges. Both cases go through the
 * process-wide App settings, so a measurement ends by waiting for their file write and dropping
 * them.
 */
#include "BootScene.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuSettingsPanel3d.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using korvun::game::App;
using korvun::game::MenuSettingsPanel3d;

/// The canvas a label is drawn on: its nearest ancestor with one.
const eng::Canvas* CanvasOf(const eng::Entity& entity)
{
    // The walk starts at the entity itself, and with nested canvases the inner one wins.
    for (const eng::Transform* t = &entity.GetTransform(); t != nullptr; t = t->Parent())
        if (const eng::Canvas* canvas = t->GetEntity().Get<eng::Canvas>()) return canvas;
    return nullptr;
}

struct Measured {
    // With no text measured this stays infinite and would pass any floor, which is why the test
    // also checks the count.
    float smallest = std::numeric_limits<float>::infinity(); ///< Pixels.
    std::string smallestLabel;
    // A label found again on another card counts again.
    int labels = 0;
    eng::Rect window; ///< The panel's window, in screen pixels.
};

/// Opens the title screen's settings on a screen of that size and measures every text the panel shows, as
/// drawn: the size it is laid out at times its canvas's scale.
Measured MeasureSettingsText(Layout layout, int width, int height)
{
    // Locals go in reverse order: the harness first, then the services, and the folder they write
    // to last.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<korvun::game::VeskoFoundationServices>() };
    eng::test::Harness harness;
    harness.GetBackend().GetRender().SetScreenSize(width, height);
    korvun::game::ButtonEvent::ApplyStoredBindings();
    harness.GetEngine().GetScenes().RegisterBuilder(
        BOOT_SCENE, [layout](eng::Scene& scene) { BuildBootScene(scene, OpenScreen::Settings, layout); });
    harness.GetEngine().GetScenes().Load(BOOT_SCENE);
    for (int frame = 0; frame < 4; ++frame)
        harness.Step();

    Measured measured;
    MenuSettingsPanel3d* panel = harness.GetEngine().GetScenes().FindOfType<MenuSettingsPanel3d>();
    // ASSERT_NE returns no value and so cannot be used in a function that returns one; the check
    // is followed by a plain return.
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return measured;
    // Every card in turn: General, Audio, Video and Keys.
    for (int card = 0; card < 4; ++card) {
        panel->OnTabChange(true, card, false);
        // A frame passes before the card's labels are read, so that they are measured as laid out.
        harness.Step();
        for (eng::Label* label : panel->GetEntity().GetAllInChildren<eng::Label>(false)) {
            if (label->Text().empty()) continue;
            const eng::Canvas* canvas = CanvasOf(label->GetEntity());
            if (canvas == nullptr) continue;
            // A used size of 24 on a canvas scaled by 0.75 gives 18 pixels, just enough for the
            // desktop case.
            const float pixels = static_cast<float>(label->UsedFontSize()) * canvas->AppliedScale();
            ++measured.labels;
            if (pixels < measured.smallest) {
                measured.smallest = pixels;
                measured.smallestLabel = label->GetEntity().name + " \"" + label->Text() + "\"";
            }
        }
    }
    for (const eng::Transform* child : panel->GetEntity().GetTransform().Children())
        if (child->GetEntity().name == "Window")
            if (eng::UiRect* rect = child->GetEntity().Get<eng::UiRect>()) measured.window = rect->GetWorldBounds();
    // The write must end while the folder still exists. The reference cast throws std::bad_cast
    // for any other strategy.
    dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
    App::ForgetSharedSettings();
    return measured;
}

TEST(SettingsTextSize, TheSettingsPanelReadsAtTheSizeOfEachLayout)
{
    struct Case {
        const char* name;
        Layout layout;
        int width;
        int height;
        float smallest; ///< The smallest text the layout may show, in pixels.
    };
    for (const Case& c :
        { Case { "phone", Layout::Phone, 540, 960, 20 }, Case { "desktop", Layout::Desktop, 1280, 720, 18 } }) {
        SCOPED_TRACE(c.name);
        const Measured measured = MeasureSettingsText(c.layout, c.width, c.height);
        EXPECT_GT(measured.labels, 100) << "the panel's texts are measured";
        EXPECT_GE(measured.smallest, c.smallest) << measured.smallestLabel;
        // The panel's window stays on the screen.
        EXPECT_GE(measured.window.x, -0.5f);
        // Half a pixel is allowed for rounding: the phone's right edge may reach 540.5.
        EXPECT_LE(measured.window.x + measured.window.width, static_cast<float>(c.width) + 0.5f);
        EXPECT_GE(measured.window.y, -0.5f);
        EXPECT_LE(measured.window.y + measured.window.height, static_cast<float>(c.height) + 0.5f);
    }
}

} // namespace
