/*
 * Turns program arguments into a list of given options, checked against a table the caller
 * supplies, and writes usage text from the same table. ReadCommandLine finds each argument's table
 * entry, takes its value if it needs one, checks it and appends the result, stopping at the first
 * refusal with the message in `error`. Results point into the table rather than copying it, so the
 * table must outlive them.
 */
#include "eng/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace eng {

namespace {

/// "a whole number from 1 to 16384", "phone or desktop": what the option accepts, for its refusals.
std::string Accepted(const CommandLineOption& option)
{
    if (option.value == OptionValue::Choice) {
        std::string text;
        for (size_t i = 0; i < option.choices.size(); ++i) {
            // The last choice is joined with "or", the others with commas: three choices read "a,
            // b or c".
            if (i > 0) text += i + 1 == option.choices.size() ? " or " : ", ";
            text += option.choices[i];
        }
        return text;
    }
    std::string text = "a whole number";
    // A bound left at the type's limit counts as no bound and is not mentioned.
    if (option.minimum != std::numeric_limits<int64_t>::min()) text += " from " + std::to_string(option.minimum);
    if (option.maximum != std::numeric_limits<int64_t>::max()) text += " to " + std::to_string(option.maximum);
    return text;
}

std::optional<int64_t> WholeNumber(std::string_view text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" is refused, as are an empty text, a leading "+" or
    // space, and a number too large for 64 bits. "-5" is accepted.
    if (error != std::errc {} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ValueName(const CommandLineOption& option)
{
    // Only a choice without a name of its own gets a made-up one, its choices joined as "a|b".
    if (!option.value_name.empty() || option.value != OptionValue::Choice) return std::string(option.value_name);
    std::string joined;
    for (std::string_view choice : option.choices)
        joined += (joined.empty() ? "" : "|") + std::string(choice);
    return joined;
}

/// Appends `text`, which starts at `column`, in lines of at most `width` characters (a longer word stands alone);
/// each further line starts at `column` too.
void AppendWrapped(std::string& out, std::string_view text, size_t column, size_t width)
{
    size_t at = column;
    bool line_empty = true;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view {} : text.substr(space + 1);
        // Repeated spaces give empty words, which are dropped, so words end up one space apart.
        if (word.empty()) continue;
        // The 1 is the space before the word. With a width of 110 and `at` at 100, a word of 9
        // characters still fits and one of 10 moves to the next line. The first word of a line is
        // never moved, which keeps an overlong word from wrapping forever.
        if (!line_empty && at + 1 + word.size() > width) {
            out += "\n" + std::string(column, ' ');
            at = column;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        line_empty = false;
    }
    out += '\n';
}

} // namespace

CommandLineRead::CommandLineRead(std::span<const CommandLineOption> options)
    : m_options(options)
{
}

const GivenOption* CommandLineRead::Last(std::string_view name) const
{
    // Asking for a name the table lacks is a programming mistake, so it throws instead of looking
    // like an option that was not given. Aliases are not accepted here.
    if (std::none_of(m_options.begin(), m_options.end(), [&](const CommandLineOption& o) { return o.name == name; }))
        throw std::logic_error("no option " + std::string(name) + " in the table");
    // Searching from the back lets a later value override an earlier one.
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (it->option->name == name) return &*it;
    return nullptr;
}

CommandLineRead ReadCommandLine(
    std::span<const CommandLineOption> options, std::span<const std::string_view> arguments, CommandLineRules rules)
{
    CommandLineRead read(options);
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inline_value;
        // Only names starting with "--" are split, and at the first "=": "--out=a=b" gives the
        // value "a=b", while "-h=x" is looked up whole.
        if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            inline_value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto found = std::find_if(options.begin(), options.end(),
            [&](const CommandLineOption& o) { return o.name == name || (!o.alias.empty() && o.alias == name); });
        if (found == options.end()) {
            read.error = "unknown option \"" + std::string(arguments[i]) + "\"";
            return read;
        }
        const CommandLineOption& option = *found;
        // The check uses the table's name, so an option and its alias count as the same one.
        if (rules.once_each && read.Has(option.name)) {
            read.error = std::string(option.name) + " given twice";
            return read;
        }
        GivenOption given { .option = &option };
        if (option.value == OptionValue::None) {
            if (inline_value) {
                read.error = std::string(option.name) + " takes no value";
                return read;
            }
        } else {
            // The next argument is taken as the value even when it starts with "--", and advancing
            // `i` keeps it from being read as an option. An inline value, even an empty one,
            // leaves the next argument alone.
            if (!inline_value && i + 1 < arguments.size()) inline_value = arguments[++i];
            if (!inline_value || (inline_value->empty() && !option.empty_allowed)) {
                read.error = std::string(option.name) + " needs a value";
                return read;
            }
            given.text = std::string(*inline_value);
            // Besides checking the value, this stores the parsed number in `given`.
            const bool fits = [&] {
                if (option.value == OptionValue::Choice)
                    return std::find(option.choices.begin(), option.choices.end(), given.text) != option.choices.end();
                if (option.value != OptionValue::WholeNumber) return true;
                given.number = WholeNumber(given.text);
                return given.number && *given.number >= option.minimum && *given.number <= option.maximum;
            }();
            if (!fits) {
                read.error = RefusedOptionValue(option, given.text, Accepted(option));
                return read;
            }
        }
        read.given.push_back(std::move(given));
        // Later arguments are not even checked, but a refusal earlier on the line has already
        // returned.
        if (option.ends_reading) break;
    }
    return read;
}

std::vector<std::string_view> CommandLineArguments(int argc, const char* const* argv)
{
    std::vector<std::string_view> arguments;
    // The views point into argv, which must outlive them.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

std::string RefusedOptionValue(const CommandLineOption& option, std::string_view value, std::string_view accepted)
{
    return "\"" + std::string(value) + "\" is not " + std::string(option.what.empty() ? "a value" : option.what) + " ("
        + std::string(accepted) + ") for " + std::string(option.name);
}

std::string CommandLineUsage(std::string_view synopsis, std::span<const CommandLineOption> options)
{
    constexpr size_t kWidth = 110;
    std::vector<std::string> lefts;
    size_t column = 0;
    for (const CommandLineOption& option : options) {
        std::string left = "  " + std::string(option.name);
        if (!option.alias.empty()) left += ", " + std::string(option.alias);
        if (option.value != OptionValue::None) left += " " + ValueName(option);
        // The help column starts two spaces after the longest left part: "  --frames N" has 12
        // characters, which puts it at 14. All left parts are measured before any is written, so
        // the padding below is never negative.
        column = std::max(column, left.size() + 2);
        lefts.push_back(std::move(left));
    }
    std::string usage(synopsis);
    if (!usage.empty() && !usage.ends_with('\n')) usage += '\n';
    for (size_t i = 0; i < options.size(); ++i) {
        usage += lefts[i] + std::string(column - lefts[i].size(), ' ');
        AppendWrapped(usage, options[i].help, column, kWidth);
    }
    return usage;
}

} // namespace eng
