/*
 * Fills the overview card of the command window from the running world: an info table, a
 * corruption sentence with its fills and a scrolling history of funded initiatives, plus dates and
 * a funds graph on the desktop. OnReload drives it, fetching the world through the parent window
 * and passing it to the Configure methods, which write into whichever labels and images are bound.
 * The history is pulled the other way: the card is the scroll list's data source and answers its
 * questions about row count, height and content. RecalculateOilZones has to run before OnReload,
 * because the annual budget reads the count it leaves in numOilZones.
 */
#include "game/hud/CommandOverview.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/ListInitiativeHistoryItem.h"

#include "game/initiatives/TechCard.h"
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/view/StatsCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Difficulty.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::VeskoDate;
using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// Turns in a year and in a month of the game's calendar, as the budget counts them.
constexpr float kTurnsPerYear = 72.0f;
// With kMonthsPerYear this makes the same year as kTurnsPerYear, 6 * 12 = 72, so both incomes in
// the annual budget cover the same span. The three have to change together.
constexpr float kTurnsPerMonth = 6.0f;
constexpr float kMonthsPerYear = 12.0f;

// A world without launch data, or launch data without a scenario, gives None, which the desktop
// table's default branch turns into the general objective.
Official OfficialScenarioOf(const WorldController& world)
{
    const LaunchData* launch = world.launchdata.get();
    return launch != nullptr && launch->scenario != nullptr ? launch->scenario->meta.officialScenario : Official::None;
}

} // namespace

void CommandOverview::OnCreated()
{
    // The row bound here is only the template GetCellView passes to the list, so it must not show
    // up as an entry of its own.
    if (ListInitiativeHistoryItem* row = listItem.Get()) row->GetEntity().SetActive(false);
    if (eng::RecyclingScrollList* list = scroller.Get()) {
        // The source is set before the list's entity is switched on, so a list that was inactive
        // until now wakes with something to ask for its rows.
        list->SetDataSource(this);
        list->GetEntity().SetActive(true);
    }
}

void CommandOverview::OnDidShow(korvun::engine::ICard<CommandWindow>*)
{
    UpdateInitiativesList();
}

namespace {

// Null stands for a missing window, a missing world or a world without initiatives alike; the
// callers treat all three as an empty history.
const ui::TechCard* TechsOf(const CommandWindow* window)
{
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    return running != nullptr ? ui::TechCard::Of(*running) : nullptr;
}

} // namespace

void CommandOverview::UpdateInitiativesList()
{
    if (eng::RecyclingScrollList* list = scroller.Get()) list->ReloadData(0.0f);
    const ui::TechCard* techs = TechsOf(parent());
    // The placeholder follows the same condition under which GetNumberOfCells answers 0, so the
    // list and its empty notice do not contradict each other.
    if (eng::Entity* empty = nothingFunded.Get()) empty->SetActive(techs == nullptr || techs->history.empty());
}

int32_t CommandOverview::GetNumberOfCells(eng::RecyclingScrollList&)
{
    const ui::TechCard* techs = TechsOf(parent());
    return techs != nullptr ? static_cast<int32_t>(techs->history.size()) : 0;
}

// Every row is as tall as the template, whatever its index, so a layout change to the template is
// enough to resize the list. Without a template, or without its rectangle, the height is 0.
float CommandOverview::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    const ListInitiativeHistoryItem* row = listItem.Get();
    const eng::UiRect* shape = row != nullptr ? row->GetEntity().Get<eng::UiRect>() : nullptr;
    return shape != nullptr ? shape->SizeDelta().y : 0.0f;
}

eng::CellView* CommandOverview::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    ListInitiativeHistoryItem* row_template = listItem.Get();
    const ui::TechCard* techs = TechsOf(parent());
    WorldController* running = parent() != nullptr ? parent()->world() : nullptr;
    if (row_template == nullptr || techs == nullptr || running == nullptr) return nullptr;
    const auto count = static_cast<int32_t>(techs->history.size());
    // The history may be shorter than the list expects, so the index is checked against the
    // current size before it is used below.
    if (dataIndex < 0 || dataIndex >= count) return nullptr;
    // The list hands out a cell for the template, and the cast confirms that it is the row type
    // InitWith belongs to.
    auto* row = dynamic_cast<ListInitiativeHistoryItem*>(list.GetCellView(*row_template));
    if (row == nullptr) return nullptr;
    // The latest purchase on top.
    const ui::TechCard::HistoryEntry& entry = techs->history[static_cast<size_t>(count - 1 - dataIndex)];
    row->GetEntity().name = "news - " + std::to_string(dataIndex);
    // The history stores the turn of a purchase, not its date, so the simulator converts it;
    // without a simulator the date stays empty.
    const std::string when
        = running->simulator != nullptr ? Locale::Date(running->simulator->GetDate(entry.gameturn)) : std::string();
    if (entry.tech != nullptr && running->launchdata != nullptr) row->InitWith(*running->launchdata, *entry.tech, when);
    // The template was switched off in OnCreated, so the row handed back is switched on
    // explicitly.
    row->GetEntity().SetActive(true);
    return row;
}

void CommandOverview::RecalculateOilZones()
{
    const CommandWindow* window = parent();
    const WorldController* running = window != nullptr ? window->world() : nullptr;
    if (running == nullptr) return;
    // The count is a snapshot: it stays as it is while zones change, until this method runs again.
    // The window calls it each time it is about to show.
    numOilZones
        = static_cast<int32_t>(std::count_if(running->zones.begin(), running->zones.end(), [](ZoneController* zone) {
              const ZoneSimulate& z = zone->local();
              // A zone with 5 rebels counts while its fight is active and not being lost, but the
              // same 5 rebels without a fight rule it out. Under 1 rebel the fight does not
              // matter.
              return zone->HasGenericBuilding(WorldSimulation::kOilDerrickBuilding) && z.full_intel
                  && (z.total_rebels() < 1 || (z.fight_active && !z.fight_active_losing));
          }));
}

// Scales both incomes from a turn to a year, then applies the budget multiplier to their sum. With
// a derrick income of 0.5, 3 zones and a profit modifier of 1, oil gives 0.5 * 3 * 72 = 108; a
// turn increase of 1 adds 72, and a multiplier of 2 makes the result 360.
std::string CommandOverview::CalculateAnnualBudget(const WorldSimulation& r) const
{
    const float oil = r.base_oil_derrick_income * static_cast<float>(numOilZones) * r.oil_profits_mod * kTurnsPerYear;
    return Locale::Money(r.budget_multiplier * (oil + r.pot_turn_increase * kTurnsPerMonth * kMonthsPerYear), 0);
}

int32_t CommandOverview::MonthsElapsed(WorldController& world)
{
    // Without a simulator there is no date to compare, so the length reads as 0 months.
    if (world.simulator == nullptr) return 0;
    return world.simulator->GetDate().TotalMonths() - world.simulator->GetDate(0).TotalMonths();
}

std::string CommandOverview::CorruptionText(float impact)
{
    const float p = std::clamp(impact, 0.0f, 1.0f);
    // The percentage is written without decimals, so an impact this small gets its own sentence.
    // An impact of 0.004 ends here, 0.25 goes on to the next line, and 1.7 was already clamped to
    // 1.
    if (p < 0.005f) return Locale::Text("Corruption is very low. It is not reducing your Support");
    return Locale::Text("Corruption is reducing your Support Level by {0}", Locale::Percent(p, 0, false));
}

void CommandOverview::OnReload()
{
    CommandWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    // The methods below dereference the simulation without checking it again, so this test guards
    // them all.
    if (running == nullptr || running->simulation == nullptr) return;
    ConfigureCorruption(*running->simulation);
    ConfigureInfoTable(*running);
    if (eng::Label* title = operationTitle.Get()) title->SetText(Locale::Text("{operation_noquote}"));
    if (desktop) {
        ConfigureDates(*running);
        ConfigureFundsGraph();
    }
    UpdateInitiativesList();
}

void CommandOverview::ConfigureFundsGraph()
{
    ui::LineGraph* graph = fundsGraph.Get();
    const CommandWindow* window = parent();
    const GameView* view = window != nullptr ? window->gameView.Get() : nullptr;
    RegionWindow* region = view != nullptr ? view->region() : nullptr;
    if (graph == nullptr || region == nullptr) return;
    // The same series objects the statistics card draws: one history, two graphs.
    if (graph->lines().empty()) {
        // The series are attached once, while the graph has none; later reloads keep the same
        // pointers, which belong to the region's statistics.
        graph->SetLines(StatsCard::GraphSeries(region->statistics(), StatsCard::Graph::Money));
        graph->FillDirection(-1.0f);
    }
    // This comes before the loop because the key texts copy each line's ident.
    region->statistics().LocaleLines();
    const std::vector<ui::Line*>& series = graph->lines();
    // Key entry i describes series i. The loop runs to the longer of the two lists, so they may
    // differ in length: with 3 series, 4 swatches and 2 texts, i runs from 0 to 3, the fourth
    // swatch is hidden and the missing texts are skipped.
    for (size_t i = 0; i < std::max(keyImages.size(), keyTexts.size()); ++i) {
        const ui::Line* line = i < series.size() ? series[i] : nullptr;
        if (i < keyImages.size())
            if (eng::Image* swatch = keyImages[i].Get()) {
                swatch->GetEntity().SetActive(line != nullptr);
                if (line != nullptr) swatch->color = line->lineColor;
            }
        if (i < keyTexts.size())
            if (eng::Label* text = keyTexts[i].Get()) {
                text->GetEntity().SetActive(line != nullptr);
                if (line != nullptr) text->SetText(line->ident);
            }
    }
}

void CommandOverview::ConfigureCorruption(const WorldSimulation& region)
{
    if (eng::Label* text = corruptionDescription.Get())
        text->SetText(CorruptionText(region.corruption_impact_gov_perception));
    // Unbound images are left out first, so the fraction is spread over real images only and the
    // fill order stays that of appeal.
    std::vector<eng::Image*> fills;
    for (const eng::Handle<eng::Image>& held : appeal)
        if (eng::Image* image = held.Get()) fills.push_back(image);
    VeskoUtils::FillOfFills(fills, std::clamp(region.corruption_impact_gov_perception, 0.0f, 1.0f));
}

// The row must be 0 to 4, because indexing the array does not check it. A row without a label is
// skipped.
void CommandOverview::Write(size_t row, const std::string& text)
{
    if (eng::Label* label = infoValues[row].Get()) label->SetText(text);
}

void CommandOverview::ConfigureInfoTable(WorldController& world)
{
    if (desktop)
        ConfigureDesktopTable(world);
    else
        ConfigurePhoneTable(world);
}

// Each phone row carries its caption inside the text, as in "Length: 3 month(s)", while the
// desktop rows hold the bare value.
void CommandOverview::ConfigurePhoneTable(WorldController& world)
{
    const WorldSimulation& region = *world.simulation;
    Write(0, Locale::Text("Mission: Stabilise the region"));
    Write(1, Locale::Text("Length: {0} month(s)", MonthsElapsed(world)));
    Write(2, Locale::Text("Governor: {governor}"));
    Write(3, Locale::Text("Annual Budget: {0}", CalculateAnnualBudget(region)));
    Write(4,
        Locale::Text(
            "{0}: {1}", Locale::Text("Difficulty"), Locale::Text(Difficulty::ByName(RulesDifficulty(region)))));
    // Only the arcade and speed-run modes have a badge.
    const LaunchData* launch = world.launchdata.get();
    // An empty mode text doubles as the sign for "no badge": it hides both the label and its
    // background further down.
    const std::string mode = launch != nullptr
        ? LaunchData::GetVerySelectiveGameModeLocalisedString(launch->GetGameMode(false))
        : std::string();
    if (eng::Label* badge = gameModeText.Get()) {
        badge->SetText(mode);
        badge->GetEntity().SetActive(!mode.empty());
    }
    if (eng::Entity* background = gameModeTextBackground.Get()) background->SetActive(!mode.empty());
}

void CommandOverview::ConfigureDesktopTable(WorldController& world)
{
    const WorldSimulation& region = *world.simulation;
    // This objective stands for None and for every official scenario the switch does not name.
    const char* objective = "Stabilise the region";
    switch (OfficialScenarioOf(world)) {
    case Official::EmbassyEvacuation:
        objective = "Evacuate the Region";
        break;
    case Official::OilControl:
        objective = "Secure the Oil";
        break;
    case Official::BeforeTheStorm:
        objective = "Gather Seismological Data";
        break;
    default:
        break;
    }
    Write(0, Locale::Text(objective));
    Write(2, Locale::Text("{governor}"));
    Write(1, Locale::Text("{0} month(s)", MonthsElapsed(world)));
    Write(3, Locale::Text("{0}", CalculateAnnualBudget(region)));
    const LaunchData* launch = world.launchdata.get();
    // Row 4 is shared: a speed run shows its mode there instead of the difficulty. The early
    // return keeps the difficulty from overwriting it, and both paths set the header so that it
    // matches the row.
    if (launch != nullptr && launch->isSpeedrun) {
        Write(4, Locale::Text("Speed Run"));
        if (eng::Label* header = difficultyHeader.Get())
            header->SetText(Locale::Text("{0}:", Locale::Text("Game Mode")));
        return;
    }
    Write(4, Locale::Text("{0}", Locale::Text(Difficulty::ByName(RulesDifficulty(region)))));
    if (eng::Label* header = difficultyHeader.Get()) header->SetText(Locale::Text("Difficulty:"));
}

void CommandOverview::ConfigureDates(WorldController& world)
{
    if (world.simulator != nullptr)
        StatsCard::LabelTimeAxis(*world.simulator, startDate.Get(), midDate.Get(), currentDate.Get());
}

void CommandOverview::Reflect(eng::Fields& f)
{
    f.Add("desktop", desktop);
    f.Add("corruptionDescription", corruptionDescription);
    f.Add("appeal", appeal);
    // The array is registered slot by slot, and the number in the name is the row number passed to
    // Write.
    f.Add("info0", infoValues[0]);
    f.Add("info1", infoValues[1]);
    f.Add("info2", infoValues[2]);
    f.Add("info3", infoValues[3]);
    f.Add("info4", infoValues[4]);
    f.Add("operationTitle", operationTitle);
    f.Add("difficultyHeader", difficultyHeader);
    f.Add("gameModeText", gameModeText);
    f.Add("gameModeTextBackground", gameModeTextBackground);
    f.Add("startDate", startDate);
    f.Add("midDate", midDate);
    f.Add("currentDate", currentDate);
    f.Add("scroller", scroller);
    f.Add("listItem", listItem);
    f.Add("nothingFunded", nothingFunded);
    f.Add("fundsGraph", fundsGraph);
    f.Add("keyImages", keyImages);
    f.Add("keyTexts", keyTexts);
}

} // namespace korvun::game
