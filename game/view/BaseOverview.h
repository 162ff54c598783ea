#pragma once

#include "game/view/Window.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>

namespace eng {
class Label;
}

namespace korvun::ui {
class PieChart;
}

namespace korvun::game {

/// The window base the world and zone overviews share: a pie chart of the population's allegiance (slices
/// "neutral", "hostile" and "supportive") and the three counts beside it.
class BaseOverview : public Window {
public:
    /// The counts and the chart's slices, then the chart is drawn.
    void UpdatePopulationSupport(int32_t gov, int32_t rebel, int32_t neutral);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::ui::PieChart> populationChart;
    eng::Color neutralSlice;
    eng::Color hostileSlice;
    eng::Color supportiveColor;
    eng::Handle<eng::Label> govText;
    eng::Handle<eng::Label> rebelText;
    eng::Handle<eng::Label> neutralText;

protected:
    BaseOverview();
    /// The window's set-up; a chart the layout left without slices gets the three, in the slice colours.
    void OnCreated() override;
};

} // namespace korvun::game
