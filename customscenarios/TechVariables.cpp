#include "customscenarios/TechVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void TechVariables::Reflect(eng::Fields&) { }

const AttributeTable& TechVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
