#include "customscenarios/RegionVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void RegionVariables::Reflect(eng::Fields&) { }

const AttributeTable& RegionVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
