#pragma once

#include "game/world/ReputationAccounts.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/RangeCollection.h"
#include "foundation/data/Serializable.h"
#include "foundation/view/CardLayout.h"
#include "foundation/view/Line.h"

#include "eng/core/Handle.h"

#include <span>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace korvun::engine {
class FillImage;
}

namespace korvun::game {

class RegionWindow;
class WorldSimulation;

/// The region window's reputation card: the reputation's level and total with its bar, the danger of losing, and
/// the major causes of reputation loss in the last month with their totals.
class AuthorityCard final : public korvun::engine::Card<RegionWindow> {
    ENG_SCRIPT(AuthorityCard, 0)

public:
    /// One cause of reputation change. Its value and last six changes are the region's own account (the region
    /// step takes them every turn); the bundle adds the chart series the region window plots and saves them all.
    /// A bundle bound to no region keeps an account of its own.
    class Bundle final : public korvun::engine::Serializable {
    public:
        Bundle(std::string bundleIdent, std::string bundleTitle, ui::Line series, bool loss);

        /// Makes the region's account this bundle's; none: its own again.
        void Bind(ReputationAccounts::Account* regionAccount) { m_bound = regionAccount; }
        ReputationAccounts::Account& account() { return m_bound != nullptr ? *m_bound : m_own; }
        const ReputationAccounts::Account& account() const { return m_bound != nullptr ? *m_bound : m_own; }
        /// Takes a value: its change from the last one enters the recent changes.
        void Add(float value);
        float Last() const { return account().lastValue; }
        /// The sum of the recent changes: the change over the last month at one sample a turn.
        float RecentChange() const { return account().RecentChange(); }

        /// The last value, the recent changes as a ring (capacity, count, start, end, the six slots) and the
        /// series. A ring of another capacity, or whose positions lie outside it, is refused.
        void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

        std::string ident; ///< The key the region window saves the bundle under.
        std::string title; ///< English; localised when shown.
        ui::Line line;
        bool indicatesLoss = true;

    private:
        ReputationAccounts::Account m_own;
        ReputationAccounts::Account* m_bound = nullptr;
    };

    /// The loss (or gain) bundles ordered by their recent change beyond a hundredth, largest first, then by
    /// their total.
    static std::vector<Bundle*> GetSortedBundles(std::span<Bundle> bundles, bool loss);
    /// Up to `cap` bundles whose recent change or total is large against the reputation still to win back; when
    /// the cap is reached, the last one gives way to a larger total left out.
    static std::vector<Bundle*> GetMajorCausesOfReputationChange(
        std::span<Bundle> bundles, const WorldSimulation& global, bool loss, size_t cap);
    /// This card's causes: as many as it has title rows for (gain rows for gains).
    std::vector<Bundle*> GetMajorCausesOfReputationChange(const WorldSimulation& global, bool loss);
    /// " -" for 0, "0" for a magnitude below a thousandth, else one decimal.
    static std::string FormatNumber(float v);
    /// The level titles by reputation as a share of its maximum, localised now.
    static korvun::engine::RangeCollection<std::string> MakeTitleRanges();
    /// The level's title for reputation as a share of its maximum.
    std::string LevelTitle(float ratio);
    /// The text of one cause's row.
    static std::string CauseText(const Bundle& cause);

    void OnReload() override;
    void SimulateQ0(WorldSimulation&, WorldController&) { }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> authorityTitle;
    eng::Handle<eng::Label> authorityValue;
    eng::Handle<eng::Label> authorityEnd;
    eng::Handle<korvun::engine::FillImage> authorityFill;
    std::vector<eng::Handle<eng::Label>> titles; ///< One row per cause of loss.
    std::vector<eng::Handle<eng::Label>> gainTitles; ///< One row per cause of gain.

protected:
    void OnCreated() override;

private:
    korvun::engine::RangeCollection<std::string> m_titleRanges;
};

} // namespace korvun::game
