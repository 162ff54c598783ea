// korvun-sim: runs the game's engine headless, for tests, benchmarks and balancing runs.

#include "apps/korvun-sim/OrdersFile.h"
#include "apps/korvun-sim/SimGame.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kUsage
    = "usage: korvun-sim --frames N\n"
      "       korvun-sim (--map NAME | --level FILE) [--difficulty D] [--governor IDENT] [--seed N] [--turns N]\n"
      "                  [--hq ZONE] [--orders FILE] [--load FILE] [--save FILE [--save-turn N]] [--layout L]\n"
      "  --frames N        run N frames of the headless engine (N >= 0)\n"
      "  --map NAME        start a game on an official map (KHOST, FLOODPLAINS...)\n"
      "  --level FILE      start a game on a level scene file (data/levels/<Name>.json)\n"
      "  --difficulty D    0-3 or casual, normal, brutal, mega brutal (default normal)\n"
      "  --governor IDENT  the governor (default the civil servant)\n"
      "  --seed N          seed of the shared random generator\n"
      "  --hq ZONE         place the headquarters in that zone (default: the map's headquarters zone, else the\n"
      "                    level's first zone)\n"
      "  --turns N         game turns to run (default 0); ends with a JSON summary on standard output\n"
      "  --orders FILE     carry out the timed orders of a JSON file: train units, deploy them to a zone, move\n"
      "                    them; a file that cannot be read or holds a malformed order is refused (exit 2)\n"
      "  --load FILE       go on from a saved game (a name in the data folder, or a path) instead of a new one;\n"
      "                    its map, difficulty and governor are the save's, and other ones are refused (exit 2)\n"
      "  --save FILE       save the game at the start of turn --save-turn (default: when the run ends)\n"
      "  --save-turn N     the turn at whose start --save is written\n"
      "  --data-dir DIR    the player's data folder, where a finished game records its results (default\n"
      "                    $VESKO_DATA_DIR, else the usual one)\n"
      "  --layout L        phone (default) or desktop: the layout whose unlocks a finished game grants\n"
      "  --scenario DIR    run the game of a custom scenario folder (its region, governor and values)\n"
      "  --official-scenario NAME  run the game of an official scenario (\"officialscenarios/NAME\" in the data)\n"
      "  --help            show this message\n";

struct SimOptions {
    std::optional<int64_t> frames;
    std::optional<korvun::sim::GameOptions> game;
};

std::optional<int64_t> ParseFrameCount(std::string_view text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseSeed(std::string_view text)
{
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool Refuse(const std::string& message)
{
    std::fprintf(stderr, "korvun-sim: %s\n", message.c_str());
    return false;
}

/// The options, or nothing after printing why they were refused.
std::optional<SimOptions> ParseOptions(int argc, char** argv, bool& asked_for_help)
{
    SimOptions options;
    korvun::sim::GameOptions game;
    bool wants_game = false;
    std::vector<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            asked_for_help = true;
            return std::nullopt;
        }
        std::string name(argument);
        std::optional<std::string> value;
        if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        static const char* const kNames[]
            = { "--frames", "--map", "--level", "--difficulty", "--governor", "--seed", "--turns", "--hq", "--orders",
                  "--data-dir", "--load", "--save", "--save-turn", "--layout", "--scenario", "--official-scenario" };
        if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
            Refuse("unknown option \"" + std::string(argument) + "\"");
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= argc) {
                Refuse(name + " needs a value");
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            Refuse(name + " given twice");
            return std::nullopt;
        }
        seen.push_back(name);
        if (name == "--frames") {
            options.frames = ParseFrameCount(*value);
            if (!options.frames) {
                Refuse("\"" + *value + "\" is not a number of frames");
                return std::nullopt;
            }
            continue;
        }
        wants_game = true;
        if (name == "--hq")
            game.hq = *value;
        else if (name == "--orders")
            game.orders = *value;
        else if (name == "--data-dir") {
            game.data_dir = *value;
            game.data_dir_given = true;
        } else if (name == "--load")
            game.load = *value;
        else if (name == "--save")
            game.save = *value;
        else if (name == "--map")
            game.map = *value;
        else if (name == "--level")
            game.level = *value;
        else if (name == "--governor")
            game.governor = *value;
        else if (name == "--scenario")
            game.scenario = *value;
        else if (name == "--official-scenario")
            game.official_scenario = *value;
        else if (name == "--layout") {
            if (*value != "phone" && *value != "desktop") {
                Refuse("\"" + *value + "\" is not a layout (phone or desktop)");
                return std::nullopt;
            }
            game.desktop_layout = *value == "desktop";
        } else if (name == "--difficulty") {
            const std::optional<int32_t> difficulty = korvun::sim::ParseDifficulty(*value);
            if (!difficulty) {
                Refuse("\"" + *value + "\" is not a difficulty");
                return std::nullopt;
            }
            game.difficulty = *difficulty;
            game.difficulty_given = true;
        } else if (name == "--seed") {
            game.seed = ParseSeed(*value);
            if (!game.seed) {
                Refuse("\"" + *value + "\" is not a seed");
                return std::nullopt;
            }
        } else if (name == "--save-turn") {
            game.save_turn = ParseFrameCount(*value);
            if (!game.save_turn) {
                Refuse("\"" + *value + "\" is not a turn");
                return std::nullopt;
            }
        } else {
            const std::optional<int64_t> turns = ParseFrameCount(*value);
            if (!turns) {
                Refuse("\"" + *value + "\" is not a number of turns");
                return std::nullopt;
            }
            if (*turns > korvun::sim::SimOrders::kLastTurn) {
                Refuse("--turns " + *value + " is past the last turn a run reaches ("
                    + std::to_string(korvun::sim::SimOrders::kLastTurn) + ")");
                return std::nullopt;
            }
            game.turns = *turns;
        }
    }
    if (wants_game) {
        if (options.frames) {
            Refuse("--frames runs no game; leave it out with --map, --level or a scenario");
            return std::nullopt;
        }
        if (game.save_turn && game.save.empty()) {
            Refuse("--save-turn needs --save");
            return std::nullopt;
        }
        if (game.save_turn && *game.save_turn > game.turns) {
            Refuse("--save-turn " + std::to_string(*game.save_turn) + " is past --turns " + std::to_string(game.turns)
                + ": the game would never reach it");
            return std::nullopt;
        }
        if (!game.scenario.empty() && !game.official_scenario.empty()) {
            Refuse("--scenario and --official-scenario run one game; give one of them");
            return std::nullopt;
        }
        const bool scenario = !game.scenario.empty() || !game.official_scenario.empty();
        if (game.map.empty() && game.level.empty() && !scenario && game.load.empty()) {
            Refuse("a game needs --map, --level, --scenario, --official-scenario or --load");
            return std::nullopt;
        }
        options.game = game;
        return options;
    }
    if (!options.frames) {
        Refuse("--frames is required");
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    bool asked_for_help = false;
    std::optional<SimOptions> options = ParseOptions(argc, argv, asked_for_help);
    if (asked_for_help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    try {
        if (options->game) return korvun::sim::RunGame(*options->game);
        eng::HeadlessBackend backend;
        eng::Engine engine(backend); // starts on its empty first scene
        for (int64_t frame = 0; frame < *options->frames && !engine.QuitRequested(); ++frame)
            engine.Tick();
        std::printf("korvun-sim: ran %lld frames, %.3f simulated seconds\n",
            static_cast<long long>(engine.GetTime().frame_count), engine.GetTime().since_start);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "korvun-sim: %s\n", failure.what());
        return 1;
    }
}
