#pragma once

#include "game/view/BaseOverview.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
class RenderTexture;
} // namespace eng

namespace korvun::ui {
class ProgressIndicator;
class TabGroup;
} // namespace korvun::ui

namespace korvun::game {

class Icons;
class MinimapGraphic;
class RegionWindow;
class ShadingProfile;
class ZoneController;
class ZoneIdents;

/// The region at a glance: a sentence on the operation's stabilisation with its bar, the minimap coloured by
/// the chosen map mode with its legend, and the pie chart of the region's supporters. On the desktop a zone
/// under the pointer tells its state in a hover box, and a click on it opens its zone overview. In the game it is
/// shown on a card of the region window, which opens and closes it.
class WorldOverview final : public BaseOverview {
    ENG_SCRIPT(WorldOverview, 0)
    ENG_METHODS(CloseWithSound)

public:
    static constexpr const char* kLayout = "prefabs/hud/WorldOverview";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/WorldOverview";

    /// Which of the minimap's icon conditions a mode shows, if any.
    enum class IconSet : int32_t { Hidden, Priority, Terrain, Rebel, Road };

    /// One map mode.
    struct Bundle {
        std::string stored; ///< The name a mode is remembered by ("stability", ...).
        std::string title; ///< Untranslated.
        const ShadingProfile* shading = nullptr;
        std::function<std::string(ZoneController&)> getStatus; ///< The zone's hover text; none on the phone.
        bool idents = false;
        IconSet icons = IconSet::Hidden;
        ButtonEvent::Ident key = ButtonEvent::Ident::none;
        std::string tab; ///< The tab's object name in the layout.
    };

    WorldOverview();
    ~WorldOverview() override;

    /// The title sentence and the bar from the region's stabilisation, the minimap, its title, its legend and
    /// the supporters.
    void ReloadGui();
    /// Once a turn: reloads while open.
    void SimulateQ0();
    /// Fully shown, not faded to nothing, and on its card of an open region window where it is one.
    bool IsOpen() const override;

    // The phone's four tabs.
    void OnStabilityTab() { SelectMode("stability"); }
    void OnPopulationSupportTab() { SelectMode("populationSupport"); }
    void OnSecurityLevelTab() { SelectMode("securityLevel"); }
    void OnTerrainTab() { SelectMode("terrain"); }
    // The desktop's seven modes.
    void Stability() { SelectMode("stability"); }
    void Population() { SelectMode("populationSupport"); }
    void InsurgentActivity() { SelectMode("securityLevel"); }
    void Terrain() { SelectMode("terrain"); }
    void Road() { SelectMode("road"); }
    void Accessability() { SelectMode("accessibility"); }
    void Zones() { SelectMode("zones"); }
    /// Makes the mode of that stored name the current one and reloads; false for a name this variant lacks.
    bool SelectMode(const std::string& stored);
    const Bundle& Current() const { return modes[current]; }

    /// Moves the map's camera over the zone (closer when it is zoomed far out).
    void FocusCameraOn(const ZoneController& zone);
    static constexpr float kFocusZoom = 0.5f;
    static constexpr float kFocusSpeed = 2.0f;
    /// A zone picked on the minimap: selected, and shown in its zone overview in place of this window.
    void OnZoneSelected(ZoneController& zone);
    /// A tab not open yet: says so, and goes back to the stability mode.
    void LockedMinimapContent();

    /// The region-window key toggles the overview; the map-mode keys pick their modes while it is open.
    void ListenTo(ButtonEvents& keys);
    /// Whether a key may open the overview now.
    bool CanOpenByKey() const;
    /// The region-window key: opens the overview, or closes it when open; whether it took the key.
    bool OnToggleKey(const ButtonEvents::Key& key);
    /// A map-mode key (the mode's place in `modes`): picks that mode and its tab while the overview is open.
    bool OnModeKey(size_t mode);

    /// The title sentence for stabilisation progress p (0..1 and beyond).
    static std::string StabilityTitle(float p);
    /// The hover texts' shared lines.
    static std::string StatusLine(const ZoneController& zone);
    static std::string RoadLine(const ZoneController& zone);
    static std::string TypeLine(const ZoneController& zone);

    void Reflect(eng::Fields& fields) override;

    bool desktop = false;
    /// The region window whose card this overview is; none where it stands alone.
    eng::Handle<RegionWindow> regionWindow;
    eng::Handle<eng::Label> overviewTitle;
    eng::Handle<korvun::ui::ProgressIndicator> stabilityBar;
    eng::Handle<eng::Label> minimapTitle;
    eng::Handle<MinimapGraphic> minimap;
    eng::Handle<eng::Label> populationLevelTitle;
    eng::Handle<korvun::ui::TabGroup> minimapTabs;
    std::string currentTabState = "stability";
    std::vector<Bundle> modes;
    size_t current = 0;
    eng::Handle<Icons> iconsFeature;
    eng::Handle<ZoneIdents> identsFeature;
    /// The desktop: the region's picture under the minimap's zones, drawn into once, the first time the window
    /// shows, by the map scene's screen grab (which the game hands in here), framed to the map rectangle shown.
    eng::Handle<eng::Image> minimapRawImage;
    std::function<void(const std::shared_ptr<eng::RenderTexture>&, eng::Rect)> grabMinimapPicture;
    /// The minimap picture once grabbed.
    std::shared_ptr<eng::RenderTexture> MinimapPicture() const { return m_picture; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ApplyMode();
    void ForgetKeys();
    void TakeMinimapPicture();

    eng::Connection m_will_show;
    eng::Connection m_tab_selected;
    eng::Handle<ButtonEvents> m_keys;
    std::shared_ptr<eng::RenderTexture> m_picture;
};

} // namespace korvun::game
