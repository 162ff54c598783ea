#pragma once

#include "game/tokens/Deployment.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenSystems.h"

#include "tests/game/decisions/DecisionsRig.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace korvun::game::test {

/// The decisions' rig with every token system (training queue, abilities, attachment bar) and every zone known
/// and quiet.
struct ArmedDecisionsRig : DecisionsRig {
    ArmedDecisionsRig()
    {
        AddTokenSystems(World());
        RevealAndQuietEveryZone(World());
    }
    /// The card of that decision forced in the zone; throws when it did not open, so a test stops there.
    std::shared_ptr<Card> Force(const std::string& ident, const std::string& zone = "Bravo")
    {
        if (!DecisionsRig::Force(ident, zone)) throw std::runtime_error("the card " + ident + " did not open");
        return card;
    }
    int32_t InTraining() const
    {
        const Deployment* queue = Deployment::Of(&World());
        return queue != nullptr ? queue->NumSoldiersInDeployment() : 0;
    }
};

} // namespace korvun::game::test
