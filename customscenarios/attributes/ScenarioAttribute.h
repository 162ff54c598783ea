#pragma once

#include "customscenarios/MetaVariables.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"

#include <cstdint>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// A scenario's card in a list of scenarios: one of the player's own (its meta record known) or one known only
/// from the sharing server (its texts and times copied).
class ScenarioAttribute : public NonInputPropertyAttribute {
public:
    enum class PublishState : int32_t { Unpublished = 0, Published = 1, Changed = 2 };

    /// A scenario known only from the server.
    ScenarioAttribute(std::string title, std::string description, std::string preview, int64_t ticksCreated,
        int64_t ticksUpdated, std::string publishId);
    /// One of the player's own scenarios; the card shows the record's current texts and times.
    explicit ScenarioAttribute(std::shared_ptr<const MetaVariables> scenarioMeta);

    /// Binds the card to its bundle and its click action. The bundle kept here refers to this card without
    /// owning it, so that card and bundle do not keep each other alive.
    void Init(const AttributeBundle& cardBundle, std::function<void()> click);

    const std::string& scenarioTitle() const;
    const std::string& scenarioPreview() const;
    int64_t scenarioDateCreated() const;
    int64_t scenarioDateUpdated() const;
    bool isLocalScenario() const { return meta != nullptr; }
    bool isRemoteScenario() const { return meta == nullptr; }
    bool isPublished() const { return !publishID.empty(); }

    /// Each answers a new list; a bundle that is not a card has no key. All keep equal keys in order.
    /// Ascending by title under the user's locale, bundles without a key first.
    static std::vector<AttributeBundle> SortByName(const std::vector<AttributeBundle>& bundles);
    static std::vector<AttributeBundle> SortByName(
        const std::vector<AttributeBundle>& bundles, const std::locale& culture);
    /// Newest first, bundles without a key last.
    static std::vector<AttributeBundle> SortByCreationDate(const std::vector<AttributeBundle>& bundles);
    static std::vector<AttributeBundle> SortByDateLastSaved(const std::vector<AttributeBundle>& bundles);

    std::function<void()> onClick = [] {};
    std::function<void()> OnDeselect;
    std::shared_ptr<const MetaVariables> meta; ///< None for a scenario known only from the server.
    PublishState publishState = PublishState::Unpublished;
    std::string publishID;
    std::optional<AttributeBundle> bundle;

private:
    std::string _scenarioTitle;
    std::string _scenarioPreview;
    int64_t _scenarioDateCreated = 0;
    int64_t _scenarioDateUpdated = 0;
};

} // namespace com::korvunworks::foundation
