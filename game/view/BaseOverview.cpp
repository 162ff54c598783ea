/*
 * Shows the population's allegiance as three counts and a pie chart. OnCreated gives an empty
 * chart its named slices at zero, and UpdatePopulationSupport later finds them by those same
 * names, so the names in both methods must stay in step.
 */
#include "game/view/BaseOverview.h"

#include "game/view/CustomColors.h"

#include "foundation/data/Locale.h"
#include "foundation/view/PieChart.h"

#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

namespace korvun::game {

namespace {

void Count(eng::Label* label, int32_t count)
{
    if (label != nullptr) label->SetText(korvun::engine::Locale::Number(count, false));
}

} // namespace

BaseOverview::BaseOverview()
    : neutralSlice(CustomColors::Graphs::neutralSupporter)
    , hostileSlice(CustomColors::Graphs::rebelSupporter)
    , supportiveColor(CustomColors::Graphs::govSupporter)
{
}

void BaseOverview::OnCreated()
{
    Window::OnCreated();
    korvun::ui::PieChart* chart = populationChart.Get();
    // A chart that already has slices keeps them and their colours; adding ours as well would
    // double them.
    if (chart == nullptr || chart->Count() > 0) return;
    chart->AddSlice("supportive", 0.0f, supportiveColor);
    chart->AddSlice("neutral", 0.0f, neutralSlice);
    chart->AddSlice("hostile", 0.0f, hostileSlice);
}

void BaseOverview::UpdatePopulationSupport(int32_t gov, int32_t rebel, int32_t neutral)
{
    Count(govText.Get(), gov);
    Count(rebelText.Get(), rebel);
    Count(neutralText.Get(), neutral);
    korvun::ui::PieChart* chart = populationChart.Get();
    // The labels are filled before this check, so the counts still show without a chart.
    if (chart == nullptr) return;
    chart->UpdateSlice("neutral", static_cast<float>(neutral));
    chart->UpdateSlice("hostile", static_cast<float>(rebel));
    chart->UpdateSlice("supportive", static_cast<float>(gov));
    // Drawn once, after all three slices hold values from the same count.
    chart->Draw();
}

void BaseOverview::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("populationChart", populationChart);
    f.Add("neutralSlice", neutralSlice);
    f.Add("hostileSlice", hostileSlice);
    f.Add("supportiveColor", supportiveColor);
    f.Add("govText", govText);
    f.Add("rebelText", rebelText);
    f.Add("neutralText", neutralText);
}

} // namespace korvun::game
