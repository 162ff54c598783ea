#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
} // namespace eng

namespace korvun::game {

class CommandWindow;
class ListInitiativeHistoryItem;
class WorldController;
class WorldSimulation;

/// The command window's card "overview": the operation at a glance. A table of five rows (objective, length,
/// governor, annual budget, difficulty or game mode), a sentence and a row of fills on how much corruption eats
/// into support, and the operation's title; the desktop card also shows the three dates of the operation and
/// the list of the initiatives funded so far, the latest first.
class CommandOverview : public korvun::engine::Card<CommandWindow>, public eng::IRecyclingListSource {
    ENG_SCRIPT(CommandOverview, 0)

public:
    /// Counts the oil zones whose derricks pay into the budget: full intel, and no insurgents or a fight the
    /// government side is not losing.
    void RecalculateOilZones();
    /// The budget of a year of turns at the region's present income, in the money format.
    std::string CalculateAnnualBudget(const WorldSimulation& region) const;
    /// Months from the operation's first turn to the current one.
    static int32_t MonthsElapsed(WorldController& world);
    /// The corruption sentence of that impact on support (clamped to 0..1).
    static std::string CorruptionText(float impact);

    void OnReload() override;
    void OnDidShow(korvun::engine::ICard<CommandWindow>* previous) override;
    void Reflect(eng::Fields& fields) override;

    /// The funded initiatives, one row each, from the initiatives card's history.
    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;
    void UpdateInitiativesList();

    bool desktop = false;
    eng::Handle<eng::Label> corruptionDescription;
    std::vector<eng::Handle<eng::Image>> appeal; ///< Filled images sharing the corruption fraction.
    std::array<eng::Handle<eng::Label>, 5> infoValues;
    eng::Handle<eng::Label> operationTitle;
    eng::Handle<eng::Label> difficultyHeader;
    eng::Handle<eng::Label> gameModeText;
    eng::Handle<eng::Entity> gameModeTextBackground;
    eng::Handle<eng::Label> startDate;
    eng::Handle<eng::Label> midDate;
    eng::Handle<eng::Label> currentDate;
    eng::Handle<eng::RecyclingScrollList> scroller;
    eng::Handle<ListInitiativeHistoryItem> listItem;
    eng::Handle<eng::Entity> nothingFunded; ///< Shown while no initiative is funded.
    int32_t numOilZones = 0;

protected:
    void OnCreated() override;

private:
    void ConfigureCorruption(const WorldSimulation& region);
    void ConfigureInfoTable(WorldController& world);
    void ConfigurePhoneTable(WorldController& world);
    void ConfigureDesktopTable(WorldController& world);
    void ConfigureDates(WorldController& world);
    void Write(size_t row, const std::string& text);
};

} // namespace korvun::game
