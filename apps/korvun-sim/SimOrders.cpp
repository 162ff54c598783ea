#include "apps/korvun-sim/SimOrders.h"

#include "game/tokens/Deployment.h"
#include "game/tokens/Token.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace korvun::sim {

using korvun::game::Deployment;
using korvun::game::Partisan;
using korvun::game::Token;
using korvun::game::WorldController;
using korvun::game::ZoneController;

namespace {

using Json = nlohmann::json;

std::optional<Partisan> PartyNamed(const std::string& name)
{
    if (name == "International") return Partisan::International;
    if (name == "National") return Partisan::National;
    if (name == "Expert") return Partisan::Expert;
    return std::nullopt;
}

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

/// A whole number field; `low` is the smallest allowed.
bool ReadWhole(const Json& order, const char* key, int64_t low, int64_t& value, std::string& error)
{
    const auto found = order.find(key);
    if (found == order.end()) {
        error = std::string("has no \"") + key + "\"";
        return false;
    }
    if (!found->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    value = found->get<int64_t>();
    if (value < low) {
        error = std::string("\"") + key + "\" is below " + std::to_string(low);
        return false;
    }
    return true;
}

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

std::optional<SimOrder> ReadOrder(const Json& entry, std::string& error)
{
    if (!entry.is_object()) {
        error = "is not an object";
        return std::nullopt;
    }
    SimOrder order;
    if (!ReadWhole(entry, "turn", 0, order.turn, error)) return std::nullopt;
    std::string kind;
    if (!ReadText(entry, "order", kind, error)) return std::nullopt;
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
    if (kind == "train") {
        order.kind = SimOrder::Kind::Train;
        if (entry.contains("count")) {
            int64_t count = 0;
            if (!ReadWhole(entry, "count", 1, count, error)) return std::nullopt;
            if (count > 100) {
                error = "\"count\" is above 100";
                return std::nullopt;
            }
            order.count = static_cast<int32_t>(count);
        }
        if (entry.contains("turns")) {
            int64_t turns = 0;
            if (!ReadWhole(entry, "turns", 0, turns, error)) return std::nullopt;
            if (turns > 1000) {
                error = "\"turns\" is above 1000";
                return std::nullopt;
            }
            order.trainingTurns = static_cast<int32_t>(turns);
        }
    } else if (kind == "deploy") {
        order.kind = SimOrder::Kind::Deploy;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
    } else if (kind == "move") {
        order.kind = SimOrder::Kind::Move;
        if (!ReadText(entry, "from", order.from, error)) return std::nullopt;
        if (!ReadText(entry, "zone", order.zone, error)) return std::nullopt;
    } else {
        error = "has the unknown order \"" + kind + "\" (train, deploy or move)";
        return std::nullopt;
    }
    return order;
}

std::string Describe(const SimOrder& order)
{
    std::string text = "turn " + std::to_string(order.turn) + " ";
    switch (order.kind) {
    case SimOrder::Kind::Train:
        return text + "train " + PartyName(order.party);
    case SimOrder::Kind::Deploy:
        return text + "deploy " + PartyName(order.party) + " to " + order.zone;
    case SimOrder::Kind::Move:
        return text + "move from " + order.from + " to " + order.zone;
    }
    return text;
}

/// The unit of a move order: the first movable token standing in the zone.
Token* UnitIn(ZoneController& zone)
{
    for (Token* token : zone.tokens)
        if (token != nullptr && !token->lockMovement && !token->destroyAndDissipate) return token;
    return nullptr;
}

/// Carries out one order; empty when done, else why not.
std::string CarryOut(const SimOrder& order, WorldController& world)
{
    Deployment* queue = Deployment::Of(&world);
    switch (order.kind) {
    case SimOrder::Kind::Train: {
        if (queue == nullptr) return "the world has no training queue";
        const korvun::game::WorldSimulation& region = *world.simulation;
        const int32_t turns
            = order.trainingTurns.value_or(order.party == Partisan::National ? region.nat_soldier_train_time
                    : order.party == Partisan::International                 ? region.int_soldier_train_time
                                                                             : 5);
        queue->SpawnTrainee(order.count, order.party, turns);
        return {};
    }
    case SimOrder::Kind::Deploy: {
        if (queue == nullptr) return "the world has no training queue";
        ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        Deployment::Trainee* trainee = nullptr;
        for (const std::unique_ptr<Deployment::Trainee>& candidate : queue->trainees)
            if (candidate && !candidate->isTraining() && candidate->party == order.party
                && candidate->token == nullptr) {
                trainee = candidate.get();
                break;
            }
        if (trainee == nullptr) return "no trained unit of the party";
        if (!queue->IsApplicable(*trainee, *zone)) return "the zone does not accept the unit";
        if (queue->Drop(*trainee, zone, zone->position(), korvun::game::FailReason::None) == nullptr)
            return "the unit has no template";
        return {};
    }
    case SimOrder::Kind::Move: {
        ZoneController* from = world.FindZone(order.from);
        ZoneController* to = world.FindZone(order.zone);
        if (from == nullptr) return "no zone \"" + order.from + "\"";
        if (to == nullptr) return "no zone \"" + order.zone + "\"";
        Token* unit = UnitIn(*from);
        if (unit == nullptr) return "no movable unit stands there";
        const eng::Vector2 back = unit->position();
        unit->TryPlaceAt(to->position());
        if (!unit->MoveTokenToZone(to)) {
            unit->Relocate(back);
            return "the unit may not go there";
        }
        return {};
    }
    }
    return "unknown order";
}

} // namespace

std::optional<SimOrders> SimOrders::FromJsonText(std::string_view text, std::string& error)
{
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || !document.contains("orders") || !document["orders"].is_array()) {
        error = "no \"orders\" list";
        return std::nullopt;
    }
    SimOrders script;
    size_t index = 0;
    for (const Json& entry : document["orders"]) {
        ++index;
        std::string why;
        std::optional<SimOrder> order = ReadOrder(entry, why);
        if (!order) {
            error = "order " + std::to_string(index) + " " + why;
            return std::nullopt;
        }
        script.orders.push_back(*order);
    }
    std::stable_sort(script.orders.begin(), script.orders.end(),
        [](const SimOrder& a, const SimOrder& b) { return a.turn < b.turn; });
    return script;
}

std::optional<SimOrders> SimOrders::LoadFile(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "orders file \"" + path.string() + "\" cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    std::optional<SimOrders> script = FromJsonText(text.str(), why);
    if (!script) error = "orders file \"" + path.string() + "\": " + why;
    return script;
}

std::string SimOrders::CheckZones(const WorldController& world) const
{
    for (const SimOrder& order : orders)
        for (const std::string* name : { &order.zone, &order.from })
            if (!name->empty() && world.FindZone(*name) == nullptr)
                return Describe(order) + ": the level has no zone \"" + *name + "\"";
    return {};
}

size_t CarryOutOrders(const SimOrders& script, size_t next, int64_t turn, WorldController& world, OrderLog& log)
{
    while (next < script.orders.size() && script.orders[next].turn <= turn) {
        const SimOrder& order = script.orders[next++];
        const std::string refusal = CarryOut(order, world);
        if (refusal.empty())
            ++log.done;
        else
            log.refused.push_back(Describe(order) + ": " + refusal);
    }
    return next;
}

} // namespace korvun::sim
