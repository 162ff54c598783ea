/*
 * Turns the arguments after the program name into a filled options struct, or into an error text.
 * One table describes each option's name, help, kind of value and limits, and both the usage text
 * and the parser work from it, so the help and the accepted input stay in step. Parsing looks each
 * value up again by its name string and copies it out, so a new option needs a row in the table
 * and a line in the parser. Combinations of options are not judged here: --map with --level
 * parses, and main refuses it.
 */
#include "VeskoOptions.h"

#include "eng/core/CommandLine.h"

#include <vector>

namespace {

using eng::CommandLineOption;
using eng::OptionValue;

// Shared by the --width and --height rows, so both sides of the window have the same upper limit.
constexpr int64_t MAX_WINDOW_SIDE = 16384;

// The rows carry rules that later code leans on without checking again. The minimum of 1 for
// --fixed-fps keeps main's 1.0 / fixed_fps from dividing by zero, and the choice lists let the
// parser and main treat their last case as the only one left.
const std::vector<CommandLineOption>& Table()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each caller.
    static const std::vector<CommandLineOption> table = {
        { .name = "--layout",
            .help = "interface variant (default phone)",
            .value = OptionValue::Choice,
            .what = "a layout",
            .choices = { "phone", "desktop" } },
        { .name = "--width",
            .help = "window width in screen points",
            .value = OptionValue::WholeNumber,
            .value_name = "W",
            .what = "a window width",
            .minimum = 1,
            .maximum = MAX_WINDOW_SIDE },
        { .name = "--height",
            .help = "window height in screen points",
            .value = OptionValue::WholeNumber,
            .value_name = "H",
            .what = "a window height",
            .minimum = 1,
            .maximum = MAX_WINDOW_SIDE },
        { .name = "--data-dir",
            .help = "persistent data folder (saves, settings, logs)",
            .value = OptionValue::Text,
            .value_name = "DIR" },
        { .name = "--frames",
            .help = "run N frames, then exit",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a number of frames",
            .minimum = 1,
            .maximum = 1'000'000'000 },
        { .name = "--fixed-fps",
            .help = "make every frame last 1/N second, however long it takes to draw (scripted runs, pictures)",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a frame rate",
            .minimum = 1,
            .maximum = 1000 },
        { .name = "--screenshot",
            .help = "write the last frame to FILE as PNG before exit",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--open",
            .help = "start with the settings (on their General or Keys card), the pause menu, the player's records "
                    "(the phone's progress, the desktop's high scores) or, with --debug, the debug screen open",
            .value = OptionValue::Choice,
            .what = "a screen to open",
            .choices = { "settings", "keys", "pause", "records", "debug" } },
        { .name = "--demo", .help = "open the engine demo scene instead of the game" },
        { .name = "--debug",
            .help
            = "give each game the developers' debug window and features page (buttons DBG, FT; on the desktop "
              "the map's performance toggles, Space hides them) and the home screen a Debug screen; with --level, H "
              "opens the level's hex-area editor" },
        { .name = "--frame-stats", .help = "print how long frames take (every 120 frames and for the run)" },
        { .name = "--level",
            .help = "open a level scene file in a map view (its roads drawn as ribbons)",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--map",
            .help = "start a game on an official map (KHOST, FLOODPLAINS...) in the layout's own scene",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--minimap-background",
            .help = "with --map and the desktop layout: once the map stands, write its background picture of the "
                    "multiplayer map into FOLDER (under the name the map table gives it) and quit",
            .value = OptionValue::Text,
            .value_name = "FOLDER" },
        { .name = "--debug-view",
            .help = "with --level: switch on that debug view of the map (ConvoyRoads, ...)",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--tutorial",
            .help = "play the civilian or the military tutorial on its map, Khost",
            .value = OptionValue::Choice,
            .what = "a tutorial",
            .choices = { "civilian", "military" } },
        { .name = "--version", .help = "show the game's version and build number" },
        { .name = "--help", .help = "show this text", .alias = "-h", .ends_reading = true },
    };
    return table;
}

} // namespace

// main prints this to standard output for --help, and to standard error after the reason when the
// arguments are refused.
std::string VeskoUsage()
{
    return eng::CommandLineUsage("usage: vesko [options]\n", Table());
}

// An option that was not given keeps the default from VeskoOptions. For the optional fields that
// means no value, which main tells apart from a given one: without --width, a phone window becomes
// 540 wide and a desktop one 1280.
VeskoOptionsParse ParseVeskoOptions(std::span<const std::string_view> arguments)
{
    VeskoOptionsParse result;
    const eng::CommandLineRead read = eng::ReadCommandLine(Table(), arguments);
    result.error = read.error;
    // On an error the options are left at their defaults, so a caller has to look at error before
    // using them.
    if (!read.error.empty()) return result;

    VeskoOptions& options = result.options;
    // Use this only for names whose row is a WholeNumber, since the number is dereferenced without
    // a test. The cast to int keeps the value because the largest maximum in the table,
    // 1,000,000,000, is below the 2,147,483,647 a 32-bit int holds; a row with a higher maximum
    // would need a wider type here.
    const auto number = [&](std::string_view name) -> std::optional<int> {
        const eng::GivenOption* given = read.Last(name);
        if (!given) return std::nullopt;
        return static_cast<int>(*given->number);
    };
    // Serves Text and Choice rows alike, because a choice is read back as the word that was typed.
    const auto text = [&](std::string_view name) -> std::optional<std::string> {
        const eng::GivenOption* given = read.Last(name);
        if (!given) return std::nullopt;
        return given->text;
    };
    options.frames = number("--frames");
    options.fixed_fps = number("--fixed-fps");
    options.width = number("--width");
    options.height = number("--height");
    options.data_dir = text("--data-dir");
    // The file and folder options are kept as paths, so the string is unpacked first and an absent
    // option leaves the field empty.
    if (std::optional<std::string> screenshot = text("--screenshot")) options.screenshot = *screenshot;
    if (std::optional<std::string> level = text("--level")) options.level = *level;
    options.debug_view = text("--debug-view");
    options.map = text("--map");
    if (std::optional<std::string> folder = text("--minimap-background")) options.minimap_background = *folder;
    options.tutorial = text("--tutorial");
    // An absent optional never equals a string, so without --layout the comparison is false and
    // the Phone default stands, as it does for an explicit "phone".
    if (text("--layout") == "desktop") options.layout = Layout::Desktop;
    if (const std::optional<std::string> open = text("--open")) {
        // "pause" has no test of its own: it is the one choice in the table left after the other
        // four. A word added to the table but not here would open the pause menu.
        options.open = *open == "settings" ? OpenScreen::Settings
            : *open == "keys"              ? OpenScreen::SettingsKeys
            : *open == "records"           ? OpenScreen::Records
            : *open == "debug"             ? OpenScreen::Debug
                                           : OpenScreen::PauseMenu;
    }
    options.demo = read.Has("--demo");
    options.debug = read.Has("--debug");
    options.frame_stats = read.Has("--frame-stats");
    options.show_version = read.Has("--version");
    options.show_help = read.Has("--help");
    return result;
}
