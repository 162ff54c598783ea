#include "customscenarios/sources/DataOption.h"

#include "foundation/data/Locale.h"

namespace com::korvunworks::foundation {

DropdownRow DataOption::ToDropdownRow() const
{
    // Titles are stored in English so that files and tags stay language-free; the row is what the player reads.
    return { korvun::engine::Locale::Text(title), image };
}

} // namespace com::korvunworks::foundation
