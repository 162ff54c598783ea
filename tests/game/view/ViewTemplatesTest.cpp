/*
 * Copies three of the game's packaged templates and checks that the handles on the copies point at
 * something. Each case pairs a template path with a predicate over the copy, and one loop loads,
 * copies and tests them in turn. A handle left unset in the layout data thus fails here under its
 * template's path.
 */
#include "game/view/Cloak.h"
#include "game/view/ToolTipComponent.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"

#include "foundation/data/LocalizedText.h"

#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <string>

namespace {

/// The game's own templates of the interface kit: each copies whole, with every part its code relies on set.
TEST(ViewTemplatesTest, TheKitsTemplatesCopyWithTheirPartsSet)
{
    eng::test::Harness harness;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    struct Case {
        const char* path;
        std::function<bool(const eng::Entity&)> wired;
    };
    const Case cases[] = {
        { "prefabs/Tooltip",
            [](const eng::Entity& copy) {
                const auto* panel = copy.Get<korvun::ui::ToolTipComponent>();
                // The root handle has to name the copy itself: a handle still pointing into the
                // template would be set too, but to the wrong entity.
                return panel != nullptr && panel->toolTipRoot.Get() == &copy && panel->toolTipRect.Get() != nullptr
                    && panel->toolTipTextRect.Get() != nullptr && panel->toolTipText.Get() != nullptr;
            } },
        { "prefabs/ui/Cloak",
            [](const eng::Entity& copy) {
                const auto* cloak = copy.Get<korvun::engine::Cloak>();
                if (cloak == nullptr || cloak->cloakPanelGroup.Get() == nullptr || cloak->blocker.Get() == nullptr)
                    return false;
                for (const auto* panel : { &cloak->top, &cloak->right, &cloak->bottom, &cloak->left, &cloak->secondTop,
                         &cloak->secondBottom, &cloak->secondRight })
                    if (panel->Get() == nullptr) return false;
                return cloak->padding.size() == 4;
            } },
        { "prefabs/ui/ArrowHandle",
            [](const eng::Entity& copy) {
                const auto* handle = copy.Get<korvun::engine::UIArrowHandle>();
                // The arrow is reached through the handle component, and a missing component is
                // carried on as a null arrow, so a broken chain fails the check without being
                // dereferenced.
                const korvun::ui::UIArrow* arrow = handle != nullptr ? handle->arrow.Get() : nullptr;
                return arrow != nullptr && arrow->arrowhead.Get() != nullptr
                    && arrow->arrowhead.Get()->sprite != nullptr;
            } },
    };
    for (const Case& c : cases) {
        // A broken template copies as an empty placeholder, which has none of the parts.
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(c.path));
        // EXPECT and not ASSERT, so that one broken template doesn't hide the results of those
        // after it.
        EXPECT_TRUE(c.wired(copy)) << c.path;
    }
}

} // namespace
