/*
 * Sets the sign of the wheel sensitivity from the shared settings, then runs the engine's scroll
 * view.
 */
#include "game/view/KorvunScrollView.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

namespace korvun::ui {

// Repeating it is harmless: with setting 1, 20 becomes -20 and then stays -20.
float KorvunScrollView::SensitivityFor(int invertScrolling, float sensitivity)
{
    if (invertScrolling > 0 && sensitivity > 0.0f) return -sensitivity;
    if (invertScrolling < 0 && sensitivity < 0.0f) return -sensitivity;
    return sensitivity;
}

void KorvunScrollView::OnLateFrame()
{
    scrollSensitivity = SensitivityFor(korvun::game::App::sharedSettings().invertScrolling, scrollSensitivity);
    ScrollRect::OnLateFrame();
}

} // namespace korvun::ui
