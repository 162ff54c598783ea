/*
 * Fills the day list by copying in Monday, then Tuesday.
 */
#include "customscenarios/sources/Options.h"

namespace com::korvunworks::foundation::sources {

DayOfWeek::DayOfWeek()
{
    Add(Monday);
    Add(Tuesday);
}

} // namespace com::korvunworks::foundation::sources
