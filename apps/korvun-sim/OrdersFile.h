#pragma once

#include "game/app/tables/SimulationTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::sim {

/// One timed action of a scripted game, carried out at the start of its game turn.
struct SimOrder {
    enum class Kind {
        Train,
        Grant,
        Deploy,
        Move,
        Decide,
        Buy,
        Priority,
        Forfeit,
        Tutorial,
        Gift,
        Ability,
        OpenGifts,
        Chat,
        PingOwn,
        Card,
        Request,
        InsurgentMove,
        SaveNamed,
        DeleteSave,
        Debug,
        Speed,
        CampaignVote,
        MatchDebug
    };
    /// The turns a tutorial wait may take when its order names none.
    static constexpr int32_t kDefaultWaitTurns = 30;

    int64_t turn = 0;
    Kind kind = Kind::Train;
    korvun::game::Partisan party = korvun::game::Partisan::International;
    int32_t count = 1; ///< Train and grant: units queued.
    std::optional<int32_t> trainingTurns; ///< Grant: turns to train; the region's training time when absent.
    std::string zone; ///< Deploy and move: the zone the unit goes to.
    std::string from; ///< Move: the zone the unit stands in.
    std::string decision; ///< Decide: the ident of the decision whose open card is answered.
    int32_t option = 0; ///< Decide: the option's place in the card's list, from 0.
    std::string initiative; ///< Buy: the ident of the initiative the player buys on the card.
    std::string priority; ///< Priority: the service the zone asks for ("Water", ..., "None").
    std::string gift; ///< Gift (a match): what the player gives the partner: "money".
    /// Ability (a match): the kind played on the other region's zone `zone` ("Ping", "Airstrike", "Drone",
    /// "Fort", "RebelCamp", "RebelFocus", "RebelAttackMission" or "RebelSpawn").
    std::string ability;
    /// Request (a co-operative match): the support asked of the partner for the own zone `zone` ("Airstrike",
    /// "Drone" or "Fort").
    std::string support;
    /// Card (a competitive match): the card played on the other region's zone `zone` ("Sabotage", "Cave",
    /// "Ambush", "Minefield" or "Tunnel").
    std::string card;
    /// Speed (a match): the speed button the player presses, as a request to the other player: "Pause", "Play",
    /// "Fast" or "Faster".
    std::string speed;
    /// Insurgent move (a competitive match): the other region's insurgents of zone `from` sent to its zone `zone`,
    /// `count` of them (1 to 5, as one drop of the move tool), through a tunnel when `tunnel`.
    bool tunnel = false;
    /// Chat (a match): the line the player types into the chat and sends, as typed.
    std::string line;
    /// Debug: the name of the developer's change ("Dollars", "rebel rebel", "cave"...) applied by the
    /// features page's own operation, in `zone` when the change needs one; `sign` +1 adds, -1 takes away.
    std::string change;
    int32_t sign = 1;
    /// Match debug (a match started with --debug): the developer's command to the other game, "insurgents" (`count`
    /// more in each of its zones) or "reputation" (its authority moved by `amount`).
    std::string command;
    int32_t amount = 0;
    /// Delete save: the place of the saved game in the load list (newest first), from 0.
    int32_t saveIndex = 0;
    /// Tutorial: the player's action on the tutorial: "ok" (the shown bubble's button), "tap" (the zone on the map),
    /// "hq" (the headquarters confirmed in the zone), "open" (the command button), "tab" (one of the command
    /// window's tabs), "select" (an initiative's hex), "fund" (the selected initiative's fund button) or "close"
    /// (the command window's X), "move" and "deploy" (a unit, as those orders), carried out from its turn on once a
    /// bubble stands shown; or "wait", which holds the orders after it until what it names has come.
    std::string action;
    std::string tab; ///< Tutorial "tab": "overview", "government", "civilian" or "military".
    std::string module; ///< Tutorial "wait": the tutorial module that must be running or done.
    std::string bubble; ///< Tutorial "wait": text the page of the bubble shown must hold.
    bool clickable = false; ///< Tutorial "wait" for a bubble: it must also take a click (not one that waits).
    bool trained = false; ///< Tutorial "wait": a trained unit of `party` must wait to be placed.
    /// Tutorial "ok": text of a bubble the player clicks whenever it shows, outside the file order (a step whose
    /// moment depends on how the game goes).
    std::string whenever;
    /// Tutorial "wait": the game turns it may take from when it is reached; past them the run fails.
    int32_t withinTurns = kDefaultWaitTurns;

    bool operator==(const SimOrder&) const = default;
    /// "turn 7 deploy National to Alpha", as the summary names an order.
    std::string Describe() const;
};

/// A JSON file of timed orders:
///
///     { "orders": [
///         { "turn": 1, "order": "train", "party": "International", "count": 1 },
///         { "turn": 1, "order": "grant", "party": "National", "count": 3, "turns": 5 },
///         { "turn": 7, "order": "deploy", "party": "International", "zone": "Alpha" },
///         { "turn": 12, "order": "move", "from": "Alpha", "zone": "Bravo" },
///         { "turn": 14, "order": "decide", "decision": "refugee_camp", "option": 1 },
///         { "turn": 15, "order": "buy", "initiative": "water_supplies" },
///         { "turn": 40, "order": "forfeit" },
///         { "turn": 30, "order": "gift", "gift": "money" },
///         { "turn": 35, "order": "ability", "ability": "RebelAttackMission", "zone": "Alpha" },
///         { "turn": 45, "order": "open_gifts" },
///         { "turn": 50, "order": "chat", "text": "Hold the bridge" },
///         { "turn": 55, "order": "ping_own", "zone": "Echo" },
///         { "turn": 56, "order": "request", "support": "Drone", "zone": "Echo" },
///         { "turn": 60, "order": "card", "card": "Cave", "zone": "Alpha" },
///         { "turn": 62, "order": "speed", "speed": "Fast" },
///         { "turn": 64, "order": "campaign_vote" },
///         { "turn": 62, "order": "insurgent_move", "from": "Alpha", "zone": "Bravo", "count": 5, "tunnel": false },
///         { "turn": 20, "order": "save_named" },
///         { "turn": 30, "order": "delete_save", "index": 0 },
///         { "turn": 8, "order": "debug", "change": "Dollars" },
///         { "turn": 9, "order": "debug", "change": "rebel rebel", "zone": "Alpha", "sign": -1 },
///         { "turn": 20, "order": "match_debug", "command": "insurgents", "count": 2 },
///         { "turn": 21, "order": "match_debug", "command": "reputation", "amount": -5 },
///         { "turn": 0, "order": "tutorial", "action": "tap", "zone": "Uniform" },
///         { "turn": 0, "order": "tutorial", "action": "wait", "module": "COMBAT_101", "turns": 10 } ] }
///
/// The orders of a match: a gift to the partner, an ability played on a zone of the other region (named as on
/// the same map), the opening of every gift box waiting at the headquarters, a line typed into the chat, a ping
/// on an own zone for the partner, an ask of the partner for a support on an own zone and a competitive card
/// played on the other region's zone, a speed button pressed (a request the other player answers) and the vote
/// to go on together as a campaign once the co-operative match is over (each order turns it on or off again).
/// A debug order makes one of the developer's changes of the features page by its name; a name the page does not
/// have, or a change that needs a zone given none, is refused when the order comes.
/// Parties: "International" (coalition), "National", "Expert". Orders run in turn order, those of one turn in
/// file order. A train order trains as the player does, one unit for each initiative of the party's soldiers
/// bought on the card in sheet order, so it is refused where the card refuses the purchase (money, padlock,
/// prerequisites, none left); a grant order queues the units at no cost and with no initiative, for tests and
/// balancing runs that need soldiers the rules would not give. A decide order answers the oldest open card of the
/// decision with the option at that place of the card's list. A forfeit order gives the game up as the pause menu's
/// Forfeit does. A tutorial "wait" names one of "module" (running or done), "bubble" (text of the page shown; with
/// "click": true one that takes a click) or "trained" (a party with a unit ready to place).
/// A tutorial "ok" with "whenever": TEXT clicks every bubble whose page holds TEXT each time one shows, before the
/// orders in file order.
struct SimOrders {
    /// What one file may hold; a balancing script is far smaller, and a file past these is refused whole.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxOrders = 10'000;
    static constexpr int64_t kMaxUnits = 2'000; ///< Units trained or granted by all the file's orders together.
    /// The last game turn a run can reach (the cap of --turns): an order after it could never be carried out.
    static constexpr int64_t kLastTurn = 100'000;

    std::vector<SimOrder> orders;

    bool operator==(const SimOrders&) const = default;
    /// The orders of the text; on failure nothing, with the reason (naming the order) in `error`.
    static std::optional<SimOrders> FromJsonText(std::string_view text, std::string& error);
    /// FromJsonText of a file; the error names the file. A folder, a missing file or one larger than
    /// kMaxFileBytes (a device that never ends) is refused with that cause.
    static std::optional<SimOrders> LoadFile(const std::filesystem::path& path, std::string& error);
    /// The orders as a file that reads back to them.
    std::string ToJsonText() const;
};

/// "International", "National" or "Expert".
std::string PartyName(korvun::game::Partisan party);

} // namespace korvun::sim
