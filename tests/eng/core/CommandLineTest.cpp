/*
 * Checks how a command line is read against a table of options, and how usage text is built from
 * such a table. The reading tests share one table and go through a helper to the reader, whose
 * result holds the options given, in order, and an error that is empty on success. Error and usage
 * text is compared whole, so rewording a message in the reader means changing its case here too.
 */
#include "eng/core/CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eng::CommandLineOption;
using eng::OptionValue;

const std::vector<CommandLineOption>& Table()
{
    // The table is static because a read result points back at its options and must not outlive
    // them. The number options cover both bounds, a lower bound alone and no bounds.
    static const std::vector<CommandLineOption> table = {
        { .name = "--frames",
            .help = "run N frames",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a number of frames",
            .minimum = 1,
            .maximum = 100 },
        { .name = "--seed",
            .help = "the seed",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a seed" },
        { .name = "--turns",
            .help = "turns to run",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a number of turns",
            .minimum = 0 },
        { .name = "--level", .help = "the level file", .value = OptionValue::Text, .value_name = "FILE" },
        { .name = "--layout",
            .help = "interface variant",
            .value = OptionValue::Choice,
            .what = "a layout",
            .choices = { "phone", "desktop", "tablet" } },
        { .name = "--data-dir",
            .help = "the data folder",
            .value = OptionValue::Text,
            .value_name = "DIR",
            .empty_allowed = true },
        { .name = "--demo", .help = "the demo scene" },
        { .name = "--help", .help = "show this text", .alias = "-h", .ends_reading = true },
    };
    return table;
}

// With the default rules a repeated option is accepted; a test that wants repeats refused passes
// its own rules.
eng::CommandLineRead Read(std::vector<std::string_view> arguments, eng::CommandLineRules rules = {})
{
    return eng::ReadCommandLine(Table(), arguments, rules);
}

/// "--name=text" for each option given, in order: what the reader understood.
std::string Understood(const eng::CommandLineRead& read)
{
    std::string text;
    // A parsed number follows a #, so --frames 12 becomes --frames=12#12, while text and choice
    // values get no # part. An option given by its alias appears under its table name: -h becomes
    // --help.
    for (const eng::GivenOption& given : read.given) {
        if (!text.empty()) text += " ";
        text += std::string(given.option->name);
        if (given.option->value != OptionValue::None) text += "=" + given.text;
        if (given.number) text += "#" + std::to_string(*given.number);
    }
    return text;
}

TEST(CommandLineTest, ReadsEachOptionInBothFormsAndKeepsTheOrderGiven)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string understood;
    };
    // An argument splits at its first =, so --level=a=b.json has the value a=b.json. Bounds are
    // inclusive: 1 and 100 both pass for --frames.
    const Case cases[] = {
        { {}, "" },
        { { "--frames", "12" }, "--frames=12#12" },
        { { "--frames=12" }, "--frames=12#12" },
        { { "--frames", "1", "--frames=100" }, "--frames=1#1 --frames=100#100" },
        { { "--seed", "-2147483648", "--turns", "0" }, "--seed=-2147483648#-2147483648 --turns=0#0" },
        { { "--level", "a=b.json" }, "--level=a=b.json" },
        { { "--level=a=b.json" }, "--level=a=b.json" },
        { { "--level", "--demo" }, "--level=--demo" }, // a value may look like an option
        { { "--layout", "desktop", "--demo" }, "--layout=desktop --demo" },
        { { "--layout=tablet" }, "--layout=tablet" },
        { { "-h" }, "--help" },
        { { "--demo", "--help", "--no-such", "--frames" }, "--demo --help" }, // help ends the reading
        // An empty folder name is the program's to refuse, with its own reason.
        { { "--data-dir", "" }, "--data-dir=" },
        { { "--data-dir=" }, "--data-dir=" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.understood);
        const eng::CommandLineRead read = Read(c.arguments);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(Understood(read), c.understood);
    }
}

TEST(CommandLineTest, RefusesWhatTheTableDoesNotAcceptNamingTheOption)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string error;
    };
    // A leading plus, a leading space and trailing letters are refused like a number out of range.
    // The seed is 2^63, one more than the largest signed 64-bit integer, so it fails although
    // --seed has no bounds. Choices match by case.
    const Case cases[] = {
        { { "--no-such" }, "unknown option \"--no-such\"" },
        { { "--no-such=3" }, "unknown option \"--no-such=3\"" },
        { { "extra" }, "unknown option \"extra\"" },
        { { "-frames", "3" }, "unknown option \"-frames\"" },
        { { "--frames" }, "--frames needs a value" },
        { { "--frames=" }, "--frames needs a value" },
        { { "--level", "" }, "--level needs a value" },
        { { "--demo=yes" }, "--demo takes no value" },
        { { "--help=me" }, "--help takes no value" },
        { { "--frames", "12x" }, "\"12x\" is not a number of frames (a whole number from 1 to 100) for --frames" },
        { { "--frames", " 12" }, "\" 12\" is not a number of frames (a whole number from 1 to 100) for --frames" },
        { { "--frames", "+12" }, "\"+12\" is not a number of frames (a whole number from 1 to 100) for --frames" },
        { { "--frames", "0" }, "\"0\" is not a number of frames (a whole number from 1 to 100) for --frames" },
        { { "--frames=101" }, "\"101\" is not a number of frames (a whole number from 1 to 100) for --frames" },
        { { "--turns", "-1" }, "\"-1\" is not a number of turns (a whole number from 0) for --turns" },
        { { "--seed", "9223372036854775808" }, "\"9223372036854775808\" is not a seed (a whole number) for --seed" },
        { { "--layout", "Phone" }, "\"Phone\" is not a layout (phone, desktop or tablet) for --layout" },
        { { "--demo", "--frames", "3", "--frames", "x" },
            "\"x\" is not a number of frames (a whole number from 1 to 100) for --frames" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const eng::CommandLineRead read = Read(c.arguments);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(CommandLineTest, ARepeatIsRefusedOnlyWhenEachOptionIsGivenOnce)
{
    // The two --frames use different forms, so the repeat is recognised by the option and not by
    // the text of the argument.
    const std::vector<std::string_view> repeated = { "--demo", "--frames", "3", "--frames=4" };
    EXPECT_EQ(Read(repeated).error, "");
    EXPECT_EQ(Read(repeated, { .once_each = true }).error, "--frames given twice");
    EXPECT_EQ(Read({ "--frames", "3", "--demo" }, { .once_each = true }).error, "");
}

TEST(CommandLineTest, TheLastValueGivenCountsAndAnOptionOutsideTheTableIsAProgrammingError)
{
    const eng::CommandLineRead read = Read({ "--frames", "3", "--demo", "--frames=4" });
    ASSERT_NE(read.Last("--frames"), nullptr);
    EXPECT_EQ(read.Last("--frames")->number, 4);
    EXPECT_TRUE(read.Has("--demo"));
    EXPECT_FALSE(read.Has("--level"));
    // A name missing from the table throws instead of answering false, so a misspelt query cannot
    // pass for an option the user left out.
    EXPECT_THROW(static_cast<void>(read.Has("--frame")), std::logic_error);
}

TEST(CommandLineTest, TheUsageListsTheTableInOneColumnWithTheHelpWrapped)
{
    const std::vector<CommandLineOption> table = {
        { .name = "--frames", .help = "run N frames", .value = OptionValue::WholeNumber, .value_name = "N" },
        { .name = "--layout",
            .help = "interface variant",
            .value = OptionValue::Choice,
            .choices = { "phone", "desktop" } },
        { .name = "--help",
            .help = "show this text, which is long enough to run past the usage's width of one hundred and ten "
                    "characters and so wraps",
            .alias = "-h" },
    };
    // The widest left part, --layout phone|desktop, has 22 characters; with 2 of indent and 2 of
    // gap the help starts after 26. The first line of the long help is then 107 characters, and
    // the next word would make it 111, past the width of 110.
    EXPECT_EQ(eng::CommandLineUsage("usage: game [options]", table),
        "usage: game [options]\n"
        "  --frames N              run N frames\n"
        "  --layout phone|desktop  interface variant\n"
        "  --help, -h              show this text, which is long enough to run past the usage's width of one "
        "hundred\n"
        "                          and ten characters and so wraps\n");
}

TEST(CommandLineTest, TheArgumentsAreThoseAfterTheProgramsName)
{
    const char* const argv[] = { "vesko", "--frames", "3" };
    // The count passed in sets the length, as this array has no closing null pointer. A count of 1
    // covers just the program's name and gives an empty list.
    EXPECT_EQ(eng::CommandLineArguments(3, argv), (std::vector<std::string_view> { "--frames", "3" }));
    EXPECT_TRUE(eng::CommandLineArguments(1, argv).empty());
}

} // namespace
