/*
 * Implements the cards in a list of scenarios and the sorting of such lists. A card with a meta
 * record reads its title, preview and times from that record at each call, so later changes show;
 * without one it answers from the copies made at construction. The sorts work on copies of the
 * bundles and recognise a card by the type of the bundle's meta.
 */
#include "customscenarios/attributes/ScenarioAttribute.h"

#include "customscenarios/sources/CultureTextOrder.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace com::korvunworks::foundation {

// The base receives a copy of cardTitle because it is initialised first and the same string is
// moved into _scenarioTitle afterwards. The title is the user's text, so it is not localised.
ScenarioAttribute::ScenarioAttribute(std::string cardTitle, std::string helpText, std::string preview,
    int64_t ticksCreated, int64_t ticksUpdated, std::string publishId)
    : NonInputPropertyAttribute(WidgetType::Scenario, cardTitle, false, std::move(helpText), VariableLevel::Recommended)
    , publishID(std::move(publishId))
    , _scenarioTitle(std::move(cardTitle))
    , _scenarioPreview(std::move(preview))
    , _scenarioDateCreated(ticksCreated)
    , _scenarioDateUpdated(ticksUpdated)
{
}

// A null record is tolerated: texts are empty, times are 0 and the card counts as remote.
ScenarioAttribute::ScenarioAttribute(std::shared_ptr<const MetaVariables> scenarioMeta)
    : ScenarioAttribute(scenarioMeta ? scenarioMeta->title : std::string(),
        scenarioMeta ? scenarioMeta->description : std::string(), scenarioMeta ? scenarioMeta->preview : std::string(),
        scenarioMeta ? scenarioMeta->ticksCreated : 0, scenarioMeta ? scenarioMeta->ticksLastSaved : 0, {})
{
    // Moved only now, since the delegated constructor's arguments still read from the record.
    meta = std::move(scenarioMeta);
}

void ScenarioAttribute::Init(const AttributeBundle& cardBundle, std::function<void()> click)
{
    bundle = cardBundle;
    // This pointer has an address but no owner, so it does not count as a reference to the card.
    // It does not notice the card's destruction either, so copies of this bundle must not outlive
    // the card.
    if (bundle->meta.get() == this)
        bundle->meta = std::shared_ptr<const PropertyAttribute>(std::shared_ptr<void> {}, this);
    // An empty function is replaced by one that does nothing, so onClick can be called without a
    // test.
    onClick = click ? std::move(click) : [] {};
}

const std::string& ScenarioAttribute::scenarioTitle() const
{
    return meta ? meta->title : _scenarioTitle;
}
const std::string& ScenarioAttribute::scenarioPreview() const
{
    return meta ? meta->preview : _scenarioPreview;
}
int64_t ScenarioAttribute::scenarioDateCreated() const
{
    return meta ? meta->ticksCreated : _scenarioDateCreated;
}
int64_t ScenarioAttribute::scenarioDateUpdated() const
{
    return meta ? meta->ticksLastSaved : _scenarioDateUpdated;
}

namespace {

// Gives null both for a bundle without meta and for one whose meta is another kind of attribute.
const ScenarioAttribute* CardOf(const AttributeBundle& bundle)
{
    return dynamic_cast<const ScenarioAttribute*>(bundle.meta.get());
}

} // namespace

std::vector<AttributeBundle> ScenarioAttribute::SortByName(const std::vector<AttributeBundle>& bundles)
{
    return SortByName(bundles, CultureTextOrder::UserLocale());
}

std::vector<AttributeBundle> ScenarioAttribute::SortByName(
    const std::vector<AttributeBundle>& bundles, const std::locale& culture)
{
    const CultureTextOrder titleLess(culture);
    std::vector<AttributeBundle> sorted = bundles;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AttributeBundle& a, const AttributeBundle& b) {
        const ScenarioAttribute* cardA = CardOf(a);
        const ScenarioAttribute* cardB = CardOf(b);
        // Two bundles without a card compare as equal, which keeps the ordering consistent as
        // std::stable_sort requires.
        if (!cardA || !cardB) return !cardA && cardB;
        return titleLess(cardA->scenarioTitle(), cardB->scenarioTitle());
    });
    return sorted;
}

namespace {

// The date to sort by is passed as a member function, so both date sorts share this code. Times
// 100, 300, none and 200 come out as 300, 200, 100, none.
std::vector<AttributeBundle> NewestFirst(
    const std::vector<AttributeBundle>& bundles, int64_t (ScenarioAttribute::*date)() const)
{
    std::vector<AttributeBundle> sorted = bundles;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AttributeBundle& a, const AttributeBundle& b) {
        const ScenarioAttribute* cardA = CardOf(a);
        const ScenarioAttribute* cardB = CardOf(b);
        if (!cardA || !cardB) return cardA && !cardB;
        return (cardA->*date)() > (cardB->*date)();
    });
    return sorted;
}

} // namespace

std::vector<AttributeBundle> ScenarioAttribute::SortByCreationDate(const std::vector<AttributeBundle>& bundles)
{
    return NewestFirst(bundles, &ScenarioAttribute::scenarioDateCreated);
}

std::vector<AttributeBundle> ScenarioAttribute::SortByDateLastSaved(const std::vector<AttributeBundle>& bundles)
{
    return NewestFirst(bundles, &ScenarioAttribute::scenarioDateUpdated);
}

} // namespace com::korvunworks::foundation
