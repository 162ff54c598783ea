/*
 * Supplies the defaults shared by attributes and the constructors of those that only show
 * something, such as headers, dividers, texts and buttons. These attributes hold no value, so the
 * value operations they inherit merely log a warning. Their constructors mostly pass a widget
 * type, a title and a localisation flag down to the common base.
 */
#include "customscenarios/attributes/EditorAttributes.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

namespace com::korvunworks::foundation {

using korvun::engine::Locale;
using korvun::engine::Log;

// The base set of symbols, which the attributes with more to offer extend. The title is looked up
// in the locale only when doLocalise is set; otherwise it is used literally.
std::map<std::string, std::string> PropertyAttribute::GetSymbols() const
{
    return { { "{title}", doLocalise ? Locale::Text(title) : title } };
}

// Accepts any field by default; attributes with a range or a list of options replace this.
Error<> PropertyAttribute::CheckPlayable(const eng::FieldEntry&) const
{
    return Error<>::none();
}

// There is no value to assign, so the field is left untouched.
void NonInputPropertyAttribute::AssignInitialValue(const eng::FieldEntry&) const
{
    Log::Warning("It's a bit weird that this is invoked.");
}

void NonInputPropertyAttribute::SanitiseCurrentValue(const eng::FieldEntry&) const
{
    Log::Warning("It's a bit weird that this is invoked.");
}

SecondarySectionAttribute::SecondarySectionAttribute(std::string widgetTitle, std::string helpText, VariableLevel level)
    : NonInputPropertyAttribute(WidgetType::SecondarySection, std::move(widgetTitle), true, std::move(helpText), level)
{
}

SectionHeaderAttribute::SectionHeaderAttribute(
    std::string widgetTitle, VariableLevel level, WidgetType widget, bool localise)
    : NonInputPropertyAttribute(widget, std::move(widgetTitle), localise, {}, level)
{
}

DividerAttribute::DividerAttribute(VariableLevel level, WidgetType widget)
    : NonInputPropertyAttribute(widget, {}, true, {}, level)
{
}

CopyAttribute::CopyAttribute(std::string text, VariableLevel level, WidgetType widget, bool localise)
    : NonInputPropertyAttribute(widget, std::move(text), localise, {}, level)
{
}

// Replaces the title, because a copy attribute keeps its text there; {title} follows the change.
void CopyAttribute::SetText(std::string text)
{
    title = std::move(text);
}

ContextualAttribute::ContextualAttribute(std::string text, std::string icon, VariableLevel level, WidgetType widget)
    : CopyAttribute(std::move(text), level, widget, true)
    , image(std::move(icon))
{
}

ButtonAttribute::ButtonAttribute(std::string widgetTitle, std::string buttonIcon, std::function<void()> click,
    VariableLevel level, WidgetType widget)
    : NonInputPropertyAttribute(widget, std::move(widgetTitle), true, {}, level)
    , icon(std::move(buttonIcon))
    , onClick(std::move(click))
{
}

ButtonAttribute::ButtonAttribute(WidgetType widget, std::string widgetTitle, std::string buttonIcon,
    std::function<void()> click, VariableLevel level)
    : ButtonAttribute(std::move(widgetTitle), std::move(buttonIcon), std::move(click), level, widget)
{
}

// A button without an icon: the icon is passed on as an empty string.
ButtonAttribute::ButtonAttribute(
    WidgetType widget, std::string widgetTitle, std::function<void()> click, VariableLevel level)
    : ButtonAttribute(std::move(widgetTitle), {}, std::move(click), level, widget)
{
}

} // namespace com::korvunworks::foundation
