#pragma once

#include "customscenarios/attributes/EditorAttributes.h"
#include "customscenarios/sources/DataOption.h"

namespace com::korvunworks::foundation {

/// The editor modes a scenario can be edited in ("Editor Mode").
class VariableLevelDataSource : public DropdownDataSource<VariableLevel> {
public:
    VariableLevelDataSource();
};

} // namespace com::korvunworks::foundation
