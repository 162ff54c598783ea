#pragma once

#include "game/initiatives/HexGrid.h"
#include "game/initiatives/InitiativeOutlets.h"
#include "game/initiatives/Tech.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/CountSet.h"
#include "foundation/data/Serializable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvun::engine {
class CSVContainer;
}

namespace korvun::game {
class LaunchData;
class WorldController;
namespace projects {
class ProjectInitiatives;
class ZoneActions;
} // namespace projects
} // namespace korvun::game

namespace korvun::ui {

/// The initiatives card: owns every initiative of the running game by tab and by ident, prices them, applies
/// them and keeps the counters and history of what was applied. Its turn step runs in quarter 0 as "Techs".
class TechCard : public virtual game::ISimulateQ0, public game::ISimulationSetup, public korvun::engine::Serializable {
public:
    using Tab = com::korvunworks::foundation::TechVariables::Tab;
    using Category = com::korvunworks::foundation::TechVariables::Category;
    using Tech = game::Tech;

    struct TechTab {
        Tab ident = Tab::Government;
        int32_t num_evolved = 0;
        int32_t num_devolved = 0;
        std::vector<Tech*> techs; ///< Sorted by grid location once loaded.
    };
    struct HistoryEntry {
        int32_t gameturn = 0;
        Tech* tech = nullptr;
    };
    /// Why the player's purchase did not go through.
    /// Why a purchase did not apply; `AwaitingPartner`: claimed from the partner of a co-operative match, it
    /// applies (or is padlocked) when the partner's answer comes.
    enum class Refusal : int32_t {
        None,
        Unknown,
        AlreadyApplied,
        Padlocked,
        Prerequisites,
        Unaffordable,
        AwaitingPartner
    };
    /// What buying an initiative now would change in the command window's header: the money, the pro-government
    /// support as shown (`total_visual_pro_gov` x `pr_mod`), the corruption risk and the total inflation.
    struct PurchasePreview {
        float money = 0.0f;
        float proGovernment = 0.0f;
        float corruption = 0.0f;
        float inflation = 0.0f;
    };

    explicit TechCard(game::WorldController& world_controller);
    ~TechCard() override;
    TechCard(const TechCard&) = delete;
    TechCard& operator=(const TechCard&) = delete;

    /// The card that took the world's place for it, or none.
    static TechCard* Of(const game::WorldController& world);
    static const char* TabName(Tab tab);
    /// Loads a card from the launch's sheet and puts it in the world's order; the existing card when there is
    /// one, none when the order has no place for it.
    static TechCard* AddTo(game::WorldController& world);

    // ---- Loading ----

    void InitWithLauncher(const game::LaunchData& launch);
    /// The same from a sheet already read (column names parsed).
    void InitFromSheet(korvun::engine::CSVContainer& sheet, const game::LaunchData& launch);
    void ComputeAllDependencies();

    // ---- Lookups ----

    Tech* Find(std::string_view ident) const;
    Tech* Find(std::string_view ident, const std::function<void(Tech&)>& action) const;
    bool IsApplied(std::string_view ident) const;
    TechTab& GetTab(Tab tab) { return tabs[static_cast<size_t>(tab)]; }
    const TechTab& GetTab(Tab tab) const { return tabs[static_cast<size_t>(tab)]; }
    TechTab& GetTab(const Tech& tech) { return GetTab(tech.tab_classification); }
    int32_t NumApplied(Tab tab) const;
    int32_t NumApplied() const { return totalTechsEvolved; }
    int32_t NumEvolved(Tab tab) const { return GetTab(tab).num_evolved; }
    int32_t NumDevolved(Tab tab) const { return GetTab(tab).num_devolved; }
    Tech* GetLastAppliedTech() const { return history.empty() ? nullptr : history.back().tech; }
    /// Every initiative in play, in sheet order.
    const std::vector<Tech*>& Lookup() const { return m_order; }
    /// How many times the card read its sheet: each reading makes its initiatives anew.
    uint32_t Readings() const { return m_readings; }
    /// The initiatives that train soldiers (national or international manpower), in sheet order: gathered as the
    /// card reads its sheet, which alone makes its initiatives and sets their columns.
    const std::vector<Tech*>& Soldiers() const { return m_soldiers; }

    // ---- Padlocks ----

    void PadlockTech(std::string_view ident, bool doLock);
    void PadlockTech(Tech* tech, bool doLock);
    void UnlockMillitaryTechs();
    void UnlockInsurgentTechs();
    /// The tutorial lets the player fund this one initiative: its padlock is cleared for the rest of the game
    /// (laying the tab out again keeps it off) and its hex, when shown, is drawn as affordable.
    void TutorialUnlock(Tech& tech);

    // ---- Costs and inflation ----

    /// The one price of an initiative everywhere: money, or reputation for a perk initiative, rounded up.
    int32_t GetCostToDo(const Tech& tech, bool withInflation) const;
    bool CanAfford(const Tech& tech) const;
    /// In a tutorial, raises the region's money to the summed price of these initiatives when it holds less (an
    /// ident listed twice counts twice; unknown idents count nothing). Never lowers it; outside a tutorial it
    /// does nothing.
    void RigMoney(const std::vector<std::string_view>& idents);
    /// The short-lived and long-lived inflation that buying it now would add to its tab's bucket.
    std::pair<float, float> ComputeInflation(const Tech& tech) const;
    static float ComputeInflationPreviewChange(const game::WorldSimulation& region, float inflation_change_perc);
    /// Each turn: short-lived inflation, long-lived inflation and the recent counts fade.
    static void DecayInflation(game::WorldSimulation& region);
    /// Raises the money cost of the expensive categories; runs once per game.
    void ScrambleTechs();

    // ---- Buying and applying ----

    /// The player's purchase: refused with the reason, or charged and applied.
    Refusal Buy(std::string_view ident);
    /// Why the player's purchase of the initiative would be refused now; `Refusal::None` when it would go through.
    Refusal PurchaseRefusal(const Tech& tech) const;
    /// Why a purchase of that initiative was refused, as a sentence without its full stop ("the initiative is
    /// padlocked"); empty for a purchase that went through.
    std::string RefusalReason(Refusal refusal, std::string_view ident) const;
    /// The changes a purchase of the initiative would cause, with the game's switches and modifiers applied.
    PurchasePreview PreviewPurchase(const Tech& tech) const;
    /// Every application goes through here: charges the price unless free, runs the effects, keeps the
    /// counters and history and raises the tab's inflation.
    void Apply(Tech& tech, int dir, bool isFree, bool scaleInflation, bool causesCorruption);
    /// Applies one initiative of the tabs, drawn by weight among those not applied, met, unlocked and (unless
    /// free) affordable; none when nothing qualifies.
    Tech* ApplyRandomTechFromTab(
        const std::vector<Tab>& tabsToDraw, bool useMutationChance, bool isFree, bool causesCorruption);

    // ---- The hex grid ----

    /// Builds the honeycomb for a grid rectangle of that size; the tab shown is laid out on it.
    void InitGrid(float width, float height);
    /// Lays the tab out on the grid (only remembers it before the grid exists).
    void LoadTaxonomy(Tab tab, bool forcereload);
    /// Moves every tab's initiatives over the tab's hexes, seeded by `shuffleSeed` (drawn when -1), while the
    /// prerequisite pattern stays with the hexes.
    void ShuffleTechs();
    /// The first hex that shows the initiative; none when it is not on the tab shown.
    HexTile* GetHexTileByTech(std::string_view ident) const;
    /// Draws the initiative's hex again, when shown, as its padlock and price stand now.
    void ForceReloadTechUI(Tech& tech);
    HexGrid* grid() const { return m_grid.get(); }
    /// Dims an unaffordable hex; the multiplayer tab of a versus match stays more visible.
    float DisabledAlpha(const Tech& tech) const;

    // ---- The world's order ----

    void SimulateQ0(game::WorldSimulation& global, game::WorldController& world) override;
    /// Tailors the sheet's initiatives to the governor, advisors, map and modifiers of the game: costs and
    /// columns each time a game is loaded, padlocks, discounts and funded initiatives once for a new game.
    void Setup(game::WorldSimulation& global, game::WorldController& world, game::LoadPhase phase) override;
    /// Applies the initiatives marked to be funded from the start, free and without touching the recent counts.
    void PreEvolve(game::WorldSimulation& global);
    /// Every zone whose active priority is of that kind gets there faster.
    void SpeedUpPriorities(game::projects::PriorityType type);
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    game::IInitiativeOutlets& outlets() { return *m_outlets; }
    void SetOutlets(std::unique_ptr<game::IInitiativeOutlets> replacement) { m_outlets = std::move(replacement); }
    /// Joins the world's zone projects: the card answers which of their initiatives are applied and counts their
    /// completions, and initiatives add builders to the projects' pools. Builders already gained move across.
    void JoinProjects(game::projects::ZoneActions& projects);
    game::WorldSimulation& region() const;

    game::WorldController* world = nullptr;
    std::array<TechTab, 4> tabs;
    std::vector<HistoryEntry> history;
    int32_t totalTechsEvolved = 0;
    int32_t totalTechsDevolved = 0;
    korvun::engine::CountSet<std::string> init_group_1;
    int32_t shuffleSeed = -1;
    std::set<Category> expensive_techs;
    Tab currentTab = Tab::Government;
    bool hasPerkDeficitFunding = false;
    float hexScale = 1.0f; ///< Icon size on a hex, set with the card's art.
    bool tutorialEnabled = false; ///< While the tutorial runs, every initiative laid out is padlocked.
    HexTile* selectedHex = nullptr;

private:
    void AfterHexApplied(Tech& tech, int dir, bool scaleInflation);
    void GovernorRules(game::WorldSimulation& global, std::string_view governor, bool instructor);
    void OmnigovernorRules(bool instructor);
    void PreFundCivilianInitiatives(game::WorldSimulation& global);
    /// A tab's short-lived and long-lived inflation and its recent purchases (Multiplayer shares Military's).
    struct InflationBucket {
        float* temp;
        float* base;
        float* recent;
    };
    InflationBucket Bucket(Tab tab) const;
    bool InflationSwitchedOff() const;

    std::vector<std::unique_ptr<Tech>> m_owned;
    std::vector<Tech*> m_order; ///< The lookup's entries in sheet order.
    std::vector<Tech*> m_soldiers; ///< The entries of `m_order` that train soldiers.
    uint32_t m_readings = 0;
    /// Hashes any text form of an ident, so a search by a view makes no string.
    struct IdentHash {
        using is_transparent = void;
        size_t operator()(std::string_view ident) const noexcept { return std::hash<std::string_view> {}(ident); }
    };
    std::unordered_map<std::string, Tech*, IdentHash, std::equal_to<>> m_lookup; ///< Only ever searched, never walked.
    std::unique_ptr<game::IInitiativeOutlets> m_outlets;
    std::unique_ptr<game::projects::ProjectInitiatives> m_projectsAnswer;
    game::projects::ZoneActions* m_projects = nullptr; ///< The world's zone projects once joined.
    std::unique_ptr<HexGrid> m_grid;
    std::set<std::string, std::less<>> m_tutorialUnlocked; ///< Idents the tutorial took the padlock off.
    bool m_no_corr_or_inflat = false;
};

} // namespace korvun::ui
