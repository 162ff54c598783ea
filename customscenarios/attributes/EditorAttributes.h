#pragma once

// Header only: everything it declares is defined here.

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Math.h"
#include "foundation/core/Error.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class FieldEntry;
}

namespace com::korvunworks::foundation {

/// The editor widget kinds that attributes name.
enum class WidgetType : int32_t {
    Unknown = 0,
    TextInput = 1,
    ImageSelect = 2,
    Header = 3,
    SecondarySection = 4,
    ImageUpload = 5,
    LongTextInput = 6,
    Divider = 7,
    Integer = 8,
    Toggle = 9,
    Video = 10,
    Float = 11,
    DropDown = 12,
    Button = 13,
    Copy = 14,
    Scenario = 15,
    Spinner = 16,
    ButtonMenu = 17,
    MapSelect = 18,
    SubHeader = 19,
    Grid = 20,
    DividerLight = 21,
    HexGrid = 22,
    Minimap = 23,
    SingleImage = 24,
    Contextual = 25,
    CopyDescription = 26,
    PasswordInput = 27,
};

/// The editor mode a field belongs to; also the scenario's chosen mode (MetaVariables::variableLevel).
enum class VariableLevel : int32_t { Recommended = 0, Advanced = 1 };

/// The base of every attribute a scenario field carries, in the order the field declares them.
class EditorAttribute {
public:
    virtual ~EditorAttribute() = default;
};

/// An attribute that makes an editor widget.
class PropertyAttribute : public EditorAttribute {
public:
    PropertyAttribute(WidgetType widget, std::string widgetTitle, bool localise)
        : widgetType(widget)
        , title(std::move(widgetTitle))
        , doLocalise(localise)
    {
    }

    /// The placeholders an editor fills in messages and labels: "{title}" and the kind's own.
    virtual std::map<std::string, std::string> GetSymbols() const;
    /// Writes the attribute's initial value into the field.
    virtual void AssignInitialValue(const eng::FieldEntry& field) const = 0;
    /// Brings the field's value back into its allowed form.
    virtual void SanitiseCurrentValue(const eng::FieldEntry& field) const = 0;
    /// Why the field's value cannot be played, naming the field and the value; none when it can. Sanitising
    /// keeps every value an editor lets an author type; a game is set up only with values its rules hold.
    virtual Error<> CheckPlayable(const eng::FieldEntry& field) const;

    WidgetType widgetType;
    std::string title;
    bool doLocalise;
};

/// The base of the kinds that edit a value.
class InputPropertyAttribute : public PropertyAttribute {
public:
    using PropertyAttribute::PropertyAttribute;
};

/// The base of headings, notes, buttons and the other widgets that edit no value. Their value operations
/// only warn: nothing should ever ask them.
class NonInputPropertyAttribute : public PropertyAttribute {
public:
    NonInputPropertyAttribute(
        WidgetType widget, std::string widgetTitle, bool localise, std::string helpText, VariableLevel level)
        : PropertyAttribute(widget, std::move(widgetTitle), localise)
        , description(std::move(helpText))
        , variableLevel(level)
    {
    }
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;

    std::string description;
    VariableLevel variableLevel;
};

class BooleanAttribute : public InputPropertyAttribute {
public:
    BooleanAttribute(std::string title, bool initial);
    std::map<std::string, std::string> GetSymbols() const override;
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    Error<> Validate(bool candidate) const;

    bool initial;
};

/// The numbers a game is played with, for a field whose editor suggests a range: not below 0 where the
/// suggestion starts at 0 or above, else not below kWidening times its lower end; not above kWidening times
/// the larger end (1 at least). An author may type far past the slider, but not into numbers that leave the
/// rules' money, reputation or counts without meaning.
struct PlayRange {
    static constexpr double kWidening = 100.0;
    static PlayRange AroundSuggested(double suggestedMin, double suggestedMax);
    /// The same worked in floats, for a field that holds one: its ends are then the floats an author types
    /// for them ("360" for a suggestion of -3.6 to 2).
    static PlayRange AroundSuggestedFloats(float suggestedMin, float suggestedMax);
    bool Holds(double value) const { return value >= min && value <= max; }

    double min = 0.0;
    double max = 0.0;
};

class IntegerAttribute : public InputPropertyAttribute {
public:
    IntegerAttribute(
        std::string title, int32_t initial, int32_t min, int32_t max, int32_t suggestedMin, int32_t suggestedMax);
    std::map<std::string, std::string> GetSymbols() const override;
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    Error<> CheckPlayable(const eng::FieldEntry& field) const override;
    Error<> Validate(int32_t candidate) const;

    int32_t initial, min, max, suggestedMin, suggestedMax;
    PlayRange playable; ///< Around the suggested range unless the table gives its own.
};

class FloatAttribute : public InputPropertyAttribute {
public:
    FloatAttribute(std::string title, float initial, float min, float max, float suggestedMin, float suggestedMax);
    std::map<std::string, std::string> GetSymbols() const override;
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    Error<> CheckPlayable(const eng::FieldEntry& field) const override;
    Error<> Validate(float candidate) const;

    float initial, min, max, suggestedMin, suggestedMax;
    PlayRange playable; ///< Around the suggested range.
};

class StringAttribute : public InputPropertyAttribute {
public:
    static constexpr int32_t defaultMaxLenth = 25;
    static constexpr int32_t defaultMaxLenthLong = 999;

    StringAttribute(std::string title, std::string initial, int32_t min, int32_t max,
        WidgetType widget = WidgetType::TextInput, bool allowFormatters = false);
    std::map<std::string, std::string> GetSymbols() const override;
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    /// Lengths are counted in characters (code points), never in bytes.
    Error<> Validate(std::string_view candidate) const;
    /// The allowed form of a text: none becomes the initial text, a text past max characters is cut to its
    /// first max characters, one short of min characters reverts to the initial text.
    std::string SanitisedText(std::optional<std::string_view> current) const;

    std::string initial;
    int32_t min, max;
    bool initialIfEmpty; ///< initial is not empty
    bool allowFormatters; ///< the text may hold {symbol} placeholders
};

class LongStringAttribute : public StringAttribute {
public:
    LongStringAttribute(std::string title, std::string initial, int32_t min, int32_t max, bool allowFormatters = false);
};

/// How a dropdown looks and behaves, beyond its title and list.
/// Every member has a default initialiser so that a table may name only the settings it changes
/// (`{ .initialIndex = 2 }`) without a missing-initialiser warning.
struct DropdownSettings {
    std::function<void()> onChange {};
    std::string iconColorHex {};
    bool changeBaseIconColor = true;
    WidgetType widget = WidgetType::DropDown;
    int32_t initialIndex = 0;
    bool ignoreIdentNotFoundError = false;
};

class DropdownAttribute : public InputPropertyAttribute {
public:
    /// A dropdown over a new instance of the option list type; making the list throws on to the caller after
    /// logging "Exception in attribute with title '{0}'.".
    template <class List>
    static std::shared_ptr<DropdownAttribute> Of(std::string title, DropdownSettings settings = {})
    {
        return std::make_shared<DropdownAttribute>(
            std::move(title), [] { return std::make_shared<List>(); }, std::move(settings));
    }
    DropdownAttribute(
        std::string title, const std::function<std::shared_ptr<IDataSource>()>& makeSource, DropdownSettings settings);
    /// A dropdown over an option list object made by the caller.
    DropdownAttribute(std::string title, std::shared_ptr<IDataSource> source, DropdownSettings settings);

    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    /// The value must be one of the options: the rules give no other a meaning.
    Error<> CheckPlayable(const eng::FieldEntry& field) const override;
    virtual std::vector<const DataOption*> GetDataOptions() const;
    Error<const DataOption*> GetDataOptionAtIndex(int32_t index) const;
    Error<int32_t> FindIndexForIdent(const OptionIdent& ident) const;
    Error<> Validate(const OptionIdent& ident) const;

    std::shared_ptr<IDataSource> source; ///< None when the list type made nothing.
    std::function<void()> onChange;
    std::string iconColorHex;
    eng::Color iconColor { 0.0f, 0.0f, 0.0f, 1.0f };
    bool changeBaseIconColor = true;
    int32_t initialIndex = 0;
    int32_t currentIndex = -1;
    bool ignoreIdentNotFoundError = false;
};

class MapSelectAttribute : public DropdownAttribute {
public:
    template <class List> static std::shared_ptr<MapSelectAttribute> Of(std::string title)
    {
        return std::make_shared<MapSelectAttribute>(std::move(title), [] { return std::make_shared<List>(); });
    }
    MapSelectAttribute(std::string title, const std::function<std::shared_ptr<IDataSource>()>& makeSource);
    void AssignInitialValue(const eng::FieldEntry& field) const override;
};

class ImageUploadAttribute : public InputPropertyAttribute {
public:
    static constexpr int32_t defaultSize = 128;
    static const std::vector<std::string>& SupportedExtensions(); ///< "*.png", "*.jpg", "*.jpeg"

    ImageUploadAttribute(std::string title, std::vector<std::string> allowedPaths, std::string initial,
        std::string filter, int32_t size, bool allowUserUploaded, std::string overwriteFileName = {});
    std::map<std::string, std::string> GetSymbols() const override;
    void AssignInitialValue(const eng::FieldEntry& field) const override;
    void SanitiseCurrentValue(const eng::FieldEntry& field) const override;
    Error<> Validate(std::string_view fileName) const;

    std::string initial;
    std::vector<std::string> allowedPaths;
    std::string filter;
    int32_t size;
    bool allowUserUploaded;
    std::string overwriteFileName;
};

/// A section heading with a help text.
class SecondarySectionAttribute : public NonInputPropertyAttribute {
public:
    SecondarySectionAttribute(
        std::string title, std::string description = {}, VariableLevel level = VariableLevel::Recommended);
};

class SectionHeaderAttribute : public NonInputPropertyAttribute {
public:
    explicit SectionHeaderAttribute(std::string title, VariableLevel level = VariableLevel::Recommended,
        WidgetType widget = WidgetType::Header, bool localise = true);
};

class DividerAttribute : public NonInputPropertyAttribute {
public:
    explicit DividerAttribute(
        VariableLevel level = VariableLevel::Recommended, WidgetType widget = WidgetType::Divider);
};

/// A note text shown before a field.
class CopyAttribute : public NonInputPropertyAttribute {
public:
    explicit CopyAttribute(std::string text, VariableLevel level = VariableLevel::Recommended,
        WidgetType widget = WidgetType::Copy, bool localise = true);
    void SetText(std::string text);
};

/// A note with an icon.
class ContextualAttribute : public CopyAttribute {
public:
    ContextualAttribute(std::string text, std::string image, VariableLevel level = VariableLevel::Recommended,
        WidgetType widget = WidgetType::Contextual);
    std::string image;
};

class ButtonAttribute : public NonInputPropertyAttribute {
public:
    ButtonAttribute(std::string title, std::string icon, std::function<void()> onClick = {},
        VariableLevel level = VariableLevel::Recommended, WidgetType widget = WidgetType::Button);
    /// A button of another widget kind (a menu entry, say).
    ButtonAttribute(WidgetType widget, std::string title, std::string icon, std::function<void()> onClick,
        VariableLevel level = VariableLevel::Recommended);
    ButtonAttribute(WidgetType widget, std::string title, std::function<void()> onClick,
        VariableLevel level = VariableLevel::Recommended);
    std::string icon;
    std::function<void()> onClick;
};

/// The help text shown under a field's widget.
class DescriptionAttribute : public EditorAttribute {
public:
    explicit DescriptionAttribute(std::string helpText)
        : description(std::move(helpText))
    {
    }
    std::string description;
};

/// A question asked before the field may change.
class WarningAttribute : public EditorAttribute {
public:
    explicit WarningAttribute(std::string question)
        : message(std::move(question))
    {
    }
    std::string message;
};

/// The field is applied to a game by special code, never copied by name.
class CustomLoaderAttribute : public EditorAttribute {
public:
    explicit CustomLoaderAttribute(std::string loaderMethod = {})
        : method(std::move(loaderMethod))
    {
    }
    std::string method;
};

/// The editor mode a field is shown in; a field without one is Recommended.
class VariableLevelAttribute : public EditorAttribute {
public:
    explicit VariableLevelAttribute(VariableLevel level)
        : variableLevel(level)
    {
    }
    VariableLevel variableLevel;
};
class BasicAttribute : public VariableLevelAttribute {
public:
    BasicAttribute()
        : VariableLevelAttribute(VariableLevel::Recommended)
    {
    }
};
class RecommendedAttribute : public VariableLevelAttribute {
public:
    RecommendedAttribute()
        : VariableLevelAttribute(VariableLevel::Recommended)
    {
    }
};
class AdvancedAttribute : public VariableLevelAttribute {
public:
    AdvancedAttribute()
        : VariableLevelAttribute(VariableLevel::Advanced)
    {
    }
};

using AttributeList = std::vector<std::shared_ptr<const EditorAttribute>>;

/// The attributes of one field of a record, in declared order.
struct FieldAttributes {
    std::string field; ///< The field's reflected name.
    AttributeList attributes;
};

/// The attributes of a record's fields. A record lists only the fields that carry attributes; the fields
/// themselves, in declaration order, are its reflected fields.
using AttributeTable = std::vector<FieldAttributes>;

} // namespace com::korvunworks::foundation
