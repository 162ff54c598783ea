/*
 * Declares empty marker types that are passed as template arguments to Locale, so a text's
 * category is chosen at compile time and needs no run-time data.
 */
#pragma once

#include "foundation/data/Locale.h"

namespace com::korvunworks::foundation {

/// The localisation categories of the scenario editor's texts, for the extraction tool
/// (Locale::T<Tags::Dropdown>, Locale::Text<Tags::SpecialOutcome>).
struct Tags {
    class LabTitle : public korvun::engine::LocalisationTag { };
    class LabDescription : public korvun::engine::LocalisationTag { };
    class ErrorBox : public korvun::engine::LocalisationTag { };
    class PopupTitle : public korvun::engine::LocalisationTag { };
    class PopupDescription : public korvun::engine::LocalisationTag { };
    class Button : public korvun::engine::LocalisationTag { };
    class Dropdown : public korvun::engine::LocalisationTag { };
    // This marker shares its name with the data source class sources::SpecialOutcome, which is why
    // code there has to write Tags::SpecialOutcome to reach it.
    class SpecialOutcome : public korvun::engine::LocalisationTag { };
    class StaffName : public korvun::engine::LocalisationTag { };
    class StaffDescription : public korvun::engine::LocalisationTag { };
};

} // namespace com::korvunworks::foundation
