#pragma once

#include "customscenarios/TechVariables.h"
#include "customscenarios/sources/DataOption.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The unit attachments an initiative can grant ("Attachment").
class Attachment : public DropdownDataSource<TechVariables::AttachmentType> {
public:
    using Type = TechVariables::AttachmentType;

    Attachment();
};

} // namespace com::korvunworks::foundation::sources
