#pragma once

#include "game/tokens/Deployment.h"

#include "foundation/view/OwnedFader.h"

#include "eng/core/Handle.h"

#include <array>
#include <memory>
#include <string>

namespace eng {
class Animator;
class Entity;
class Label;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

/// The phone game screen's deployment panel, as the layout lays it out: the chip templates, the row the chips
/// stand in, the progress icon with its finished marker, the number badge, the title and the slider box.
class DeploymentPanel : public eng::Script {
    ENG_SCRIPT(DeploymentPanel, 0)

public:
    /// The template field names, one per kind of unit, in the order of `templates`.
    static constexpr std::array<const char*, 13> kTemplateNames { "templateInt", "templateNat", "templateTankInt",
        "templateTankNat", "templateArchaeologist", "templateFieldOperative", "templateExpert", "templateRemoteInt",
        "templateRuralInt", "templateUrbanInt", "templateRemoteNat", "templateRuralNat", "templateUrbanNat" };

    void Reflect(eng::Fields& fields) override;
    /// The template of that name, or none.
    SoldierTrainingTimer* Template(const std::string& name) const;

    std::array<eng::Handle<SoldierTrainingTimer>, 13> templates;
    eng::Handle<eng::UiRect> indicators; ///< The chips' row.
    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Animator> animator;
    eng::Handle<korvun::engine::StateSprite> progressFill;
    eng::Handle<korvun::engine::StateSprite> finished;
    eng::Handle<eng::PanelGroup> sliderBox;
    eng::Handle<eng::Label> number;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::PanelGroup> numberBadge;
    float chipSpacing = 50.0f; ///< Between chips' left edges on the row, in layout units.

protected:
    /// The panel joins the running game's queue when the screen comes after the world.
    void OnFirstFrame() override;
};

/// The training queue on the phone: its chips are made from the panel's templates and stand on the panel's
/// row, and the panel shows the queue's count, the foremost unit's training and a pulse while a unit waits.
/// Without a panel on the screen (headless) the queue keeps the plain chips.
class Deployment2d : public Deployment {
    ENG_SCRIPT(Deployment2d, -40)

public:
    static constexpr std::string_view kPanelAnimator = "animations/controllers/DeploymentPanel";
    /// The slider box shows and hides at once.
    static constexpr float kSliderFadeSpeed = 9999.0f;

    Deployment2d();
    ~Deployment2d() override;

    void ReloadGui() override;
    /// The panel found on the screen; the chips made so far move onto it.
    bool Bind(DeploymentPanel& panel);
    DeploymentPanel* panel() const { return m_panel.Get(); }

protected:
    void MakeChip(Trainee& trainee) override;
    void PlaceChips() override;
    void OnFrame() override;

private:
    void ShowPanel();
    static void Aim(korvun::engine::OwnedFader& fader, bool& aim, bool show);
    bool m_panelAim = false; ///< Where each fader was last sent; all start hidden.
    bool m_badgeAim = false;
    bool m_finishedAim = false;
    bool m_sliderAim = false;
    eng::Handle<DeploymentPanel> m_panel;
    korvun::engine::OwnedFader m_panelFader;
    korvun::engine::OwnedFader m_badgeFader;
    korvun::engine::OwnedFader m_finishedFader;
    korvun::engine::OwnedFader m_sliderFader;
    std::unique_ptr<korvun::engine::AnimatorHelper> m_panelHelper;
    std::string m_playing; ///< The panel animation last begun.
    bool m_searched = false;
};

} // namespace korvun::game
