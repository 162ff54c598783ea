#pragma once

#include "game/menus/MenuMapBase.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class Launcher;
class MenuPopup;
class Partner;

/// One map on the map select screen: its region and description, a padlock while it is locked, one shield per
/// difficulty won and the governor suggested for it.
class MapSelectButton : public eng::Script {
    ENG_SCRIPT(MapSelectButton, 0)

public:
    /// Casual, Normal, Brutal and Mega Brutal.
    static constexpr size_t kShields = 4;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> preview; ///< The button's face: black and see-through on a placeholder.
    eng::Handle<eng::Image> padlock; ///< A band over the shields while the map is locked.
    eng::Handle<eng::Label> governor;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::PanelGroup> canvasGroup;
    std::array<eng::Handle<eng::Image>, kShields> difficulies {};
    std::array<eng::Handle<eng::Image>, kShields> pipDifficulies {};
    const Launcher* launcher = nullptr;

    /// Shows the map as available or locked, with its records' shields (when shown) and the suggestion.
    void InitWithLaunchData(const Launcher& map, bool isAvailable, const Partner* partner, bool showShields);
    /// The state of shield and pip d: "on", "off", or "none" when hidden.
    std::string ShieldState(size_t d) const;
    std::string PipState(size_t d) const;
};

/// The map select screen: the five standard maps in two rows and the way to the special maps. Brutal wins on every
/// standard map unlock the special maps, announced once each with a popup that leads to them.
class MenuMapSelect : public MenuMapBase {
    ENG_SCRIPT(MenuMapSelect, 0)

public:
    /// Every map's governor draw starts from this seed, so the same records suggest the same governors.
    static constexpr int32_t kSuggestionSeed = 1107;
    /// The two standard maps below and the way to the special maps.
    static constexpr size_t kBottomRowCount = 3;

    std::vector<eng::Handle<MapSelectButton>> buttons; ///< In table order.
    eng::Handle<eng::Transform> topRow;
    eng::Handle<eng::Transform> bottomRow;
    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::Button> specialMaps; ///< To the special maps screen.
    eng::Handle<MenuScreen> specialMapsScreen;
    /// The popup of the last special map announced, while it is open.
    eng::Handle<MenuPopup> unlockPopup;

    static MenuMapSelect& Build(eng::Transform& canvas);

    void GoSpecialMaps();
    /// One suggestion per map of the table, none where there is none.
    static std::vector<const Partner*> ComputeSuggestedPartnersForLaunchers();
    void ReloadGui();
    MapSelectButton* ButtonFor(const Launcher& map) const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    const Partner* SuggestedGovernor(const Launcher& map) const override;

private:
    void AddButton(const Launcher& map);
    /// Makes each special map the player's Brutal wins entitle them to available, with its announcement.
    void AnnounceBrutalUnlocks();

    std::vector<const Partner*> m_suggestions;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
