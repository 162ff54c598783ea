/*
 * Fills the zone overview window for the selected zone, in a phone or a desktop form chosen by the
 * desktop flag. The fader's will-show signal starts the drone picture and then ReloadGui, which
 * picks the intel or no-intel card and writes the texts, icons and gauges. Projects and concerns
 * are first gathered into bundles, and the list then turns those into pooled rows. Stepping to
 * another zone changes the world's selection and reloads the window, so the selection is the state
 * everything here reads. Scene parts may be absent, so they are checked for null before use.
 */
#include "game/view/ZoneOverview.h"

#include "game/view/ProjectRow.h"
#include "game/view/ZoneDroneCameraController.h"

#include "game/zoneprojects/ZoneAction.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace korvun::game {

namespace {

using korvun::engine::Locale;
using korvun::engine::Log;
using projects::PriorityType;

// These three helpers accept null, so callers can pass a handle's Get() straight in and a layout
// lacking that part is simply skipped.
void Show(eng::Entity* part, bool shown)
{
    if (part != nullptr) part->SetActive(shown);
}

void ShowPart(eng::Component* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

void Write(eng::Label* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The match is exact and case-sensitive.
bool HasTag(const ZoneController& zone, const char* tag)
{
    return std::find(zone.tags.begin(), zone.tags.end(), tag) != zone.tags.end();
}

std::string ZoneTypeName(CoreZoneType type)
{
    switch (type) {
    case CoreZoneType::Urban:
        return "Urban";
    case CoreZoneType::Remote:
        return "Remote";
    // Rural leaves the switch and shares the final return with any value outside the enumerators.
    case CoreZoneType::Rural:
        break;
    }
    return "Rural";
}

// Looks the name up in the enum's reflected names and falls back to "None" for a value that has
// none. Callers use the result both as text to translate and, lowercased, as an icon state, so
// renaming an enumerator affects both.
std::string PriorityName(PriorityType type)
{
    const auto name = EngEnumInfo(eng::EnumTag<PriorityType> {}).NameOf(static_cast<int64_t>(type));
    return name ? std::string(*name) : std::string("None");
}

projects::LocalActions* ProjectsOf(ZoneController& zone)
{
    projects::ZoneActions* all = zone.world != nullptr ? projects::ZoneActions::Of(*zone.world) : nullptr;
    return all != nullptr ? &all->Of(zone) : nullptr;
}

// Null when the zone has no world, the world has no zone actions, or no priority is active. A
// non-null result can still be of type None, which is why callers test the type as well.
const projects::ZoneActionPriority* ActiveConcern(ZoneController& zone)
{
    const projects::LocalActions* local = ProjectsOf(zone);
    return local != nullptr ? local->active_priority : nullptr;
}

} // namespace

// Takes the turn from the first source present: the running action's start, then the history
// record's turn, then the news entry's. An empty bundle gives 0.
int32_t ZoneOverview::Bundle::gameturn() const
{
    if (action) return action->start_turn;
    if (tupleaction) return tupleaction->turn;
    return news ? news->gameturn : 0;
}

ZoneOverview::ZoneOverview() = default;
ZoneOverview::~ZoneOverview() = default;

void ZoneOverview::OnCreated()
{
    BaseOverview::OnCreated();
    if (ProjectRow* row = projectRow.Get()) row->GetEntity().SetActive(false);
    // ReloadGui uses this layout without a null check, so it has to exist before the show signal
    // can fire.
    m_layout = std::make_unique<korvun::engine::CardLayout<ZoneOverview>>(*this);
    if (eng::Entity* card = nointel.Get()) m_layout->Add("nointel", *card);
    if (eng::Entity* card = yesintel.Get()) m_layout->Add("yesintel", *card);
    m_layout->Switch("nointel");
    // The priority cards exist on desktop alone; elsewhere m_priorityLayout stays null, and
    // ReloadDesktop tests for that.
    if (desktop) {
        m_priorityLayout = std::make_unique<korvun::engine::CardLayout<ZoneOverview>>(*this);
        if (eng::Entity* card = yesPriority.Get()) m_priorityLayout->Add("yes", *card);
        if (eng::Entity* card = noPriority.Get()) m_priorityLayout->Add("no", *card);
        SetOptions(true, true, true, true, false, true);
    }
    if (eng::Entity* info = infoButton.Get())
        if (eng::Button* button = info->Get<eng::Button>())
            m_info_click = button->onClick.Connect([this] { GoInfoButton(); });
    if (eng::Entity* close = closeButton.Get())
        if (eng::Button* button = close->Get<eng::Button>())
            m_close_click = button->onClick.Connect([this] { CloseWithSound(); });
    if (korvun::engine::Fader* fading = fader()) {
        // The drone must be launched first: ReloadGui moves it over the zone through droneCamera,
        // and on the first opening it is LaunchDrone that may find that handle.
        m_will_show = fading->OnWillShow.Connect([this](korvun::engine::Fader&) {
            LaunchDrone();
            ReloadGui();
        });
        m_will_hide = fading->OnWillHide.Connect([this](korvun::engine::Fader&) { LandDrone(); });
    }
}

void ZoneOverview::LaunchDrone()
{
    if (!desktop) return;
    // The scene search runs while the handle is empty; once found, the drone is remembered for
    // later openings.
    if (droneCamera.Get() == nullptr)
        droneCamera = eng::Engine::Current().GetScenes().FindOfType<ZoneDroneCameraController>();
    ZoneDroneCameraController* drone = droneCamera.Get();
    eng::Image* picture = droneView.Get();
    if (picture != nullptr) {
        const std::shared_ptr<eng::RenderTexture> shot = drone != nullptr ? drone->Picture() : nullptr;
        // A new sprite is made just when the texture has changed, so reopening the window with the
        // same picture reuses the old one.
        if (shot != nullptr && (picture->sprite == nullptr || picture->sprite->texture != shot))
            picture->sprite = eng::Sprite::Create(shot);
        // Without a texture the frame is hidden and the projects list takes over its space.
        picture->GetEntity().SetActive(shot != nullptr);
        GiveProjectsThePicturesRoom(shot != nullptr);
    }
    if (drone != nullptr) drone->Activate();
}

// Shifts the projects area up when the drone picture is missing and back down when it returns.
// m_roomForPicture remembers the last state applied, since the moves are relative and repeating
// one would shift the parts twice. It starts empty, which equals neither true nor false, so the
// first call always gets past this test.
void ZoneOverview::GiveProjectsThePicturesRoom(bool picture)
{
    if (m_roomForPicture == picture) return;
    // Leaving here does not record the state, so a later call can still make the move once the
    // frame is there.
    const eng::UiRect* frame = droneView.Get() != nullptr ? droneView->Rect() : nullptr;
    if (frame == nullptr) return;
    // The layout leaves the picture's room above the projects: without it they move up into it, and back.
    const float room = frame->SizeDelta().y + 10.0f;
    // The scene's own layout counts as having the picture. With a frame 100 high, room is 110: a
    // first call with true moves nothing, a first call with false moves by 110, and a later true
    // moves by -110.
    const float by = m_roomForPicture.has_value() ? (picture ? -room : room) : (picture ? 0.0f : room);
    m_roomForPicture = picture;
    if (by == 0.0f) return;
    const auto raise = [](eng::UiRect* moved, float y, float grow) {
        if (moved == nullptr) return;
        moved->SetAnchoredPosition(moved->AnchoredPosition() + eng::Vector2 { 0.0f, y });
        moved->SetSizeDelta(moved->SizeDelta() + eng::Vector2 { 0.0f, grow });
    };
    raise(projectsTitle.Get() != nullptr ? projectsTitle->GetEntity().Get<eng::UiRect>() : nullptr, by, 0.0f);
    // Growing by the full amount while moving by half keeps the bottom edge in place when the
    // pivot is in the middle: for 110, the centre rises 55 and the height grows 110, so just the
    // top edge goes up.
    raise(projectsroot.Get() != nullptr ? projectsroot->Get<eng::UiRect>() : nullptr, by / 2.0f, by);
    raise(noNews.Get() != nullptr ? noNews->Get<eng::UiRect>() : nullptr, by / 2.0f, 0.0f);
}

void ZoneOverview::LandDrone()
{
    if (ZoneDroneCameraController* drone = droneCamera.Get()) drone->Deactivate();
}

// Rebuilds the whole window from the world's selected zone. With none selected it logs a warning
// and leaves the earlier content as it was.
void ZoneOverview::ReloadGui()
{
    WorldController* w = world();
    ZoneController* zone = w != nullptr ? w->selected : nullptr;
    if (zone == nullptr) {
        Log::Warning("opening ZoneOverview without selecting a zone");
        return;
    }
    currentZone = zone;
    const bool intel = zone->local().full_intel;
    Show(infoButton.Get(), intel);
    ShowPart(terrain.Get(), intel);
    ShowPart(roads.Get(), intel);
    if (intel) {
        m_layout->Switch("yesintel");
        // Must come before ReloadPhone, which reads the bundles gathered here to decide whether to
        // show the "nothing to show" text.
        ReloadYesIntel(*zone);
        if (!desktop) ReloadPhone(*zone);
    } else {
        m_layout->Switch("nointel");
        // Emptying the bundles before reloading the list hides the rows left from a zone shown
        // earlier.
        bundles.clear();
        ReloadList();
        Write(title.Get(), Locale::Text("Zone Overview: {0} Has No Intel", Locale::Text(zone->local().real_zone_name)));
    }
    // Runs with or without intel. It replaces the title just for full intel, so the "Has No Intel"
    // title written above stays.
    if (desktop) ReloadDesktop(*zone);
    if (ZoneDroneCameraController* drone = desktop ? droneCamera.Get() : nullptr) drone->UpdatePosition(*zone);
}

void ZoneOverview::ReloadYesIntel(ZoneController& zone)
{
    ZoneSimulate& z = zone.local();
    const char* roadText = "Main Roads";
    const char* roadState = "road";
    // The trail tag wins over tarmac when a zone has both, and a zone with neither counts as
    // having main roads. DescribeZone uses the same order, so the icon and the info text agree.
    if (HasTag(zone, "trail")) {
        roadText = "Minor Roads";
        roadState = "remote";
    } else if (HasTag(zone, "tarmac")) {
        roadText = "Highways";
        roadState = "highways";
    }
    Write(roadName.Get(), Locale::Text(roadText));
    if (korvun::engine::StateSprite* road = roads.Get()) road->SwitchState(roadState);
    const std::string typeName = ZoneTypeName(zone.core_zone_type);
    if (korvun::engine::StateSprite* kind = terrain.Get()) kind->SwitchState(Lower(typeName));
    Write(terrainName.Get(), Locale::Text(typeName));

    PopulateProjects(zone);
    UpdatePopulationSupport(static_cast<int32_t>(z.gov_supporter), static_cast<int32_t>(z.hostile_supporter),
        static_cast<int32_t>(z.neutral_supporter));

    const std::string status = z.GetZoneStatus();
    Write(title.Get(), Locale::Text("Zone Overview: {0} is {1}", Locale::Text(z.real_zone_name), status));
    if (ui::ProgressIndicator* green = greenIndicator.Get()) green->SetValue(z.stability, 0.0f, 1.0f);
    if (ui::ProgressIndicator* red = redIndicator.Get()) {
        // The bar and its label show different figures. With stability 0.6 and security_level_perc
        // 0.75 the bar fills to 0.25 while the label is given 0.6, the smaller of the two. The
        // label is written after SetValue so that this text is the one that remains.
        red->SetValue(1.0f - z.security_level_perc, 0.0f, 1.0f);
        if (eng::Label* label = red->valueLabel.Get())
            label->SetText(Locale::Text(red->format, std::min(z.stability, z.security_level_perc)));
    }
    Write(textIndicator.Get(), status);

    // While rebels are present or control the zone and security is below full, the advice is to
    // push them out; supporter numbers are given in the other cases.
    if (z.security_level_perc < 1.0f && (z.rebel_rebel > 0 || z.zone_rebel_control)) {
        Write(stabalizeNeeded.Get(), Locale::Text("To stabilise the zone - you need to push the Insurgents out!"));
    } else {
        // Rounded up, so a target of 12.2 asks for 13 supporters and not for 12, which would fall
        // short.
        const std::string needed = Locale::Number(static_cast<int32_t>(std::ceil(z.net_population_target)), false);
        Write(stabalizeNeeded.Get(),
            z.force_gov_control || z.net_population_needed < 1
                ? Locale::Text("The zone is Stable. You need to maintain at least {0} Supporters ", needed)
                : Locale::Text("To stabilise the zone - you need {0} Supporters ", needed));
    }

    const ZoneStatusText detail = z.GetDetailedZoneStatus();
    // Default text for the first line; the "rebels" case below replaces it with the insurgents'
    // strength.
    Write(line1.Get(), detail.text);
    if (korvun::engine::StateSprite* icon = securityIcon.Get()) icon->SwitchState(detail.icon);
    const std::string security = Locale::Text("{operation} security: {0}", Locale::Percent(z.security_level, 0, false));
    bool third = false;
    if (detail.icon == "rebels") {
        const bool hidden
            = zone.world != nullptr && zone.world->simulation != nullptr && zone.world->simulation->rebel_hidden;
        Write(line1.Get(),
            hidden ? Locale::Text("Insurgents: ??") : Locale::Text("Insurgents: {0:F0} strength", z.rebel_strength));
        Write(line2.Get(), security);
    } else if (detail.icon == "gun") {
        Write(line2.Get(), Locale::Text("Insurgents: {0:F0} strength", z.rebel_strength));
        Write(line3.Get(), Locale::Text("{operation}: {0:F0} strength", z.total_soldier_strength));
        // The third line is used by the "gun" case alone. In the other cases it is hidden further
        // down, which also clears away text left from a zone shown earlier.
        third = true;
    } else {
        Write(line2.Get(), security);
    }
    ShowPart(line2.Get(), true);
    ShowPart(line3.Get(), third);
}

void ZoneOverview::ReloadPhone(ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    Show(nothingToShowText.Get(), bundles.empty());
    const projects::ZoneActionPriority* concern = ActiveConcern(zone);
    // Stricter than the desktop check, which does not look at the modifier: here a concern whose
    // modifier is 0 reads as "None Currently".
    const bool concerned = concern != nullptr && concern->type != PriorityType::None && z.priority_modifer > 0.0f;
    if (concerned) {
        const std::string name = PriorityName(concern->type);
        if (korvun::engine::StateSprite* icon = priorityStateSprite.Get()) icon->SwitchState(Lower(name));
        Write(priorityText.Get(), Locale::Text("Lack of {0}", Locale::Text(name)));
    } else {
        Write(priorityText.Get(), Locale::Text("None Currently"));
        if (korvun::engine::StateSprite* icon = priorityStateSprite.Get()) icon->SwitchState("none");
    }
    const float m = z.priority_modifer;
    // The heading goes by the modifier alone. 0 gives "Reported Concerns", 0.1 "Minor Concern",
    // 0.3 "Concern", and 0.5 already counts as "Major Concern" because the upper bounds are
    // exclusive.
    const char* heading = m == 0.0f ? "Reported Concerns"
        : m < 0.15f                 ? "Minor Concern"
        : m < 0.5f                  ? "Concern"
                                    : "Major Concern";
    Write(priorityTitle.Get(), Locale::Text(heading));
}

void ZoneOverview::ReloadDesktop(ZoneController& zone)
{
    ZoneSimulate& z = zone.local();
    Write(textStabilityValue.Get(),
        Locale::Text("{0}: {1}", Locale::Text("Stability"), Locale::Percent(z.stability, 2, false)));
    Write(populationPercent.Get(), Locale::Percent(z.zone_pop_perc, 2, false));
    Write(satisfaction.Get(), Locale::Number(z.modified_gov_perception, 1, false));
    Write(panicLevel.Get(), Locale::Number(z.times_overrun_by_rebels, false));

    const projects::ZoneActionPriority* concern = ActiveConcern(zone);
    if (concern != nullptr && concern->type != PriorityType::None) {
        if (m_priorityLayout) m_priorityLayout->Switch("yes");
        const std::string name = PriorityName(concern->type);
        if (korvun::engine::StateSprite* icon = priorityStateSprite.Get()) icon->SwitchState(Lower(name));
        const std::string what = Locale::Text("Concern over lack of {0}", Locale::Text(name));
        // At 0.01 or below, a percentage without decimals would say little, so the text says "less
        // than 1%"; 0.25 is written as a percentage.
        Write(priorityText.Get(),
            z.priority_modifer <= 0.01f ? Locale::Text("{0}\nLocal Support reduced by less than 1%", what)
                                        : Locale::Text("{0}\nLocal Support reduced by {1}", what,
                                            Locale::Percent(z.priority_modifer, 0, false)));
    } else if (m_priorityLayout) {
        m_priorityLayout->Switch("no");
    }

    Show(stabilityConsole.Get(), z.full_intel);
    // The cast drops the fraction, so 0.678 shows as 67%, while textStabilityValue above is
    // formatted with two decimals.
    Write(stabilityValue.Get(), Locale::Text("Stability: {0}%", static_cast<int32_t>(z.stability * 100.0f)));
    if (z.full_intel) {
        Write(
            title.Get(), Locale::Text("Zone Overview: {0} is {1}", Locale::Text(z.real_zone_name), z.GetZoneStatus()));
    }
    // Each group is cut to a whole number before adding, so 10.6, 5.7 and 3.9 give 18, not 20.
    const int32_t people = static_cast<int32_t>(z.gov_supporter) + static_cast<int32_t>(z.hostile_supporter)
        + static_cast<int32_t>(z.neutral_supporter);
    Write(populationLevelTitle.Get(), Locale::Text("Zone Population: {0}", Locale::Number(people, false)));
}

// Builds the list's data from scratch: the concern row first, then running actions, then history,
// the last two read from back to front so the latest additions come on top. Bundles keep plain
// pointers to the zone and its priority, so they must be rebuilt if either goes away.
void ZoneOverview::PopulateProjects(ZoneController& zone)
{
    bundles.clear();
    if (ConcernNewsCondition(zone)) {
        Bundle concern;
        concern.news = NewsEntry(ConcernNewsText(zone), 2, -1);
        concern.priority = ActiveConcern(zone);
        concern.zone = &zone;
        bundles.push_back(std::move(concern));
    }
    if (const projects::LocalActions* local = ProjectsOf(zone)) {
        for (auto running = local->active.rbegin(); running != local->active.rend(); ++running) {
            Bundle row;
            row.action = *running;
            row.zone = &zone;
            bundles.push_back(std::move(row));
        }
        for (auto record = local->history.rbegin(); record != local->history.rend(); ++record) {
            // A history record without an action is left out.
            if (record->action == nullptr) continue;
            Bundle row;
            row.tupleaction = *record;
            row.zone = &zone;
            bundles.push_back(std::move(row));
        }
    }
    ReloadList();
    if (desktop) {
        Show(yesNews.Get(), !bundles.empty());
        Show(noNews.Get(), bundles.empty());
    }
}

void ZoneOverview::ReloadList()
{
    // Hides the rows of the previous fill before asking for new ones. GetCellView switches on
    // those it hands out, so when the list shrinks from five rows to three, the last two stay
    // hidden.
    for (ProjectRow* cell : m_cells)
        cell->GetEntity().SetActive(false);
    m_cells.clear();
    for (int32_t i = 0; i < GetNumberOfCells(); ++i)
        if (ProjectRow* cell = GetCellView(i)) m_cells.push_back(cell);
}

// Rows share the template's height, whatever the index. It is 0 when the template or its rectangle
// is missing.
float ZoneOverview::GetCellViewSize(int32_t) const
{
    const ProjectRow* row = projectRow.Get();
    const eng::UiRect* shape = row != nullptr ? row->rectangle.Get() : nullptr;
    return shape != nullptr ? shape->SizeDelta().y : 0.0f;
}

// Returns the row for an index, growing the pool when needed, then places and fills it. Null means
// a missing template or world, an index out of range, or a copy without a ProjectRow.
ProjectRow* ZoneOverview::GetCellView(int32_t index)
{
    ProjectRow* templateRow = projectRow.Get();
    WorldController* w = world();
    if (templateRow == nullptr || w == nullptr || index < 0 || index >= GetNumberOfCells()) return nullptr;
    eng::Transform* parent = projectsroot.Get() != nullptr ? &projectsroot->GetTransform() : nullptr;
    // Without a projects root, the copies go beside the template.
    if (parent == nullptr) parent = templateRow->GetEntity().GetTransform().Parent();
    // Cells are kept under the list and reused; the template itself stays hidden.
    std::vector<ProjectRow*>& pool = m_pool;
    while (static_cast<int32_t>(pool.size()) <= index) {
        eng::Entity& copy = eng::Instantiate(templateRow->GetEntity(), parent);
        // A null is stored too, which keeps pool positions equal to row indexes.
        pool.push_back(copy.Get<ProjectRow>());
    }
    ProjectRow* cell = pool[static_cast<size_t>(index)];
    if (cell == nullptr) return nullptr;
    // Copies start inactive because the template is hidden, and reused rows were hidden by
    // ReloadList.
    cell->GetEntity().SetActive(true);
    // Rows stack downwards from the top: with a height of 60, row 2 sits at y -120. The x position
    // is kept.
    if (eng::UiRect* shape = cell->rectangle.Get())
        shape->SetAnchoredPosition(
            { shape->AnchoredPosition().x, -GetCellViewSize(index) * static_cast<float>(index) });
    const Bundle& bundle = bundles[static_cast<size_t>(index)];
    // The order matters: a concern bundle also carries news, so the test for news with a priority
    // has to come before the one for news alone.
    if (bundle.action) {
        cell->ConfigureWithAction(
            *bundle.action, bundle.action->state == projects::LocalZoneAction::State::ForcedActive);
    } else if (bundle.tupleaction) {
        cell->ConfigureWithAction(*bundle.tupleaction, *w);
    } else if (bundle.news && bundle.priority != nullptr) {
        cell->ConfigureWithConcern(bundle.news->title, bundle.priority->onIcon, *w);
    } else if (bundle.news) {
        cell->ConfigureWithNewsItem(*bundle.news, *w);
    }
    return cell;
}

// Steps through the zones in name order and wraps at both ends. With five zones, +1 from index 4
// gives 5 and returns to 0, and -1 from index 0 goes to 4. A larger step past an end also lands on
// the first or last zone, without carrying the remainder over.
void ZoneOverview::ChangeZone(int32_t dir)
{
    WorldController* w = world();
    if (w == nullptr || w->zones.empty()) return;
    // Sorts a copy, leaving the world's own zone order untouched. The key is the stored name, not
    // its translation, so the order is the same in every language.
    std::vector<ZoneController*> sorted = w->zones;
    std::sort(sorted.begin(), sorted.end(),
        [](ZoneController* a, ZoneController* b) { return a->local().real_zone_name < b->local().real_zone_name; });
    const auto found = std::find(sorted.begin(), sorted.end(), w->selected);
    // When nothing is selected, counting starts from the first zone, so a step of +1 shows the
    // second.
    int32_t index = found == sorted.end() ? 0 : static_cast<int32_t>(found - sorted.begin());
    index += dir;
    const int32_t count = static_cast<int32_t>(sorted.size());
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    w->SetZoneSelected(sorted[static_cast<size_t>(index)], FailReason::None, true);
    // Must follow the selection, since ReloadGui reads the zone from the world.
    ReloadGui();
}

void ZoneOverview::GoInfoButton()
{
    // Played before the zone check, so the click is heard even when no popup opens.
    korvun::engine::SoundController::Click();
    WorldController* w = world();
    ZoneController* zone = w != nullptr ? w->selected : nullptr;
    if (zone == nullptr) {
        Log::Warning("Can't show zone info popup. No zone is selected.");
        return;
    }
    MenuPopup::Show(&GetEntity().GetTransform(), Locale::Text("{0} info", Locale::Text(zone->local().real_zone_name)),
        DescribeZone(*zone), Locale::Text("Close"), "", {}, {});
}

// Decides whether the concern gets a row of its own: it must cost more than 0.01 of support, have
// a real type, and the zone must have no rebels. A modifier of exactly 0.01 gives no row.
bool ZoneOverview::ConcernNewsCondition(ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    const projects::ZoneActionPriority* concern = ActiveConcern(zone);
    return z.priority_modifer > 0.01f && z.rebel_rebel <= 0 && concern != nullptr
        && concern->type != PriorityType::None;
}

std::string ZoneOverview::ConcernNewsText(ZoneController& zone)
{
    return Locale::Text("Local concern reducing support by {0:P0}", zone.local().priority_modifer);
}

// Builds the info popup's text in order: road access, terrain with the share of the population,
// then the active concern if there is one. Whole sentences are passed to translation with
// placeholders, so word order can differ between languages.
std::string ZoneOverview::DescribeZone(ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    const std::string name = Locale::Text(z.real_zone_name);
    // Translated first and lowercased afterwards, since the translation is looked up under the
    // capitalised name.
    const std::string kind = Lower(Locale::Text(ZoneTypeName(zone.core_zone_type)));
    std::string text;
    if (HasTag(zone, "trail"))
        text += Locale::Text("{0} is {1} and accessed by minor roads.", name, kind);
    else if (HasTag(zone, "tarmac"))
        text += Locale::Text("{0} is {1} and accessed by highways.", name, kind);
    else
        text += Locale::Text("{0} is {1} and accessed by main roads.", name, kind);
    text += Locale::Text(" ");
    const std::string share = Locale::Percent(z.zone_pop_perc, 0, false);
    // Desert is the default when no terrain tag matches. Of several tags the first tested wins, so
    // forest comes before grassland, scrubland and mountain.
    const char* land = "It's predominantly desert and {0} of the region's overall population lives here.";
    if (HasTag(zone, "forest"))
        land = "It's predominantly forest and {0} of the region's overall population lives here.";
    else if (HasTag(zone, "grassland"))
        land = "It's predominantly grassland and {0} of the region's overall population lives here.";
    else if (HasTag(zone, "scrubland"))
        land = "It's predominantly scrubland and {0} of the region's overall population lives here.";
    else if (HasTag(zone, "mountain"))
        land = "It's predominantly mountains and {0} of the region's overall population lives here.";
    text += Locale::Text(land, share);
    const projects::LocalActions* local = ProjectsOf(zone);
    // "No concern" is recognised here by the address of the zone's own priority_none entry, not by
    // the type as elsewhere in these methods.
    if (local != nullptr && local->active_priority != nullptr && local->active_priority != &local->priority_none) {
        text
            += Locale::Text("\nThe key local concern here is: {0}. (Failure to address this will reduce local support)",
                Locale::Text(PriorityName(local->active_priority->type)));
    }
    return text;
}

void ZoneOverview::Reflect(eng::Fields& f)
{
    // The base class adds its own fields first. droneCamera is not registered here; LaunchDrone
    // looks for it in the scene when the handle is empty.
    BaseOverview::Reflect(f);
    f.Add("desktop", desktop);
    f.Add("yesintel", yesintel);
    f.Add("nointel", nointel);
    f.Add("greenIndicator", greenIndicator);
    f.Add("redIndicator", redIndicator);
    f.Add("textIndicator", textIndicator);
    f.Add("projectsroot", projectsroot);
    f.Add("projectRow", projectRow);
    f.Add("infoButton", infoButton);
    f.Add("closeButton", closeButton);
    f.Add("title", title);
    f.Add("stabalizeNeeded", stabalizeNeeded);
    f.Add("line1", line1);
    f.Add("line2", line2);
    f.Add("line3", line3);
    f.Add("securityIcon", securityIcon);
    f.Add("roads", roads);
    f.Add("terrain", terrain);
    f.Add("roadName", roadName);
    f.Add("terrainName", terrainName);
    f.Add("priorityStateSprite", priorityStateSprite);
    f.Add("nothingToShowText", nothingToShowText);
    f.Add("priorityTitle", priorityTitle);
    f.Add("priorityText", priorityText);
    f.Add("textStabilityValue", textStabilityValue);
    f.Add("populationLevelTitle", populationLevelTitle);
    f.Add("populationPercent", populationPercent);
    f.Add("panicLevel", panicLevel);
    f.Add("satisfaction", satisfaction);
    f.Add("yesPriority", yesPriority);
    f.Add("noPriority", noPriority);
    f.Add("yesNews", yesNews);
    f.Add("noNews", noNews);
    f.Add("stabilityConsole", stabilityConsole);
    f.Add("stabilityValue", stabilityValue);
    f.Add("droneView", droneView);
    f.Add("projectsTitle", projectsTitle);
}

} // namespace korvun::game
