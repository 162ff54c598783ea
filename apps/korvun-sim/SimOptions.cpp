#include "apps/korvun-sim/SimOptions.h"

#include "apps/korvun-sim/SimOrders.h"
#include "eng/core/CommandLine.h"

#include <filesystem>
#include <limits>
#include <vector>

namespace korvun::sim {

namespace {

using eng::CommandLineOption;
using eng::OptionValue;

const std::vector<CommandLineOption>& Table()
{
    static const std::vector<CommandLineOption> table = {
        { .name = "--frames",
            .help = "run N frames of the headless engine",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a number of frames",
            .minimum = 0 },
        { .name = "--map",
            .help = "start a game on an official map (KHOST, FLOODPLAINS...)",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--level",
            .help = "start a game on a level scene file (data/levels/<Name>.json)",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--difficulty",
            .help = "0-3 or casual, normal, brutal, mega brutal (default normal)",
            .value = OptionValue::Text,
            .value_name = "D",
            .what = "a difficulty" },
        { .name = "--governor",
            .help = "the governor (default the civil servant)",
            .value = OptionValue::Text,
            .value_name = "IDENT" },
        { .name = "--advisors",
            .help = "hire these advisors, names or ordinals separated by commas (\"Arms Dealer,40\"), at most one "
                    "a slot, as the advisors screen does",
            .value = OptionValue::Text,
            .value_name = "LIST",
            .empty_allowed = true },
        { .name = "--operation-name",
            .help = "the operation's name, cleaned and cut to 17 characters as the naming screen does",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--realistic",
            .help = "yes (default): the realistic insurgents; no: the arcade ones",
            .value = OptionValue::Choice,
            .value_name = "YES|NO",
            .what = "yes or no",
            .choices = { "yes", "no" } },
        { .name = "--seed",
            .help = "seed of the shared random generator",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a seed",
            .minimum = std::numeric_limits<int32_t>::min(),
            .maximum = std::numeric_limits<int32_t>::max() },
        { .name = "--hq",
            .help = "place the headquarters in that zone (default: the map's headquarters zone, else the level's "
                    "first zone)",
            .value = OptionValue::Text,
            .value_name = "ZONE" },
        { .name = "--turns",
            .help = "the game turn to play to (default 0), for a new game and a loaded one alike: a game loaded at "
                    "turn 100 with --turns 150 plays 50 turns, and a --turns before the saved turn exits 2; ends "
                    "with a JSON summary on standard output",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a number of turns",
            .minimum = 0 },
        { .name = "--orders",
            .help = "carry out the timed orders of a JSON file (train units by buying their initiatives as a "
                    "player does, grant units at no cost for tests, deploy them to a zone, move them, set a "
                    "zone's priority); a "
                    "file that cannot be read or holds a malformed order exits 2",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--load",
            .help = "go on from a saved game (a path; a relative one is read from the working folder) instead of a new "
                    "one; its map, "
                    "difficulty and governor are the save's, and other ones exit 2",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--save",
            .help = "save the game at the start of turn --save-turn (default: when the run ends); a relative path is "
                    "written in the working folder; a game that has ended cannot be saved: the summary's \"save\" "
                    "says why, and the run exits 1",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--save-turn",
            .help = "the turn at whose start --save is written",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a turn",
            .minimum = 0 },
        { .name = "--data-dir",
            .help = "the player's data folder, where a finished game records its results (default $VESKO_DATA_DIR, "
                    "else the usual one)",
            .value = OptionValue::Text,
            .value_name = "DIR",
            .empty_allowed = true },
        { .name = "--layout",
            .help = "phone (default) or desktop: the layout whose unlocks a finished game grants",
            .value = OptionValue::Choice,
            .value_name = "L",
            .what = "a layout",
            .choices = { "phone", "desktop" } },
        { .name = "--scenario",
            .help = "run the game of a custom scenario folder (its region, governor and values)",
            .value = OptionValue::Text,
            .value_name = "DIR" },
        { .name = "--official-scenario",
            .help = "run the game of an official scenario (\"officialscenarios/NAME\" in the data)",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--tutorial",
            .help
            = "play the civilian or the military tutorial on its map (its player's actions are \"tutorial\" orders)",
            .value = OptionValue::Choice,
            .what = "a tutorial",
            .choices = { "civilian", "military" } },
        { .name = "--help", .help = "show this message", .alias = "-h", .ends_reading = true },
    };
    return table;
}

} // namespace

std::string SimUsage()
{
    return eng::CommandLineUsage("usage: korvun-sim --frames N\n"
                                 "       korvun-sim (--map NAME | --level FILE) [--difficulty D] [--governor IDENT] "
                                 "[--seed N] [--turns N]\n"
                                 "                  [--advisors LIST] [--operation-name NAME] [--realistic YES|NO]\n"
                                 "                  [--hq ZONE] [--orders FILE] [--load FILE] [--save FILE "
                                 "[--save-turn N]] [--layout L]\n",
               Table())
        + "\nIn the summary, \"turn\" is the turn the run stopped at and \"results.gameturn\" the turn the game was\n"
          "decided: a decided game plays on for a few turns while its end is shown, and then stops.\n";
}

SimOptionsRead ReadSimOptions(std::span<const std::string_view> arguments)
{
    SimOptionsRead result;
    const eng::CommandLineRead read = eng::ReadCommandLine(Table(), arguments, { .once_each = true });
    result.error = read.error;
    if (!read.error.empty()) return result;
    if (read.Has("--help")) {
        result.show_help = true;
        return result;
    }
    const auto text = [&](std::string_view name) {
        const eng::GivenOption* given = read.Last(name);
        return given ? given->text : std::string();
    };
    const eng::GivenOption* frames = read.Last("--frames");
    if (frames) result.options.frames = frames->number;
    if (read.given.size() == (frames ? 1u : 0u)) {
        if (!frames) result.error = "--frames is required";
        return result;
    }
    if (frames) {
        result.error = "--frames runs no game; leave it out with --map, --level or a scenario";
        return result;
    }

    GameOptions game;
    game.map = text("--map");
    game.level = text("--level");
    game.governor = text("--governor");
    game.hq = text("--hq");
    game.orders = text("--orders");
    // A relative path on a command line means the working folder, as for every other program.
    const auto from_working_folder
        = [](const std::string& path) { return path.empty() ? path : std::filesystem::absolute(path).string(); };
    game.load = from_working_folder(text("--load"));
    game.save = from_working_folder(text("--save"));
    game.data_dir = text("--data-dir");
    game.data_dir_given = read.Has("--data-dir");
    game.scenario = text("--scenario");
    game.official_scenario = text("--official-scenario");
    game.tutorial = text("--tutorial");
    game.desktop_layout = text("--layout") == "desktop";
    if (const eng::GivenOption* advisors = read.Last("--advisors")) {
        std::string rest = advisors->text;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            std::string name = rest.substr(0, comma);
            const size_t first = name.find_first_not_of(' ');
            const size_t last = name.find_last_not_of(' ');
            name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
            if (name.empty()) {
                result.error = "--advisors \"" + advisors->text + "\" names an empty advisor";
                return result;
            }
            game.advisors.push_back(name);
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
            if (comma != std::string::npos && rest.empty()) {
                result.error = "--advisors \"" + advisors->text + "\" ends with a comma";
                return result;
            }
        }
    }
    if (const eng::GivenOption* name = read.Last("--operation-name")) game.operation_name = name->text;
    if (const eng::GivenOption* realistic = read.Last("--realistic")) game.realistic = realistic->text == "yes";
    if (const eng::GivenOption* seed = read.Last("--seed")) game.seed = static_cast<int32_t>(*seed->number);
    if (const eng::GivenOption* save_turn = read.Last("--save-turn")) game.save_turn = save_turn->number;
    if (const eng::GivenOption* difficulty = read.Last("--difficulty")) {
        const std::optional<int32_t> level = ParseDifficulty(difficulty->text);
        if (!level) {
            result.error = eng::RefusedOptionValue(
                *difficulty->option, difficulty->text, "0-3, casual, normal, brutal or mega brutal");
            return result;
        }
        game.difficulty = *level;
        game.difficulty_given = true;
    }
    if (const eng::GivenOption* turns = read.Last("--turns")) {
        if (*turns->number > SimOrders::kLastTurn) {
            result.error = "--turns " + turns->text + " is past the last turn a run reaches ("
                + std::to_string(SimOrders::kLastTurn) + ")";
            return result;
        }
        game.turns = *turns->number;
    }

    if (game.save_turn && game.save.empty()) {
        result.error = "--save-turn needs --save";
        return result;
    }
    if (game.save_turn && *game.save_turn > game.turns) {
        result.error = "--save-turn " + std::to_string(*game.save_turn) + " is past --turns "
            + std::to_string(game.turns) + ": the game would never reach it";
        return result;
    }
    if (!game.scenario.empty() && !game.official_scenario.empty()) {
        result.error = "--scenario and --official-scenario run one game; give one of them";
        return result;
    }
    const bool scenario = !game.scenario.empty() || !game.official_scenario.empty();
    if (!game.load.empty() && (read.Has("--advisors") || game.operation_name || game.realistic)) {
        result.error = "--load goes on with the saved game's own advisors, operation name and simulation: leave "
                       "out --advisors, --operation-name and --realistic";
        return result;
    }
    if (!game.tutorial.empty() && (scenario || !game.load.empty() || !game.map.empty())) {
        result.error = "--tutorial plays on the tutorial's own map, never saved: leave out --map, --load and scenarios";
        return result;
    }
    if (game.map.empty() && game.level.empty() && !scenario && game.load.empty() && game.tutorial.empty()) {
        result.error = "a game needs --map, --level, --scenario, --official-scenario, --tutorial or --load";
        return result;
    }
    result.options.game = game;
    return result;
}

} // namespace korvun::sim
