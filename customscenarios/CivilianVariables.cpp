#include "customscenarios/CivilianVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void CivilianVariables::Reflect(eng::Fields&) { }

const AttributeTable& CivilianVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
