/*
 * Fills the scenario language dropdown with plain string labels that bypass Locale, so this list
 * needs no localisation tag. One icon path serves all the entries, leaving the label as the only
 * visible difference between them.
 */
#include "customscenarios/sources/Language.h"

namespace com::korvunworks::foundation::sources {

Language::Language()
{
    // The names of the languages are shown as they are, never translated.
    AddOption(Type::English, "English", "categoryicons/realworld");
    AddOption(Type::French, "French", "categoryicons/realworld");
    AddOption(Type::Spanish, "Spanish", "categoryicons/realworld");
    AddOption(Type::German, "German", "categoryicons/realworld");
    AddOption(Type::Italian, "Italian", "categoryicons/realworld");
    AddOption(Type::Portuguese, "Portuguese", "categoryicons/realworld");
    AddOption(Type::Japanese, "Japanese", "categoryicons/realworld");
    AddOption(Type::Korean, "Korean", "categoryicons/realworld");
    // The two Chinese entries are separate stored values, 8 and 9, and the script in brackets
    // keeps their labels distinct.
    AddOption(Type::SimplifiedChinese, "Chinese (Simplified)", "categoryicons/realworld");
    AddOption(Type::TraditionalChinese, "Chinese (Traditional)", "categoryicons/realworld");
    AddOption(Type::Russian, "Russian", "categoryicons/realworld");
    AddOption(Type::Turkish, "Turkish", "categoryicons/realworld");
}

} // namespace com::korvunworks::foundation::sources
