/*
 * Joins a record's reflected fields with its attribute table by name, and uses the match to set,
 * correct and check values, to build form widgets and to collect texts. For values, the first
 * input attribute of a field decides; for widgets, its whole list is used. Text collection
 * reflects each record afresh and copies the strings out, whereas extracted widgets keep pointing
 * into the caller's fields.
 */
#include "customscenarios/attributes/AttributeBundleGenerator.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/attributes/FieldValueConversion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <string>

namespace com::korvunworks::foundation {

namespace {

/// A field's first input attribute: the one that gives its value and its limits.
const InputPropertyAttribute* FirstInputAttribute(const AttributeList& attributes)
{
    // Null entries and attributes of other kinds fail the cast and are skipped.
    for (const auto& attribute : attributes)
        if (const auto* input = dynamic_cast<const InputPropertyAttribute*>(attribute.get())) return input;
    return nullptr;
}

} // namespace

const AttributeList& AttributeBundleGenerator::AttributesOf(const AttributeTable& table, std::string_view field)
{
    // Static so that a miss can also return a reference that stays valid.
    static const AttributeList s_none;
    for (const FieldAttributes& entry : table)
        if (entry.field == field) return entry.attributes;
    return s_none;
}

// Fields without an input attribute keep the value they have.
void AttributeBundleGenerator::AssignInitialValues(eng::Fields& fields, const AttributeTable& table) const
{
    for (const eng::FieldEntry& field : fields)
        if (const InputPropertyAttribute* input = FirstInputAttribute(AttributesOf(table, field.Name())))
            input->AssignInitialValue(field);
}

void AttributeBundleGenerator::SanitiseCurrentValues(eng::Fields& fields, const AttributeTable& table) const
{
    for (const eng::FieldEntry& field : fields)
        if (const InputPropertyAttribute* input = FirstInputAttribute(AttributesOf(table, field.Name())))
            input->SanitiseCurrentValue(field);
}

// Stops at the first refusal, in field order.
Error<> AttributeBundleGenerator::CheckPlayable(eng::Fields& fields, const AttributeTable& table) const
{
    for (const eng::FieldEntry& field : fields) {
        if (const InputPropertyAttribute* input = FirstInputAttribute(AttributesOf(table, field.Name()))) {
            if (Error<> refused = input->CheckPlayable(field); refused.HasError()) return refused;
            // The input attribute has the final say on its field; the checks below are only for
            // fields without one.
            continue;
        }
        // A kind of its own with no editor list: its declared members are its options.
        if (field.Type() == eng::FieldType::Enum && field.EnumNames() != nullptr
            && !field.EnumNames()->NameOf(field.EnumValue()))
            return Error<>("\"" + field.Name() + "\" is " + std::to_string(field.EnumValue())
                + ", which is none of its kind's values");
        const bool real = field.Type() == eng::FieldType::Float || field.Type() == eng::FieldType::Double;
        // Catches NaN and both infinities. A real field that yields no number passes.
        if (real)
            if (const std::optional<double> value = field_values::ReadNumber(field); value && !std::isfinite(*value))
                return Error<>("\"" + field.Name() + "\" is not a finite number");
    }
    return Error<>::none();
}

// Each bundle stores the address of an element of `fields`, so that object must stay alive and
// unchanged while the bundles are in use.
std::vector<AttributeBundle> AttributeBundleGenerator::Extract(eng::Fields& fields, const AttributeTable& table) const
{
    std::vector<AttributeBundle> bundles;
    for (const eng::FieldEntry& field : fields) {
        std::vector<AttributeBundle> ofField = GetBundles(&field, AttributesOf(table, field.Name()));
        bundles.insert(bundles.end(), std::make_move_iterator(ofField.begin()), std::make_move_iterator(ofField.end()));
    }
    return bundles;
}

std::vector<AttributeBundle> AttributeBundleGenerator::GetBundles(
    const eng::FieldEntry* field, const AttributeList& attributes) const
{
    std::vector<AttributeBundle> bundles;
    std::vector<AttributeBundle> inputs;
    for (const auto& attribute : attributes) {
        // This test must come first: these attributes are property attributes too, and would
        // otherwise be queued with the inputs and bound to the field.
        if (auto nonInput = std::dynamic_pointer_cast<const NonInputPropertyAttribute>(attribute)) {
            bundles.emplace_back(std::move(nonInput));
            continue;
        }
        auto property = std::dynamic_pointer_cast<const PropertyAttribute>(attribute);
        if (!property) continue;
        std::optional<std::string> description;
        // Searched in the whole list, so the help text may stand before or after the widget. Two
        // inputs on one field would share the same help, question and level.
        if (auto help = GetAttribute<DescriptionAttribute>(attributes)) description = help->description;
        std::optional<std::string> warning;
        if (auto question = GetAttribute<WarningAttribute>(attributes)) warning = question->message;
        VariableLevel level = VariableLevel::Recommended;
        if (auto mark = GetAttribute<VariableLevelAttribute>(attributes)) level = mark->variableLevel;
        inputs.emplace_back(std::move(property), std::move(description), level, field, std::move(warning));
    }
    // A field's headings and notes always come before its widget.
    bundles.insert(bundles.end(), std::make_move_iterator(inputs.begin()), std::make_move_iterator(inputs.end()));
    return bundles;
}

namespace {

// Walks lists to any depth. A list of "a", "" and "b" adds "a" and "b"; duplicates are kept, and
// values with no text form are skipped.
void AddTexts(const eng::FieldEntry& field, std::vector<std::string>& texts)
{
    if (field.Type() == eng::FieldType::List) {
        for (size_t i = 0; i < field.ListSize(); ++i)
            AddTexts(field.ListElement(i), texts);
        return;
    }
    std::optional<std::string> text = field_values::ReadAsText(field);
    if (text && !text->empty()) texts.push_back(std::move(*text));
}

// The local fields die on return, which is fine because only strings leave this function.
void AddTextsOf(ScenarioVariables& record, const std::function<bool(const EditorAttribute&)>& isKind,
    std::vector<std::string>& texts)
{
    eng::Fields fields;
    record.Reflect(fields);
    const AttributeTable& table = record.Attributes();
    for (const eng::FieldEntry& field : fields) {
        const AttributeList& attributes = AttributeBundleGenerator::AttributesOf(table, field.Name());
        // Any attribute of the field may match, not just its input.
        const bool carriesKind = std::any_of(attributes.begin(), attributes.end(),
            [&](const auto& attribute) { return attribute && isKind(*attribute); });
        if (carriesKind) AddTexts(field, texts);
    }
}

} // namespace

Error<std::vector<std::string>> AttributeBundleGenerator::GetAllStringValuesFor(
    Scenario& scenario, const std::function<bool(const EditorAttribute&)>& isKind) const
{
    // Guards the gathering of the groups; the overload called here turns exceptions from its own
    // walk into errors.
    try {
        return GetAllStringValuesFor(scenario.GetAllVariables(true), isKind);
    } catch (const std::exception& e) {
        return Error<std::vector<std::string>>::Failure(e.what());
    }
}

Error<std::vector<std::string>> AttributeBundleGenerator::GetAllStringValuesFor(
    const std::vector<ScenarioVariables*>& groups, const std::function<bool(const EditorAttribute&)>& isKind) const
{
    std::vector<std::string> texts;
    try {
        for (ScenarioVariables* group : groups) {
            if (!group) continue;
            AddTextsOf(*group, isKind, texts);
            // Goes one level down: list records of these entries are not visited.
            for (ScenarioVariables* entry : group->GetSubVariables())
                if (entry) AddTextsOf(*entry, isKind, texts);
        }
    } catch (const std::exception& e) {
        // Texts collected before the exception are dropped, so a caller gets the full list or an
        // error.
        return Error<std::vector<std::string>>::Failure(e.what());
    }
    return texts;
}

} // namespace com::korvunworks::foundation
