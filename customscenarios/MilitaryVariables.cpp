#include "customscenarios/MilitaryVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void MilitaryVariables::Reflect(eng::Fields&) { }

const AttributeTable& MilitaryVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
