#include "customscenarios/attributes/ScenarioAttribute.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

namespace com::korvunworks::foundation {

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

ScenarioAttribute::ScenarioAttribute(std::shared_ptr<const MetaVariables> scenarioMeta)
    : ScenarioAttribute(scenarioMeta ? scenarioMeta->title : std::string(),
        scenarioMeta ? scenarioMeta->description : std::string(), scenarioMeta ? scenarioMeta->preview : std::string(),
        scenarioMeta ? scenarioMeta->ticksCreated : 0, scenarioMeta ? scenarioMeta->ticksLastSaved : 0, {})
{
    meta = std::move(scenarioMeta);
}

void ScenarioAttribute::Init(const AttributeBundle& cardBundle, std::function<void()> click)
{
    bundle = cardBundle;
    if (bundle->meta.get() == this)
        bundle->meta = std::shared_ptr<const PropertyAttribute>(std::shared_ptr<void> {}, this);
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

const ScenarioAttribute* CardOf(const AttributeBundle& bundle)
{
    return dynamic_cast<const ScenarioAttribute*>(bundle.meta.get());
}

/// The player's own locale; the classic one when the environment names none that exists.
std::locale UserLocale()
{
    try {
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

/// The C locales order texts by their bytes, which puts every capital before every small letter; there the
/// titles are compared without regard to (ASCII) case first, as a person would read them.
bool HasCollation(const std::locale& culture)
{
    const std::string name = culture.name();
    return !(name == "C" || name == "POSIX" || name.starts_with("C.") || name == "*");
}

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

} // namespace

std::vector<AttributeBundle> ScenarioAttribute::SortByName(const std::vector<AttributeBundle>& bundles)
{
    return SortByName(bundles, UserLocale());
}

std::vector<AttributeBundle> ScenarioAttribute::SortByName(
    const std::vector<AttributeBundle>& bundles, const std::locale& culture)
{
    const bool collated = HasCollation(culture);
    const auto& collate = std::use_facet<std::collate<char>>(culture);
    const auto titleLess = [&](const std::string& a, const std::string& b) {
        if (!collated) return CompareIgnoringCase(a, b) < 0;
        return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
    };
    std::vector<AttributeBundle> sorted = bundles;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AttributeBundle& a, const AttributeBundle& b) {
        const ScenarioAttribute* cardA = CardOf(a);
        const ScenarioAttribute* cardB = CardOf(b);
        if (!cardA || !cardB) return !cardA && cardB;
        return titleLess(cardA->scenarioTitle(), cardB->scenarioTitle());
    });
    return sorted;
}

namespace {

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
