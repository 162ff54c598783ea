#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Toggle;
class ToggleGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class Launcher;
class MenuPopup;
class Partner;

/// One governor in the desktop's governor list: title, description, the governor's best wins on the chosen map as
/// shields (the Mega Brutal emblem above Brutal), a lock while locked, and in a campaign the exhaustion marks.
class PartnerSelectButton3d : public eng::Script {
    ENG_SCRIPT(PartnerSelectButton3d, 0)

public:
    static constexpr size_t kShields = 4;
    static constexpr size_t kExhaustion = 3;

    eng::Handle<eng::UiRect> rectTransform;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::PanelGroup> canvasGroup;
    eng::Handle<eng::UiRect> difficultyParent;
    eng::Handle<eng::UiRect> megaDificultyParent;
    std::array<eng::Handle<eng::Image>, kShields> difficulties {};
    eng::Handle<eng::UiRect> exhaustionParent;
    std::array<eng::Handle<eng::Image>, kExhaustion> exhaustion {};
    eng::Handle<eng::Image> lockIcon;
    eng::Handle<eng::UiRect> speedrunTextParent;
    eng::Handle<eng::Label> speedrunText;
    eng::Color availableColor { 1, 1, 1, 1 };
    eng::Color unavailableColor { 0.45f, 0.45f, 0.45f, 1 };
    bool m_isAvailable = false;
    const Partner* partner = nullptr;

    static PartnerSelectButton3d& Build(eng::Transform& list, size_t index);
    void BaseInit(const Partner& governor, bool isAvailable);
    void InitWithPartner(const Partner& governor, const Launcher& map, bool isAvailable, bool isSpeedrun);
    void InitWithPartnerCampaign(const Partner& governor, const Campaign& campaign, bool isAvailable);
    void ShowDifficultyShields(bool isShown);
    /// "on", "off" or "none" (hidden) for shield d.
    std::string ShieldState(size_t d) const;
    /// The look of the toggle's state.
    void SetToggled(bool on);
};

/// The desktop's governor screen: every governor in a list of toggles, the chosen one shown large beside it, and
/// the share of governors unlocked. Next goes on with an available governor; a locked one is refused with a popup.
/// Governors the player's wins have unlocked are announced once, when the screen is shown.
class MenuPartnerSelect3d : public MenuScreen3d {
    ENG_SCRIPT(MenuPartnerSelect3d, 0)

public:
    eng::Handle<eng::Transform> partnerSelectParent;
    eng::Handle<eng::ToggleGroup> toggleGroup;
    std::vector<eng::Handle<PartnerSelectButton3d>> buttons; ///< One per governor, in table order.
    eng::Handle<PartnerSelectButton3d> current;
    int currentIndex = 0;
    bool scrolling = false;
    eng::Handle<eng::Label> progressTitle;
    eng::Handle<eng::UiRect> progressSlider; ///< The bar's fill, as wide as the share.
    eng::Handle<eng::Label> progressText;
    /// The governor's photograph: its picture path ("_Locked" after it while locked) and its name over it.
    eng::Handle<eng::Image> polaroid;
    /// The photograph inside the polaroid's frame.
    eng::Handle<eng::Image> polaroidPicture;
    eng::Handle<eng::Label> polaroidTitle;
    eng::Handle<eng::Label> polaroidDescription;
    std::string polaroidTexture;
    eng::Handle<MenuPopup> popup;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    ScrollBundle scrollBundle;
    bool hasinited = false;

    static MenuPartnerSelect3d& Build(eng::Transform& canvas);

    void SelectPartner(const Partner& partner);
    void ScrollPartner(int dir);
    void OnNext();
    void OnBack();
    void ReloadUnlocks();
    static bool IsPartnerAvailable(const Partner& partner);
    void ApplyPartnerBlend(const Partner& partner, bool isAvailable);
    void RefreshShields();
    /// Governors past each won one along their chain, in table order; the walk stops at the first without a next.
    static std::vector<const Partner*> GetStandalonePartnerUnlocks();
    PartnerSelectButton3d* ButtonFor(const Partner& partner) const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

protected:
    void OnFrame() override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
