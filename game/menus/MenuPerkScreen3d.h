#pragma once

#include "game/menus/MenuPerkScreen.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <functional>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class ErrorBox;
}

namespace korvun::game {

class PerkMesh;

/// The desktop's perk screen: the insurgents' new tactic comes first on its own panel, which the first Next
/// acknowledges; then the offered tactics stand side by side as 3D tiles on their cards, fading in as the screen
/// shows, the chosen one lit and, on Next, its tile stamped with a seal before the map choice follows (or the seal
/// lifted again for the major offer that follows).
class MenuPerkScreen3d final : public MenuPerkScreen {
    ENG_SCRIPT(MenuPerkScreen3d, 0)

public:
    /// Seconds the error box tells the player to choose first.
    static constexpr float kChooseFirstSeconds = 1.7f;

    eng::Handle<eng::Button> perkButton;
    eng::Handle<eng::PanelGroup> rebelBackgroundCanvasGroup;
    eng::Handle<eng::Label> bottomText;
    std::vector<eng::Handle<eng::Image>> lights; ///< One per tactic card.
    /// The tactics' 3D tiles, one per card, each filmed into its card; none where the data holds no tile.
    std::vector<eng::Handle<PerkMesh>> perks;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<korvun::engine::ErrorBox> errorBox;
    korvun::engine::Interpolator<float> rebelFade { 0, 1, 1, korvun::engine::EasingMode::Linear, false, 0 };

    static MenuPerkScreen3d& Build(eng::Transform& canvas);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;
    void Reload() override;
    void SelectPlayerPerk(int index) override;
    void OnNext() override;
    void OnReloadToMajorPerk() override;
    void OnProgressScreen() override;
    void ToggleLights(int index);
    void ShowPerkList();
    /// Each offered tactic on its card's tile.
    void ReloadPerkPolaroids();
    /// How far the seal is down on the card's tile: 0 off, 1 stamped.
    float SealShown(int index) const;
    /// Whether the insurgents' panel waits to be acknowledged.
    bool RebelPanelShown() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// Shows or hides the tactic cards and the line under them.
    void ShowPerkChoice(bool shown);
    PerkMesh* ChosenTile() const;
    /// Stamps the chosen card's tile, then runs `then` (at once without a tile).
    void StampChosen(std::function<void()> then);

    bool m_stamping = false;
};

} // namespace korvun::game
