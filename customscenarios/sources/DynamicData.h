#pragma once

#include "customscenarios/sources/DataOption.h"

#include <string>

namespace com::korvunworks::foundation::sources {

/// A list of text-valued options that its caller fills at run time.
class DynamicData : public DropdownDataSource<std::string> {
public:
    /// Orders the options by title in the reading order of the current culture; untitled options come first.
    void SortByTitle();
};

} // namespace com::korvunworks::foundation::sources
