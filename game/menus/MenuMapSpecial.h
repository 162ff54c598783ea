#pragma once

#include "game/menus/MenuMapBase.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

class MapSelectButton;

/// The special maps: Black Caves, Azure Dam, Opium Trail, Golden Dedar and Devil's Peak, each locked until the
/// player's Brutal wins unlock it. A map whose level is not in the game stands as a "Coming Soon" placeholder.
class MenuMapSpecial : public MenuMapBase {
    ENG_SCRIPT(MenuMapSpecial, 0)

public:
    static constexpr size_t kMaps = 5;
    /// A placeholder's face: black at 136 of 255.
    static constexpr float kPlaceholderAlpha = 136.0f / 255.0f;

    eng::Handle<MapSelectButton> asadabad;
    eng::Handle<MapSelectButton> azureDam;
    eng::Handle<MapSelectButton> opiumMap;
    eng::Handle<MapSelectButton> blackGoldMap;
    eng::Handle<MapSelectButton> devilsPeakMap;
    eng::Handle<eng::Button> backButton;
    /// The standard map screen, shown in this one's place when going back.
    eng::Handle<MenuScreen> standardMaps;
    /// The placeholder popup, while it is open.
    eng::Handle<MenuPopup> comingSoonPopup;

    static MenuMapSpecial& Build(eng::Transform& canvas);

    /// The map ident each button stands for, in the buttons' order.
    static constexpr std::array<const char*, kMaps> kIdents { "ASADABAD", "AZUREDAM", "OPIUM", "BLACKGOLD",
        "ERUPTION" };
    std::array<MapSelectButton*, kMaps> Buttons() const;

    void GoAsadabad() { GoMap(0); }
    void GoAzureDam() { GoMap(1); }
    void GoOpiumMap() { GoMap(2); }
    void GoBlackGoldMap() { GoMap(3); }
    void GoDevilsPeakMap() { GoMap(4); }
    void GoComingSoon();
    /// Turns the button into a placeholder whose tap only tells that the map comes later.
    void ConfigureAsNotAvailable(MapSelectButton& button);
    /// Whether the game can play the map: it is in the table and its level is among the resources.
    static bool IsPlayable(const Launcher* map);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;
    MenuScreen* GetRedirect(bool isGoingForward, MenuScreen* current) override;

private:
    /// Click sound, then the map of the button at that place is started or refused; a placeholder tells that
    /// it comes later.
    void GoMap(size_t index);
    eng::Connection m_back;
    std::array<eng::Connection, kMaps> m_taps;
    std::array<bool, kMaps> m_placeholder {};
};

} // namespace korvun::game
