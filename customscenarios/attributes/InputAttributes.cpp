/*
 * Gives the editable attributes of the scenario editor their behaviour: writing a starting value
 * into a field, pulling a stored value back inside its limits, judging a typed candidate, and
 * telling whether a stored value is fit for play. Field access mostly goes through the
 * field_values conversions, which throw when a value does not fit; the helpers in the first
 * unnamed namespace turn those exceptions into log lines. Refusals come back as Error objects, and
 * an attribute's symbols fill the placeholders in its limit messages. Dropdowns work differently:
 * they ask their source for the options on each call and compare identifiers instead of limits.
 */
#include "customscenarios/attributes/EditorAttributes.h"
#include "customscenarios/attributes/FieldValueConversion.h"
#include "customscenarios/sources/Tags.h"

#include "eng/core/Fields.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace com::korvunworks::foundation {

using korvun::engine::Format;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

/// Runs a write of an initial value; a value the field cannot hold is logged and the field left as it was.
template <class Write> void AssignConverted(Write&& write)
{
    // Both exception types the field_values writers throw derive from std::exception, so one
    // handler covers them. Their message already names the field, which is why no field is passed
    // in here.
    try {
        write();
    } catch (const std::exception& e) {
        Log::Error("Failed to convert initial value to variable type. Exception: {0}", e.what());
    }
}

/// Runs a sanitising step; a value that cannot be read as the attribute's type is logged and left alone.
template <class Sanitise> void SanitiseConverted(const eng::FieldEntry& field, Sanitise&& sanitise)
{
    // Covers the read as well as the write back, since either conversion can throw inside the
    // step.
    try {
        sanitise();
    } catch (const std::exception& e) {
        Log::Error("Failed to sanitise the value of '{0}'. Exception: {1}", field.Name(), e.what());
    }
}

/// An error message in the attribute's own terms: its symbols ("{min}", "{max}"...) fill the localised text.
Error<> LimitError(const PropertyAttribute& attribute, std::string_view englishFormat)
{
    // The symbol set is kept in a named local so that it still exists while the next statement
    // builds the text. As an unnamed temporary it would be gone by then.
    const korvun::engine::SymbolSet symbols = Locale::AddSymbolSet(attribute.GetSymbols());
    return Error<>(Locale::Text<Tags::ErrorBox>(englishFormat));
}

// Both limits are inclusive: with 1 to 10, the candidates 1 and 10 pass, 0 gets the minimum
// message and 11 the maximum one. The numbers in the message come from the attribute's symbols,
// not from the min and max passed here, so the two must agree.
template <class N> Error<> ValidateRange(const PropertyAttribute& attribute, N candidate, N min, N max)
{
    if (candidate < min) return LimitError(attribute, "Minimum value is {min}");
    if (candidate > max) return LimitError(attribute, "Maximum value is {max}");
    return Error<>::none();
}

/// A number as a refusal quotes it: whole numbers in full, others to float precision.
std::string QuotedNumber(double value)
{
    // The 1e15 bound keeps the cast within int64 and below the size where a double stops holding
    // every whole number exactly. So 250.0 is quoted as 250, while 2.5, infinities and larger
    // numbers go through Format.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    return Format("{0}", value);
}

// Judges the value already stored in the field, without changing it. With a range of 0 to 100, a
// field named Lives holding 500 gives: "Lives" is 500, outside the 0 to 100 a game is played with.
Error<> CheckPlayRange(const eng::FieldEntry& field, const PlayRange& range)
{
    const std::optional<double> value = field_values::ReadNumber(field);
    // A field that holds no number has nothing to compare, so it is accepted.
    if (!value) return Error<>::none();
    // NaN and the infinities are refused before the range is consulted.
    if (std::isfinite(*value) && range.Holds(*value)) return Error<>::none();
    return Error<>("\"" + field.Name() + "\" is " + QuotedNumber(*value) + ", outside the " + QuotedNumber(range.min)
        + " to " + QuotedNumber(range.max) + " a game is played with");
}

// An option is identified by either a text or a whole number, and the matching writer converts it
// to the kind of the field. That conversion can throw, so callers wrap this in AssignConverted.
void WriteIdent(const eng::FieldEntry& field, const OptionIdent& ident)
{
    if (std::holds_alternative<std::string>(ident.value))
        field_values::WriteText(field, std::get<std::string>(ident.value));
    else
        field_values::WriteInteger(field, std::get<int64_t>(ident.value));
}

} // namespace

// Derives the range for play from the suggested limits. Suggestions of 5 to 20 give 0 to 20 *
// kWidening; -10 to 5 gives -10 * kWidening to 10 * kWidening, because the upper bound uses
// whichever limit is larger in size.
PlayRange PlayRange::AroundSuggested(double suggestedMin, double suggestedMax)
{
    // The floor of 1.0 keeps the range from collapsing to a single point when both suggestions are
    // 0: the result is then 0 to kWidening.
    const double larger = std::max({ std::abs(suggestedMin), std::abs(suggestedMax), 1.0 });
    return { suggestedMin >= 0.0 ? 0.0 : suggestedMin * kWidening, larger * kWidening };
}

// Follows the same rule as AroundSuggested but multiplies in float and widens only the result to
// double, so bounds for float attributes are worked out in the precision of their own limits.
PlayRange PlayRange::AroundSuggestedFloats(float suggestedMin, float suggestedMax)
{
    const auto widening = static_cast<float>(kWidening);
    const float larger = std::max({ std::abs(suggestedMin), std::abs(suggestedMax), 1.0f });
    return { suggestedMin >= 0.0f ? 0.0 : static_cast<double>(suggestedMin * widening),
        static_cast<double>(larger * widening) };
}

// ---- Boolean ----

BooleanAttribute::BooleanAttribute(std::string widgetTitle, bool initialValue)
    : InputPropertyAttribute(WidgetType::Toggle, std::move(widgetTitle), true)
    , initial(initialValue)
{
}

// Adds to the symbols of the base class, so {title} stays available. The flag is given as a fixed
// English word, not a localised one.
std::map<std::string, std::string> BooleanAttribute::GetSymbols() const
{
    auto symbols = PropertyAttribute::GetSymbols();
    symbols["{initial}"] = initial ? "True" : "False";
    return symbols;
}

void BooleanAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    AssignConverted([&] { field_values::WriteBool(field, initial); });
}

// Both states of a flag are allowed, so there is no limit to pull a value back to and the field is
// left untouched.
void BooleanAttribute::SanitiseCurrentValue(const eng::FieldEntry&) const { }

Error<> BooleanAttribute::Validate(bool) const
{
    return Error<>::none();
}

// ---- Integer ----

IntegerAttribute::IntegerAttribute(std::string widgetTitle, int32_t initialValue, int32_t minValue, int32_t maxValue,
    int32_t suggestedMinValue, int32_t suggestedMaxValue)
    : InputPropertyAttribute(WidgetType::Integer, std::move(widgetTitle), true)
    , initial(initialValue)
    , min(minValue)
    , max(maxValue)
    , suggestedMin(suggestedMinValue)
    , suggestedMax(suggestedMaxValue)
    , playable(PlayRange::AroundSuggested(suggestedMinValue, suggestedMaxValue))
{
}

// The keys include their braces and must match the placeholders in the message texts: LimitError
// relies on {min} and {max} being here.
std::map<std::string, std::string> IntegerAttribute::GetSymbols() const
{
    auto symbols = PropertyAttribute::GetSymbols();
    symbols["{initial}"] = Format("{0}", initial);
    symbols["{min}"] = Format("{0}", min);
    symbols["{max}"] = Format("{0}", max);
    return symbols;
}

// The initial value is written as given; it is not clamped to min and max first.
void IntegerAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    AssignConverted([&] { field_values::WriteInteger(field, initial); });
}

// Clamps the stored value to min and max, and writes only when something has to change.
void IntegerAttribute::SanitiseCurrentValue(const eng::FieldEntry& field) const
{
    SanitiseConverted(field, [&] {
        const field_values::Int32Reading current = field_values::ReadInt32Saturated(field);
        int32_t allowed = current.value;
        if (allowed < min)
            allowed = min;
        else if (allowed > max)
            allowed = max;
        // The saturated flag matters when the clamped number equals the limit. A field holding
        // 5000000000 reads as 2147483647; if max is also 2147483647, allowed equals current.value,
        // and without the flag the oversized value would stay in the field.
        if (allowed != current.value || current.saturated) field_values::WriteInteger(field, allowed);
    });
}

// Uses the range derived from the suggested limits, whereas Validate and SanitiseCurrentValue use
// min and max.
Error<> IntegerAttribute::CheckPlayable(const eng::FieldEntry& field) const
{
    return CheckPlayRange(field, playable);
}

Error<> IntegerAttribute::Validate(int32_t candidate) const
{
    return ValidateRange(*this, candidate, min, max);
}

// ---- Float ----

FloatAttribute::FloatAttribute(std::string widgetTitle, float initialValue, float minValue, float maxValue,
    float suggestedMinValue, float suggestedMaxValue)
    : InputPropertyAttribute(WidgetType::Float, std::move(widgetTitle), true)
    , initial(initialValue)
    , min(minValue)
    , max(maxValue)
    , suggestedMin(suggestedMinValue)
    , suggestedMax(suggestedMaxValue)
    , playable(PlayRange::AroundSuggestedFloats(suggestedMinValue, suggestedMaxValue))
{
}

std::map<std::string, std::string> FloatAttribute::GetSymbols() const
{
    auto symbols = PropertyAttribute::GetSymbols();
    symbols["{initial}"] = Format("{0}", initial);
    symbols["{min}"] = Format("{0}", min);
    symbols["{max}"] = Format("{0}", max);
    return symbols;
}

// Goes through WriteReal, so on an integer field an initial value of 2.6 is stored as 3.
void FloatAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    AssignConverted([&] { field_values::WriteReal(field, initial); });
}

// Clamps like the integer version, but has to deal with NaN first, since neither comparison below
// would catch it.
void FloatAttribute::SanitiseCurrentValue(const eng::FieldEntry& field) const
{
    SanitiseConverted(field, [&] {
        const float current = field_values::ReadFloat(field);
        // A value that is no number at all passes every comparison; it goes back to the initial value.
        float allowed = std::isnan(current) ? initial : current;
        // The initial value that replaces a NaN passes through the same limits, so an initial
        // value above max ends up as max.
        if (allowed < min)
            allowed = min;
        else if (allowed > max)
            allowed = max;
        if (std::isnan(current) || allowed != current) field_values::WriteReal(field, allowed);
    });
}

Error<> FloatAttribute::CheckPlayable(const eng::FieldEntry& field) const
{
    return CheckPlayRange(field, playable);
}

// Tests a candidate before it is stored; no field is read or written.
Error<> FloatAttribute::Validate(float candidate) const
{
    return ValidateRange(*this, candidate, min, max);
}

// ---- Text ----

StringAttribute::StringAttribute(std::string widgetTitle, std::string initialText, int32_t minLength, int32_t maxLength,
    WidgetType widget, bool formatters)
    : InputPropertyAttribute(widget, std::move(widgetTitle), true)
    , initial(std::move(initialText))
    , min(minLength)
    , max(maxLength)
    , initialIfEmpty(!initial.empty())
    , allowFormatters(formatters)
{
}

// The limits here are character counts, so {min} in a message reads as a length.
std::map<std::string, std::string> StringAttribute::GetSymbols() const
{
    auto symbols = PropertyAttribute::GetSymbols();
    symbols["{initial}"] = initial;
    symbols["{min}"] = Format("{0}", min);
    symbols["{max}"] = Format("{0}", max);
    return symbols;
}

void StringAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    AssignConverted([&] { field_values::WriteText(field, initial); });
}

// Decides what a text should become, without touching a field. With limits 3 and 5, "abcdefg" is
// cut to "abcde", "ab" is replaced by the initial text and "abcde" is kept. Lengths are counted in
// characters, not bytes, so an accented letter counts once. The initial text is returned as it
// stands, without being measured itself.
std::string StringAttribute::SanitisedText(std::optional<std::string_view> current) const
{
    // No text at all is treated differently from an empty text, which has length 0 and goes
    // through the length tests.
    if (!current) return initial;
    const int32_t length = field_values::CharacterCount(*current);
    if (length > max) return field_values::FirstCharacters(*current, max);
    if (length < min) {
        Log::Info("String has fewer than the minimum required characters. Reverted it to initial value. This is "
                  "debatable.");
        return initial;
    }
    return std::string(*current);
}

// Works on the stored string itself and not through the conversions, so a field of another kind is
// logged and left alone. AssignInitialValue, by contrast, can write to number fields if the text
// spells a number.
void StringAttribute::SanitiseCurrentValue(const eng::FieldEntry& field) const
{
    std::string* current = field.TryValue<std::string>();
    if (!current) {
        Log::Error("The text attribute '{0}' is on the {1} field '{2}', which holds no text.", title, field.TypeName(),
            field.Name());
        return;
    }
    // The result is a separate string, so it can be compared with the stored one and then moved
    // into it.
    std::string allowed = SanitisedText(*current);
    if (allowed != *current) {
        *current = std::move(allowed);
        // The text was changed through a pointer, so the field is told afterwards. A text that
        // needed no change causes no such call.
        field.Written();
    }
}

Error<> StringAttribute::Validate(std::string_view candidate) const
{
    const int32_t length = field_values::CharacterCount(candidate);
    if (length < min) return LimitError(*this, "Type at least {min} characters");
    if (length < max) return Error<>::none();
    // The limit is appended outside the localised text, so this message needs no symbols: a max of
    // 20 ends it with (20).
    return Error<>(Locale::Text<Tags::ErrorBox>("Max String length reached") + " (" + std::to_string(max) + ")");
}

LongStringAttribute::LongStringAttribute(
    std::string widgetTitle, std::string initialText, int32_t minLength, int32_t maxLength, bool formatters)
    : StringAttribute(
        std::move(widgetTitle), std::move(initialText), minLength, maxLength, WidgetType::LongTextInput, formatters)
{
}

// ---- Dropdowns ----

namespace {

// An empty function is allowed and gives a null source, which later reads as a dropdown without
// options. A failure while building the source is logged with the title and passed on, so the
// constructor that asked for it fails too.
std::shared_ptr<IDataSource> MakeSource(
    const std::string& title, const std::function<std::shared_ptr<IDataSource>()>& makeSource)
{
    if (!makeSource) return nullptr;
    try {
        return makeSource();
    } catch (...) {
        Log::Error("Exception in attribute with title '{0}'.", title);
        throw;
    }
}

} // namespace

// Delegates with a null source first and fills it in afterwards. The explicitly typed empty
// pointer selects the overload that takes a finished source.
DropdownAttribute::DropdownAttribute(
    std::string widgetTitle, const std::function<std::shared_ptr<IDataSource>()>& makeSource, DropdownSettings settings)
    : DropdownAttribute(std::move(widgetTitle), std::shared_ptr<IDataSource> {}, std::move(settings))
{
    // Uses the member title because widgetTitle has already been moved from by the delegated
    // constructor.
    source = MakeSource(title, makeSource);
}

// The settings are taken apart member by member, and a null option list is accepted.
DropdownAttribute::DropdownAttribute(
    std::string widgetTitle, std::shared_ptr<IDataSource> optionList, DropdownSettings settings)
    : InputPropertyAttribute(settings.widget, std::move(widgetTitle), true)
    , source(std::move(optionList))
    , onChange(std::move(settings.onChange))
    , iconColorHex(std::move(settings.iconColorHex))
    , changeBaseIconColor(settings.changeBaseIconColor)
    , initialIndex(settings.initialIndex)
    , ignoreIdentNotFoundError(settings.ignoreIdentNotFoundError)
{
}

// A missing source gives an empty list, so callers need only test for emptiness. The pointers do
// not own the options and must not be kept beyond the options' life. Positions in this list are
// the indexes used by the other methods.
std::vector<const DataOption*> DropdownAttribute::GetDataOptions() const
{
    std::vector<const DataOption*> options;
    if (!source) return options;
    for (const auto& option : source->GetDataOptions())
        options.push_back(option.get());
    return options;
}

// Writes the identifier of the option at initialIndex. If that index is out of bounds, the first
// option is used: with three options, index 3 selects option 0, with a warning unless
// ignoreIdentNotFoundError is set. With no options the field stays as it is.
void DropdownAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    const std::vector<const DataOption*> options = GetDataOptions();
    if (options.empty()) return;
    const DataOption* chosen = options.front();
    if (initialIndex >= 0 && static_cast<size_t>(initialIndex) < options.size())
        chosen = options[static_cast<size_t>(initialIndex)];
    else if (!ignoreIdentNotFoundError)
        Log::Warning("Default initial index for '{0}' is out of bounds at index {1}", title, initialIndex);
    AssignConverted([&] { WriteIdent(field, chosen->GetIdent()); });
}

// A value that matches no option is left in place; for number fields CheckPlayable reports it.
void DropdownAttribute::SanitiseCurrentValue(const eng::FieldEntry&) const { }

// Accepts a number field if its value equals one of the options. With options 1, 2 and 4, a stored
// 3 is refused and the message lists "1, 2, 4". An empty list or a field without a number cannot
// be judged and is accepted.
Error<> DropdownAttribute::CheckPlayable(const eng::FieldEntry& field) const
{
    const std::vector<const DataOption*> options = GetDataOptions();
    const std::optional<double> value = field_values::ReadNumber(field);
    if (options.empty() || !value) return Error<>::none();
    std::string listed;
    for (const DataOption* option : options) {
        const OptionIdent ident = option->GetIdent();
        // The first text identifier ends the check with acceptance, even if numbers came before
        // it.
        if (!std::holds_alternative<int64_t>(ident.value)) return Error<>::none(); // a list of texts
        if (static_cast<double>(ident.Number()) == *value) return Error<>::none();
        // The list is built during the search and is complete only when no option matched, which
        // is the only case that uses it.
        listed += (listed.empty() ? "" : ", ") + std::to_string(ident.Number());
    }
    return Error<>(
        "\"" + field.Name() + "\" is " + QuotedNumber(*value) + ", which is none of its options (" + listed + ")");
}

// The index is checked against the list as it is now, and a negative one fails too. The returned
// pointer does not own the option.
Error<const DataOption*> DropdownAttribute::GetDataOptionAtIndex(int32_t index) const
{
    const std::vector<const DataOption*> options = GetDataOptions();
    if (index < 0 || static_cast<size_t>(index) >= options.size())
        return Error<const DataOption*>::Failure("Index out-of-bounds");
    return options[static_cast<size_t>(index)];
}

// Searches from the front, so if two options share an identifier the lower index is returned.
Error<int32_t> DropdownAttribute::FindIndexForIdent(const OptionIdent& ident) const
{
    const std::vector<const DataOption*> options = GetDataOptions();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->GetIdent() == ident) return static_cast<int32_t>(i);
    return Error<int32_t>::Failure("Nonexistent option");
}

// An identifier is valid exactly when the lookup finds it, and the lookup's own error text is
// passed on.
Error<> DropdownAttribute::Validate(const OptionIdent& ident) const
{
    const Error<int32_t> found = FindIndexForIdent(ident);
    if (found.HasError()) return Error<>(found.ErrorText());
    return Error<>::none();
}

MapSelectAttribute::MapSelectAttribute(
    std::string widgetTitle, const std::function<std::shared_ptr<IDataSource>()>& makeSource)
    : DropdownAttribute(std::move(widgetTitle), makeSource,
        DropdownSettings { .onChange = {},
            .iconColorHex = {},
            .changeBaseIconColor = true,
            .widget = WidgetType::MapSelect,
            .initialIndex = 0,
            .ignoreIdentNotFoundError = false })
{
}

// Picks the first option without consulting initialIndex, so no out-of-bounds warning can arise
// here.
void MapSelectAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    const std::vector<const DataOption*> options = GetDataOptions();
    if (options.empty()) return;
    AssignConverted([&] { WriteIdent(field, options.front()->GetIdent()); });
}

// ---- Pictures ----

const std::vector<std::string>& ImageUploadAttribute::SupportedExtensions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> s_extensions { "*.png", "*.jpg", "*.jpeg" };
    return s_extensions;
}

ImageUploadAttribute::ImageUploadAttribute(std::string widgetTitle, std::vector<std::string> resourceFolders,
    std::string initialPicture, std::string nameFilter, int32_t editorSize, bool userUploads,
    std::string uploadFileName)
    : InputPropertyAttribute(WidgetType::ImageUpload, std::move(widgetTitle), true)
    , initial(std::move(initialPicture))
    , allowedPaths(std::move(resourceFolders))
    , filter(std::move(nameFilter))
    , size(editorSize)
    , allowUserUploaded(userUploads)
    , overwriteFileName(std::move(uploadFileName))
{
}

std::map<std::string, std::string> ImageUploadAttribute::GetSymbols() const
{
    auto symbols = PropertyAttribute::GetSymbols();
    symbols["{size}"] = Format("{0}", size);
    return symbols;
}

void ImageUploadAttribute::AssignInitialValue(const eng::FieldEntry& field) const
{
    AssignConverted([&] { field_values::WriteText(field, initial); });
}

// A stored picture name has no limits to be clamped to, so it is left as it is.
void ImageUploadAttribute::SanitiseCurrentValue(const eng::FieldEntry&) const { }

// Requires only that a name was given; folders, filter and extension play no part in this check.
Error<> ImageUploadAttribute::Validate(std::string_view fileName) const
{
    if (fileName.empty()) return Error<>(Locale::Text<Tags::ErrorBox>("Empty string supplied"));
    return Error<>::none();
}

} // namespace com::korvunworks::foundation
