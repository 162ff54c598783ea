#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"
#include "foundation/view/Line.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvun::game {

class WorldSimulation;

/// The region's history as chart series: seventeen region-wide values sampled on turn 0, turn 1 and every fifth
/// turn, each series keeping every point. The statistics card draws them, the command overview draws the three
/// money series in its funds graph, and the region window saves them with the game. The series live as long as
/// the record, at fixed addresses, so graphs may hold them. A headless game samples one of its own in the turn
/// clock.
class RegionStatistics final : public korvun::engine::Serializable, public ISimulateQ0 {
public:
    /// A series with its field's name and its shown (localised on use) name.
    struct Named {
        ui::Line RegionStatistics::*series;
        const char* field;
        const char* shownName;
    };

    RegionStatistics();
    RegionStatistics(const RegionStatistics&) = delete;
    RegionStatistics& operator=(const RegionStatistics&) = delete;

    /// Turns 0, 1 and every multiple of 5 are sampled.
    static bool IsSampledTurn(int32_t gameturn) { return gameturn == 1 || gameturn % 5 == 0; }
    /// Where a sampled turn's point lies on the time axis: turn 1 shares x = 0 with turn 0.
    static float PlotX(int32_t gameturn) { return gameturn == 1 ? 0.0f : static_cast<float>(gameturn); }

    /// Takes one point of every series on a sampled turn; false (nothing taken) on other turns.
    bool Sample(const WorldSimulation& region, int32_t gameturn);
    /// The turn clock's first quarter: samples the turn that starts.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// Gives each series its localised shown name.
    void LocaleLines();
    /// The reputation series' range follows the game's maximum (200 in a co-operative match, else 100). A series
    /// that already holds points (a resumed game's) keeps them, rescaled to that range.
    void SetReputationRange(float maxValue);

    /// Raises the group's common maximum by a quarter of the largest overflowing series' maximum when a value
    /// outgrows its series, then appends each value at x. Values and series pair by index.
    static void RescaleLines(const std::vector<ui::Line*>& series, const std::vector<float>& values, float x,
        float maxIncrease = kMaxIncrease);

    /// The seventeen series' records, in the saved order.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// The value a point of the series stands for (the inverse of the series' normalisation).
    static float ValueOf(const ui::Line& series, float y) { return series.min + y * (series.max - series.min); }

    static constexpr float kMaxIncrease = 1.25f;

    ui::Line corruption;
    ui::Line corruptionMax;
    ui::Line reputation;
    ui::Line stabilityProgress;
    ui::Line stability;
    ui::Line supportLevel;
    ui::Line populationRebel;
    ui::Line populationNeutral;
    ui::Line populationGov;
    ui::Line money;
    ui::Line annualBudget;
    ui::Line inflation;
    ui::Line negotiationStrength;
    ui::Line negotiationPeacePerc;
    ui::Line insurgentControl;
    ui::Line activeFighters;
    ui::Line rebelMaxStrength;

    /// Every series with its shown name, in the saved order.
    static const std::array<Named, 17>& All();
};

} // namespace korvun::game
