/*
 * Links the decisions of two games over the network, in both directions. Outgoing relays and
 * reputation charges are sent as immediate methods to the other player. For incoming ones the
 * constructor registers a handler under each name in GameDecisions::RelayReceivers, which rebuilds
 * a RelayMessage and passes it to ReceiveMethod. The handlers keep references to the decisions and
 * the region, so both must outlive this object.
 */
#include "game/multiplayer/match/play/TransportPartnerGame.h"

#include "game/decisions/GameDecisions.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/world/WorldSimulation.h"

#include <string>
#include <utility>

namespace korvun::game {

namespace {

/// The call of a relay receiver with its parameters as they arrived: whole numbers stay whole.
std::function<bool(const PacketValues&)> RelayCall(GameDecisions& decisions, std::string name)
{
    return [&decisions, name = std::move(name)](const PacketValues& values) {
        RelayMessage message { name, {} };
        for (const PacketValue& value : values) {
            // The type that arrived decides the parameter's type, so 3 stays an int32_t and 3.0 a
            // float. A value of another type drops the whole call before the decisions see it.
            if (const int32_t* whole = value.As<int32_t>())
                message.parameters.emplace_back(*whole);
            else if (const float* fraction = value.As<float>())
                message.parameters.emplace_back(*fraction);
            else
                return false;
        }
        return decisions.ReceiveMethod(message);
    };
}

// Method needs its parameter types at compile time, but the relay table gives only a count at run
// time. Each specialisation covers one count and takes raw PacketValues, leaving the type check to
// RelayCall.
template <size_t N> struct Arity;
template <> struct Arity<0> {
    static void Add(ReceiverMembers& members, std::string name, std::function<bool(const PacketValues&)> call)
    {
        // The bool from the call is dropped here, as the handler's type returns nothing.
        members.Method<>(name, std::function<void()>([call] { call({}); }));
    }
};
template <> struct Arity<1> {
    static void Add(ReceiverMembers& members, std::string name, std::function<bool(const PacketValues&)> call)
    {
        members.Method<PacketValue>(name, std::function<void(PacketValue)>([call](PacketValue a) { call({ a }); }));
    }
};
template <> struct Arity<2> {
    static void Add(ReceiverMembers& members, std::string name, std::function<bool(const PacketValues&)> call)
    {
        members.Method<PacketValue, PacketValue>(
            name, std::function<void(PacketValue, PacketValue)>([call](PacketValue a, PacketValue b) {
                call({ a, b });
            }));
    }
};

} // namespace

TransportPartnerGame::TransportPartnerGame(
    SteamNetworkManager& network, GameDecisions& decisions, WorldSimulation& region)
    : m_network(network)
{
    for (const auto& [name, parameters] : GameDecisions::RelayReceivers()) {
        std::string named(name);
        std::function<bool(const PacketValues&)> call = RelayCall(decisions, named);
        // At most one of these matches. A relay with more parameters needs a new Arity
        // specialisation and a line here, or it is not registered.
        if (parameters == 0) Arity<0>::Add(m_members, named, call);
        if (parameters == 1) Arity<1>::Add(m_members, named, call);
        if (parameters == 2) Arity<2>::Add(m_members, named, call);
    }
    // Amounts add up until the region uses them: -1.5 and then -0.5 make -2.
    m_members.Method<float>("CoopChangeAuthRemote",
        std::function<void(float)>([&region](float amount) { region.auth_change_other += amount; }));
}

void TransportPartnerGame::SendImmediateMethod(const RelayMessage& message)
{
    PacketValues values;
    // Each value keeps its own type and its place, which RelayCall on the other side depends on.
    for (const RelayParameter& parameter : message.parameters)
        std::visit([&values](auto value) { values.emplace_back(value); }, parameter);
    m_network.SendImmediateMethod(KorvunPacket::Target::Player, message.receiver, std::move(values));
}

void TransportPartnerGame::ChargeOpponentForAuthChange(float amount)
{
    m_network.SendImmediateMethod(KorvunPacket::Target::Player, "CoopChangeAuthRemote", { amount });
}

} // namespace korvun::game
