#include "customscenarios/attributes/AttributeBundleGenerator.h"

namespace com::korvunworks::foundation {

namespace {

/// A field's first input attribute: the one that gives its value and its limits.
const InputPropertyAttribute* FirstInputAttribute(const AttributeList& attributes)
{
    for (const auto& attribute : attributes)
        if (const auto* input = dynamic_cast<const InputPropertyAttribute*>(attribute.get())) return input;
    return nullptr;
}

} // namespace

const AttributeList& AttributeBundleGenerator::AttributesOf(const AttributeTable& table, std::string_view field)
{
    static const AttributeList s_none;
    for (const FieldAttributes& entry : table)
        if (entry.field == field) return entry.attributes;
    return s_none;
}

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

} // namespace com::korvunworks::foundation
