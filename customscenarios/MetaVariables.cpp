#include "customscenarios/MetaVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void MetaVariables::Reflect(eng::Fields& fields)
{
    fields.Add("officialScenario", officialScenario);
    fields.Add("title", title);
    fields.Add("preview", preview);
    fields.Add("variableLevel", variableLevel);
    fields.Add("ticksLastSaved", ticksLastSaved);
    fields.Add("hasCivilianLab", hasCivilianLab);
    fields.Add("hasMilitaryLab", hasMilitaryLab);
    fields.Add("hasInsurgentLab", hasInsurgentLab);
    fields.Add("hasZoneLab", hasZoneLab);
    fields.Add("hasInitiativeLab", hasInitiativeLab);
    fields.Add("hasRegionLab", hasRegionLab);
}

const AttributeTable& MetaVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

} // namespace com::korvunworks::foundation
