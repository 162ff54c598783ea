/*
 * Asks whether changed display settings should stay and undoes them unless the player accepts in
 * time. ShowOnce opens the popup and puts the countdown on the popup's own entity, where it
 * rewrites the text each frame. The revert callback and an expired countdown both end in the video
 * card's RevertAllFields.
 */
#include "game/windows/VideoRevertPopup.h"

#include "game/app/settings/SettingsCard.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "foundation/data/Locale.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

// The handle is not cleared when the popup closes, so a reader must also test IsClosed, as shown()
// does.
eng::Handle<MenuPopup>& Shown()
{
    static eng::Handle<MenuPopup> s_shown;
    return s_shown;
}

// Rounds up, so 9.2 seconds left reads as 10, and 0.1 still reads as 1.
std::string CountdownText(float secondsLeft)
{
    return Locale::Text("You have changed your display settings. Would you like to keep these new settings?\n\n"
                        "Reverting to the previous solution in {0} seconds.",
        static_cast<int32_t>(std::ceil(secondsLeft)));
}

} // namespace

/// Counts the popup's ten seconds down on the interface clock, which runs while the game is paused.
class VideoRevertCountdown : public eng::Script {
    ENG_SCRIPT(VideoRevertCountdown, 0)
public:
    float secondsLeft = VideoRevertPopup::kSeconds;

protected:
    void OnFrame() override
    {
        MenuPopup* popup = GetEntity().Get<MenuPopup>();
        // Once the popup is closed the count must stop here, or running out could revert changes
        // the player chose to keep.
        if (!popup || popup->IsClosed()) return;
        secondsLeft -= eng::Time::unscaledDeltaTime();
        if (secondsLeft <= 0) {
            SettingsCard::video().RevertAllFields();
            popup->Close();
            return;
        }
        popup->SetDescription(CountdownText(secondsLeft));
    }
};

MenuPopup* VideoRevertPopup::shown()
{
    MenuPopup* popup = Shown().Get();
    return popup && !popup->IsClosed() ? popup : nullptr;
}

MenuPopup* VideoRevertPopup::ShowOnce()
{
    // An open popup is handed back as it stands; its countdown does not start again.
    if (MenuPopup* open = shown()) return open;
    MenuPopup* popup = MenuPopup::Show(nullptr, "Display Settings Changed", CountdownText(kSeconds), "Keep Changes",
        "Revert Changes", nullptr, [](MenuPopup&) { SettingsCard::video().RevertAllFields(); });
    if (!popup) return nullptr;
    popup->GetEntity().Add<VideoRevertCountdown>();
    Shown() = popup;
    return popup;
}

} // namespace korvun::game
