#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// What an option's value must be.
enum class OptionValue {
    None, ///< a switch: "--demo"; "--demo=x" is refused
    Text, ///< any text but the empty one
    WholeNumber, ///< a whole number in [minimum, maximum]
    Choice, ///< one of `choices`
};

/// One option a program accepts, declared once: the reader, the refusals and the usage text all read it.
struct CommandLineOption {
    std::string_view name; ///< "--frames"
    std::string_view help; ///< one sentence for the usage text (wrapped there)
    OptionValue value = OptionValue::None;
    std::string_view value_name = {}; ///< "N", "FILE" in the usage; a choice lists its choices when empty
    std::string_view what = {}; ///< what a refused value is not: "a number of frames"
    int64_t minimum = std::numeric_limits<int64_t>::min();
    int64_t maximum = std::numeric_limits<int64_t>::max();
    std::vector<std::string_view> choices = {};
    std::string_view alias = {}; ///< a second spelling, "-h"
    bool ends_reading = false; ///< the rest of the line is not read (help)
    /// An empty value is read as given, for the program to judge: a data folder named "" gets the folder
    /// check's own refusal, naming why, rather than the reader's.
    bool empty_allowed = false;
};

/// One option as given on the command line.
struct GivenOption {
    const CommandLineOption* option = nullptr;
    std::string text = {}; ///< the value as given; empty for a switch
    std::optional<int64_t> number = {}; ///< a whole number's value
};

/// The options given, in order, or the reason the line was refused (empty `error` when read).
class CommandLineRead {
public:
    explicit CommandLineRead(std::span<const CommandLineOption> options);

    std::vector<GivenOption> given;
    std::string error;

    /// The last value given for the option named so, if any. The name must be one of the table's.
    const GivenOption* Last(std::string_view name) const;
    bool Has(std::string_view name) const { return Last(name) != nullptr; }

private:
    std::span<const CommandLineOption> m_options;
};

struct CommandLineRules {
    bool once_each = false; ///< an option given twice is refused
};

/// Reads the arguments after the program's name against the table: "--name value" and "--name=value" for
/// an option with a value. Stops at the first refusal: an unknown option, a missing, empty or malformed
/// value, a switch given a value, or (with `once_each`) a repeat; the message names the option.
CommandLineRead ReadCommandLine(std::span<const CommandLineOption> options, std::span<const std::string_view> arguments,
    CommandLineRules rules = {});

/// The arguments of main() after the program's name.
std::vector<std::string_view> CommandLineArguments(int argc, const char* const* argv);

/// The message for a value the option does not take: "\"x\" is not <what> (<accepted>) for <name>". For the
/// program's own checks after reading, so every refusal reads alike.
std::string RefusedOptionValue(const CommandLineOption& option, std::string_view value, std::string_view accepted);

/// The usage text: `synopsis` (its own lines), then one entry per option in table order, help wrapped in a
/// column.
std::string CommandLineUsage(std::string_view synopsis, std::span<const CommandLineOption> options);

} // namespace eng
