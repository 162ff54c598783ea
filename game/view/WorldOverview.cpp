/*
 * Drives a window that sums up the region: a progress sentence and bar, supporter figures, and a
 * minimap whose colours, icons and hover text follow the current map mode. Modes are rows in
 * `modes`, and `current` indexes that list, so a tab, a key or a direct call ends in SelectMode,
 * which moves the index, applies icons and idents and reloads. OnCreated picks the phone or
 * desktop list and hooks up the minimap, tabs and fader, so it has to run before ListenTo
 * registers one key per mode. Showing the window and each turn while it is open refresh it through
 * ReloadGui.
 */
#include "game/view/WorldOverview.h"

#include "game/view/GameCamera.h"
#include "game/view/GameView.h"
#include "game/view/Icons.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/RegionWindow.h"
#include "game/view/ShadingProfile.h"
#include "game/view/TabGroup.h"
#include "game/view/Tutorial.h"
#include "game/view/ZoneIdents.h"

#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActionPriority.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"
#include "game/windows/MenuPopup.h"
#include "game/world/FailReason.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"
#include "foundation/view/Fader.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>

namespace korvun::game {

namespace {

using korvun::engine::Locale;
using Ident = ButtonEvent::Ident;

std::string Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\n ";
        out += lines[i];
    }
    return out;
}

std::string Pair(const char* label, const std::string& value)
{
    return Locale::Text("{0}: {1}", Locale::Text(label), value);
}

std::string Name(const ZoneController& zone)
{
    return Locale::Text("<b>{0}</b>", zone.simulation->real_zone_name);
}

// A zone without a world or simulation counts as not hidden, so its insurgent figures are shown as
// they are.
bool RebelsHidden(const ZoneController& zone)
{
    return zone.world != nullptr && zone.world->simulation != nullptr && zone.world->simulation->rebel_hidden;
}

// Each lookup may come back null, and the null is carried down to `active`. With no active
// priority the line reads "None" in the brackets. `priority_none` is a real object with its own
// name, so it is caught by address and likewise gets no percentage. `local` is dereferenced only
// once `active` is known to be non-null, which implies `local` is too.
std::string ConcernLine(const ZoneController& zone)
{
    projects::ZoneActions* all = zone.world != nullptr ? projects::ZoneActions::Of(*zone.world) : nullptr;
    const projects::LocalActions* local = all != nullptr ? &all->Of(zone) : nullptr;
    const projects::ZoneActionPriority* active = local != nullptr ? local->active_priority : nullptr;
    const std::string name = active != nullptr ? Locale::Text(active->name) : Locale::Text("None");
    if (active == nullptr || active == &local->priority_none)
        return Locale::Text("{0} ({1})", Locale::Text("Concern"), name);
    return Locale::Text(
        "{0} ({1}): -{2}", Locale::Text("Concern"), name, Locale::Percent(zone.simulation->priority_modifer, 2, false));
}

std::string Population(const ZoneController& zone)
{
    return Pair("Population", Locale::Number(zone.simulation->total_zone_pop, 0, false));
}

std::string Accessibility(const ZoneController& zone)
{
    return Pair("Accessibility", Locale::Number(zone.simulation->internal_gov_travel, 2, false));
}

std::string StabilityStatus(ZoneController& zone)
{
    const ZoneSimulate& z = *zone.simulation;
    return Join(
        { Name(zone), WorldOverview::StatusLine(zone), Pair("Stability", Locale::Percent(z.stability, 2, false)),
            Pair("Local Support level", Locale::Number(z.modified_gov_perception, 1, false)), ConcernLine(zone) });
}

std::string PopulationStatus(ZoneController& zone)
{
    return Join({ Name(zone), WorldOverview::TypeLine(zone), WorldOverview::RoadLine(zone),
        Pair("Population Percentage", Locale::Percent(zone.simulation->zone_pop_perc, 2, false)), Population(zone) });
}

std::string InsurgentStatus(ZoneController& zone)
{
    const ZoneSimulate& z = *zone.simulation;
    const bool hidden = RebelsHidden(zone);
    return Join({ Name(zone), WorldOverview::StatusLine(zone),
        Pair("Insurgent Takeovers", hidden ? std::string("??") : Locale::Number(z.times_overrun_by_rebels, false)),
        Pair("Insurgent Strength", hidden ? std::string("??") : Locale::Number(z.rebel_strength, 0, false)),
        Locale::Text("Security: {0}", Locale::Percent(std::min(z.security_level, z.security_level_max), 0, false)) });
}

std::string TerrainStatus(ZoneController& zone)
{
    return Join({ Name(zone), WorldOverview::TypeLine(zone), WorldOverview::RoadLine(zone), Accessibility(zone),
        Population(zone) });
}

std::string RoadStatus(ZoneController& zone)
{
    return Join({ Name(zone), WorldOverview::TypeLine(zone), WorldOverview::RoadLine(zone),
        Pair("Upgrade Level", Locale::Number(VeskoUtils::GetRoadUpgradeTier(&zone), 0, false)), Accessibility(zone) });
}

std::string ZonesStatus(ZoneController& zone)
{
    return Join({ Name(zone), WorldOverview::StatusLine(zone), WorldOverview::TypeLine(zone),
        WorldOverview::RoadLine(zone), Population(zone) });
}

// The four modes carry no hover function, so `getStatus` is empty here. Their stored names also
// occur in the desktop list, which lets SelectMode take the same four names in both variants.
// "stability" stands first, matching the starting index 0 and the initial `currentTabState`.
std::vector<WorldOverview::Bundle> PhoneModes()
{
    using Set = WorldOverview::IconSet;
    return {
        { "stability", "Stability and Local Concerns", &ShadingProfile::StabilitySupportProfile(), {}, false,
            Set::Priority, Ident::tab_stability, "stabilityTab" },
        { "populationSupport", "Population Support", &ShadingProfile::populationSupport(), {}, false, Set::Priority,
            Ident::tab_population_support, "populationSupportTab" },
        { "securityLevel", "Security", &ShadingProfile::SecurityLevelProfile(), {}, false, Set::Priority,
            Ident::tab_security, "securityTab" },
        { "terrain", "Terrain", &ShadingProfile::TerrainProfile(), {}, false, Set::Priority, Ident::tab_terrain,
            "terrainTab" },
    };
}

// A mode's position matters: ListenTo hands it to OnModeKey as an index. The tab strings are
// compared letter for letter with the tab objects' names, so a mismatch would send a click to
// LockedMinimapContent. The last three modes exist in this list alone, and "zones" is the one that
// turns idents on.
std::vector<WorldOverview::Bundle> DesktopModes()
{
    using Set = WorldOverview::IconSet;
    return {
        { "stability", Locale::T("Stability"), &ShadingProfile::StabilitySupportProfile(), StabilityStatus, false,
            Set::Priority, Ident::tab_stability, "stabilityTab" },
        { "populationSupport", Locale::T("Population Percentage"), &ShadingProfile::populationSupport(),
            PopulationStatus, false, Set::Terrain, Ident::tab_population_support, "populationSupportTab" },
        { "securityLevel", Locale::T("Insurgent Activity"), &ShadingProfile::SecurityLevelProfile(), InsurgentStatus,
            false, Set::Rebel, Ident::tab_security, "securityTab" },
        { "terrain", Locale::T("Terrain"), &ShadingProfile::TerrainProfile(), TerrainStatus, false, Set::Terrain,
            Ident::tab_terrain, "terrainTab" },
        { "road", Locale::T("Road Levels"), &ShadingProfile::RoadProfile(), RoadStatus, false, Set::Road,
            Ident::tab_road, "roadsTab" },
        { "accessibility", Locale::T("Accessibility"), &ShadingProfile::AccessibilityProfile(), TerrainStatus, false,
            Set::Hidden, Ident::tab_accessibility, "accesibilityTab" },
        { "zones", Locale::T("Zones"), &ShadingProfile::PopulationLevelProfile(), ZonesStatus, true, Set::Hidden,
            Ident::tab_population_level, "populationLevelTab" },
    };
}

} // namespace

// Filling the list here keeps Current() valid before OnCreated has chosen the variant, since it
// indexes `modes` without a check.
WorldOverview::WorldOverview()
    : modes(PhoneModes())
{
}

WorldOverview::~WorldOverview() = default;

void WorldOverview::OnCreated()
{
    BaseOverview::OnCreated();
    // The overview keeps the game running under it and shows the map's zones in its own minimap.
    SetOptions(false, false, true, true, true, false);
    // `desktop` must hold its final value by now, because the list is chosen here and not rebuilt
    // later. The index goes back to 0 along with it so that it cannot point past the new list.
    modes = desktop ? DesktopModes() : PhoneModes();
    current = 0;
    if (MinimapGraphic* map = minimap.Get()) {
        // The camera moves first in both variants. On the phone the region window is closed if it
        // is open, otherwise this window closes itself.
        map->onZoneSelected = [this](ZoneController& zone) {
            FocusCameraOn(zone);
            // The desktop opens the zone's overview; the phone closes the window on the map that moved there.
            if (desktop)
                OnZoneSelected(zone);
            else if (Window* holder = regionWindow.Get(); holder != nullptr && holder->IsOpen())
                holder->Close();
            else
                Close();
        };
        // The minimap is searched for its features only where the handle is still empty, so one
        // set beforehand is kept.
        if (!iconsFeature.Get())
            if (Icons* found = map->GetFeatureOfType<Icons>()) iconsFeature = *found;
        if (!identsFeature.Get())
            if (ZoneIdents* found = map->GetFeatureOfType<ZoneIdents>()) identsFeature = *found;
    }
    // Tabs are matched to modes by object name. A tab with no matching mode counts as locked and
    // brings up the notice. Skipping the current mode ends the loop in which SelectMode selects a
    // tab and that selection reports back here.
    if (korvun::ui::TabGroup* tabs = minimapTabs.Get())
        m_tab_selected = tabs->OnSelect.Connect([this](korvun::ui::TabGroup&, korvun::ui::Tab* tab) {
            if (tab == nullptr) return;
            for (const Bundle& mode : modes)
                if (mode.tab == tab->GetEntity().name) {
                    if (&mode != &Current()) SelectMode(mode.stored);
                    return;
                }
            LockedMinimapContent();
        });
    if (korvun::engine::Fader* fading = fader())
        m_will_show = fading->OnWillShow.Connect([this](korvun::engine::Fader&) {
            // The reload goes first because it generates the minimap's mesh, and the picture is
            // then framed by the rectangle the minimap shows.
            ReloadGui();
            TakeMinimapPicture();
            // The phone re-applies the tab it showed last.
            if (!desktop) SelectMode(currentTabState);
        });
}

// Takes the picture at most once, as a filled `m_picture` ends the call at the top. The early
// returns leave it null, so a showing that came before the layout or the map was ready is followed
// by another try at the next one.
void WorldOverview::TakeMinimapPicture()
{
    eng::Image* picture = minimapRawImage.Get();
    MinimapGraphic* map = minimap.Get();
    if (m_picture != nullptr || !desktop || !grabMinimapPicture || picture == nullptr || map == nullptr) return;
    // The picture is framed to the rectangle the minimap fills as laid out now.
    if (eng::UiSystem* ui = eng::UiSystem::Find(GetEntity().GetScene().GetEngine())) ui->UpdateLayouts();
    const eng::UiRect* area = picture->Rect();
    const eng::Rect shown = map->ShownMapRect();
    // Sizes are cut to whole pixels below, so a side under 1 would give a texture of size 0: 0.9
    // becomes 0, while 640.7 becomes 640.
    if (area == nullptr || area->GetRect().width < 1.0f || area->GetRect().height < 1.0f || shown.height <= 0.0f)
        return;
    m_picture = std::make_shared<eng::RenderTexture>(
        static_cast<int>(area->GetRect().width), static_cast<int>(area->GetRect().height));
    grabMinimapPicture(m_picture, shown);
    picture->sprite = eng::Sprite::Create(m_picture);
    picture->GetEntity().SetActive(true);
    map->ShowOverPicture();
}

void WorldOverview::OnDestroyed()
{
    // The registered callbacks hold `this`, so they have to be removed before the object goes
    // away.
    ForgetKeys();
    BaseOverview::OnDestroyed();
}

// A missing panel group does not count as hidden, but one faded to alpha 0 does, even while the
// base window still calls itself open. Inside a region window, that window must also be open with
// this overview's card on top, so switching to another card makes this false.
bool WorldOverview::IsOpen() const
{
    const eng::PanelGroup* group = panelGroup.Get();
    if ((group != nullptr && group->alpha <= 0.0f) || !Window::IsOpen() || !GetEntity().ActiveInHierarchy())
        return false;
    const RegionWindow* holder = regionWindow.Get();
    return holder == nullptr || (holder->IsOpen() && holder->CurrentCard() == holder->WorldOverviewCard());
}

// The limits are tested in rising order and each is exclusive at its upper end. 0.07 fails the
// first two tests and passes p < 0.1, giving "some progress"; exactly 0.05 gives the same
// sentence, and 1.0 or more gives "stabilised". Reordering the tests would let a wide range
// swallow the narrower ones.
std::string WorldOverview::StabilityTitle(float p)
{
    const char* sentence = p < 0.01f ? "Stability {0}: {operation} has not made any progress"
        : p < 0.05f                  ? "Stability {0}: {operation} has made a tiny amount of progress."
        : p < 0.1f                   ? "Stability {0}: {operation} is making some progress."
        : p < 0.4f                   ? "Stability {0}: {operation} is making progress."
        : p < 1.0f                   ? "Stability {0}: {operation} is making significant progress."
                                     : "Stability {0}: {operation} has stabilised the region";
    return Locale::Text(sentence, Locale::Percent(p, 0, false));
}

// The order sets which state wins: a zone under rebel control reads "Insurgent Controlled" even
// when it is also under attack, and government control outranks mere intel. "No Intel" remains
// when none of the four tests holds.
std::string WorldOverview::StatusLine(const ZoneController& zone)
{
    const ZoneSimulate& z = *zone.simulation;
    const char* status = "No Intel";
    if (z.zone_rebel_control)
        status = "Insurgent Controlled";
    else if (z.rebel_rebel >= 1)
        status = "Under Attack";
    else if (z.zone_gov_control)
        status = "Stable";
    else if (z.full_intel)
        status = "Unstable";
    return Locale::Text(status);
}

// "tarmac" is tested first, so a zone tagged both ways reads "Highways". A zone with neither tag
// falls through to "Minor Roads".
std::string WorldOverview::RoadLine(const ZoneController& zone)
{
    if (zone.HasTag("tarmac")) return Locale::Text("Highways");
    if (zone.HasTag("road")) return Locale::Text("Main Roads");
    return Locale::Text("Minor Roads");
}

std::string WorldOverview::TypeLine(const ZoneController& zone)
{
    return Locale::Text(EnumStringifier::ToString(zone.core_zone_type));
}

// Does nothing without a world and its simulation. SelectMode may still have changed the mode by
// then, and a later reload picks that up because the shading, hover text and heading are read from
// Current() each time.
void WorldOverview::ReloadGui()
{
    WorldController* w = world();
    if (w == nullptr || w->simulation == nullptr) return;
    const WorldSimulation& region = *w->simulation;
    const float p = region.average_zone_stability_progress;
    // Progress is a fraction and the bar runs from 0 to 100, so 0.42 is set as 42.
    if (korvun::ui::ProgressIndicator* bar = stabilityBar.Get()) bar->SetValue(100.0f * p, 0.0f, 100.0f);
    if (eng::Label* title = overviewTitle.Get()) title->SetText(StabilityTitle(p));
    MinimapGraphic* map = minimap.Get();
    if (map != nullptr) {
        // Read before GenerateMesh, since afterwards the first call could no longer be told from
        // later ones. That first call also sets the region's population title, which later reloads
        // leave alone, and applies the mode's icons and idents to the new mesh.
        const bool first = !map->Generated();
        map->GenerateMesh(w->zones);
        if (first) {
            if (eng::Label* total = populationLevelTitle.Get())
                total->SetText(Locale::Text("Region Population: {0}",
                    Locale::Number(region.gov_supporter + region.hostile_supporter + region.neutral_supporter, false)));
            ApplyMode();
        }
        map->SetShadingProfile(*Current().shading);
        // Without a hover text, as on the phone, an empty function replaces whatever was set
        // before.
        map->onZoneHover = desktop ? Current().getStatus : std::function<std::string(ZoneController&)> {};
        map->ReloadGui();
    }
    if (eng::Label* heading = minimapTitle.Get()) heading->SetText(Locale::Text(Current().title));
    UpdatePopulationSupport(region.gov_supporter, region.hostile_supporter, region.neutral_supporter);
}

// An unknown name returns false before anything is changed; on the phone that includes "road". The
// index is moved before the tab is selected, because the tab's select event runs the handler from
// OnCreated, which must find this mode already current.
bool WorldOverview::SelectMode(const std::string& stored)
{
    const auto found = std::ranges::find(modes, stored, &Bundle::stored);
    if (found == modes.end()) return false;
    current = static_cast<size_t>(found - modes.begin());
    currentTabState = stored;
    // The mode's tab shows selected, however the mode was chosen; its own select event finds the mode current.
    if (korvun::ui::TabGroup* tabs = minimapTabs.Get()) {
        const korvun::ui::Tab* shown = tabs->selected.Get();
        if (shown == nullptr || shown->GetEntity().name != found->tab) tabs->Select(found->tab);
    }
    ApplyMode();
    ReloadGui();
    return true;
}

void WorldOverview::ApplyMode()
{
    const Bundle& mode = Current();
    if (ZoneIdents* idents = identsFeature.Get()) idents->Display(mode.idents);
    if (Icons* icons = iconsFeature.Get()) {
        switch (mode.icons) {
        case IconSet::Priority:
            icons->condition = icons->priorityIcons;
            break;
        case IconSet::Terrain:
            icons->condition = icons->terrainIcons;
            break;
        case IconSet::Rebel:
            icons->condition = icons->rebelIcons;
            break;
        case IconSet::Road:
            icons->condition = icons->roadIcons;
            break;
        // The condition keeps its last value here; the Display call below switches the icons off
        // instead.
        case IconSet::Hidden:
            break;
        }
        icons->Display(mode.icons != IconSet::Hidden);
    }
}

// A closed overview can skip the turn, as showing it reloads through the fader's OnWillShow.
void WorldOverview::SimulateQ0()
{
    if (IsOpen()) ReloadGui();
}

// The smaller of the present zoom and kFocusZoom is used: 0.8 becomes 0.5, while 0.3 stays, so a
// view that is already closer is not pulled back.
void WorldOverview::FocusCameraOn(const ZoneController& zone)
{
    GameCamera* camera = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<GameCamera>();
    if (camera == nullptr) return;
    camera->Animate(camera->WaypointTo(zone.position(), std::min(camera->GetZoom(), kFocusZoom), kFocusSpeed));
}

// The zone is selected before the zone overview is opened, and the windows in the way are closed
// first. Without a world nothing happens and this window stays open.
void WorldOverview::OnZoneSelected(ZoneController& zone)
{
    WorldController* w = world();
    if (w == nullptr) return;
    w->SetZoneSelected(&zone, FailReason::None, true);
    ReloadGui();
    // The region window holding this overview closes it with itself.
    if (Window* holder = regionWindow.Get(); holder != nullptr && holder->IsOpen())
        holder->Close();
    else
        Close();
    if (GameView* view = gameView.Get()) {
        // The view may have a region window of its own besides `regionWindow`. Comparing with
        // `this` keeps this window from being closed a second time.
        if (Window* region = view->regionWindow.Get(); region != nullptr && region != this && region->IsOpen())
            region->Close();
        view->OpenZoneOverview();
    }
}

// The locked tab leaves the current mode as it was until the popup's button is pressed. Selecting
// the default tab may then change nothing, if its mode is still current, so SelectMode is called
// as well; it also covers a layout with no tab group.
void WorldOverview::LockedMinimapContent()
{
    MenuPopup::Show(&GetEntity().GetTransform(), Locale::Text("Coming soon!"),
        Locale::Text("Enhanced minimap features are currently under construction, and will be avaliable in a future "
                     "update."),
        Locale::Text("OK"), "",
        [this](MenuPopup& popup) {
            popup.Close();
            if (korvun::ui::TabGroup* tabs = minimapTabs.Get())
                if (korvun::ui::Tab* first = tabs->defaultTab.Get()) tabs->Select(*first);
            SelectMode("stability");
        },
        {});
}

// Opening by key needs the headquarters placed, no tutorial running, and this window neither open
// nor in the middle of a fade. A missing game view does not block it, but an open window in the
// view does.
bool WorldOverview::CanOpenByKey() const
{
    const WorldController* w = world();
    if (w == nullptr || !w->AreAllHQsPlaced() || Tutorial::IsActive() || IsOpen() || IsFading()) return false;
    const GameView* view = gameView.Get();
    return view == nullptr || !view->HasOpenWindows();
}

// Returning false means the key was not taken here. While the tutorial is active the key neither
// opens nor closes the overview.
bool WorldOverview::OnToggleKey(const ButtonEvents::Key&)
{
    // On a card of the region window the key is the window's.
    if (regionWindow.Get() != nullptr) return false;
    if (IsOpen()) {
        if (Tutorial::IsActive()) return false;
        CloseWithSound();
        return true;
    }
    // Where the screen holds a region window the key is its own; the overview opens from the window's map button.
    const GameView* view = gameView.Get();
    if (view != nullptr && view->regionWindow.Get() != nullptr) return false;
    if (!CanOpenByKey()) return false;
    OpenWithSound();
    return true;
}

// `mode` is checked against the list because it was captured at registration. A key for the mode
// already showing is still taken and reloads it.
bool WorldOverview::OnModeKey(size_t mode)
{
    const WorldController* w = world();
    if (!IsOpen() || Tutorial::IsActive() || w == nullptr || !w->AreAllHQsPlaced() || mode >= modes.size())
        return false;
    SelectMode(modes[mode].stored);
    return true;
}

// Earlier registrations are dropped first, so a repeated call does not leave two sets of
// callbacks. The keys follow the list as it stands now, which is why the variant has to be settled
// beforehand.
void WorldOverview::ListenTo(ButtonEvents& keys)
{
    ForgetKeys();
    m_keys = keys;
    keys.RegisterKeyDown(
        ButtonEvent::Get(Ident::region_window), ButtonEvents::ButtonCallback::Of(*this, &WorldOverview::OnToggleKey));
    for (size_t i = 0; i < modes.size(); ++i)
        keys.RegisterKeyDown(ButtonEvent::Get(modes[i].key),
            ButtonEvents::ButtonCallback(this, "WorldOverview.mode." + modes[i].stored,
                [this, i](const ButtonEvents::Key&) { return OnModeKey(i); }));
}

// The mode callbacks are rebuilt with the same owner and name but an empty function, so the name
// here must be put together exactly as in ListenTo. Clearing `m_keys` makes a second call do
// nothing.
void WorldOverview::ForgetKeys()
{
    ButtonEvents* old = m_keys.Get();
    if (old == nullptr) return;
    old->Remove(ButtonEvents::ButtonCallback::Of(*this, &WorldOverview::OnToggleKey));
    for (const Bundle& mode : modes)
        old->Remove(ButtonEvents::ButtonCallback(this, "WorldOverview.mode." + mode.stored, {}));
    m_keys = nullptr;
}

// `regionWindow`, `grabMinimapPicture` and the mode state are not among these fields, so code has
// to set them.
void WorldOverview::Reflect(eng::Fields& f)
{
    BaseOverview::Reflect(f);
    f.Add("desktop", desktop);
    f.Add("overviewTitle", overviewTitle);
    f.Add("stabilityBar", stabilityBar);
    f.Add("minimapTitle", minimapTitle);
    f.Add("minimap", minimap);
    f.Add("populationLevelTitle", populationLevelTitle);
    f.Add("minimapTabs", minimapTabs);
    f.Add("iconsFeature", iconsFeature);
    f.Add("identsFeature", identsFeature);
    f.Add("minimapRawImage", minimapRawImage);
}

} // namespace korvun::game
