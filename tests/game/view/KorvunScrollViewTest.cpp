/*
 * Checks how the inverted scrolling setting decides the sign of the wheel's sensitivity.
 */
#include "game/view/KorvunScrollView.h"

#include <gtest/gtest.h>

namespace {

TEST(KorvunScrollViewTest, TheWheelFollowsTheInvertedScrollingSetting)
{
    struct Case {
        int setting;
        float authored;
        float used;
    };
    // Settings 1 and -1 force the sign, so 10 and -10 both become -10 under 1; 0 keeps the
    // authored value.
    for (const Case& c : { Case { 1, 10, -10 }, Case { 1, -10, -10 }, Case { -1, -10, 10 }, Case { -1, 10, 10 },
             Case { 0, 10, 10 }, Case { 0, -10, -10 } }) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(korvun::ui::KorvunScrollView::SensitivityFor(c.setting, c.authored), c.used);
    }
}

} // namespace
