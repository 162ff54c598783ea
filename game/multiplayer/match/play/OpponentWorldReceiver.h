#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/world/OpponentWorldInfo.h"

namespace korvun::game {

/// The other player's region summary as the transport sees it: every received field by its message name.
class OpponentWorldReceiver final : public IKorvunSubPacketReceiver {
public:
    explicit OpponentWorldReceiver(OpponentWorldInfo& info)
    {
        info.ForEachReceived([this](const char* name, auto& field) { m_members.Field(name, field); });
    }
    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    ReceiverMembers m_members;
};

} // namespace korvun::game
