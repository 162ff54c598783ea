/*
 * Turns the command line into one of three runs: a bare number of frames, a lobby visit, or a
 * game, which may also be a match between two players who met in a lobby. One table describes the
 * options and serves both the reader and the usage text. ReadSimOptions deals with reading errors
 * and help first, then the lobby's options, then the game's, and last the rules between options.
 * It stops at the first broken rule with a message in `error`; lobby or game options are stored in
 * the result only after their checks have passed. A match passes through both the lobby and the
 * game part.
 */
#include "apps/korvun-sim/SimOptions.h"

#include "apps/korvun-sim/SimOrders.h"
#include "apps/korvun-sim/SimPlayer.h"
#include "eng/core/CommandLine.h"
#include "game/campaign/launch/ChallengeManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace korvun::sim {

namespace {

/// The seeds a week's challenges draw beyond the week's own: the brutal one's is one more, and each challenge
/// draws up to six beyond its seed.
constexpr int64_t kChallengeSeedsDrawn = 7;

using eng::CommandLineOption;
using eng::OptionValue;

// Takes the names from SimPlayer itself, so a new built-in player is accepted by --player without
// a change here. The two calls to Names() must give the same sequence, as one supplies the begin
// and the other the end. The views do not own their characters, which have to live as long as the
// table.
std::vector<std::string_view> PlayerChoices()
{
    return { SimPlayer::Names().begin(), SimPlayer::Names().end() };
}

// The single description of the options: name, kind of value, range and help. The casts to 32 bits
// in ReadSimOptions lean on the ranges given here (an animal is 0-30, a week at most 20000000), so
// widening a range means looking at the code that takes the number. Rules between two options do
// not belong here but in ReadSimOptions.
const std::vector<CommandLineOption>& Table()
{
    // Built on the first call and kept until the program ends, so references and pointers to its
    // entries stay good after a command line has been read.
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
        { .name = "--player",
            .help = "a built-in player gives the orders each turn: peace (plays for the peace talks), hold (holds "
                    "the zones with soldiers and projects, never talks), balanced (both) or expert (the strongest: the "
                    "map's own line, an army against the insurgents, specialists and the talks); its orders go beside "
                    "--orders and are summed up in the same \"orders\"",
            .value = OptionValue::Choice,
            .value_name = "NAME",
            .what = "a player",
            .choices = PlayerChoices() },
        { .name = "--load",
            .help = "go on from a saved game (a path; a relative one is read from the working folder) instead of a new "
                    "one; its map, "
                    "difficulty and governor are the save's, and other ones exit 2",
            .value = OptionValue::Text,
            .value_name = "FILE" },
        { .name = "--save",
            .help
            = "save the game at the start of turn --save-turn (default: when the run ends); a relative path is "
              "written in the working folder; a game that has ended, or is won or lost and ending, cannot be saved: "
              "the summary's \"save\" says why, and the run exits 1",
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
        { .name = "--host",
            .help = "host a public lobby of that mode at the lobby service and wait for another game to join",
            .value = OptionValue::Choice,
            .value_name = "MODE",
            .what = "a mode",
            .choices = { "coop", "versus" } },
        { .name = "--join",
            .help = "join the first lobby with a free place (any), the lobby of the first invitation that comes "
                    "(invited), or the lobby of that id; its mode and map seed come from the lobby",
            .value = OptionValue::Text,
            .value_name = "any|invited|LOBBY_ID" },
        { .name = "--invite",
            .help = "with --host: host a friends-only lobby, look for the online player of that name, add them to "
                    "the friends (friends.json in the data folder) and invite them (the summary's invitation)",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--lobby",
            .help = "the lobby service's address (default the configured Lobby.service, 127.0.0.1:47316)",
            .value = OptionValue::Text,
            .value_name = "HOST:PORT" },
        { .name = "--name",
            .help = "the player's name at the lobby, kept in the settings (default the stored one, else Player)",
            .value = OptionValue::Text,
            .value_name = "NAME" },
        { .name = "--lobby-wait",
            .help = "seconds to wait for the other game (default 30)",
            .value = OptionValue::WholeNumber,
            .value_name = "S",
            .what = "a number of seconds",
            .minimum = 1,
            .maximum = 3600 },
        { .name = "--lobby-start",
            .help = "once met, go through the lobby's set-up: pick, ready up, count down and start this side's game "
                    "(its launch is in the summary)",
            .value = OptionValue::None },
        { .name = "--animal",
            .help = "the avatar animal picked in the lobby, 0-30 (default the stored one)",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "an animal",
            .minimum = 0,
            .maximum = 30 },
        { .name = "--pick-map",
            .help = "the candidate map asked of the host in the lobby, 0-2 (default the host's choice)",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a candidate map",
            .minimum = 0,
            .maximum = 2 },
        { .name = "--pick-governor",
            .help = "the governor asked of the host in the lobby, 0-7 in table order (default the host's choice)",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a governor",
            .minimum = 0,
            .maximum = 7 },
        { .name = "--operation-word",
            .help = "this player's word of the co-op operation name (the host's comes first)",
            .value = OptionValue::Text,
            .value_name = "WORD" },
        { .name = "--lobby-chat",
            .help = "a line typed into the lobby's chat and sent once both players' choices are in; the run waits up "
                    "to 5 s for its own line to come back and a line from the other player",
            .value = OptionValue::Text,
            .value_name = "LINE" },
        { .name = "--link-faults",
            .help = "a match over a faulty link, for tests: DROP,DELAY loses DROP percent of the arriving datagrams "
                    "and holds every arriving packet DELAY milliseconds; DROP,DELAY,DAMAGE,FOR also changes a byte "
                    "of DAMAGE percent of the arriving datagrams over 64 bytes, for FOR milliseconds from the first",
            .value = OptionValue::Text,
            .value_name = "DROP,DELAY" },
        { .name = "--debug",
            .help = "a match played with the developer tools: match_debug orders send their commands, and the other "
                    "game's commands act here once it plays with them too",
            .value = OptionValue::None },
        { .name = "--return-to-lobby",
            .help = "a match: once it has ended, vote to go on together, go back to the lobby with the other player "
                    "when both voted and meet there again (the summary's match.returnedToLobby)",
            .value = OptionValue::None },
        { .name = "--lobby-stay",
            .help = "seconds to stay in the lobby once met, watching for the other game leaving (default 0)",
            .value = OptionValue::WholeNumber,
            .value_name = "S",
            .what = "a number of seconds",
            .minimum = 0,
            .maximum = 3600 },
        { .name = "--campaign",
            .help = "play a campaign's next map: NEW makes a campaign at --difficulty (written to "
                    "campaign.v2.vesko.save in the data folder), a FILE goes on with that campaign file; the file is "
                    "written before the map and again when the map ends; a damaged file is refused (exit 2) and kept",
            .value = OptionValue::Text,
            .value_name = "NEW|FILE" },
        { .name = "--campaign-perk",
            .help = "the player perk (ident) to take when the campaign offers one before the map (default: the "
                    "first offered); one not on offer exits 2",
            .value = OptionValue::WholeNumber,
            .value_name = "IDENT",
            .what = "a perk ident",
            .minimum = 0 },
        { .name = "--campaign-map",
            .help = "the map to play among those the campaign offers next, 0 the first (default: 0); one past the "
                    "last offered exits 2",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a map's place among the playable maps",
            .minimum = 0 },
        { .name = "--challenge",
            .help = "play a weekly challenge, the standard (normal) or the brutal one, with its own map, governor, "
                    "advisors and perks",
            .value = OptionValue::Choice,
            .value_name = "KIND",
            .what = "a challenge",
            .choices = { "normal", "brutal" } },
        { .name = "--week",
            .help = "the challenge week (0: the week from Wednesday 1999-12-29 12:00 UTC; default: the game service's "
                    "current week when one is configured, else 0)",
            .value = OptionValue::WholeNumber,
            .value_name = "N",
            .what = "a week",
            .minimum = 0,
            .maximum = 20000000 },
        { .name = "--seed-offset",
            .help = "the challenge service's seed offset (default: the configured game service's, asked as the window "
                    "asks it; 0 without a service)",
            .value = OptionValue::WholeNumber,
            .value_name = "K",
            .what = "a seed offset",
            .minimum = -1000000000,
            .maximum = 1000000000 },
        { .name = "--cheats",
            .help = "game modifiers for the game, by ident, joined by commas (money, super_soldier, reputation, "
                    "no_corr_or_inflat, airstrike, insurgent, reshuffle)",
            .value = OptionValue::Text,
            .value_name = "LIST" },
        { .name = "--help", .help = "show this message", .alias = "-h", .ends_reading = true },
    };
    return table;
}

} // namespace

// The synopsis is written by hand, while the option list comes from the table. A new option
// therefore shows up in the list by itself, but has to be added to the synopsis lines here.
std::string SimUsage()
{
    return eng::CommandLineUsage(
               "usage: korvun-sim --frames N\n"
               "       korvun-sim (--map NAME | --level FILE) [--difficulty D] [--governor IDENT] "
               "[--seed N] [--turns N] [--player NAME]\n"
               "                  [--advisors LIST] [--operation-name NAME] [--realistic YES|NO]\n"
               "                  [--hq ZONE] [--orders FILE] [--load FILE] [--save FILE "
               "[--save-turn N]] [--layout L]\n"
               "       korvun-sim --campaign NEW|FILE [--campaign-perk IDENT] [--campaign-map N] [--difficulty D] "
               "[--governor IDENT] [--turns N] ...\n"
               "       korvun-sim --challenge normal|brutal [--week N] [--seed-offset K] [--turns N] ...\n"
               "       korvun-sim (--host coop|versus [--invite NAME] | --join any|invited|LOBBY_ID) [--lobby "
               "HOST:PORT] "
               "[--name NAME] [--lobby-wait S] [--lobby-stay S]\n"
               "           [--lobby-start [--animal N] [--difficulty D] [--pick-map N] [--pick-governor N] "
               "[--operation-word WORD] [--lobby-chat LINE]]\n"
               "       korvun-sim (--host coop|versus | --join any|LOBBY_ID) --turns N [--map IDENT] [--orders FILE] "
               "[--link-faults DROP,DELAY[,DAMAGE,FOR]] [--return-to-lobby] ...   (a match)\n",
               Table())
        + "\nIn the summary, \"turn\" is the turn the run stopped at and \"results.gameturn\" the turn the game was\n"
          "decided: a decided game plays on for a few turns while its end is shown, and then stops.\n";
}

// Reads the arguments and then checks them against each other. The order of the checks decides
// which message a user with several mistakes sees, and some later checks count on earlier ones:
// the single-player options, for example, are already refused for a match before the game part is
// reached. On a refusal `error` is set and the result is returned at once.
SimOptionsRead ReadSimOptions(std::span<const std::string_view> arguments)
{
    SimOptionsRead result;
    // Each option may be given once. That makes Last() the only value there is, and lets the
    // number of given options be compared with 1 further down to find a lone --frames.
    const eng::CommandLineRead read = eng::ReadCommandLine(Table(), arguments, { .once_each = true });
    result.error = read.error;
    if (!read.error.empty()) return result;
    // Comes after the reading errors but before the rules between options, so --help shows the
    // usage even beside options that contradict each other.
    if (read.Has("--help")) {
        result.show_help = true;
        return result;
    }
    // An option that was not given reads as empty text. Where an empty value means something of
    // its own, as with --advisors and --data-dir, the code has to ask Has() or Last() as well.
    const auto text = [&](std::string_view name) {
        const eng::GivenOption* given = read.Last(name);
        return given ? given->text : std::string();
    };
    // Either side of a lobby makes this a lobby run. --turns then decides between a mere visit and
    // a match: "--host coop" only meets the other game, "--host coop --turns 50" plays 50 turns
    // with it.
    const bool lobbyRun = read.Has("--host") || read.Has("--join");
    // With --turns the two games met in the lobby play a match of that many turns.
    const bool match = lobbyRun && read.Has("--turns");
    // Holds the lobby part of a match until the game part has been checked too. It stays empty for
    // a lobby visit and for a game of one player, and later checks use it as the sign of a match.
    std::optional<LobbyOptions> matchLobby;
    if (lobbyRun) {
        if (read.Has("--host") && read.Has("--join")) {
            result.error = "--host and --join are the two sides of a lobby; give one of them";
            return result;
        }
        // A match and a lobby visit are filtered in opposite ways. A match refuses a list of
        // options and lets the rest through to the game part, while a visit accepts only what is
        // listed, so a new game option is refused there until someone adds it.
        for (const eng::GivenOption& given : read.given) {
            if (match) {
                const std::string_view name = given.option->name;
                // These either choose a game other than a new one on an official map or have no
                // place in a match. An option left off this list goes on to the game part, where
                // the ordinary checks apply.
                for (const char* refused : { "--load", "--save", "--save-turn", "--scenario", "--official-scenario",
                         "--tutorial", "--campaign", "--campaign-perk", "--challenge", "--week", "--seed-offset",
                         "--level", "--frames", "--lobby-stay" })
                    if (name == refused) {
                        result.error = std::string(name)
                            + " sets up a game of one player; a match plays a new game "
                              "on an official map";
                        return result;
                    }
                continue;
            }
            const std::string_view name = given.option->name;
            // The array's size is part of its type: adding a name means raising the 15. --seed is
            // in the list because a visit uses it for the map seeds a host draws, not for a game.
            static constexpr std::array<std::string_view, 15> kLobbyOptions { "--host", "--join", "--invite", "--lobby",
                "--name", "--lobby-wait", "--lobby-stay", "--data-dir", "--lobby-start", "--animal", "--pick-map",
                "--pick-governor", "--operation-word", "--lobby-chat", "--seed" };
            const bool lobbyOption = std::find(kLobbyOptions.begin(), kLobbyOptions.end(), name) != kLobbyOptions.end();
            // --difficulty is let through apart from the list because it has two meanings: a lobby
            // pick in a visit and the game's own difficulty in a match.
            if (!lobbyOption && name != "--difficulty") {
                result.error
                    = std::string(name) + " sets up a game, which a lobby run does not play (the match comes later)";
                return result;
            }
        }
        LobbyOptions lobby;
        lobby.host = text("--host");
        lobby.join = text("--join");
        lobby.invite = text("--invite");
        // Only a host has a lobby to invite somebody to; the joining side names the lobby it wants
        // with --join.
        if (!lobby.invite.empty() && lobby.host.empty()) {
            result.error = "--invite asks a friend into a hosted lobby: give --host";
            return result;
        }
        // Left empty without the option, which stands for the configured service.
        if (read.Has("--lobby")) lobby.service = text("--lobby");
        lobby.name = text("--name");
        lobby.data_dir = text("--data-dir");
        if (const eng::GivenOption* wait = read.Last("--lobby-wait")) lobby.waitSeconds = *wait->number;
        if (const eng::GivenOption* stay = read.Last("--lobby-stay")) lobby.staySeconds = *stay->number;
        lobby.start = read.Has("--lobby-start");
        lobby.returnToLobby = read.Has("--return-to-lobby");
        lobby.debugCommands = read.Has("--debug");
        if (lobby.debugCommands && !match) {
            result.error = "--debug plays a match with the developer tools: give --turns";
            return result;
        }
        if (lobby.returnToLobby && !match) {
            result.error = "--return-to-lobby goes back to the lobby after a match: give --turns";
            return result;
        }
        // The two want different ends: --lobby-start stops where this side's game begins, while a
        // match plays on from there. Refusing the pair here also means that `lobby.start` is false
        // in a match from this point on.
        if (match && lobby.start) {
            result.error = "--lobby-start ends a lobby run at the start of the game; a match (--turns) starts with the "
                           "set-up's defaults";
            return result;
        }
        // The picks are optional values, so "not given" stays apart from 0, which is a real
        // animal, map and governor. An empty one later leaves the stored setting or the host's
        // choice alone.
        if (const eng::GivenOption* animal = read.Last("--animal"))
            lobby.animal = static_cast<int32_t>(*animal->number);
        if (const eng::GivenOption* map = read.Last("--pick-map")) lobby.pickMap = static_cast<int32_t>(*map->number);
        if (const eng::GivenOption* governor = read.Last("--pick-governor"))
            lobby.pickGovernor = static_cast<int32_t>(*governor->number);
        if (const eng::GivenOption* word = read.Last("--operation-word")) lobby.operationWord = word->text;
        if (const eng::GivenOption* line = read.Last("--lobby-chat")) lobby.lobbyChat = line->text;
        if (const eng::GivenOption* seed = read.Last("--seed")) lobby.mapSeeds = static_cast<int32_t>(*seed->number);
        // Skipped for a match, whose --difficulty is read with the game's options further down.
        // Taken here as well, it would count as a lobby pick and the match would be refused for
        // want of --lobby-start.
        if (const eng::GivenOption* difficulty = match ? nullptr : read.Last("--difficulty")) {
            lobby.difficulty = ParseDifficulty(difficulty->text);
            if (!lobby.difficulty) {
                result.error
                    = "--difficulty: '" + difficulty->text + "' is not 0-3, casual, normal, brutal or mega brutal";
                return result;
            }
        }
        // A pick only has an effect while the lobby's set-up is played through. As a match has
        // already refused --lobby-start, this check keeps lobby picks out of a match too.
        const bool picks = lobby.animal || lobby.pickMap || lobby.pickGovernor || lobby.operationWord
            || lobby.difficulty || lobby.lobbyChat;
        if (picks && !lobby.start) {
            result.error = "--animal, --pick-map, --pick-governor, --operation-word, --lobby-chat and --difficulty are "
                           "lobby picks, which need --lobby-start";
            return result;
        }
        if (const eng::GivenOption* faults = read.Last("--link-faults")) {
            const std::string& given = faults->text;
            // The text is cut at its commas and judged as a whole after the loop. For "10,50" the
            // first pass reads 10 from positions 0-1 and moves on to 3; the second finds no more
            // commas, reads 50 and leaves the loop.
            std::vector<int32_t> numbers;
            bool readable = true;
            for (size_t from = 0; readable;) {
                // With no comma left, find gives npos, and min turns that into the end of the
                // text, so the last field is cut like the others.
                const size_t comma = std::min(given.find(',', from), given.size());
                int32_t value = 0;
                const auto [end, error] = std::from_chars(given.data() + from, given.data() + comma, value);
                // The number must fill its whole field. "10%" stops before the percent sign, an
                // empty field as in "10," gives an error from from_chars, and negative values are
                // turned down as well; any of these ends the loop.
                readable = error == std::errc() && end == given.data() + comma && value >= 0;
                numbers.push_back(value);
                if (comma == given.size()) break;
                from = comma + 1;
            }
            // The order of the tests protects the indexing: numbers[0] and numbers[1] are looked
            // at only once the count is known to be 2 or 4, and the last two only when it is 4.
            // Three numbers are refused, because a damage percentage needs the time it lasts.
            if (!readable || (numbers.size() != 2 && numbers.size() != 4) || numbers[0] > 100 || numbers[1] > 10'000
                || (numbers.size() == 4 && (numbers[2] > 100 || numbers[3] > 600'000))) {
                result.error = "--link-faults \"" + given
                    + "\" is not DROP,DELAY[,DAMAGE,FOR] (percentages 0-100, a delay of 0-10000 milliseconds, damage "
                      "for 0-600000)";
                return result;
            }
            lobby.dropPercent = numbers[0];
            lobby.delayMs = numbers[1];
            // The short form leaves both damage values at their default of 0, which means no
            // damage.
            if (numbers.size() == 4) {
                lobby.damagePercent = numbers[2];
                lobby.damageMs = numbers[3];
            }
        }
        // A lobby visit is complete here: only `options.lobby` is set, and none of the game's
        // options below are read.
        if (!match) {
            if (read.Has("--link-faults")) {
                result.error = "--link-faults is for a match: give --turns";
                return result;
            }
            result.options.lobby = lobby;
            return result;
        }
        // A match keeps its lobby options aside and goes on, so that its map, turns, orders and
        // seed pass the same checks as those of a game of one player.
        matchLobby = lobby;
    }
    // Nothing below reads these for a game without a lobby, so they are refused instead of being
    // passed over in silence.
    for (const char* lobbyOnly :
        { "--lobby", "--name", "--lobby-wait", "--lobby-stay", "--link-faults", "--lobby-start", "--animal",
            "--pick-map", "--pick-governor", "--operation-word", "--lobby-chat", "--return-to-lobby", "--debug" })
        if (!lobbyRun && read.Has(lobbyOnly)) {
            result.error = std::string(lobbyOnly) + " needs --host or --join";
            return result;
        }
    const eng::GivenOption* frames = read.Last("--frames");
    if (frames) result.options.frames = frames->number;
    // True for --frames alone or for an empty command line. "--frames 10" makes one given option
    // and returns with just the frame count; no arguments at all make zero and give the error.
    if (read.given.size() == (frames ? 1u : 0u)) {
        if (!frames) result.error = "--frames is required";
        return result;
    }
    // Reached only when --frames stands beside something else, since the lone one has returned
    // above. From here on `options.frames` is unset.
    if (frames) {
        result.error = "--frames runs no game; leave it out with --map, --level or a scenario";
        return result;
    }

    // Filled in as a local and copied to the result at the very end, so a refused command line
    // never leaves a half-checked game in the result.
    GameOptions game;
    game.map = text("--map");
    game.level = text("--level");
    game.governor = text("--governor");
    game.hq = text("--hq");
    game.orders = text("--orders");
    game.player = text("--player");
    // A relative path on a command line means the working folder, as for every other program.
    const auto from_working_folder
        = [](const std::string& path) { return path.empty() ? path : std::filesystem::absolute(path).string(); };
    // An empty path stays empty through the helper. The checks below depend on that, as they read
    // an empty `load` or `save` as "not given".
    game.load = from_working_folder(text("--load"));
    game.save = from_working_folder(text("--save"));
    game.data_dir = text("--data-dir");
    // --data-dir may be given with an empty value, so the text alone cannot tell that from leaving
    // it out; this flag can.
    game.data_dir_given = read.Has("--data-dir");
    game.scenario = text("--scenario");
    game.official_scenario = text("--official-scenario");
    game.tutorial = text("--tutorial");
    // Without --layout the text is empty and the comparison false, which gives the phone layout.
    game.desktop_layout = text("--layout") == "desktop";
    game.campaign = text("--campaign");
    // NEW is a keyword and not a path, so it must not be joined to the working folder. The
    // comparison is exact: "new" is taken as the name of a campaign file.
    if (!game.campaign.empty() && game.campaign != "NEW") game.campaign = from_working_folder(game.campaign);
    game.challenge = text("--challenge");
    game.cheats = text("--cheats");
    if (const eng::GivenOption* perk = read.Last("--campaign-perk"))
        game.campaign_perk = static_cast<int32_t>(*perk->number);
    if (const eng::GivenOption* map = read.Last("--campaign-map"))
        game.campaign_map = static_cast<int32_t>(*map->number);
    // Week and seed offset stay unset when left out, and do not become 0, because 0 is a real week
    // and a missing value is asked of the challenge service.
    if (const eng::GivenOption* week = read.Last("--week")) game.week = static_cast<int32_t>(*week->number);
    if (const eng::GivenOption* offset = read.Last("--seed-offset"))
        game.seed_offset = static_cast<int32_t>(*offset->number);
    // Cuts the list at its commas and takes the spaces off both ends of each name, keeping those
    // inside: "Arms Dealer, 40" gives "Arms Dealer" and "40". An empty list skips the loop and
    // hires nobody. The names are not compared with the known advisors here.
    if (const eng::GivenOption* advisors = read.Last("--advisors")) {
        std::string rest = advisors->text;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            std::string name = rest.substr(0, comma);
            const size_t first = name.find_first_not_of(' ');
            const size_t last = name.find_last_not_of(' ');
            // A name of nothing but spaces has no first character to find. It becomes empty here
            // and is refused below, as is the gap in "a,,b".
            name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
            if (name.empty()) {
                result.error = "--advisors \"" + advisors->text + "\" names an empty advisor";
                return result;
            }
            game.advisors.push_back(name);
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
            // A closing comma has to be caught here: the rest is empty after it, so the loop would
            // end and "a," would pass as "a".
            if (comma != std::string::npos && rest.empty()) {
                result.error = "--advisors \"" + advisors->text + "\" ends with a comma";
                return result;
            }
        }
    }
    if (const eng::GivenOption* name = read.Last("--operation-name")) game.operation_name = name->text;
    if (const eng::GivenOption* realistic = read.Last("--realistic")) game.realistic = realistic->text == "yes";
    // The table limits the seed to the range of a 32-bit integer, negative values included, so the
    // cast loses nothing.
    if (const eng::GivenOption* seed = read.Last("--seed")) game.seed = static_cast<int32_t>(*seed->number);
    if (const eng::GivenOption* save_turn = read.Last("--save-turn")) game.save_turn = save_turn->number;
    // An unreadable difficulty is refused and not replaced by the default. `difficulty_given`
    // records that the user asked for one, which the level alone cannot show when it equals the
    // default; a weekly challenge needs to know.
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
        // Checked before the number is stored, so `turns` never goes past the last turn the orders
        // can name.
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
    // Has to come after --turns has been read. With --turns 100, a --save-turn of 100 is accepted
    // and 101 is refused, as the run stops before that turn starts.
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
    // --advisors is asked for by its presence and not by the list, because an empty list is also a
    // choice and would clash with the saved game's advisors just the same.
    if (!game.load.empty() && (read.Has("--advisors") || game.operation_name || game.realistic)) {
        result.error = "--load goes on with the saved game's own advisors, operation name and simulation: leave "
                       "out --advisors, --operation-name and --realistic";
        return result;
    }
    if (!game.tutorial.empty() && (scenario || !game.load.empty() || !game.map.empty())) {
        result.error = "--tutorial plays on the tutorial's own map, never saved: leave out --map, --load and scenarios";
        return result;
    }
    // The week's seed is K + 100 N, the brutal challenge's one more, and each draws up to six seeds beyond its
    // own: all of them must be whole numbers the game's seeds hold.
    // Left out, each comes from the challenge service, whose week seeds wrap round instead.
    if (const int64_t seed = static_cast<int64_t>(game.seed_offset.value_or(0))
            + int64_t { korvun::game::ChallengeManager::kSeedsPerWeek } * game.week.value_or(0);
        (game.week || game.seed_offset)
        && (seed + kChallengeSeedsDrawn > std::numeric_limits<int32_t>::max()
            || seed < std::numeric_limits<int32_t>::min())) {
        // The sum is made in 64 bits, so it cannot wrap before it is compared. The largest seed
        // accepted is 2147483647 - 7 = 2147483640. At 100 seeds a week, week 20000000 alone makes
        // 2000000000 and passes; with an offset of 1000000000 it makes 3000000000 and is refused.
        result.error = "--week " + std::to_string(game.week.value_or(0)) + " and --seed-offset "
            + std::to_string(game.seed_offset.value_or(0)) + " make the challenge seed " + std::to_string(seed)
            + ", past the largest a challenge can draw from ("
            + std::to_string(std::numeric_limits<int32_t>::max() - kChallengeSeedsDrawn) + ")";
        return result;
    }
    // Neither option chooses a game by itself, so without --challenge they would change nothing.
    if ((read.Has("--week") || read.Has("--seed-offset")) && game.challenge.empty()) {
        result.error = "--week and --seed-offset choose a weekly challenge: give --challenge normal|brutal";
        return result;
    }
    // Both answer a question that comes up only between the maps of a campaign, and in any other
    // game nobody would ask it.
    for (const char* between : { "--campaign-perk", "--campaign-map" })
        if (read.Has(between) && game.campaign.empty()) {
            result.error = std::string(between) + " is taken between campaign maps: give --campaign";
            return result;
        }
    const bool campaign = !game.campaign.empty();
    const bool challenge = !game.challenge.empty();
    // At least one of the two is true when the bracket is reached, so `campaign == challenge`
    // holds only if both were given. "--campaign NEW --challenge normal" is refused that way,
    // while either one alone goes on to the other tests.
    if ((campaign || challenge)
        && (campaign == challenge || scenario || !game.load.empty() || !game.tutorial.empty() || !game.map.empty())) {
        result.error = "--campaign and --challenge each choose their own map: leave out --map, --load, scenarios, "
                       "tutorials and the other one";
        return result;
    }
    // Uses the flag and not the difficulty's value, so that asking for the default level by name
    // is refused too.
    if (challenge && (game.difficulty_given || !game.governor.empty())) {
        result.error = "a weekly challenge has its own difficulty and governor: leave out --difficulty and --governor";
        return result;
    }
    if (!game.cheats.empty() && !game.load.empty()) {
        result.error = "--cheats are chosen when a game starts: a saved game keeps its own";
        return result;
    }
    // A match is known by its kept lobby options. The built-in player gives the orders of a game
    // of one player, and a tutorial waits for set actions that come as orders of their own.
    if (!game.player.empty() && (matchLobby || !game.tutorial.empty())) {
        result.error = "--player plays a game of one player: leave out --tutorial and the match's --host or --join";
        return result;
    }
    // Must come before the check for a missing map: a match may leave out --map and then plays on
    // FloodPlains, while a game of one player has to say what it plays.
    if (matchLobby) {
        if (game.map.empty()) game.map = "FloodPlains";
        game.match = matchLobby;
    }
    // The last rule catches options that only shape a game, such as "--turns 50" alone, without
    // anything to say which game is meant.
    if (game.map.empty() && game.level.empty() && !scenario && game.load.empty() && game.tutorial.empty() && !campaign
        && !challenge) {
        result.error = "a game needs --map, --level, --scenario, --official-scenario, --tutorial, --campaign, "
                       "--challenge or --load";
        return result;
    }
    // Reached only when no rule was broken, so a set `options.game` has passed the checks above.
    // For a match it carries the lobby options inside it, and `options.lobby` stays unset.
    result.options.game = game;
    return result;
}

} // namespace korvun::sim
