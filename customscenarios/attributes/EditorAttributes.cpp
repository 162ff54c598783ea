/*
 * Supplies the default {title} placeholder, localised only when doLocalise is set, and the value
 * operations of widgets that hold no value, which log a warning and leave the field untouched
 * instead of throwing.
 */
#include "customscenarios/attributes/EditorAttributes.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

namespace com::korvunworks::foundation {

using korvun::engine::Locale;
using korvun::engine::Log;

std::map<std::string, std::string> PropertyAttribute::GetSymbols() const
{
    return { { "{title}", doLocalise ? Locale::Text(title) : title } };
}

void NonInputPropertyAttribute::AssignInitialValue(const eng::FieldEntry&) const
{
    Log::Warning("It's a bit weird that this is invoked.");
}

void NonInputPropertyAttribute::SanitiseCurrentValue(const eng::FieldEntry&) const
{
    Log::Warning("It's a bit weird that this is invoked.");
}

} // namespace com::korvunworks::foundation
