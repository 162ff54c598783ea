/*
 * Builds the form widgets that show something rather than take an input value, and relays the hex
 * grid's events to the editor. Each constructor hands its widget kind and level to
 * NonInputPropertyAttribute and moves any content of its own into place. The hex grid's methods
 * hold no grid logic: each tests the matching std::function and forwards its arguments unchanged,
 * so callbacks can be set in any order.
 */
#include "customscenarios/attributes/WidgetAttributes.h"

namespace com::korvunworks::foundation {

GridAttribute::GridAttribute(VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::Grid, {}, true, {}, level)
{
}

void GridAttribute::AddImageLabel(std::shared_ptr<const eng::Sprite> sprite, std::string label, float alpha)
{
    // Cells keep the order of the calls, and nothing filters duplicates; alpha is stored as given,
    // without clamping.
    cells.push_back({ std::move(sprite), std::move(label), alpha });
}

HexGridAttribute::HexGridAttribute()
    : NonInputPropertyAttribute(WidgetType::HexGrid, {}, true, {}, VariableLevel::Recommended)
{
}

void HexGridAttribute::OnSelected(int32_t index) const
{
    // The test is needed because calling an empty std::function throws std::bad_function_call. The
    // selected field is not updated here, so a callback that relies on it must see to that itself.
    if (onSelected) onSelected(index);
}

void HexGridAttribute::OnDelete(int32_t index, const std::vector<ButtonType>& buttons) const
{
    if (onDelete) onDelete(index, buttons);
}

void HexGridAttribute::OnNew(int32_t index) const
{
    if (onNew) onNew(index);
}

void HexGridAttribute::OnEdit(int32_t index) const
{
    if (onEdit) onEdit(index);
}

void HexGridAttribute::OnDuplicate(const TechVariables& initiative, int32_t index) const
{
    if (onDuplicate) onDuplicate(initiative, index);
}

void HexGridAttribute::RequestHexRefresh(int32_t index) const
{
    if (requestHexRefresh) requestHexRefresh(index);
}

void HexGridAttribute::RequestNeighbourRefresh(int32_t index, bool flag) const
{
    if (requestNeighbourRefresh) requestNeighbourRefresh(index, flag);
}

void HexGridAttribute::RequestGridRefresh() const
{
    if (requestGridRefresh) requestGridRefresh();
}

void HexGridAttribute::OnTabChangeRequested(int32_t tab) const
{
    if (onTabChangeRequested) onTabChangeRequested(tab);
}

void HexGridAttribute::OnSetTabSelected(const std::vector<ButtonType>& buttons) const
{
    if (onSetTabSelected) onSetTabSelected(buttons);
}

std::optional<TechVariables> HexGridAttribute::OnTechRequested(int32_t index) const
{
    // A missing callback and a callback that finds nothing both give nullopt, so the caller can't
    // tell the two apart.
    if (!onTechRequested) return std::nullopt;
    return onTechRequested(index);
}

MinimapAttribute::MinimapAttribute(std::shared_ptr<const MapScenarioData> map, AllZonesVariables* zones,
    std::shared_ptr<const eng::Sprite> mapBackground, OnZoneSelected zoneSelected, VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::Minimap, {}, true, {}, level)
    , background(std::move(mapBackground))
    , mapData(std::move(map))
    , zonesVariables(zones)
    , onZoneSelected(std::move(zoneSelected))
{
}

SingleImageAttribute::SingleImageAttribute(std::shared_ptr<const eng::Sprite> image, VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::SingleImage, {}, true, {}, level)
    , sprite(std::move(image))
{
}

SpinnerAttribute::SpinnerAttribute(VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::Spinner, {}, true, {}, level)
{
}

VideoAttribute::VideoAttribute(std::string widgetTitle, std::string helpText, std::string videoUrl, VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::Video, std::move(widgetTitle), true, std::move(helpText), level)
    , url(std::move(videoUrl))
{
}

} // namespace com::korvunworks::foundation
