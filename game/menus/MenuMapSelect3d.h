#pragma once

#include "game/menus/MenuScreen3d.h"

#include "foundation/data/SaveValueTypes.h"
#include "foundation/geometry/BlendBundle.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class ScrollRect;
class Toggle;
class ToggleGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class ErrorBox;
}

namespace korvun::game {

class Campaign;
class CampaignMapPerkList;
class Gauntlet;
class Launcher;
class MenuCampaignMinimap;
class MenuPopup;

/// One map in the desktop map select's list: its region and description, a padlock while it is locked, and its
/// best win as shields (the Mega Brutal emblem above Brutal), or its best speed run in a speed run.
class MapSelectButton3d : public eng::Script {
    ENG_SCRIPT(MapSelectButton3d, 0)

public:
    /// Casual, Normal, Brutal and Mega Brutal.
    static constexpr size_t kShields = 4;

    eng::Handle<eng::UiRect> rectTransform;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::UiRect> difficultyParent;
    eng::Handle<eng::UiRect> megaDificultyParent;
    std::array<eng::Handle<eng::Image>, kShields> difficulies {};
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::PanelGroup> canvasGroup;
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Image> background; ///< Lit while the toggle is on.
    eng::Handle<eng::UiRect> speedrunTextParent;
    eng::Handle<eng::Label> speedrunText;
    /// A campaign map's intel: the starting control of either side and its perks, one icon each.
    eng::Handle<eng::UiRect> campaignInfo;
    eng::Handle<eng::UiRect> rebelControlParent;
    eng::Handle<eng::UiRect> govControlParent;
    eng::Handle<eng::Label> rebelControl;
    eng::Handle<eng::Label> govControl;
    eng::Handle<eng::Transform> perkParent;
    eng::Handle<eng::UiRect> perkIconTemplate;
    /// The campaign map the button stands for; none in normal play.
    std::shared_ptr<Gauntlet> gauntlet;
    /// The preview picture's state: the map's preview, with "_locked" after it while the map is locked.
    std::string preview;
    const Launcher* launcher = nullptr;

    void InitWithLaunchData(const Launcher& map, bool isAvailable, bool isSpeedrun);
    /// A campaign map: its name, and while it is playable its starting control and its perks (which count as
    /// discovered from now on); otherwise "No Intel".
    void InitWithLaunchDataCampaign(
        const Campaign& campaign, const std::shared_ptr<Gauntlet>& map, bool isAvailable, bool newPerkIcons);
    /// The perk icons shown under the campaign map.
    size_t PerkIconCount() const;
    void ShowDifficultyShields(bool isShown);
    /// The button's look for its toggle's state.
    void SetToggled(bool on);
    /// The state of shield d: "on", "off", or "none" while the shields are hidden.
    std::string ShieldState(size_t d) const;
};

/// The desktop's map select: every map of the table in a scrolling list of toggles, the chosen one mirrored on
/// the desk's computer screen with its description, and the share of maps unlocked. Next goes on with an
/// available map; a locked one is refused with a popup and never enters the launch description. Maps that the
/// player's wins have unlocked are announced once, when the screen is shown.
class MenuMapSelect3d : public MenuScreen3d {
    ENG_SCRIPT(MenuMapSelect3d, 0)

public:
    /// Seconds the list takes to scroll to the chosen map.
    static constexpr float kScrollSeconds = 0.75f;
    /// Seconds the error box shows that a campaign map is still locked.
    static constexpr float kLockedSeconds = 1.7f;

    eng::Handle<eng::Label> mapName;
    eng::Handle<eng::Transform> mapSelectParent;
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::ToggleGroup> toggleGroup;
    eng::Handle<eng::Label> progressTitle;
    eng::Handle<eng::UiRect> progressSlider; ///< The bar's fill, as wide as the share.
    eng::Handle<eng::Label> progressText;
    /// The picture of the desk's computer screen while no map is chosen.
    static constexpr const char* kDefaultComputerTexture = "PC/computer/T_Map_Computer_Default";
    /// The desk's computer screen, whose material ("materials/menu/ComputerScreen") cross-fades from map to map,
    /// and the map's information over it.
    eng::Handle<eng::Image> computerScreen;
    eng::Handle<eng::Label> computerDescription;
    eng::Handle<eng::Label> computerState;
    /// The map's information; it fades with the info graphics, shown while the chosen map is available.
    eng::Handle<eng::PanelGroup> infoGraphics;
    /// On the computer screen's material: the info graphics ("_InfoGraphics" 0 to 1) and the map's picture
    /// ("_Fade" 1 to 0 on "_MapTexture"); made at the first selection.
    std::optional<BlendBundle> infoBlend;
    std::optional<BlendBundle> fadeBlend;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    std::vector<eng::Handle<MapSelectButton3d>> buttons; ///< In table order.
    int currentIndex = 0;
    bool scrolling = false; ///< The list was moved by code: the toggle change it causes must not move it again.
    bool hasinited = false; ///< After the first full show; toggles click only from then on.
    ScrollBundle scrollBundle;
    eng::Handle<MenuPopup> popup; ///< The last popup the screen opened, while it is open.
    /// In a campaign: the perks the run has unlocked, and the list of the chosen map's own perks under the maps.
    eng::Handle<eng::Button> perkButton;
    eng::Handle<CampaignMapPerkList> perkList;
    /// In a campaign the computer screen shows the campaign's minimap, one zone per map, on its grid.
    eng::Handle<MenuCampaignMinimap> campaignMinimap;
    static constexpr const char* kCampaignComputerTexture = "PC/computer/T_Map_Computer_Campaign";
    eng::Handle<korvun::engine::ErrorBox> errorBox;
    /// Campaign moves on the desk: in from the perk screen, in from the difficulty screen, and back to any screen
    /// but the load screens.
    eng::Handle<eng::PlayableDirector> campaignForwardDirectorDifficulty;
    eng::Handle<eng::PlayableDirector> campaignForwardDirectorPerks;
    eng::Handle<eng::PlayableDirector> campaignBackwardDirector;
    eng::Handle<MenuScreen> perkScreen;
    eng::Handle<MenuScreen> difficultyScreen;
    eng::Handle<MenuScreen> loadScreen;
    eng::Handle<MenuScreen> campaignLoadPanel;
    korvun::engine::Guid campaignID; ///< The campaign whose maps the buttons are.
    bool campaignMode = false; ///< The buttons are a campaign's maps.

    static MenuMapSelect3d& Build(eng::Transform& canvas);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    eng::PlayableDirector* GetForwardDirector(MenuScreen* previous) override;
    eng::PlayableDirector* GetBackwardDirector(MenuScreen* next) override;

    void SelectMap(const Launcher& map);
    /// Opens on a given map.
    void PreSelect(const Launcher& map);
    /// Chooses the button at `index`, wrapping past either end, and scrolls the list to it.
    void ScrollTo(int index);
    void ScrollWheel(int dir) { ScrollTo(currentIndex + dir); }
    /// While another element claims the mouse wheel (an open perk list), the list does not step with it.
    void ScrollPriorityClaim(bool external);
    void OnNext();
    void DoubleClickSelect();
    void OnBack();
    /// Announces the maps the player's wins have unlocked and makes them available.
    void ReloadUnlocks();
    static bool IsMapAvailable(const Launcher& map);
    /// The current button's campaign map may be played: it shows its intel.
    bool GauntletAvailableInCampaign(const MapSelectButton3d& button) const;
    /// Selects the map at `currentIndex` among the campaign's maps still to play.
    void SelectCurrentGauntlet();
    /// The perks this campaign has unlocked, for the perk button.
    void ShowPerkOverlay();
    /// The share of the table's maps that are available.
    static float MapProgressUnlock();
    const Launcher* CurrentMap() const;
    /// The resource path of a map's picture on the computer screen: its `preview_image_computer`, else the picture
    /// named after its desktop level ("PC/computer/T_Map_Computer_Khost"); "_locked" after it while it is locked.
    static std::string ComputerTexture(const Launcher& map, bool isAvailable);

protected:
    void OnFrame() override;

private:
    Campaign* ActiveCampaign() const;
    void DestroyButtons();
    /// One toggle of the list, bound to choose the map at `index`.
    MapSelectButton3d& AddMapButton(const Launcher& map, size_t index);
    void CreateGauntletButtons(Campaign& campaign);
    void RefreshGauntletButtons(Campaign& campaign);
    void ClampCurrentIndex();
    void SetListHeight(size_t rows);
    /// The computer screen shows the campaign's minimap with the map's information over it.
    void ShowCampaignOnComputerScreen();
    void ShowPerkList(const Campaign* campaign);
    /// In a campaign: a playable map becomes the campaign's next one and its launch description the root's.
    void SelectCampaignMap(Campaign& campaign, const Launcher& map);
    void CreateMapButtons();
    void RefreshButtons();
    void SetProgress();
    void ScrollListTo(int index);
    void CreateBlendBundles();

    std::vector<eng::Connection> m_connections;
    std::vector<eng::Connection> m_toggles; ///< One per button of the list, dropped with the buttons.
    /// The list's content offset the running scroll goes from and to.
    float m_scroll_from = 0;
    float m_scroll_to = 0;
    float m_scroll_time = kScrollSeconds;
};

} // namespace korvun::game
