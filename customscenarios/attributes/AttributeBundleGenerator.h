#pragma once

#include "customscenarios/attributes/EditorAttributes.h"
#include "eng/core/Fields.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace com::korvunworks::foundation {

class Scenario;
class ScenarioVariables;

/// One widget of an editor form, bound to its field (none for headings and notes).
class AttributeBundle {
public:
    /// A widget that edits no value: help text and level come from the attribute.
    explicit AttributeBundle(std::shared_ptr<const NonInputPropertyAttribute> attribute);
    /// A widget bound to a field. A missing help text or field is kept, with a warning: the field's table
    /// probably lacks a DescriptionAttribute.
    AttributeBundle(std::shared_ptr<const PropertyAttribute> attribute, std::optional<std::string> helpText,
        VariableLevel level, const eng::FieldEntry* field, std::optional<std::string> question = std::nullopt);

    /// Ready-made widgets of Recommended level whose texts are localised.
    static AttributeBundle CreateCopy(std::string title);
    static AttributeBundle CreateHeader(std::string title);
    static AttributeBundle CreateSubHeader(std::string title, WidgetType widget);
    static AttributeBundle CreateDivider();
    static AttributeBundle CreateDividerLight();
    static AttributeBundle CreateButton(std::string title, std::string icon, std::function<void()> onClick);
    /// A note with the exclamation icon.
    static AttributeBundle CreateSpecialRule(std::string title);
    /// A note with the help icon.
    static AttributeBundle CreateHelpBox(std::string title);

    std::shared_ptr<const PropertyAttribute> meta;
    const eng::FieldEntry* info = nullptr; ///< Valid as long as the Fields it came from.
    std::optional<std::string> description;
    VariableLevel variableLevel = VariableLevel::Recommended;
    bool visuallyEnabled = true;
    std::optional<std::string> warning;
    bool selected = false;
};

/// The widgets of one form and the record they edit. The fields the bundles point into are kept alive with
/// the context, so the bundles stay valid as long as any copy of it.
class AttributesContext {
public:
    explicit AttributesContext(std::vector<AttributeBundle> bundles);
    explicit AttributesContext(AttributeBundle bundle);
    AttributesContext(ScenarioVariables* record, std::vector<AttributeBundle> bundles);
    AttributesContext(ScenarioVariables* record, AttributeBundle bundle);
    /// The same record and a new list holding the same bundles.
    AttributesContext(const AttributesContext&) = default;
    AttributesContext& operator=(const AttributesContext&) = default;
    AttributesContext(AttributesContext&&) = default;
    AttributesContext& operator=(AttributesContext&&) = default;
    ~AttributesContext() = default;

    /// One context: the record and the widgets of all its fields.
    static std::vector<AttributesContext> CreateTrivialWithTrivialUseCase(ScenarioVariables& instance);

    ScenarioVariables* context = nullptr; ///< Not owned; none for a form of widgets without fields.
    std::vector<AttributeBundle> attributes;
    std::shared_ptr<eng::Fields> fields; ///< The reflected fields the bundles are bound to, when any.
};

/// A record whose fields carry editor attributes: its reflected fields and its attribute table.
template <class T>
concept AttributedRecord = requires(T& record, eng::Fields& fields)
{
    record.Reflect(fields);
    {
        record.Attributes()
        } -> std::convertible_to<const AttributeTable&>;
};

/// Reads the attributes of a record's fields: initial values, sanitising and the widgets of a form. It keeps
/// no state, so one generator may serve many records.
class AttributeBundleGenerator {
public:
    /// Every field with an input attribute gets that attribute's initial value.
    void AssignInitialValues(eng::Fields& fields, const AttributeTable& table) const;
    /// Every field with an input attribute is brought back into its allowed form.
    void SanitiseCurrentValues(eng::Fields& fields, const AttributeTable& table) const;
    /// The first field whose value a game cannot be played with, named with its value and why
    /// (PropertyAttribute::CheckPlayable; a real number without an editor must be finite); none when all can.
    Error<> CheckPlayable(eng::Fields& fields, const AttributeTable& table) const;
    /// The public fields of a record, in declaration order.
    template <AttributedRecord T> static eng::Fields GetFields(T& instance) { return eng::Fields::Of(instance); }
    /// The widgets of all fields, field by field; they point into the given fields.
    std::vector<AttributeBundle> Extract(eng::Fields& fields, const AttributeTable& table) const;
    /// The widgets of one field: its headings and notes first, then its input widget.
    std::vector<AttributeBundle> GetBundles(const eng::FieldEntry* field, const AttributeList& attributes) const;

    template <AttributedRecord T> void AssignInitialValues(T& instance) const
    {
        eng::Fields fields = eng::Fields::Of(instance);
        AssignInitialValues(fields, instance.Attributes());
    }
    template <AttributedRecord T> void SanitiseCurrentValues(T& instance) const
    {
        eng::Fields fields = eng::Fields::Of(instance);
        SanitiseCurrentValues(fields, instance.Attributes());
    }

    /// The first attribute of kind A at or after start, or null; its index, or -1.
    template <class A> static std::shared_ptr<const A> GetAttribute(const AttributeList& attributes, size_t start = 0)
    {
        for (size_t i = start; i < attributes.size(); ++i)
            if (auto found = std::dynamic_pointer_cast<const A>(attributes[i])) return found;
        return nullptr;
    }
    template <class A> static int32_t GetAttributeIndex(const AttributeList& attributes, size_t start = 0)
    {
        for (size_t i = start; i < attributes.size(); ++i)
            if (dynamic_cast<const A*>(attributes[i].get()) != nullptr) return static_cast<int32_t>(i);
        return -1;
    }

    /// Every non-empty text of the fields carrying an attribute of kind A, over the scenario's groups (meta
    /// included) and after each group its list records.
    template <class A, class Groups> Error<std::vector<std::string>> GetAllStringValuesFor(Groups&& groups) const
    {
        return GetAllStringValuesFor(std::forward<Groups>(groups),
            [](const EditorAttribute& attribute) { return dynamic_cast<const A*>(&attribute) != nullptr; });
    }
    Error<std::vector<std::string>> GetAllStringValuesFor(
        Scenario& scenario, const std::function<bool(const EditorAttribute&)>& isKind) const;
    /// The same walk over any groups, each followed by its list records. Any exception ends the walk with an
    /// error holding its message.
    Error<std::vector<std::string>> GetAllStringValuesFor(
        const std::vector<ScenarioVariables*>& groups, const std::function<bool(const EditorAttribute&)>& isKind) const;

    /// The attributes of a field by its reflected name; empty when the table lists none.
    static const AttributeList& AttributesOf(const AttributeTable& table, std::string_view field);
};

} // namespace com::korvunworks::foundation
