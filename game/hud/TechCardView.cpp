/*
 * Shows the initiatives of one tab and lets the player select and fund them. The tab, the grid and
 * the selected hex live in the ui::TechCard of the running world, which the methods look up anew,
 * doing nothing while there is none. A hex click goes through OnHexClicked to OnSelect or
 * BuySelected, which change that state and then redraw the grid and the texts. The tutorial helper
 * made in the constructor may refuse a selection, and it reads back from here what is selected or
 * funded.
 */
#include "game/hud/TechCardView.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/TechCardTutorial.h"

#include "game/app/shell/Analytics.h"

#include "game/view/KorvunButton.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

void Write(eng::Label* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

/// A reason as a sentence of its own: capital first letter, full stop.
std::string Sentence(std::string text)
{
    if (text.empty()) return text;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // The reason "not enough money" becomes "Not enough money."; the stop is added
    // unconditionally, so reasons must come without one.
    return text + ".";
}

} // namespace

TechCardView::TechCardView()
    : m_tutorial(std::make_unique<TechCardTutorial>(*this))
{
}

// Defined here, where TechCardTutorial is a complete type, as deleting the helper requires.
TechCardView::~TechCardView() = default;

void TechCardView::OnCreated()
{
    if (ui::HexGridGraphic* hexes = grid.Get())
        m_hex_click = hexes->OnHexClicked.Connect([this](ui::HexTile* hex) { OnHexClicked(hex); });
    if (ui::KorvunButton* button = buyButton.Get()) m_buy_click = button->onClick.Connect([this] { BuySelected(); });
    Write(refusal.Get(), "");
}

ui::TechCard* TechCardView::techs() const
{
    const CommandWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    return running != nullptr ? ui::TechCard::Of(*running) : nullptr;
}

const char* TechCardView::TabTitle(Tab tab)
{
    switch (tab) {
    case Tab::Government:
        return "Government Initiatives";
    case Tab::Civilian:
        return "Civilian Initiatives";
    case Tab::Military:
        return "Military Initiatives";
    case Tab::Multiplayer:
        break;
    }
    // Standing after the switch, this also covers a value outside the enumeration. The text is
    // untranslated; ShowSelection passes it through Locale::Text.
    return "Multiplayer Initiatives";
}

const char* TechCardView::TabDescription(Tab tab)
{
    switch (tab) {
    case Tab::Government:
        return "Build up the region's government: its reach, its honesty and the support it earns. Select an "
               "initiative to see what it does.";
    case Tab::Civilian:
        return "Fund the services the zones ask for: water, schools, clinics, roads and jobs. Select an initiative "
               "to see what it does.";
    case Tab::Military:
        return "Train and equip soldiers, gather intel and strike the insurgents. Select an initiative to see what "
               "it does.";
    case Tab::Multiplayer:
        break;
    }
    return "Initiatives that reach the other player's region.";
}

void TechCardView::LoadTaxonomy(Tab tab, bool forcereload)
{
    ui::TechCard* card = techs();
    ui::HexGridGraphic* hexes = grid.Get();
    if (card == nullptr) return;
    // The grid takes its size from the graphic's rectangle, so it is made at the first load that
    // finds one. A new grid still has to be filled, hence the forced load even if the caller asked
    // for none.
    if (card->grid() == nullptr && hexes != nullptr && hexes->Rect() != nullptr) {
        const eng::Rect area = hexes->Rect()->GetRect();
        card->InitGrid(area.width, area.height);
        forcereload = true;
    }
    card->LoadTaxonomy(tab, forcereload);
    if (hexes != nullptr) hexes->Show(card->grid());
}

void TechCardView::OnReload()
{
    // The card is laid out again first, so an inflation bubble started by the tutorial appears
    // over the new state.
    Refresh();
    m_tutorial->OnReload();
}

ui::HexTile* TechCardView::TutorialHex(std::string_view ident)
{
    ui::TechCard* card = techs();
    ui::HexTile* hex = card != nullptr ? card->GetHexTileByTech(ident) : nullptr;
    if (hex == nullptr || hex->tech == nullptr) return nullptr;
    card->TutorialUnlock(*hex->tech);
    if (ui::HexGridGraphic* hexes = grid.Get()) hexes->Show(card->grid());
    // The panel writes Locked or Fund from the padlock, so it is refreshed when the initiative
    // just unlocked is the selected one.
    if (card->selectedHex == hex) ShowSelection();
    return hex;
}

void TechCardView::ReportMissingHex(std::string_view ident, std::string_view format)
{
    Log::Verbose(format, std::string(ident));
    Analytics::Kibana(std::string(ident) + "Null");
}

eng::Entity* TechCardView::HexTarget(const ui::HexTile& hex)
{
    eng::UiRect* focus = hexFocus.Get();
    if (focus == nullptr) {
        Log::Warning("The initiatives card has no hex focus; the tutorial highlights the whole grid.");
        return grid.Get() != nullptr ? &grid.Get()->GetEntity() : nullptr;
    }
    // The focus is anchored at the grid's centre, where the hexes' positions start.
    focus->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    // With the pivot in the middle, hex.position places the centre of the focus and not a corner.
    // There is a single focus, so a later call moves it away from an earlier hex.
    focus->SetPivot({ 0.5f, 0.5f });
    focus->SetAnchoredPosition(hex.position);
    focus->SetSizeDelta(hex.size);
    // Brings the rectangle up to date before a bubble takes it as its target.
    focus->ForceUpdate();
    return &focus->GetEntity();
}

std::string TechCardView::TutorialCost(const ui::HexTile& hex) const
{
    const ui::TechCard* card = techs();
    // Asks for the price in the same way as ShowSelection, so the bubble and the panel name the
    // same amount.
    return card != nullptr && hex.tech != nullptr ? Locale::Money(card->GetCostToDo(*hex.tech, true)) : std::string();
}

bool TechCardView::IsApplied(std::string_view ident) const
{
    const ui::TechCard* card = techs();
    return card != nullptr && card->IsApplied(ident);
}

bool TechCardView::IsSelected(std::string_view ident) const
{
    const ui::TechCard* card = techs();
    const ui::HexTile* hex = card != nullptr ? card->selectedHex : nullptr;
    return hex != nullptr && hex->selected && hex->tech != nullptr && hex->tech->ident == ident;
}

void TechCardView::Refresh()
{
    ui::TechCard* card = techs();
    if (card == nullptr) return;
    LoadTaxonomy(card->currentTab, true);
    ShowSelection();
}

void TechCardView::OnHexClicked(ui::HexTile* hex)
{
    ui::TechCard* card = techs();
    if (card == nullptr) return;
    // A second click on the selected initiative funds it.
    if (hex != nullptr && hex == card->selectedHex && hex->tech != nullptr && !hex->tech->is_applied) {
        BuySelected();
        return;
    }
    // A null or blank hex, or one without an initiative, clears the selection. A funded hex that
    // is already selected also comes here and stays selected.
    OnSelect(hex != nullptr && hex->tech != nullptr && hex->look != ui::HexTile::Look::Blank ? hex : nullptr, true);
}

void TechCardView::OnSelect(ui::HexTile* hex, bool playSound)
{
    ui::TechCard* card = techs();
    if (card == nullptr) return;
    if (playSound) korvun::engine::SoundController::Click();
    // Asked before anything is changed, so a refused pick leaves the old selection, its texts and
    // the grid as they were.
    if (hex != nullptr && hex->tech != nullptr && m_tutorial->RefuseLockedInitiative(hex->tech->ident, hex->tech->name))
        return;
    // Cleared before the new flag is set: when the same hex is picked again, the other order would
    // leave it unselected.
    if (card->selectedHex != nullptr) card->selectedHex->selected = false;
    card->selectedHex = hex;
    if (hex != nullptr) hex->selected = true;
    Write(refusal.Get(), "");
    ShowSelection();
    if (ui::HexGridGraphic* hexes = grid.Get()) hexes->Show(card->grid());
}

void TechCardView::ShowSelection()
{
    ui::TechCard* card = techs();
    CommandWindow* window = parent();
    if (card == nullptr) return;
    ui::HexTile* hex = card->selectedHex;
    const Tech* tech = hex != nullptr ? hex->tech : nullptr;
    // Without a selected initiative the panel describes the tab, and the fund button is hidden as
    // there is nothing to buy.
    if (tech == nullptr) {
        Write(title.Get(), Locale::Text(TabTitle(card->currentTab)));
        Write(description.Get(), Locale::Text(TabDescription(card->currentTab)));
        Write(cost.Get(), "");
        if (ui::KorvunButton* button = buyButton.Get()) button->GetEntity().SetActive(false);
        if (window != nullptr) window->ResetPreviewIndicators();
        return;
    }
    Write(title.Get(), Locale::Text(tech->name));
    Write(description.Get(), Locale::Text(tech->flavour));
    const int32_t price = card->GetCostToDo(*tech, true);
    if (tech->is_applied) {
        Write(cost.Get(), Locale::Text("Funded"));
    } else if (tech->IsPerkTech()) {
        // Perk initiatives are priced in reputation, so the amount is written as a number and not
        // as money.
        Write(cost.Get(), Locale::Text("Cost: {0} Reputation", Locale::Number(price, false)));
    } else {
        Write(cost.Get(), Locale::Text("Cost: {0}", Locale::Money(price)));
    }
    if (ui::KorvunButton* button = buyButton.Get()) button->GetEntity().SetActive(!tech->is_applied);
    // A padlocked initiative keeps its button; a press still goes to Buy, whose answer decides.
    Write(buyText.Get(), Locale::Text(tech->padlock ? "Locked" : "Fund"));
    if (window == nullptr) return;
    if (tech->is_applied)
        window->ResetPreviewIndicators();
    else
        window->SetPreviewIndicators(card->PreviewPurchase(*tech));
}

TechCardView::Refusal TechCardView::BuySelected()
{
    ui::TechCard* card = techs();
    ui::HexTile* hex = card != nullptr ? card->selectedHex : nullptr;
    if (hex == nullptr || hex->tech == nullptr) return Refusal::Unknown;
    korvun::engine::SoundController::Click();
    Tech& tech = *hex->tech;
    const Refusal answer = card->Buy(tech.ident);
    // A refusal leaves selection and layout alone; its reason stays on the card until the next
    // selection or successful purchase clears it.
    if (answer != Refusal::None) {
        const std::string reason = Sentence(card->RefusalReason(answer, tech.ident));
        Log::Info("The purchase of '{0}' is refused: {1}", tech.ident, reason);
        Write(refusal.Get(), Locale::Text(reason));
        return answer;
    }
    Write(refusal.Get(), "");
    // The card is rebuilt first, then the window, and listeners hear of the purchase last, so they
    // find both up to date. tech is a reference and is used after the reload, so the Tech has to
    // survive it.
    Refresh();
    if (CommandWindow* window = parent()) window->ReloadGui();
    OnBought.Invoke(tech);
    return answer;
}

void TechCardView::Reflect(eng::Fields& f)
{
    f.Add("grid", grid);
    f.Add("title", title);
    f.Add("description", description);
    f.Add("cost", cost);
    f.Add("refusal", refusal);
    f.Add("buyButton", buyButton);
    f.Add("buyText", buyText);
    f.Add("descriptionArea", descriptionArea);
    f.Add("hexFocus", hexFocus);
}

} // namespace korvun::game
