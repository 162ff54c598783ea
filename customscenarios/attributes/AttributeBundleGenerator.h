#pragma once

#include "customscenarios/attributes/EditorAttributes.h"
#include "eng/core/Fields.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

class Scenario;

/// One widget of an editor form, bound to its field (none for headings and notes).
struct AttributeBundle {
    std::shared_ptr<const PropertyAttribute> meta;
    const eng::FieldEntry* info = nullptr; ///< Valid as long as the Fields it came from.
    std::optional<std::string> description;
    VariableLevel variableLevel = VariableLevel::Recommended;
    bool visuallyEnabled = true;
    std::optional<std::string> warning;
    bool selected = false;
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
    /// The widgets of all fields, field by field.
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
    template <class A> Error<std::vector<std::string>> GetAllStringValuesFor(Scenario& scenario) const
    {
        return GetAllStringValuesFor(
            scenario, [](const EditorAttribute& attribute) { return dynamic_cast<const A*>(&attribute) != nullptr; });
    }
    Error<std::vector<std::string>> GetAllStringValuesFor(
        Scenario& scenario, const std::function<bool(const EditorAttribute&)>& isKind) const;

    /// The attributes of a field by its reflected name; empty when the table lists none.
    static const AttributeList& AttributesOf(const AttributeTable& table, std::string_view field);
};

} // namespace com::korvunworks::foundation
