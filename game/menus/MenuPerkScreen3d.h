#pragma once

#include "game/menus/MenuPerkScreen.h"
#include "game/menus/StampSequence.h"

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

/// The desktop's perk screen: the insurgents' new tactic comes first on its own panel, which the first Next
/// acknowledges; then the offered tactics stand side by side, the chosen one lit and, on Next, stamped before
/// the next offer or the map choice follows.
class MenuPerkScreen3d final : public MenuPerkScreen {
    ENG_SCRIPT(MenuPerkScreen3d, 0)

public:
    /// Seconds the error box tells the player to choose first.
    static constexpr float kChooseFirstSeconds = 1.7f;

    eng::Handle<eng::Button> perkButton;
    eng::Handle<eng::PanelGroup> rebelBackgroundCanvasGroup;
    eng::Handle<eng::Label> bottomText;
    std::vector<eng::Handle<eng::Image>> lights; ///< One per tactic card.
    std::vector<eng::Handle<eng::Image>> stamps; ///< The seal of each card.
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<korvun::engine::ErrorBox> errorBox;
    korvun::engine::Interpolator<float> rebelFade { 0, 1, 1, korvun::engine::EasingMode::Linear, false, 0 };
    StampSequence stamp;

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
    /// Whether the insurgents' panel waits to be acknowledged.
    bool RebelPanelShown() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// Shows or hides the tactic cards and the line under them.
    void ShowPerkChoice(bool shown);
    /// Stamps the chosen card, then runs `then`.
    void StampChosen(std::function<void()> then);
};

} // namespace korvun::game
