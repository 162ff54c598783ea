// The option lists' own library part brings the real dropdown row; until this test program links against it,
// a plain row lets the attribute tests build their small option lists. Weak, so the real one wins.
#include "customscenarios/sources/DataOption.h"

namespace com::korvunworks::foundation {

[[gnu::weak]] DropdownRow DataOption::ToDropdownRow() const
{
    return { title, image };
}

} // namespace com::korvunworks::foundation
