#pragma once

#include "game/view/AuthorityCard.h"
#include "game/view/RegionStatistics.h"
#include "game/view/Window.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/world/SimulationInterfaces.h"
#include "game/zoneprojects/ZoneActionPriority.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::ui {
class LineGraph;
}

namespace korvun::game {

class SecurityCard;
class StatsCard;
class WorldOverview;

/// The in-game window about the whole region, on cards: the region's map at a glance ("worldOverview", phone; on the
/// desktop inside "region"), the region's name, description, stability graph, every zone's control and the most
/// common local concerns ("region", desktop), reputation ("authority"), security ("security") and the history graphs
/// ("stats"). It owns the region's sampled statistics and the eight causes of
/// reputation change with their series, and saves both with the game.
class RegionWindow final : public Window {
    ENG_SCRIPT(RegionWindow, 0)
    ENG_METHODS(OpenWithStatsCard, OpenWithDefault, OpenWithOverviewCard, SwitchStats, SwitchRegion, SwitchAuthority,
        SwitchSecurity, SwitchWorldOverview, OnCommand, CloseWithSound)

public:
    static constexpr const char* kLayout = "prefabs/hud/RegionWindow";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/RegionWindow";
    static constexpr size_t kBundles = ReputationAccounts::kAccounts;
    /// The bundles whose series are plotted: the causes of loss.
    static constexpr std::array<size_t, 6> kPlotted { 0, 1, 2, 3, 4, 7 };

    RegionWindow();
    ~RegionWindow() override;

    /// The causes of reputation change, bound to no region yet, in account order.
    static std::array<AuthorityCard::Bundle, kBundles> MakeCauses();

    std::span<AuthorityCard::Bundle> bundles() { return m_bundles; }
    AuthorityCard::Bundle* FindBundle(const std::string& ident);
    RegionStatistics& statistics() { return m_statistics; }
    /// The tutorial may keep the window shut.
    bool CanOpen() const override;

    /// Once a turn through the game view: the statistics' sample and, every fifth turn, a point per cause of
    /// loss; the open window refreshes.
    void SimulateQ0(WorldSimulation& global, WorldController& running);
    /// Binds the causes to the region's accounts; the finished phase gives the reputation series its range.
    void Setup(WorldSimulation& global, WorldController& running, LoadPhase phase);
    /// The statistics, then the number of causes and each cause's ident and record.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// The record of a screen without the window: empty when saving, read past when loading.
    static void SerializeEmpty(korvun::engine::Context& context, korvun::engine::Phase phase);
    static void SerializeRecord(korvun::engine::Context& context, korvun::engine::Phase phase,
        RegionStatistics& statistics, std::span<AuthorityCard::Bundle> kept);

    void OpenWithStatsCard();
    void OpenWithDefault();
    /// Opens on the card that holds the world overview.
    void OpenWithOverviewCard();
    void SwitchStats();
    void SwitchRegion();
    void SwitchAuthority();
    void SwitchSecurity();
    /// Shows the card that holds the world overview, and the overview in it.
    void SwitchWorldOverview();
    /// Closes this window for the command window.
    void OnCommand();
    /// The card that holds the world overview: its own on the phone, the region card on the desktop.
    const char* WorldOverviewCard() const { return desktop ? "region" : "worldOverview"; }
    std::vector<AuthorityCard::Bundle*> GetMajorCausesOfReputationLoss(const WorldSimulation& global);
    /// The card the window opened on, or empty while closed.
    std::string CurrentCard() const;

    /// Refreshes the cards and the region card's tables.
    void ReloadGUI();
    void ReloadControlTable();
    void ReloadPriorities();
    /// The concerns the zones voice, each type once with its number of zones, most voiced first (ties in the order
    /// first voiced).
    static std::vector<std::pair<projects::PriorityType, int32_t>> RankConcerns(
        const std::vector<projects::PriorityType>& voiced);
    /// "1 zone", "{0} zones".
    static std::string ConcernCountText(int32_t count);

    /// The region and statistics keys (each toggles its own card; the close handlers are asked first).
    void ListenTo(ButtonEvents& keys);
    bool OnButtonOpen(const ButtonEvents::Key& key);
    bool OnButtonClose(const ButtonEvents::Key& key);
    bool OnButtonOpenStats(const ButtonEvents::Key& key);
    bool OnButtonCloseStats(const ButtonEvents::Key& key);

    void Reflect(eng::Fields& fields) override;

    bool desktop = false;
    std::string defaultTab; ///< The card the next opening shows; reset after use.
    eng::Handle<StatsCard> stats;
    eng::Handle<SecurityCard> security;
    eng::Handle<AuthorityCard> authority;
    eng::Handle<eng::Entity> regionLayout;
    eng::Handle<eng::Label> mapName;
    eng::Handle<eng::Label> mapDescription;
    eng::Handle<ui::LineGraph> stabilityGraph;
    eng::Handle<eng::Entity> templateStable;
    eng::Handle<eng::Entity> templateUnstable;
    eng::Handle<eng::Entity> templateRebels;
    eng::Handle<eng::Entity> templatePriority;
    eng::Handle<eng::Entity> yesPriority;
    eng::Handle<eng::Entity> noPriority;
    /// The world overview shown on its card; made from `worldOverviewLayout` under `worldOverviewHolder` when the
    /// layout names no overview of its own.
    eng::Handle<WorldOverview> worldOverview;
    std::string worldOverviewLayout;
    eng::Handle<eng::Entity> worldOverviewHolder;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    /// The overview on the card goes with the window.
    void CloseActions() override;

private:
    const char* DefaultCard() const { return desktop ? "region" : "worldOverview"; }
    void MakeWorldOverview();
    /// Opens the world overview when its card is the one shown and it is not open or opening already.
    void ShowWorldOverviewOnItsCard();
    /// The shared conditions of the keys: no ability held, no tutorial, every headquarters placed.
    bool KeysMayAct() const;
    void StopListening();
    bool CloseByKey(bool statsKey);
    bool OpenByKey(bool statsKey);
    void WillShow();

    RegionStatistics m_statistics;
    std::array<AuthorityCard::Bundle, kBundles> m_bundles;
    std::unique_ptr<korvun::engine::CardLayout<RegionWindow>> m_layout;
    std::unique_ptr<korvun::engine::CardLayout<RegionWindow>> m_priorityLayout;
    eng::Handle<ButtonEvents> m_keys;
    eng::Connection m_will_show;
};

} // namespace korvun::game
