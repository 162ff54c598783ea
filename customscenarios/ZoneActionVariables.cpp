#include "customscenarios/ZoneActionVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void ZoneActionVariables::Reflect(eng::Fields&) { }

const AttributeTable& ZoneActionVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
