#pragma once

#include "game/decisions/GameDecisions.h"
#include "game/decisions/PartnerGame.h"
#include "game/world/WorldSimulation.h"

#include <string>
#include <vector>

namespace korvun::game::test {

/// One side of two co-operative games in one process: what this game sends is delivered at once to the other
/// game's decisions, as the match's transport would deliver it, and kept for the test to read.
class InProcessPartner : public PartnerGame {
public:
    InProcessPartner(GameDecisions& partner, WorldSimulation& partnerRegion)
        : m_partner(partner)
        , m_partnerRegion(partnerRegion)
    {
    }

    void SendImmediateMethod(const RelayMessage& message) override
    {
        sent.push_back(message);
        if (connected) m_partner.ReceiveMethod(message);
    }
    void ChargeOpponentForAuthChange(float amount) override
    {
        charged.push_back(amount);
        if (connected) m_partnerRegion.auth_change_other += amount;
    }

    bool connected = true; ///< A disconnected transport drops what is sent.
    std::vector<RelayMessage> sent;
    std::vector<float> charged;

private:
    GameDecisions& m_partner;
    WorldSimulation& m_partnerRegion;
};

} // namespace korvun::game::test
