#include "customscenarios/sources/VariableLevelDataSource.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation {

using korvun::engine::Locale;

VariableLevelDataSource::VariableLevelDataSource()
{
    // Unlike the other lists, the editor modes carry their labels already translated.
    AddOption(VariableLevel::Recommended, Locale::Text<Tags::Dropdown>("Recommended"), "icons/recommended");
    AddOption(VariableLevel::Advanced, Locale::Text<Tags::Dropdown>("Advanced"), "icons/advanced");
}

} // namespace com::korvunworks::foundation
