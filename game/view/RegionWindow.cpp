/*
 * Runs the region window: its cards, the history it records, its saved record and the keys that
 * toggle it. Opening methods only note the wanted card; the fader's signal then switches to it,
 * shows the embedded world overview if its card is up, and refreshes everything. The turn clock
 * feeds the statistics and the reputation causes whether or not the window is open. The causes are
 * matched to the simulation's accounts by position but to saved records by ident. Most parts are
 * optional, so they are looked up and checked at each use.
 */
#include "game/view/RegionWindow.h"

#include "game/view/CustomColors.h"
#include "game/view/GameView.h"
#include "game/view/PriorityButton.h"
#include "game/view/SecurityCard.h"
#include "game/view/StatsCard.h"
#include "game/view/ToolTip.h"
#include "game/view/Tutorial.h"
#include "game/view/WorldOverview.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActionPriority.h"
#include "game/zoneprojects/ZoneActions.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Fader.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using Bundle = AuthorityCard::Bundle;
using Graphs = CustomColors::Graphs;
using PriorityType = projects::PriorityType;

namespace {

// The ident is the key a saved game finds the cause by, so changing it cuts the cause off from
// existing records.
Bundle MakeBundle(const char* ident, const char* title, eng::Color colour, const char* text, bool loss)
{
    // The causes of loss show their series' names in the player's language.
    ui::Line series(0.0f, 100.0f, 2.0f, colour, loss ? Locale::Text(text) : std::string(text), 0, false);
    return Bundle(ident, Locale::T(title), std::move(series), loss);
}

} // namespace

std::array<Bundle, RegionWindow::kBundles> RegionWindow::MakeCauses()
{
    // The order is binding: Setup and SimulateQ0 pair these entries with the simulation's accounts
    // and sources by index. Two entries share the title "Government Actions:" and differ in ident,
    // colour, text and in being a loss or a gain.
    return { MakeBundle(
                 "IDENT-A", "Insurgent Activity:", Graphs::authLossInsurgent, "Loss due to Insurgent Activity", true),
        MakeBundle("IDENT-B", "Coalition Soldier Deployment:", Graphs::authLossDeployment,
            "Loss due to Coalition Soldier Deployment", true),
        MakeBundle("IDENT-C", "Corruption:", Graphs::authLossCorruption, "Loss due to Corruption", true),
        MakeBundle("IDENT-D", "Lack of Stability:", Graphs::authLossStability, "Loss due to Lack of Stability", true),
        MakeBundle("IDENT-E", "Government Actions:", Graphs::authLossGov, "Loss due to Government Actions", true),
        MakeBundle("IDENT-F", "Government Actions:", Graphs::authGainGov, "Gain due to Government Actions", false),
        MakeBundle("IDENT-G", "Zones Stability:", Graphs::authGainZone, "Gain due to increased Zone Stability", false),
        MakeBundle("IDENT-H", "Opium Trade:", Graphs::authLossInsurgent, "Loss due to Opium Trade", true) };
}

namespace {

std::string Lower(std::string text)
{
    // The parameter is unsigned because tolower is undefined for the negative values that plain
    // char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PriorityName(PriorityType type)
{
    // A value without an entry in the enum's names becomes "None", so callers get a usable string
    // either way.
    const auto name = EngEnumInfo(eng::EnumTag<PriorityType> {}).NameOf(static_cast<int64_t>(type));
    return name ? std::string(*name) : std::string("None");
}

/// Removes the rows made from a template earlier: every sibling after the parent's first child.
void ClearRows(eng::Entity* rowTemplate)
{
    if (rowTemplate == nullptr) return;
    eng::Transform* parentOf = rowTemplate->GetTransform().Parent();
    if (parentOf == nullptr) return;
    // Works on a copy of the child list, which stays the same while rows are destroyed. The
    // template must be the parent's first child: index 0 is spared and everything after it goes,
    // whether or not it came from the template.
    const std::vector<eng::Transform*> rows = parentOf->Children();
    for (size_t i = 1; i < rows.size(); ++i) {
        eng::Entity& row = rows[i]->GetEntity();
        // A destroyed row can remain a child for a while, so a second reload may meet it again.
        // Hiding a row before destroying it makes it vanish at once instead of showing beside its
        // replacement.
        if (row.IsDestroyPending()) continue;
        row.SetActive(false);
        eng::Destroy(row);
    }
}

eng::Entity* CopyRow(eng::Entity& rowTemplate)
{
    // The copy goes under the template's own parent, where ClearRows finds it at the next reload.
    // It is activated explicitly because the templates are hidden in OnCreated.
    eng::Entity& copy = eng::Instantiate(rowTemplate, rowTemplate.GetTransform().Parent());
    copy.SetActive(true);
    return &copy;
}

} // namespace

RegionWindow::RegionWindow()
    : m_bundles(MakeCauses())
{
}

RegionWindow::~RegionWindow() = default;

Bundle* RegionWindow::FindBundle(const std::string& ident)
{
    for (Bundle& bundle : m_bundles)
        if (bundle.ident == ident) return &bundle;
    return nullptr;
}

bool RegionWindow::CanOpen() const
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    // Only a tutorial can keep the window shut; with no view or no tutorial it may open.
    return tutorial == nullptr || tutorial->CanUse(Tutorial::UIFeature::StabilityBar);
}

void RegionWindow::MakeWorldOverview()
{
    // An overview already assigned is used as it is. Otherwise one is made, which needs both a
    // layout name and a holder; if either is missing, the window quietly has no overview.
    if (!worldOverview.Get() && !worldOverviewLayout.empty() && worldOverviewHolder.Get() != nullptr) {
        const std::shared_ptr<const eng::Template> layout = eng::Resources::LoadTemplate(worldOverviewLayout);
        if (layout != nullptr)
            if (WorldOverview* made
                = eng::Copy(*layout, &worldOverviewHolder.Get()->GetTransform()).Get<WorldOverview>())
                worldOverview = *made;
        // Checked after the attempt, so it covers a template that did not load as well as one that
        // holds no WorldOverview.
        if (!worldOverview.Get())
            Log::Warning("The region window's world overview \"{0}\" cannot be made; the window goes on without it.",
                worldOverviewLayout);
    }
    WorldOverview* overview = worldOverview.Get();
    if (overview == nullptr) return;
    overview->regionWindow = *this;
    // On its card the overview pauses, hides and zooms nothing: this window does so for both.
    overview->SetOptions(false, false, false, false, false, false);
}

void RegionWindow::OnCreated()
{
    Window::OnCreated();
    // Must run before the card layout is filled, since the overview made here becomes one of its
    // cards.
    MakeWorldOverview();
    if (!m_layout) m_layout = std::make_unique<korvun::engine::CardLayout<RegionWindow>>(*this);
    // On desktop the overview gets no card of its own here, which is why the switching methods ask
    // ContainsCard first.
    if (WorldOverview* overview = worldOverview.Get(); overview != nullptr && !desktop)
        m_layout->Add("worldOverview", overview->GetEntity());
    if (StatsCard* card = stats.Get()) m_layout->Add("stats", *card);
    if (eng::Entity* card = regionLayout.Get()) m_layout->Add("region", *card);
    if (SecurityCard* card = security.Get()) m_layout->Add("security", *card);
    // An authority card the layout already contains is kept and not added twice.
    if (AuthorityCard* card = authority.Get(); card != nullptr && !m_layout->ContainsCard("authority"))
        m_layout->Add("authority", *card);
    if (ui::LineGraph* graph = stabilityGraph.Get()) {
        // The graph is given this window's own series, so points sampled later belong to the lines
        // it draws.
        graph->SetLines(StatsCard::GraphSeries(m_statistics, StatsCard::Graph::Stability));
        graph->FillDirection(-1.0f);
    }
    // A second, separate card layout for the concerns panel; ReloadPriorities flips it between
    // "yes" and "no".
    m_priorityLayout = std::make_unique<korvun::engine::CardLayout<RegionWindow>>(*this);
    if (eng::Entity* card = yesPriority.Get()) m_priorityLayout->Add("yes", *card);
    if (eng::Entity* card = noPriority.Get()) m_priorityLayout->Add("no", *card);
    // The templates stay hidden for good; only their copies are shown.
    for (const eng::Handle<eng::Entity>* row :
        { &templateStable, &templateUnstable, &templateRebels, &templatePriority })
        if (eng::Entity* shown = row->Get()) shown->SetActive(false);
    // Refreshing hangs on the fader's signal, so every opening that fades in passes through
    // WillShow, whichever method asked for it.
    if (korvun::engine::Fader* fading = fader())
        m_will_show = fading->OnWillShow.Connect([this](korvun::engine::Fader&) { WillShow(); });
}

void RegionWindow::StopListening()
{
    // Callbacks are built anew from the same object and methods to name the ones registered in
    // ListenTo. Each handler added there must be listed here too, or it stays registered after the
    // window is gone.
    if (ButtonEvents* keys = m_keys.Get())
        for (const auto& callback : { ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonOpen),
                 ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonClose),
                 ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonOpenStats),
                 ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonCloseStats) })
            keys->Remove(callback);
    // Forgetting the listener makes a repeated call do nothing.
    m_keys = {};
}

void RegionWindow::OnDestroyed()
{
    // Key and fader callbacks point at this object, so they are cut before the base class tears
    // the window down.
    StopListening();
    m_will_show = {};
    Window::OnDestroyed();
}

void RegionWindow::WillShow()
{
    // The wanted card counts for one opening: it is cleared right after use, so the next plain
    // opening lands on the default card.
    if (m_layout) m_layout->Switch(defaultTab.empty() ? std::string(DefaultCard()) : defaultTab);
    defaultTab.clear();
    // Comes before the reload, which refreshes the overview only if it is open.
    ShowWorldOverviewOnItsCard();
    ReloadGUI();
}

void RegionWindow::ShowWorldOverviewOnItsCard()
{
    WorldOverview* overview = worldOverview.Get();
    // Does nothing unless the overview's card is the current one, so callers may call it after any
    // switch.
    if (overview == nullptr || !m_layout || !m_layout->Current(WorldOverviewCard())) return;
    const korvun::engine::Fader* fading = overview->fader();
    // An overview already fading in is left alone, so it is not opened twice.
    if (fading != nullptr && fading->IsFadingIn()) return;
    // Shown again after another card: it missed the turns' reloads meanwhile.
    if (overview->Window::IsOpen()) {
        overview->ReloadGui();
        return;
    }
    // The overview reads the game of the screen this window is on.
    if (overview->gameView.Get() == nullptr) overview->gameView = gameView;
    overview->Open();
}

void RegionWindow::CloseActions()
{
    WorldOverview* overview = worldOverview.Get();
    const korvun::engine::Fader* fading = overview != nullptr ? overview->fader() : nullptr;
    // The qualified IsOpen asks the base Window's version, bypassing any override in the overview.
    // Fading in is checked as well, so an overview that has only begun to show is closed along
    // with this window.
    if (fading != nullptr && (overview->Window::IsOpen() || fading->IsFadingIn())) overview->Close();
}

std::string RegionWindow::CurrentCard() const
{
    // Empty when there is no card layout yet or no card has been chosen.
    return m_layout && m_layout->currentName ? *m_layout->currentName : std::string();
}

void RegionWindow::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    // Read once, so the statistics and the causes are sampled for the same turn.
    const int32_t turn = Simulator::gameturn();
    if (AuthorityCard* card = authority.Get()) card->SimulateQ0(global, running);
    m_statistics.Sample(global, turn);
    if (RegionStatistics::IsSampledTurn(turn)) {
        const std::array<float, kBundles> values = ReputationAccounts::Sources(global);
        // Only the causes listed in kPlotted get points, on the same time axis as the statistics.
        // The sign is flipped: a source of -3 is plotted as 3.
        for (const size_t i : kPlotted)
            m_bundles[i].line.AddPoint(RegionStatistics::PlotX(turn), -values[i]);
    }
    // Comes last, so an open window already shows the points just added.
    if (IsOpen()) ReloadGUI();
}

void RegionWindow::Setup(WorldSimulation& global, WorldController& running, LoadPhase phase)
{
    // Done in every load phase, pairing cause i with account i; this relies on the order in
    // MakeCauses.
    for (size_t i = 0; i < kBundles; ++i)
        m_bundles[i].Bind(&global.reputationAccounts.Accounts()[i]);
    // Waits for the last phase because SetReputationRange treats a series with restored points
    // differently from an empty one: the first is rescaled, the second only gets a new maximum.
    if (phase == LoadPhase::Finished) {
        // Each link is checked in turn, so a game without launch data or multiplayer metadata
        // counts as not co-operative and gets a range of 100.
        const bool coop = running.launchdata != nullptr && running.launchdata->isMultiplayer()
            && running.launchdata->multiplayerMetadata && running.launchdata->multiplayerMetadata->isCoop();
        m_statistics.SetReputationRange(coop ? 200.0f : 100.0f);
    }
    if (phase == LoadPhase::SpawningPrimary) {
        const Launcher* map = running.launchdata != nullptr ? running.launchdata->meta : nullptr;
        if (eng::Label* text = mapDescription.Get(); text != nullptr && map != nullptr)
            text->SetText(Locale::Text(map->description));
        if (eng::Label* text = mapName.Get()) text->SetText(Locale::Text("{region}"));
    }
}

void RegionWindow::Serialize(Context& context, Phase phase)
{
    SerializeRecord(context, phase, m_statistics, m_bundles);
}

void RegionWindow::SerializeEmpty(Context& context, Phase phase)
{
    // Keeps the record's shape when there is no window: empty series and a cause count of 0 when
    // saving. When loading, the record is read through and its contents dropped.
    RegionStatistics none;
    SerializeRecord(context, phase, none, {});
}

void RegionWindow::SerializeRecord(Context& context, Phase phase, RegionStatistics& statistics, std::span<Bundle> kept)
{
    // The record is the statistics, then the number of causes, then an ident and a body for each.
    // Saving and loading must keep exactly this order.
    statistics.Serialize(context, phase);
    int32_t count = static_cast<int32_t>(kept.size());
    // On loading this overwrites the count with the saved one, which may differ from the number of
    // causes kept here.
    context.Serialize(count);
    // Every phase other than saving is treated as loading.
    if (phase == Phase::Saving) {
        for (Bundle& bundle : kept) {
            context.Write(bundle.ident);
            bundle.Serialize(context, phase);
        }
        return;
    }
    // Each cause takes up some of the stream, so a count above what remains cannot be true.
    // Stopping here avoids a long loop over a damaged record.
    if (count < 0 || count > context.Stream().Remaining())
        throw korvun::engine::DataFormatError(
            "The region window announces " + std::to_string(count) + " reputation causes, more than its record holds");
    for (int32_t i = 0; i < count; ++i) {
        const std::string ident = context.ReadString();
        // Found by ident, not by position, so saved causes may come in another order. Causes the
        // record does not mention keep their present state.
        const auto found
            = std::find_if(kept.begin(), kept.end(), [&ident](const Bundle& bundle) { return bundle.ident == ident; });
        if (found == kept.end()) {
            Log::Error("Couldn't find bundle ident '{0}' for loading.", ident);
            // Read into a throw-away cause so the records after it stay in step.
            Bundle dummy("dummy", "dummy", ui::Line(0.0f, 1.0f, 1.0f, eng::Color::White(), "dummy", 0, false), true);
            dummy.Serialize(context, phase);
            continue;
        }
        found->Serialize(context, phase);
    }
}

void RegionWindow::OpenWithStatsCard()
{
    // The card has to be noted before opening, because WillShow reads it once the fade-in starts.
    defaultTab = "stats";
    OpenWithSound();
}

void RegionWindow::OpenWithDefault()
{
    // An empty name would lead to the same card, but setting it also overrides a choice left over
    // from an opening that never got as far as WillShow.
    defaultTab = DefaultCard();
    OpenWithSound();
}

void RegionWindow::OpenWithOverviewCard()
{
    defaultTab = WorldOverviewCard();
    OpenWithSound();
}

void RegionWindow::SwitchStats()
{
    if (m_layout) m_layout->Switch("stats");
}

void RegionWindow::SwitchRegion()
{
    if (m_layout && m_layout->ContainsCard("region")) m_layout->Switch("region");
    // Has an effect only if the overview's card is current after the switch.
    ShowWorldOverviewOnItsCard();
}

void RegionWindow::SwitchWorldOverview()
{
    // Without an overview card, as on desktop, the request is ignored and the current card stays.
    if (!m_layout || !m_layout->ContainsCard(WorldOverviewCard())) return;
    m_layout->Switch(WorldOverviewCard());
    ShowWorldOverviewOnItsCard();
}

void RegionWindow::SwitchAuthority()
{
    if (m_layout) m_layout->Switch("authority");
}

void RegionWindow::SwitchSecurity()
{
    if (m_layout) m_layout->Switch("security");
}

void RegionWindow::OnCommand()
{
    GameView* view = gameView.Get();
    Window* command = view != nullptr ? view->commandWindow.Get() : nullptr;
    // Checked before closing, so this window stays open when there is no command window to replace
    // it.
    if (command == nullptr) return;
    Close();
    command->OpenWithSound();
}

std::vector<Bundle*> RegionWindow::GetMajorCausesOfReputationLoss(const WorldSimulation& global)
{
    if (AuthorityCard* card = authority.Get()) return card->GetMajorCausesOfReputationChange(global, true);
    // Without its reputation card the window still names the three largest causes.
    return AuthorityCard::GetMajorCausesOfReputationChange(m_bundles, global, true, 3);
}

// Refreshes the security and authority cards each time, but the statistics only while their card
// is showing and the overview only while it is open. The two row lists are rebuilt from scratch.
void RegionWindow::ReloadGUI()
{
    if (SecurityCard* card = security.Get()) card->OnReload();
    if (AuthorityCard* card = authority.Get()) card->OnReload();
    if (StatsCard* card = stats.Get(); card != nullptr && m_layout && m_layout->Current("stats")) card->ReloadGui();
    if (WorldOverview* overview = worldOverview.Get(); overview != nullptr && overview->IsOpen()) overview->ReloadGui();
    ReloadControlTable();
    ReloadPriorities();
}

void RegionWindow::ReloadControlTable()
{
    // Old rows go before the check for a running game, so without one the lists are left empty
    // instead of showing stale zones.
    for (const eng::Handle<eng::Entity>* row : { &templateStable, &templateUnstable, &templateRebels })
        ClearRows(row->Get());
    WorldController* running = world();
    if (running == nullptr) return;
    for (ZoneController* zone : running->zones) {
        const ZoneSimulate& z = zone->local();
        // Each zone appears in one list at most. Rebel control is tested first and wins if both
        // flags are set; a zone with neither counts as unstable.
        eng::Entity* rowTemplate = z.zone_rebel_control ? templateRebels.Get()
            : z.zone_gov_control                        ? templateStable.Get()
                                                        : templateUnstable.Get();
        if (rowTemplate == nullptr) continue;
        eng::Entity* row = CopyRow(*rowTemplate);
        if (eng::Label* text = row->GetInChildren<eng::Label>(true)) text->SetText(Locale::Text(z.real_zone_name));
    }
}

std::vector<std::pair<PriorityType, int32_t>> RegionWindow::RankConcerns(const std::vector<PriorityType>& voiced)
{
    // Counts how often each type occurs, in order of first appearance: A, B, B, C gives A 1, B 2,
    // C 1.
    std::vector<std::pair<PriorityType, int32_t>> ranked;
    for (const PriorityType type : voiced) {
        const auto counted
            = std::find_if(ranked.begin(), ranked.end(), [type](const auto& entry) { return entry.first == type; });
        if (counted != ranked.end())
            ++counted->second;
        else
            ranked.emplace_back(type, 1);
    }
    // A stable sort keeps first-voiced order among equal counts, so that example becomes B, A, C
    // and ties do not change places between reloads.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranked;
}

std::string RegionWindow::ConcernCountText(int32_t count)
{
    // The singular has a text of its own, so translations need not derive it from the plural.
    return count == 1 ? Locale::Text("1 zone") : Locale::Text("{0} zones", count);
}

void RegionWindow::ReloadPriorities()
{
    eng::Entity* rowTemplate = templatePriority.Get();
    ClearRows(rowTemplate);
    WorldController* running = world();
    projects::ZoneActions* all = running != nullptr ? projects::ZoneActions::Of(*running) : nullptr;
    std::vector<PriorityType> voiced;
    if (all != nullptr)
        for (ZoneController* zone : running->zones) {
            const projects::LocalActions& local = all->Of(*zone);
            // A zone adds at most one concern, so a type's count is also the number of zones
            // voicing it.
            if (local.ShouldShowConcern() && local.active_priority != nullptr)
                voiced.push_back(local.active_priority->type);
        }
    const std::vector<std::pair<PriorityType, int32_t>> sorted = RankConcerns(voiced);
    // Switches before the early return, so the panel shows the right card even when there is no
    // row template. Past that return, a non-empty ranking implies that both the game and its
    // actions exist.
    if (m_priorityLayout) m_priorityLayout->Switch(sorted.empty() ? "no" : "yes");
    if (sorted.empty() || rowTemplate == nullptr) return;
    // Only the three most voiced concerns get a row.
    for (size_t i = 0; i < sorted.size() && i < 3; ++i) {
        const auto& [type, count] = sorted[i];
        eng::Entity* row = CopyRow(*rowTemplate);
        // A row laid out as a priority entry names its parts; a plain row has one picture and one text.
        ui::PriorityButton* entry = row->Get<ui::PriorityButton>();
        korvun::engine::StateSprite* icon = entry != nullptr && entry->icon.Get() != nullptr
            ? entry->icon.Get()
            : row->GetInChildren<korvun::engine::StateSprite>(true);
        eng::Label* text = entry != nullptr && entry->title.Get() != nullptr ? entry->title.Get()
                                                                             : row->GetInChildren<eng::Label>(true);
        // The icon's states are named in lower case, hence the conversion of the enum's name.
        if (icon != nullptr) icon->SwitchState(Lower(PriorityName(type)));
        if (text != nullptr) text->SetText(ConcernCountText(count));
        // The gradient fills with the share of the region's zones that voice the concern.
        if (entry != nullptr)
            entry->SetProgress(
                static_cast<float>(count) / static_cast<float>(std::max<size_t>(1, running->zones.size())));
        // The tooltip needs only the priority's name for this type, so it is looked up through the
        // first zone, whichever zones voiced it. If that zone has no such priority, the tooltip is
        // left unchanged.
        if (!running->zones.empty())
            if (const projects::ZoneActionPriority* priority = all->Of(*running->zones.front()).GetPriorityByType(type))
                if (ui::ToolTip* tip = row->GetInChildren<ui::ToolTip>(true))
                    tip->SetText(Locale::Text("Concern over lack of {0}", Locale::Text(priority->name)));
    }
}

bool RegionWindow::KeysMayAct() const
{
    const WorldController* running = world();
    // Keys work only outside the tutorial and in a running game whose headquarters have all been
    // placed.
    return !Tutorial::IsActive() && running != nullptr && running->AreAllHQsPlaced();
}

void RegionWindow::ListenTo(ButtonEvents& keys)
{
    // Removes earlier registrations first, so listening again, even to the same object, does not
    // leave a handler registered twice.
    StopListening();
    m_keys = keys;
    // The close handlers come after the open ones, so the listener asks them first and each key toggles.
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::region_window),
        ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonOpen));
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::region_window),
        ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonClose));
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::stats_window),
        ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonOpenStats));
    keys.RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::stats_window),
        ButtonEvents::ButtonCallback::Of(*this, &RegionWindow::OnButtonCloseStats));
}

bool RegionWindow::CloseByKey(bool statsKey)
{
    // Each key closes the window only from its own card; from another it brings its card back.
    const bool onStats = m_layout && m_layout->Current("stats");
    // Returning false leaves the press to the matching open handler. With the stats key pressed on
    // the overview card, onStats is false and statsKey true, so nothing closes here and OpenByKey
    // brings up the statistics.
    if (!IsOpen() || onStats != statsKey || !KeysMayAct()) return false;
    CloseWithSound();
    return true;
}

bool RegionWindow::OpenByKey(bool statsKey)
{
    if (!GlobalState::IsActiveAbility().Available() || !KeysMayAct()) return false;
    GameView* view = gameView.Get();
    // All refusals come before the first change, so a rejected key press leaves this and the other
    // windows as they were.
    if (view != nullptr && !view->AmOnlyOneOpening(*this)) return false;
    if (view != nullptr) view->WindowCleanUp(this);
    // An open window is closed and opened again, because the card noted in defaultTab is applied
    // only in WillShow.
    if (IsOpen()) Close();
    if (statsKey)
        OpenWithStatsCard();
    else
        OpenWithDefault();
    return true;
}

bool RegionWindow::OnButtonClose(const ButtonEvents::Key&)
{
    return CloseByKey(false);
}

bool RegionWindow::OnButtonOpen(const ButtonEvents::Key&)
{
    return OpenByKey(false);
}

bool RegionWindow::OnButtonCloseStats(const ButtonEvents::Key&)
{
    return CloseByKey(true);
}

bool RegionWindow::OnButtonOpenStats(const ButtonEvents::Key&)
{
    return OpenByKey(true);
}

void RegionWindow::Reflect(eng::Fields& f)
{
    // The base class registers its own fields; without this call the window would lose them.
    Window::Reflect(f);
    f.Add("desktop", desktop);
    f.Add("stats", stats);
    f.Add("security", security);
    f.Add("authority", authority);
    f.Add("regionLayout", regionLayout);
    f.Add("mapName", mapName);
    f.Add("mapDescription", mapDescription);
    f.Add("stabilityGraph", stabilityGraph);
    f.Add("templateStable", templateStable);
    f.Add("templateUnstable", templateUnstable);
    f.Add("templateRebels", templateRebels);
    f.Add("templatePriority", templatePriority);
    f.Add("yesPriority", yesPriority);
    f.Add("noPriority", noPriority);
    f.Add("worldOverview", worldOverview);
    f.Add("worldOverviewLayout", worldOverviewLayout);
    f.Add("worldOverviewHolder", worldOverviewHolder);
}

} // namespace korvun::game
