#include "customscenarios/InsurgentVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void InsurgentVariables::Reflect(eng::Fields&) { }

const AttributeTable& InsurgentVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
