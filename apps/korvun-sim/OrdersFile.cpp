/*
 * Turns a JSON script of timed game orders into a checked, turn-sorted list, and turns such a list
 * back into text. LoadFile makes sure the path is a readable regular file and hands its text to
 * FromJsonText, which sends each entry through ReadOrder and its small field readers. The first
 * problem found refuses the whole script. Errors are built in layers: a reader words the fault,
 * FromJsonText puts the order's number in front, and LoadFile puts the file's name before that. A
 * new order kind has to be added to ReadOrder, its list of known orders, Describe and ToJsonText
 * alike.
 */
#include "apps/korvun-sim/OrdersFile.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

namespace korvun::sim {

using korvun::game::Partisan;

namespace {

using Json = nlohmann::json;

/// No card lists this many options; a larger index is a typing slip, not an order.
constexpr int64_t kMaxOptionIndex = 99;
/// Far more saved games than a player keeps.
constexpr int64_t kMaxSaveIndex = 9999;

// The match is exact and case-sensitive, so "national" names no party. The empty result leaves the
// wording of the error to the caller, because a "party" field and a "trained" wait complain
// differently.
std::optional<Partisan> PartyNamed(const std::string& name)
{
    if (name == "International") return Partisan::International;
    if (name == "National") return Partisan::National;
    if (name == "Expert") return Partisan::Expert;
    return std::nullopt;
}

/// A whole number field from `low` to `high`.
bool ReadWhole(const Json& order, const char* key, int64_t low, int64_t high, int64_t& value, std::string& error)
{
    // The lookup is done once and its iterator reused. On any failure the reader returns false
    // with `error` worded to follow "order N ", as in: order 3 has no "turn".
    const auto found = order.find(key);
    if (found == order.end()) {
        error = std::string("has no \"") + key + "\"";
        return false;
    }
    // The JSON type decides, not the value: 3 passes, while 3.0 is stored as a floating-point
    // number and is refused.
    if (!found->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // A number past the signed range would wrap round to a negative one and be refused for the wrong reason.
    if (found->is_number_unsigned()
        && found->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        error = std::string("\"") + key + "\" is too large";
        return false;
    }
    // The number is stored before its range is checked, so after a false return `value` may hold
    // one that is out of range. Callers give the order up at that point and do not use it.
    value = found->get<int64_t>();
    if (value < low) {
        error = std::string("\"") + key + "\" is below " + std::to_string(low);
        return false;
    }
    if (value > high) {
        error = std::string("\"") + key + "\" is above " + std::to_string(high);
        return false;
    }
    return true;
}

// A missing key, a value that is not a string and an empty string are all refused with the same
// message. Because an empty text cannot get through, an empty string field in a SimOrder can stand
// for "not given", and ReadWait, Describe and ToJsonText rely on that.
bool ReadText(const Json& order, const char* key, std::string& value, std::string& error)
{
    const auto found = order.find(key);
    if (found == order.end() || !found->is_string() || found->get<std::string>().empty()) {
        error = std::string("needs \"") + key + "\" as a non-empty text";
        return false;
    }
    value = found->get<std::string>();
    return true;
}

/// A tutorial wait: exactly one of what it waits for, and the turns it may take.
bool ReadWait(const Json& entry, SimOrder& order, std::string& error)
{
    // Adding up the three presence flags catches both mistakes in one test: a wait naming nothing
    // gives 0, and one naming "module" and "bubble" gives 2. Only the key counts here; its value
    // is checked further down.
    const int named = static_cast<int>(entry.contains("module")) + static_cast<int>(entry.contains("bubble"))
        + static_cast<int>(entry.contains("trained"));
    if (named != 1) {
        error = "needs one of \"module\", \"bubble\" or \"trained\" to wait for";
        return false;
    }
    if (entry.contains("module") && !ReadText(entry, "module", order.module, error)) return false;
    if (entry.contains("bubble") && !ReadText(entry, "bubble", order.bubble, error)) return false;
    // This has to come after "bubble" is read, since a still empty order.bubble is how a click
    // without a bubble is noticed. "click": false is accepted next to a bubble and means the same
    // as leaving it out.
    if (entry.contains("click")) {
        const auto click = entry.find("click");
        if (!click->is_boolean() || order.bubble.empty()) {
            error = "\"click\" is true or false, and only for a bubble";
            return false;
        }
        order.clickable = click->get<bool>();
    }
    if (entry.contains("trained")) {
        std::string party;
        if (!ReadText(entry, "trained", party, error)) return false;
        const std::optional<Partisan> known = PartyNamed(party);
        if (!known) {
            error = "waits for the unknown party \"" + party + "\" (International, National or Expert)";
            return false;
        }
        // The flag is needed beside the party because `party` has a valid default and cannot
        // itself show that a wait was asked for. The party stored here replaces one that ReadOrder
        // may already have taken from a "party" field.
        order.trained = true;
        order.party = *known;
    }
    // Without the key the field keeps kDefaultWaitTurns, that is 30. A wait of 0 turns is refused,
    // and the upper bound of 1000 lets the value fit the 32-bit field.
    if (entry.contains("turns")) {
        int64_t turns = 0;
        if (!ReadWhole(entry, "turns", 1, 1000, turns, error)) return false;
        order.withinTurns = static_cast<int32_t>(turns);
    }
    return true;
}

// Reads the fields common to all orders first (turn, kind, party), then those its kind needs. Keys
// that a kind does not use are mostly ignored rather than refused. `error` must be empty on entry,
// because the "whenever" check below tests whether a reader has already filled it.
std::optional<SimOrder> ReadOrder(const Json& entry, std::string& error)
{
    if (!entry.is_object()) {
        error = "is not an object";
        return std::nullopt;
    }
    SimOrder order;
    // The upper bound is left wide open on purpose: a late turn then reaches the next check, whose
    // message explains why it is refused. Turn 100000 is accepted, while 100001 passes here and is
    // refused there.
    if (!ReadWhole(entry, "turn", 0, std::numeric_limits<int64_t>::max(), order.turn, error)) return std::nullopt;
    if (order.turn > SimOrders::kLastTurn) {
        error = "\"turn\" " + std::to_string(order.turn) + " is past the last turn a run reaches ("
            + std::to_string(SimOrders::kLastTurn) + "): it could never be carried out";
        return std::nullopt;
    }
    std::string kind;
    if (!ReadText(entry, "order", kind, error)) return std::nullopt;
    // The party is optional and stays International when absent. A name that is given is checked
    // whatever the kind, so a misspelt party refuses even an order that has no use for one.
    if (entry.contains("party")) {
        std::string party;
        if (!ReadText(entry, "party", party, error)) return std::nullopt;
        const std::optional<Partisan> known = PartyNamed(party);
        if (!known) {
            error = "has the unknown party \"" + party + "\" (International, National or Expert)";
            return std::nullopt;
        }
        order.party = *known;
    }
    // Both kinds take an optional "count" from 1 to 100 and keep the default of 1 without it. They
    // differ in "turns", which only a grant may carry.
    if (kind == "train" || kind == "grant") {
        order.kind = kind == "train" ? SimOrder::Kind::Train : SimOrder::Kind::Grant;
        if (entry.contains("count")) {
            int64_t count = 0;
            if (!ReadWhole(entry, "count", 1, 100, count, error)) return std::nullopt;
            order.count = static_cast<int32_t>(count);
        }
        // The mere presence of the key refuses a train order, before its value is looked at, so
        // the writer learns that the field does not belong here instead of having it silently
        // ignored.
        if (entry.contains("turns") && order.kind == SimOrder::Kind::Train) {
            error = "trains as the player does, in the region's training time: \"turns\" belongs to a grant order";
            return std::nullopt;
        }
        // Zero is a valid training time and differs from no "turns" at all: the optional then
        // holds 0 instead of staying empty, and empty stands for the region's own training time.
        if (entry.contains("turns")) {
            int64_t turns = 0;
            if (!ReadWhole(entry, "turns", 0, 1000, turns, error)) return std::nullopt;
            order.trainingTurns = static_cast<int32_t>(turns);
        }
    } else if (kind == "deploy") {
        order.kind = SimOrder::Kind::Deploy;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
    } else if (kind == "move") {
        order.kind = SimOrder::Kind::Move;
        if (!ReadText(entry, "from", order.from, error)) return std::nullopt;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
    } else if (kind == "decide") {
        order.kind = SimOrder::Kind::Decide;
        if (!ReadText(entry, "decision", order.decision, error)) return std::nullopt;
        // The option is required, although its field has a default of 0, so a forgotten key cannot
        // quietly pick the first choice. Whether the card really has that many options is not
        // known at this point.
        int64_t option = 0;
        if (!ReadWhole(entry, "option", 0, kMaxOptionIndex, option, error)) return std::nullopt;
        order.option = static_cast<int32_t>(option);
    } else if (kind == "buy") {
        order.kind = SimOrder::Kind::Buy;
        if (!ReadText(entry, "initiative", order.initiative, error)) return std::nullopt;
    } else if (kind == "priority") {
        order.kind = SimOrder::Kind::Priority;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
        if (!ReadText(entry, "priority", order.priority, error)) return std::nullopt;
    } else if (kind == "forfeit") {
        order.kind = SimOrder::Kind::Forfeit;
    } else if (kind == "gift") {
        order.kind = SimOrder::Kind::Gift;
        if (!ReadText(entry, "gift", order.gift, error)) return std::nullopt;
        static constexpr std::array<std::string_view, 11> kGifts { "money", "IntSoldier", "NatSoldier", "IntTank",
            "NatTank", "IntRural", "NatRural", "IntRemote", "NatRemote", "IntUrban", "NatUrban" };
        // The names are compared with exact case, so "Money" is refused. The message below repeats
        // the list by hand and has to change together with the array.
        if (std::find(kGifts.begin(), kGifts.end(), order.gift) == kGifts.end()) {
            error = "gives the unknown gift \"" + order.gift
                + "\" (money, IntSoldier, NatSoldier, IntTank, NatTank, IntRural, NatRural, IntRemote, NatRemote, "
                  "IntUrban or NatUrban)";
            return std::nullopt;
        }
    } else if (kind == "ability") {
        order.kind = SimOrder::Kind::Ability;
        if (!ReadText(entry, "ability", order.ability, error)) return std::nullopt;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
        // The aid team is the player's own only; the others act on the other region in a match.
        static constexpr std::array<std::string_view, 9> kAbilities { "Ping", "Airstrike", "Drone", "Fort",
            "DevAidBuilder", "RebelCamp", "RebelFocus", "RebelAttackMission", "RebelSpawn" };
        if (std::find(kAbilities.begin(), kAbilities.end(), order.ability) == kAbilities.end()) {
            error = "plays the unknown ability \"" + order.ability + "\" (";
            // The list in the message is built from the array, so the two cannot drift apart. The
            // first name gets no separator, the last gets " or " and those between get ", ", which
            // ends the text with: RebelAttackMission or RebelSpawn).
            for (size_t i = 0; i < kAbilities.size(); ++i)
                error.append(i == 0 ? "" : i + 1 == kAbilities.size() ? " or " : ", ").append(kAbilities[i]);
            error += ")";
            return std::nullopt;
        }
    } else if (kind == "open_gifts") {
        order.kind = SimOrder::Kind::OpenGifts;
    } else if (kind == "chat") {
        order.kind = SimOrder::Kind::Chat;
        if (!ReadText(entry, "text", order.line, error)) return std::nullopt;
    } else if (kind == "ping_own") {
        order.kind = SimOrder::Kind::PingOwn;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
    } else if (kind == "request") {
        order.kind = SimOrder::Kind::Request;
        if (!ReadText(entry, "support", order.support, error)) return std::nullopt;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
        // Both texts are read before the support's name is judged, so an order with a missing zone
        // and a wrong support is told about the zone first.
        if (order.support != "Airstrike" && order.support != "Drone" && order.support != "Fort") {
            error = "asks for the unknown support \"" + order.support + "\" (Airstrike, Drone or Fort)";
            return std::nullopt;
        }
    } else if (kind == "insurgent_move") {
        order.kind = SimOrder::Kind::InsurgentMove;
        if (!ReadText(entry, "from", order.from, error) || !ReadText(entry, "zone", order.zone, error))
            return std::nullopt;
        // Unlike in train and grant orders, the count is required here, and it stops at 5.
        int64_t count = 0;
        if (!ReadWhole(entry, "count", 1, 5, count, error)) return std::nullopt;
        order.count = static_cast<int32_t>(count);
        // An absent "tunnel" leaves the flag false. One that is present must be a real JSON
        // boolean, so 1 or "true" is refused.
        if (const auto tunnel = entry.find("tunnel"); tunnel != entry.end()) {
            if (!tunnel->is_boolean()) {
                error = "\"tunnel\" is not true or false";
                return std::nullopt;
            }
            order.tunnel = tunnel->get<bool>();
        }
    } else if (kind == "card") {
        order.kind = SimOrder::Kind::Card;
        if (!ReadText(entry, "card", order.card, error)) return std::nullopt;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
        static constexpr std::array<std::string_view, 5> kCards { "Sabotage", "Cave", "Ambush", "Minefield", "Tunnel" };
        if (std::find(kCards.begin(), kCards.end(), order.card) == kCards.end()) {
            error = "plays the unknown card \"" + order.card + "\" (Sabotage, Cave, Ambush, Minefield or Tunnel)";
            return std::nullopt;
        }
    } else if (kind == "speed") {
        order.kind = SimOrder::Kind::Speed;
        if (!ReadText(entry, "speed", order.speed, error)) return std::nullopt;
        static constexpr std::array<std::string_view, 4> kSpeeds { "Pause", "Play", "Fast", "Faster" };
        if (std::find(kSpeeds.begin(), kSpeeds.end(), order.speed) == kSpeeds.end()) {
            error = "asks for the unknown speed \"" + order.speed + "\" (Pause, Play, Fast or Faster)";
            return std::nullopt;
        }
    } else if (kind == "campaign_vote") {
        order.kind = SimOrder::Kind::CampaignVote;
    } else if (kind == "save_named") {
        order.kind = SimOrder::Kind::SaveNamed;
    } else if (kind == "delete_save") {
        order.kind = SimOrder::Kind::DeleteSave;
        int64_t index = 0;
        if (!ReadWhole(entry, "index", 0, kMaxSaveIndex, index, error)) return std::nullopt;
        order.saveIndex = static_cast<int32_t>(index);
    } else if (kind == "debug") {
        order.kind = SimOrder::Kind::Debug;
        if (!ReadText(entry, "change", order.change, error)) return std::nullopt;
        // The zone may be left out, as not each change needs one. If the key is there it must
        // still hold a non-empty text.
        if (entry.contains("zone") && !ReadText(entry, "zone", order.zone, error)) return std::nullopt;
        if (entry.contains("sign")) {
            int64_t sign = 1;
            if (!ReadWhole(entry, "sign", -1, 1, sign, error)) return std::nullopt;
            // The allowed values are -1 and 1, a range with a hole in it that ReadWhole cannot
            // express, so 0 gets its own refusal. Without the key the sign stays 1.
            if (sign == 0) {
                error = "\"sign\" is 0: a change adds (1) or takes away (-1)";
                return std::nullopt;
            }
            order.sign = static_cast<int32_t>(sign);
        }
    } else if (kind == "match_debug") {
        order.kind = SimOrder::Kind::MatchDebug;
        if (!ReadText(entry, "command", order.command, error)) return std::nullopt;
        // Any whole number: the other game decides what it takes.
        constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
        constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
        // The two bounds are those of the 32-bit fields, so the casts below lose nothing:
        // 3000000000 is refused as above 2147483647 instead of wrapping to a negative number.
        int64_t value = 0;
        // Each command reads its number from its own required key, "count" or "amount". Giving the
        // other command's key does not help: the order is then refused for the missing one.
        if (order.command == "insurgents") {
            if (!ReadWhole(entry, "count", kLow, kHigh, value, error)) return std::nullopt;
            order.count = static_cast<int32_t>(value);
        } else if (order.command == "reputation") {
            if (!ReadWhole(entry, "amount", kLow, kHigh, value, error)) return std::nullopt;
            order.amount = static_cast<int32_t>(value);
        } else {
            error = "has the unknown debug command \"" + order.command + "\" (insurgents or reputation)";
            return std::nullopt;
        }
    } else if (kind == "tutorial") {
        order.kind = SimOrder::Kind::Tutorial;
        if (!ReadText(entry, "action", order.action, error)) return std::nullopt;
        static constexpr std::array<std::string_view, 11> kActions { "ok", "tap", "hq", "open", "tab", "select", "fund",
            "close", "move", "deploy", "wait" };
        if (std::find(kActions.begin(), kActions.end(), order.action) == kActions.end()) {
            error = "has the unknown tutorial action \"" + order.action
                + "\" (ok, tap, hq, open, tab, select, fund, close, move, deploy or wait)";
            return std::nullopt;
        }
        if (order.action == "wait" && !ReadWait(entry, order, error)) return std::nullopt;
        // For an action other than "ok" the condition stops before ReadText runs, so `error` is
        // still empty and the line below supplies the reason. For an "ok" with a bad text,
        // ReadText has already written a more exact reason, which must not be overwritten.
        if (entry.contains("whenever")
            && (order.action != "ok" || !ReadText(entry, "whenever", order.whenever, error))) {
            if (error.empty()) error = "\"whenever\" is for an \"ok\" only";
            return std::nullopt;
        }
        // Only the fields an action needs are read; the rest stay empty, which Describe and
        // ToJsonText take as a sign to leave them out. A "move" needs both "zone" and "from",
        // while "open", "fund" and "close" need nothing more.
        if ((order.action == "tap" || order.action == "hq" || order.action == "move" || order.action == "deploy")
            && !ReadText(entry, "zone", order.zone, error))
            return std::nullopt;
        if (order.action == "move" && !ReadText(entry, "from", order.from, error)) return std::nullopt;
        if (order.action == "tab" && !ReadText(entry, "tab", order.tab, error)) return std::nullopt;
        if (order.action == "select" && !ReadText(entry, "initiative", order.initiative, error)) return std::nullopt;
    } else {
        error = "has the unknown order \"" + kind
            + "\" (train, grant, deploy, move, decide, buy, priority, forfeit, save_named, delete_save, tutorial, "
              "gift, ability, open_gifts, chat, ping_own, request, card, speed, campaign_vote, insurgent_move, debug "
              "or match_debug)";
        return std::nullopt;
    }
    return order;
}

} // namespace

// The counterpart of PartyNamed: the names given here are the ones it accepts, so a change to a
// spelling has to be made in both. International leaves the switch and shares the final return,
// which gives the function a result for any value.
std::string PartyName(Partisan party)
{
    switch (party) {
    case Partisan::National:
        return "National";
    case Partisan::Expert:
        return "Expert";
    case Partisan::International:
        break;
    }
    return "International";
}

// Builds a one-line summary from the fields that matter to the kind, for example: turn 12 move
// from Alpha to Bravo. It is shorter than the order itself: the count and training time of a train
// or grant, for instance, are not shown.
std::string SimOrder::Describe() const
{
    std::string text = "turn " + std::to_string(turn) + " ";
    switch (kind) {
    case SimOrder::Kind::Train:
        return text + "train " + PartyName(party);
    case SimOrder::Kind::Grant:
        return text + "grant " + PartyName(party);
    case SimOrder::Kind::Deploy:
        return text + "deploy " + PartyName(party) + " to " + zone;
    case SimOrder::Kind::Move:
        return text + "move from " + from + " to " + zone;
    case SimOrder::Kind::Decide:
        return text + "decide " + decision + " option " + std::to_string(option);
    case SimOrder::Kind::Buy:
        return text + "buy " + initiative;
    case SimOrder::Kind::Priority:
        return text + "priority " + priority + " in " + zone;
    case SimOrder::Kind::Forfeit:
        return text + "forfeit";
    case SimOrder::Kind::Gift:
        return text + "gift " + gift;
    case SimOrder::Kind::Ability:
        return text + "ability " + ability + " on " + zone;
    case SimOrder::Kind::OpenGifts:
        return text + "open_gifts";
    case SimOrder::Kind::Chat:
        return text + "chat \"" + line + "\"";
    case SimOrder::Kind::PingOwn:
        return text + "ping_own " + zone;
    case SimOrder::Kind::Card:
        return text + "card " + card + " on " + zone;
    case SimOrder::Kind::Request:
        return text + "request " + support + " in " + zone;
    case SimOrder::Kind::Speed:
        return text + "speed " + speed;
    case SimOrder::Kind::CampaignVote:
        return text + "campaign_vote";
    case SimOrder::Kind::InsurgentMove:
        return text + "insurgent_move " + std::to_string(count) + " from " + from + " to " + zone
            + (tunnel ? " through a tunnel" : "");
    case SimOrder::Kind::SaveNamed:
        return text + "save_named";
    case SimOrder::Kind::DeleteSave:
        return text + "delete_save " + std::to_string(saveIndex);
    case SimOrder::Kind::Debug:
        // Only a removal is marked, since adding is the default. An order for "rebel rebel" with
        // sign -1 in Alpha reads: turn 9 debug rebel rebel -1 in Alpha.
        return text + "debug " + change + (sign < 0 ? " -1" : "") + (zone.empty() ? std::string() : " in " + zone);
    case SimOrder::Kind::MatchDebug:
        return text + "match_debug " + command + " " + std::to_string(command == "insurgents" ? count : amount);
    case SimOrder::Kind::Tutorial:
        // ReadWait lets a wait name just one thing, so the tests can run in sequence: the trained
        // flag, then a non-empty bubble, and what remains must be the module.
        if (action == "wait")
            return text + "tutorial wait "
                + (trained               ? "trained " + PartyName(party)
                        : bubble.empty() ? module
                                         : (clickable ? "clickable bubble \"" : "bubble \"") + bubble + "\"");
        // The word "ok" can be fixed in the text because ReadOrder accepts "whenever" for that
        // action alone.
        if (!whenever.empty()) return text + "tutorial ok whenever \"" + whenever + "\"";
        // Fields the action does not use are empty and drop out with their leading space, so a tap
        // gives "turn 0 tutorial tap Uniform" and a close ends after the action.
        return text + "tutorial " + action + (zone.empty() ? std::string() : " " + zone)
            + (tab.empty() ? std::string() : " " + tab) + (initiative.empty() ? std::string() : " " + initiative);
    }
    return text;
}

// Gives back either the complete sorted script or nothing; orders read before a bad one are
// dropped with it. An empty "orders" list is valid and yields a script without orders.
std::optional<SimOrders> SimOrders::FromJsonText(std::string_view text, std::string& error)
{
    // Tested before parsing, so that no time or memory goes into a document that would be refused
    // anyway. LoadFile applies the same limit while reading, but text handed in directly meets it
    // only here.
    if (text.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    eng::IoValue<Json> parsed = eng::ParseJson(text);
    if (parsed.HasError()) {
        error = "not valid JSON: " + parsed.ErrorText();
        return std::nullopt;
    }
    Json document = std::move(parsed.Value());
    // The order of the tests matters: operator[] on a non-const document would insert a missing
    // key, or throw on a value such as a number or a list, so it is reached only once the object
    // is known to hold "orders".
    if (!document.is_object() || !document.contains("orders") || !document["orders"].is_array()) {
        error = "no \"orders\" list";
        return std::nullopt;
    }
    // A reference into `document`, which therefore has to stay alive and unchanged until the loop
    // is done.
    const Json& list = document["orders"];
    if (list.size() > kMaxOrders) {
        error = "holds " + std::to_string(list.size()) + " orders, more than " + std::to_string(kMaxOrders);
        return std::nullopt;
    }
    SimOrders script;
    script.orders.reserve(list.size());
    size_t index = 0;
    int64_t units = 0;
    for (const Json& entry : list) {
        // Raised before the entry is read, so errors count from 1, and they count places in the
        // file because sorting happens only after the loop.
        ++index;
        // A new string for each entry, which gives ReadOrder the empty `error` it depends on.
        std::string why;
        std::optional<SimOrder> order = ReadOrder(entry, why);
        if (!order) {
            error = "order " + std::to_string(index) + " " + why;
            return std::nullopt;
        }
        // Only train and grant orders add to the total; the counts of insurgent moves and debug
        // commands do not. Twenty grants of 100 reach 2000 and pass, and one more unit in the next
        // order stops the file with: order 21 trains unit 2001.
        if (order->kind == SimOrder::Kind::Train || order->kind == SimOrder::Kind::Grant) units += order->count;
        if (units > kMaxUnits) {
            error = "order " + std::to_string(index) + " trains unit " + std::to_string(units) + ", more than the "
                + std::to_string(kMaxUnits) + " units a file may train";
            return std::nullopt;
        }
        script.orders.push_back(std::move(*order));
    }
    // The sort must be stable, because orders of one turn run in file order and a tutorial wait
    // holds back those after it. Orders for turns 40, 30, 45 and 30 become 30, 30, 40 and 45, with
    // the two for turn 30 in the sequence they were written.
    std::stable_sort(script.orders.begin(), script.orders.end(),
        [](const SimOrder& a, const SimOrder& b) { return a.turn < b.turn; });
    return script;
}

std::optional<SimOrders> SimOrders::LoadFile(const std::filesystem::path& path, std::string& error)
{
    const std::string named = "orders file \"" + path.string() + "\"";
    // This overload reports trouble through its result instead of throwing, so a bad path ends in
    // an error text like the other failures. It also follows symbolic links, which lets a link to
    // a regular file pass the checks below.
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::status(path, status_error);
    if (!std::filesystem::exists(status)) {
        error = named + " cannot be read: it does not exist";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = named + " is a folder, not a file";
        return std::nullopt;
    }
    // A FIFO would block the run for ever and a device never ends: only a regular file holds orders.
    if (!std::filesystem::is_regular_file(status)) {
        error = named + " cannot be read: it is not a regular file";
        return std::nullopt;
    }
    // The size limit goes along with the read, so an oversized file is turned down by the same
    // bound that FromJsonText uses.
    const eng::IoValue<std::string> read = eng::ReadFileText(path, kMaxFileBytes);
    if (read.HasError()) {
        error = named + " cannot be read: " + read.ErrorText();
        return std::nullopt;
    }
    const std::string& text = read.Value();
    std::string why;
    // The reason is collected separately so that the file's name can go in front, as in: orders
    // file "a.json": order 3 needs "zone" as a non-empty text.
    std::optional<SimOrders> script = FromJsonText(text, why);
    if (!script) error = named + ": " + why;
    return script;
}

// Writes the orders in the sequence of the vector. Within an entry the keys come out sorted by
// name, as this JSON type keeps its objects, and not in the order they are set below.
std::string SimOrders::ToJsonText() const
{
    // Made an array explicitly, because a default Json is null: a script without orders would
    // otherwise be written as "orders": null, which FromJsonText refuses.
    Json list = Json::array();
    for (const SimOrder& order : orders) {
        Json entry = { { "turn", order.turn } };
        // The names written under "order" have to match the ones ReadOrder compares with, letter
        // for letter.
        switch (order.kind) {
        case SimOrder::Kind::Train:
        case SimOrder::Kind::Grant:
            entry["order"] = order.kind == SimOrder::Kind::Train ? "train" : "grant";
            entry["count"] = order.count;
            // This asks whether a value is present, not whether it is non-zero, so a grant with 0
            // training turns keeps its "turns": 0.
            if (order.trainingTurns) entry["turns"] = *order.trainingTurns;
            break;
        case SimOrder::Kind::Deploy:
            entry["order"] = "deploy";
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::Move:
            entry["order"] = "move";
            entry["from"] = order.from;
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::Decide:
            entry["order"] = "decide";
            entry["decision"] = order.decision;
            entry["option"] = order.option;
            break;
        case SimOrder::Kind::Buy:
            entry["order"] = "buy";
            entry["initiative"] = order.initiative;
            break;
        case SimOrder::Kind::Priority:
            entry["order"] = "priority";
            entry["zone"] = order.zone;
            entry["priority"] = order.priority;
            break;
        case SimOrder::Kind::Forfeit:
            entry["order"] = "forfeit";
            break;
        case SimOrder::Kind::Gift:
            entry["order"] = "gift";
            entry["gift"] = order.gift;
            break;
        case SimOrder::Kind::Ability:
            entry["order"] = "ability";
            entry["ability"] = order.ability;
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::OpenGifts:
            entry["order"] = "open_gifts";
            break;
        case SimOrder::Kind::Chat:
            entry["order"] = "chat";
            entry["text"] = order.line;
            break;
        case SimOrder::Kind::PingOwn:
            entry["order"] = "ping_own";
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::Card:
            entry["order"] = "card";
            entry["card"] = order.card;
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::Request:
            entry["order"] = "request";
            entry["support"] = order.support;
            entry["zone"] = order.zone;
            break;
        case SimOrder::Kind::Speed:
            entry["order"] = "speed";
            entry["speed"] = order.speed;
            break;
        case SimOrder::Kind::CampaignVote:
            entry["order"] = "campaign_vote";
            break;
        case SimOrder::Kind::InsurgentMove:
            entry["order"] = "insurgent_move";
            entry["from"] = order.from;
            entry["zone"] = order.zone;
            entry["count"] = order.count;
            entry["tunnel"] = order.tunnel;
            break;
        case SimOrder::Kind::SaveNamed:
            entry["order"] = "save_named";
            break;
        case SimOrder::Kind::Debug:
            entry["order"] = "debug";
            entry["change"] = order.change;
            // Zone and sign are written only when they differ from their defaults; leaving them
            // out reads back as no zone and a sign of 1. An empty zone must not be written, since
            // ReadText would refuse it.
            if (!order.zone.empty()) entry["zone"] = order.zone;
            if (order.sign != 1) entry["sign"] = order.sign;
            break;
        case SimOrder::Kind::MatchDebug:
            entry["order"] = "match_debug";
            entry["command"] = order.command;
            // Only the number that belongs to the command is written, under the key ReadOrder
            // looks for with that command.
            if (order.command == "insurgents")
                entry["count"] = order.count;
            else
                entry["amount"] = order.amount;
            break;
        case SimOrder::Kind::DeleteSave:
            entry["order"] = "delete_save";
            entry["index"] = order.saveIndex;
            break;
        case SimOrder::Kind::Tutorial:
            entry["order"] = "tutorial";
            entry["action"] = order.action;
            if (!order.from.empty()) entry["from"] = order.from;
            if (!order.zone.empty()) entry["zone"] = order.zone;
            if (!order.tab.empty()) entry["tab"] = order.tab;
            if (!order.initiative.empty()) entry["initiative"] = order.initiative;
            // These fields are read for a wait alone. The turn limit is always written, so a wait
            // that relied on the default comes out with an explicit "turns": 30.
            if (order.action == "wait") {
                if (!order.module.empty()) entry["module"] = order.module;
                if (!order.bubble.empty()) entry["bubble"] = order.bubble;
                if (order.clickable) entry["click"] = true;
                if (order.trained) entry["trained"] = PartyName(order.party);
                entry["turns"] = order.withinTurns;
            }
            break;
        }
        const bool partyless = order.kind == SimOrder::Kind::Gift || order.kind == SimOrder::Kind::Ability
            || order.kind == SimOrder::Kind::OpenGifts || order.kind == SimOrder::Kind::MatchDebug;
        // Among tutorial orders only a "deploy" gets a "party" key; a wait for a trained unit has
        // already written its party under "trained".
        if (order.kind != SimOrder::Kind::Priority && order.kind != SimOrder::Kind::Forfeit && !partyless
            && (order.kind != SimOrder::Kind::Tutorial || order.action == "deploy"))
            entry["party"] = PartyName(order.party);
        list.push_back(std::move(entry));
    }
    // The inner braces form one key and value pair, which makes the result an object and not a
    // list. It is indented by two spaces and closed with a line break.
    return Json { { "orders", std::move(list) } }.dump(2) + "\n";
}

} // namespace korvun::sim
