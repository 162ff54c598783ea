#pragma once

#include "game/menus/CampaignSaveHeader.h"
#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

/// The phone's way back into a campaign whose map was left half-played: the saved map's header, continuing that
/// game, or forfeiting the campaign. Without the saved map it gives way to the campaign's next screen.
class MenuCampaignLoad final : public MenuScreen2d {
    ENG_SCRIPT(MenuCampaignLoad, 0)

public:
    CampaignSaveHeader header;
    eng::Handle<eng::Button> continueButton;
    eng::Handle<eng::Button> forfeitButton;
    eng::Handle<eng::Button> backButton;

    static MenuCampaignLoad& Build(eng::Transform& canvas);

    /// Going forward: the campaign is read from its file when the menus hold none (home, with the error, when
    /// there is no file either); without a campaign quick save the campaign's next screen instead of this one.
    MenuScreen* GetRedirect(bool isGoingForward, MenuScreen* current) override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    /// Continues the saved map; the game reads its campaign from the campaign file itself.
    void GoLoadGame();
    /// Asks, then forfeits the campaign, as the campaign overview does.
    void GoAbort();

private:
    /// The campaign of the menus, read from its file when they hold none; none without either.
    Campaign* LoadedCampaign() const;
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
