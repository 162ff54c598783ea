/*
 * Places one state sprite over each zone that the active condition accepts, at the middle of the
 * zone's shape. The condition is a swappable function: it gets a zone, the template, the parent
 * and the minimap, and returns either a new icon made through createIcon or null for no icon.
 * ReloadFeature does the whole job again each time, destroying the icons it placed before and
 * asking the condition about every zone shown. Changing the condition or calling Display places
 * nothing by itself, so a reload has to follow, and it does its work only while display is true.
 */
#include "game/view/Icons.h"

#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapLayerFeatures.h"

#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/tables/Constants.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace korvun::game {

namespace {

using korvun::engine::StateSprite;

std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Where a zone's icon stands: the middle of its shape, so the icon sits over the zone it is about.
eng::Vector2 Middle(const ZoneController& zone)
{
    return zone.polygon.ComputeCentroid();
}

// Needs the zone's world for its actions, then both an active priority and a concern worth
// showing; otherwise the zone gets no icon.
StateSprite* PriorityIcon(ZoneController& zone, StateSprite& iconTemplate, eng::Transform& parent, MinimapGraphic& map)
{
    projects::ZoneActions* all = zone.world != nullptr ? projects::ZoneActions::Of(*zone.world) : nullptr;
    if (all == nullptr) return nullptr;
    const projects::LocalActions& local = all->Of(zone);
    if (local.active_priority == nullptr || !local.ShouldShowConcern()) return nullptr;
    // The state is the last part of the icon's path with any extension kept, so "a/b/c" asks the
    // template for state "c".
    const std::string state = std::filesystem::path(local.active_priority->icon).filename().string();
    StateSprite* icon = Icons::createIcon(iconTemplate, parent, map, Middle(zone), state);
    // Opacity follows the modifier in proportion: 0.3 gives half opacity and 0.6 gives full.
    icon->SetAlpha(zone.local().priority_modifer / 0.6f);
    return icon;
}

StateSprite* RoadIcon(ZoneController& zone, StateSprite& iconTemplate, eng::Transform& parent, MinimapGraphic& map)
{
    if (!zone.local().full_intel) return nullptr;
    // The first tag found wins, so a zone tagged both "trail" and "road" shows "trail".
    const char* state = zone.HasTag("trail") ? "trail"
        : zone.HasTag("tarmac")              ? "tarmac"
        : zone.HasTag("road")                ? "road"
                                             : "";
    return Icons::createIcon(iconTemplate, parent, map, Middle(zone), state);
}

StateSprite* RebelIcon(ZoneController& zone, StateSprite& iconTemplate, eng::Transform& parent, MinimapGraphic& map)
{
    if (!zone.local().full_intel || zone.world == nullptr || zone.world->dotsystem == nullptr) return nullptr;
    const DotSystem& dots = *zone.world->dotsystem;
    // The index is checked against the dot system's own zone count before it is used for the
    // lookup below.
    if (zone.index < 0 || zone.index >= dots.NumZones()) return nullptr;
    if (dots.Zone(zone.index).dots[DotSystem::rebel_pop].empty()) return nullptr;
    return Icons::createIcon(iconTemplate, parent, map, Middle(zone), "rebel");
}

StateSprite* TerrainIcon(ZoneController& zone, StateSprite& iconTemplate, eng::Transform& parent, MinimapGraphic& map)
{
    // The template needs a state named after each zone type in lower case; a type without one gets
    // a warning and keeps the copy's state.
    if (!zone.local().full_intel) return nullptr;
    return Icons::createIcon(
        iconTemplate, parent, map, Middle(zone), Lower(EnumStringifier::ToString(zone.core_zone_type)));
}

} // namespace

Icons::Icons()
    : priorityIcons(PriorityIcon)
    , roadIcons(RoadIcon)
    , rebelIcons(RebelIcon)
    , terrainIcons(TerrainIcon)
{
    // This is a copy, so assigning a new function to priorityIcons later leaves the active
    // condition as it was.
    condition = priorityIcons;
}

void Icons::Init(const std::vector<ZoneController*>&)
{
    // Only the root is switched off. Icons already placed stay in minimapIcons until the next
    // reload destroys them.
    if (eng::Entity* root = iconsRoot.Get()) root->SetActive(false);
    condition = priorityIcons;
}

void Icons::Display(bool show)
{
    display = show;
    if (eng::Entity* root = iconsRoot.Get()) root->SetActive(show);
}

StateSprite* Icons::createIcon(StateSprite& iconTemplate, eng::Transform& parent, MinimapGraphic& map,
    eng::Vector2 position, std::string_view state)
{
    eng::Entity& copy = eng::Instantiate(iconTemplate.GetEntity(), &parent);
    // Activated explicitly, so the copy shows even when the template it was cloned from is kept
    // inactive.
    copy.SetActive(true);
    if (eng::UiRect* place = copy.Get<eng::UiRect>()) place->SetAnchoredPosition(map.FromMiddle(position));
    StateSprite* icon = copy.Get<StateSprite>();
    if (icon->HasState(state))
        icon->SwitchState(state);
    else
        korvun::engine::Log::Warning("State {0} was not found on template StateSprite", std::string(state));
    return icon;
}

void Icons::ReloadFeature()
{
    // Leaving here keeps the icons placed earlier, so after a change made while hidden they are
    // stale until a reload with display on.
    if (!display) return;
    // The old icons go before the checks below, so a missing map or template leaves the minimap
    // without icons and not with old ones. A handle whose icon is already gone is skipped.
    for (const eng::Handle<StateSprite>& icon : minimapIcons)
        if (StateSprite* placed = icon.Get()) eng::Destroy(placed->GetEntity());
    minimapIcons.clear();
    MinimapGraphic* map = minimap.Get();
    StateSprite* model = iconTemplate.Get();
    eng::Entity* root = iconsRoot.Get();
    if (map == nullptr || model == nullptr || root == nullptr || !condition) return;
    // One a zone of the zone layer, in its order; a minimap without one has its zones all the same.
    std::vector<ZoneController*> zones;
    if (const MinimapLayer* layer = map->GetLayerOfType<korvun::ui::Zones>())
        for (const MinimapBundle& bundle : layer->renderData)
            zones.push_back(bundle.zone);
    else
        zones = map->ShownZones();
    for (ZoneController* zone : zones)
        if (zone != nullptr)
            if (StateSprite* icon = condition(*zone, *model, root->GetTransform(), *map))
                minimapIcons.emplace_back(*icon);
}

void Icons::Reflect(eng::Fields& f)
{
    f.Add("iconsRoot", iconsRoot);
    // The field's key is a C++ keyword, so the member cannot bear the same name.
    f.Add("template", iconTemplate);
}

} // namespace korvun::game
