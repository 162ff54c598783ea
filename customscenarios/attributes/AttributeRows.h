#pragma once

#include "customscenarios/attributes/EditorAttributes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Short makers for the attribute tables of the scenario groups and their records, so that each row of a table
// reads like the form it describes. Every number accepts the whole range of its type: the editor's slider uses
// the suggested range, and sanitising a loaded file never clamps a value a scenario author typed.
namespace com::korvunworks::foundation::attribute_rows {

inline constexpr bool kSymbolsAllowed = true;
inline constexpr bool kUploadsAllowed = true;
inline constexpr bool kNoUploads = false;
/// Pictures whose names do not end in "_off", and the blank ones.
inline constexpr const char* kIconFilter = "(.*)(?<!_off)$|^blank_(.*)";
/// Full overlays that are not "_off" variants, and the blank ones.
inline constexpr const char* kOverlayFilter = "^full_(.*)(?<!_off)$|^blank_(.*)";
/// Corner overlays that are not "_off" variants, and the blank ones.
inline constexpr const char* kCornerFilter = "^corner_(.*)(?<!_off)$|^blank_(.*)";

using Attribute = std::shared_ptr<const EditorAttribute>;

inline Attribute Section(std::string title)
{
    return std::make_shared<SectionHeaderAttribute>(std::move(title));
}

inline Attribute Text(std::string title, std::string initial, int32_t maxLength, bool allowFormatters = false)
{
    return std::make_shared<StringAttribute>(
        std::move(title), std::move(initial), 0, maxLength, WidgetType::TextInput, allowFormatters);
}

/// A one-line text of at most maxLength characters, empty at first.
inline Attribute Text(std::string title, int32_t maxLength)
{
    return Text(std::move(title), std::string {}, maxLength);
}

inline Attribute LongText(std::string title, std::string initial, int32_t maxLength, bool allowFormatters = false)
{
    return std::make_shared<LongStringAttribute>(std::move(title), std::move(initial), 0, maxLength, allowFormatters);
}

inline Attribute Image(std::string title, std::string folder, std::string initial, const char* filter, int32_t size,
    bool allowUserUploaded)
{
    return std::make_shared<ImageUploadAttribute>(std::move(title), std::vector<std::string> { std::move(folder) },
        std::move(initial), filter, size, allowUserUploaded);
}

inline Attribute Integer(std::string title, int32_t initial, int32_t suggestedMin, int32_t suggestedMax)
{
    return std::make_shared<IntegerAttribute>(std::move(title), initial, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(), suggestedMin, suggestedMax);
}

inline Attribute Float(std::string title, float initial, float suggestedMin, float suggestedMax)
{
    return std::make_shared<FloatAttribute>(std::move(title), initial, std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::max(), suggestedMin, suggestedMax);
}

inline Attribute Toggle(std::string title, bool initial = false)
{
    return std::make_shared<BooleanAttribute>(std::move(title), initial);
}

template <class List> Attribute Dropdown(std::string title)
{
    return DropdownAttribute::Of<List>(std::move(title));
}

/// Applied to a game by its own set-up code, never copied onto the world by name.
inline Attribute CustomLoader()
{
    return std::make_shared<CustomLoaderAttribute>();
}

/// Shown, and applied to a game, only in the Advanced editor mode.
inline Attribute Advanced()
{
    return std::make_shared<AdvancedAttribute>();
}

inline Attribute Help(std::string text)
{
    return std::make_shared<DescriptionAttribute>(std::move(text));
}

} // namespace com::korvunworks::foundation::attribute_rows
