/*
 * Builds the widgets of an editor form and the contexts that group them with the record they edit.
 * Widgets without a value take their text and level from their attribute, while widgets bound to a
 * field are given both by the generator. The Create functions wrap a fresh attribute in the first
 * kind. For a whole record, the fields are reflected, turned into bundles that point into them,
 * and stored in the context to keep those pointers valid.
 */
#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"

#include "foundation/core/Log.h"

namespace com::korvunworks::foundation {

using korvun::engine::Log;

// The attribute is copied into `meta` and not moved, because the later initialisers still read it.
// A null attribute gives no description and the Recommended level.
AttributeBundle::AttributeBundle(std::shared_ptr<const NonInputPropertyAttribute> attribute)
    : meta(attribute)
    , description(attribute ? std::optional<std::string>(attribute->description) : std::nullopt)
    , variableLevel(attribute ? attribute->variableLevel : VariableLevel::Recommended)
{
}

AttributeBundle::AttributeBundle(std::shared_ptr<const PropertyAttribute> attribute,
    std::optional<std::string> helpText, VariableLevel level, const eng::FieldEntry* field,
    std::optional<std::string> question)
    : meta(std::move(attribute))
    , info(field)
    , description(std::move(helpText))
    , variableLevel(level)
    , warning(std::move(question))
{
    // Only logs; the bundle stays as built. The title is read from `meta` because the parameter
    // has been moved from by now.
    if (!description || !info)
        Log::Warning("Wrong constructor used for attribute with title '{0}' - or maybe a [Description] attribute is "
                     "missing?",
            meta ? meta->title : std::string());
}

AttributeBundle AttributeBundle::CreateCopy(std::string title)
{
    return AttributeBundle(std::make_shared<CopyAttribute>(std::move(title)));
}

AttributeBundle AttributeBundle::CreateHeader(std::string title)
{
    return AttributeBundle(std::make_shared<SectionHeaderAttribute>(std::move(title)));
}

AttributeBundle AttributeBundle::CreateSubHeader(std::string title, WidgetType widget)
{
    return AttributeBundle(
        std::make_shared<SectionHeaderAttribute>(std::move(title), VariableLevel::Recommended, widget, true));
}

AttributeBundle AttributeBundle::CreateDivider()
{
    return AttributeBundle(std::make_shared<DividerAttribute>());
}

AttributeBundle AttributeBundle::CreateDividerLight()
{
    return AttributeBundle(std::make_shared<DividerAttribute>(VariableLevel::Recommended, WidgetType::DividerLight));
}

AttributeBundle AttributeBundle::CreateButton(std::string title, std::string icon, std::function<void()> onClick)
{
    return AttributeBundle(std::make_shared<ButtonAttribute>(std::move(title), std::move(icon), std::move(onClick)));
}

AttributeBundle AttributeBundle::CreateSpecialRule(std::string title)
{
    return AttributeBundle(std::make_shared<ContextualAttribute>(std::move(title), "icons/exclamation"));
}

AttributeBundle AttributeBundle::CreateHelpBox(std::string title)
{
    return AttributeBundle(std::make_shared<ContextualAttribute>(std::move(title), "icons/help"));
}

AttributesContext::AttributesContext(std::vector<AttributeBundle> bundles)
    : attributes(std::move(bundles))
{
}

AttributesContext::AttributesContext(AttributeBundle bundle)
    : attributes { std::move(bundle) }
{
}

// Leaves `fields` empty. If the bundles are bound to fields, the caller must store the owning
// Fields there or keep it alive elsewhere.
AttributesContext::AttributesContext(ScenarioVariables* record, std::vector<AttributeBundle> bundles)
    : context(record)
    , attributes(std::move(bundles))
{
}

AttributesContext::AttributesContext(ScenarioVariables* record, AttributeBundle bundle)
    : context(record)
    , attributes { std::move(bundle) }
{
}

std::vector<AttributesContext> AttributesContext::CreateTrivialWithTrivialUseCase(ScenarioVariables& instance)
{
    // Held on the heap so that the fields keep their address when the context is copied or moved;
    // the bundles hold raw pointers to them.
    auto fields = std::make_shared<eng::Fields>();
    instance.Reflect(*fields);
    AttributesContext single(&instance, AttributeBundleGenerator().Extract(*fields, instance.Attributes()));
    single.fields = std::move(fields);
    // The braces copy the context into the vector, but the copy shares the same Fields object, so
    // its bundles stay valid.
    return { std::move(single) };
}

} // namespace com::korvunworks::foundation
