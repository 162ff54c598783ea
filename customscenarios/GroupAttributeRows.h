#pragma once

#include "customscenarios/attributes/EditorAttributes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace com::korvunworks::foundation::group_rows {

/// Short makers for the attribute tables of the rule and zone groups, so that a table row reads like its
/// editor form. Numbers accept the whole range of their type: the suggested range only shapes the slider,
/// and sanitising a loaded file never clamps a value a scenario author typed.

inline std::shared_ptr<const EditorAttribute> Section(std::string title)
{
    return std::make_shared<SectionHeaderAttribute>(std::move(title));
}

inline std::shared_ptr<const EditorAttribute> Toggle(std::string title, bool initial = false)
{
    return std::make_shared<BooleanAttribute>(std::move(title), initial);
}

/// A whole-number editor; on a float field it shows and sets whole numbers and writes the initial as a float.
inline std::shared_ptr<const EditorAttribute> Whole(
    std::string title, int32_t initial, int32_t suggestedMin, int32_t suggestedMax)
{
    return std::make_shared<IntegerAttribute>(std::move(title), initial, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(), suggestedMin, suggestedMax);
}

inline std::shared_ptr<const EditorAttribute> Decimal(
    std::string title, float initial, float suggestedMin, float suggestedMax)
{
    return std::make_shared<FloatAttribute>(std::move(title), initial, std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::max(), suggestedMin, suggestedMax);
}

/// A one-line text of at most maxLength characters, empty allowed.
inline std::shared_ptr<const EditorAttribute> Text(std::string title, int32_t maxLength)
{
    return std::make_shared<StringAttribute>(std::move(title), std::string {}, 0, maxLength);
}

/// Shown, and applied to a game, only in the Advanced editor mode.
inline std::shared_ptr<const EditorAttribute> Advanced()
{
    return std::make_shared<AdvancedAttribute>();
}

/// Applied to a game by its own set-up code, never copied onto the world by name.
inline std::shared_ptr<const EditorAttribute> CustomLoader()
{
    return std::make_shared<CustomLoaderAttribute>();
}

inline std::shared_ptr<const EditorAttribute> Help(std::string text)
{
    return std::make_shared<DescriptionAttribute>(std::move(text));
}

} // namespace com::korvunworks::foundation::group_rows
