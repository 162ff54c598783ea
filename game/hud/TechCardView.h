#pragma once

#include "game/initiatives/TechCard.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Entity;
class Label;
class UiRect;
} // namespace eng

namespace korvun::ui {
class HexGridGraphic;
class HexTile;
class KorvunButton;
} // namespace korvun::ui

namespace korvun::game {

class CommandWindow;
class TechCardTutorial;

/// The command window's card "techs": the initiatives card of the running game laid out one tab at a time on
/// its hex grid. A click selects a hex and shows its initiative (name, text, price) while the window's header
/// previews what funding it would change; a second click on the selected hex, or the buy button, funds it. A
/// refused purchase says why under the price.
class TechCardView final : public korvun::engine::Card<CommandWindow> {
    ENG_SCRIPT(TechCardView, 0)

public:
    using Tab = ui::TechCard::Tab;
    using Refusal = ui::TechCard::Refusal;

    /// The running game's initiatives card, or none before the window joins a game.
    ui::TechCard* techs() const;
    /// Lays the tab out on the grid (built at the grid's size on first use).
    void LoadTaxonomy(Tab tab, bool forcereload);
    /// Selects the hex (none clears the selection and shows the tab's own text) and previews its purchase.
    void OnSelect(ui::HexTile* hex, bool playSound);
    /// Funds the selected initiative; the refusal, if any, is shown and answered.
    Refusal BuySelected();
    /// Shows the grid and the selection again after money or initiatives changed.
    void Refresh();
    /// The tab's own title and text, shown while no hex is selected.
    static const char* TabTitle(Tab tab);
    static const char* TabDescription(Tab tab);

    // ---- What the tutorial's bubbles point at ----

    /// The initiative's hex on the tab shown with its padlock taken off and drawn as affordable; none when the
    /// tab does not show it.
    ui::HexTile* TutorialHex(std::string_view ident);
    /// The tutorial looked for the initiative's hex in vain: logged with the format and sent to analytics.
    static void ReportMissingHex(std::string_view ident, std::string_view format);
    /// A rectangle laid over the hex, for a bubble to highlight and point at.
    eng::Entity* HexTarget(const ui::HexTile& hex);
    /// The price of the hex's initiative as the bubbles say it.
    std::string TutorialCost(const ui::HexTile& hex) const;
    bool IsApplied(std::string_view ident) const;
    /// The hex shows its initiative selected.
    bool IsSelected(std::string_view ident) const;
    TechCardTutorial& tutorialSteps() { return *m_tutorial; }

    TechCardView();
    ~TechCardView() override;

    void OnReload() override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<ui::HexGridGraphic> grid;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Label> cost;
    eng::Handle<eng::Label> refusal;
    eng::Handle<ui::KorvunButton> buyButton;
    eng::Handle<eng::Label> buyText;
    eng::Handle<eng::UiRect> descriptionArea;
    /// Laid over the hex a tutorial bubble talks about.
    eng::Handle<eng::UiRect> hexFocus;
    /// Raised after a purchase went through, with its initiative.
    eng::Event<game::Tech&> OnBought;

protected:
    void OnCreated() override;

private:
    void ShowSelection();
    void OnHexClicked(ui::HexTile* hex);

    eng::Connection m_hex_click;
    eng::Connection m_buy_click;
    std::unique_ptr<TechCardTutorial> m_tutorial;
};

} // namespace korvun::game
