#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <map>
#include <string>
#include <vector>

namespace korvun::game {

/// Finds, among a scene's registered receivers, the member of a message's exact name marked for the network,
/// checks it, calls or sets it, and remembers the first match for later messages of that name.
class MessageDispatch {
public:
    /// The member and the object it belongs to, as the caches keep them.
    struct MethodBundle {
        const ReceiverMember* method = nullptr;
        const void* classInfo = nullptr;
    };
    struct PropertyBundle {
        const ReceiverMember* property = nullptr;
        const void* classInfo = nullptr;
    };

    /// The receivers in their configured order; null entries (objects without the receiver interface) are skipped.
    void SetReceivers(std::vector<IKorvunPacketReceiver*> receivers) { m_receivers = std::move(receivers); }
    const std::vector<IKorvunPacketReceiver*>& receivers() const { return m_receivers; }
    /// Forgets every resolved name.
    void ClearCaches();

    /// True when at least one receiver method was called.
    bool HandleMethodPacket(const KorvunPacket& packet);
    /// True when at least one receiver field was set.
    bool HandlePropertyPacket(const KorvunPacket& packet);

    const std::map<std::string, MethodBundle, std::less<>>& methodDictionary() const { return m_methodDictionary; }
    const std::map<std::string, PropertyBundle, std::less<>>& propertyDictionary() const
    {
        return m_propertyDictionary;
    }

private:
    std::vector<IKorvunPacketReceiver*> m_receivers;
    std::map<std::string, MethodBundle, std::less<>> m_methodDictionary;
    std::map<std::string, PropertyBundle, std::less<>> m_propertyDictionary;
};

} // namespace korvun::game
