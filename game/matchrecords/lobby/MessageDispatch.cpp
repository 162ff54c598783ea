/*
 * Routes a packet by its receiver name to the members that the receivers publish. The first packet
 * of a name searches all receivers and sub-receivers; later ones go straight to the remembered
 * member. Methods and fields take the same path but have separate caches. The caches hold plain
 * pointers into the receivers' member tables, and SetReceivers leaves them as they are, so whoever
 * replaces or destroys receivers must also call ClearCaches.
 */
#include "game/matchrecords/lobby/MessageDispatch.h"

#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;
using Kind = ReceiverMember::Kind;
using Reciever = NetworkReceiver::Reciever;

namespace {

bool MarkedAs(const ReceiverMember& member, Reciever kind)
{
    return member.mark.has_value() && member.mark->receiverType == kind;
}

/// A value that does not fit its member's type leaves the member alone.
bool Apply(const ReceiverMember& member, const PacketValues& values, const std::string& name)
{
    if (member.apply(values)) return true;
    Log::Warning("Packet {0} carries values that do not fit the receiver's parameters.", name);
    return false;
}

/// The searched objects in order: each component, then its sub-receivers.
struct Searched {
    const ReceiverMembers* members;
    const void* object;
    bool sub;
};

// Flattens the receivers into one list, whose order decides which match is cached. Receivers A,
// null and B, where A owns a1 and a null entry, give A, a1, B.
std::vector<Searched> SearchOrder(const std::vector<IKorvunPacketReceiver*>& receivers)
{
    std::vector<Searched> order;
    for (IKorvunPacketReceiver* receiver : receivers) {
        if (receiver == nullptr) continue;
        order.push_back({ &receiver->NetworkMembers(), receiver, false });
        for (IKorvunSubPacketReceiver* sub : receiver->NonMonoReceivers())
            if (sub != nullptr) order.push_back({ &sub->NetworkMembers(), sub, true });
    }
    return order;
}

} // namespace

void MessageDispatch::ClearCaches()
{
    m_methodDictionary.clear();
    m_propertyDictionary.clear();
}

bool MessageDispatch::HandleMethodPacket(const KorvunPacket& packet)
{
    const std::string& name = packet.receiverName();
    const PacketValues& values = packet.methodParameters();
    // A cached name calls only its remembered member. If two receivers take the first packet of a
    // name, both are called then, but only the earlier one for the next packet. The mark needs no
    // second check, because only marked members are cached.
    if (auto cached = m_methodDictionary.find(name); cached != m_methodDictionary.end()) {
        const ReceiverMember& method = *cached->second.method;
        // The counts must agree before the call, because the method's wrapper reads one value per
        // parameter by index.
        if (method.parameterCount != values.size()) {
            Log::Warning("Method {0} was found the parameter counts {1} and {2}(recieved) don't match", name,
                static_cast<int64_t>(method.parameterCount), static_cast<int64_t>(values.size()));
            return false;
        }
        return Apply(method, values, name);
    }
    if (m_receivers.empty()) return false;
    bool taken = false;
    for (const Searched& searched : SearchOrder(m_receivers)) {
        const ReceiverMember* method = searched.members->Find(name, Kind::Method);
        if (method == nullptr) continue;
        const char* prefix = searched.sub ? "Sub Method" : "Method";
        if (!MarkedAs(*method, Reciever::METHOD)) {
            Log::Warning(
                std::string(prefix) + " {0} was found but doesn't have the METHOD NetworkReceiver attribute.", name);
            continue;
        }
        if (method->parameterCount != values.size()) {
            Log::Warning(std::string(prefix) + " {0} was found the parameter counts {1} and {2}(recieved) don't match",
                name, static_cast<int64_t>(method->parameterCount), static_cast<int64_t>(values.size()));
            continue;
        }
        // A second match is reported but not refused: it is applied like the first.
        if (taken) Log::Warning("Packet was processed by multiple IKorvunPacketRecievers!");
        // A member whose values do not fit is not cached, so this alone does not settle the name
        // for later packets.
        if (!Apply(*method, values, name)) continue;
        // An existing entry is kept, so the earliest successful match in search order stays the
        // cached one.
        m_methodDictionary.try_emplace(name, MethodBundle { method, searched.object });
        taken = true;
    }
    return taken;
}

bool MessageDispatch::HandlePropertyPacket(const KorvunPacket& packet)
{
    const std::string& name = packet.receiverName();
    // The single value is wrapped in a list because fields and methods share one apply signature.
    // The list is never empty, so a field setter can read its front without a count check.
    const PacketValues values { packet.propertyValue() };
    if (auto cached = m_propertyDictionary.find(name); cached != m_propertyDictionary.end())
        return Apply(*cached->second.property, values, name);
    if (m_receivers.empty()) return false;
    bool taken = false;
    for (const Searched& searched : SearchOrder(m_receivers)) {
        const ReceiverMember* field = searched.members->Find(name, Kind::Field);
        if (field == nullptr) continue;
        if (!MarkedAs(*field, Reciever::PROPERTY)) {
            Log::Warning(std::string(searched.sub ? "Sub Property" : "Property")
                    + " {0} was found but doesn't have the PROPERTY NetworkReceiver attribute.",
                name);
            continue;
        }
        if (taken) Log::Warning("Packet was processed by multiple IKorvunPacketRecievers!");
        if (!Apply(*field, values, name)) continue;
        m_propertyDictionary.try_emplace(name, PropertyBundle { field, searched.object });
        taken = true;
    }
    return taken;
}

} // namespace korvun::game
