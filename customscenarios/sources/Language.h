#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The language a scenario is written in.
enum class LanguageType : int32_t {
    English = 0,
    French = 1,
    Spanish = 2,
    German = 3,
    Italian = 4,
    Portuguese = 5,
    Japanese = 6,
    Korean = 7,
    SimplifiedChinese = 8,
    TraditionalChinese = 9,
    Russian = 10,
    Turkish = 11,
};
ENG_ENUM(LanguageType, "Language.Type", { "English", 0 }, { "French", 1 }, { "Spanish", 2 }, { "German", 3 },
    { "Italian", 4 }, { "Portuguese", 5 }, { "Japanese", 6 }, { "Korean", 7 }, { "SimplifiedChinese", 8 },
    { "TraditionalChinese", 9 }, { "Russian", 10 }, { "Turkish", 11 })

/// The languages a scenario can be written in ("Scenario Language").
class Language : public DropdownDataSource<LanguageType> {
public:
    using Type = LanguageType;

    Language();
};

} // namespace com::korvunworks::foundation::sources
