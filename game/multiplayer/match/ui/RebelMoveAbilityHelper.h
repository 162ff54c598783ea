#pragma once

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::game {
class WorldController;
}

namespace korvun::ui {

class MultiplayerMinimapZone;
class MultiplayerMinimapZoneRaycaster;

/// The competitive match's tool that moves the other region's insurgents: from an insurgent-held zone of the
/// opponent minimap to its neighbours, or to any tunnel zone from a tunnel, at most five a drop. A move into a
/// zone the insurgents do not hold is an attack, and its origin stays blocked until the other game reports
/// that every march from it has ended.
class RebelMoveAbilityHelper {
public:
    static constexpr int32_t MAX_REBELS_SENT_PER_ZONE = 5;
    /// The other game is told of one move: origin, target (their indexes there), tunnel, insurgents sent.
    using SendMove = std::function<void(int32_t, int32_t, bool, int32_t)>;

    RebelMoveAbilityHelper(korvun::game::WorldController& world, eng::Transform& footprintParent,
        MultiplayerMinimapZoneRaycaster& zoneRaycaster);

    /// One drop of the move button's token on a zone; true keeps the tool armed for another drop.
    bool ProcessAbilityDrop(MultiplayerMinimapZone* highlighted);
    void FinishSelectingTargets();
    void Cancel() { FinishSelectingTargets(); }
    void Reset();
    int32_t GetTotalRebelsSent() const;
    void SendToSelectedTargets(MultiplayerMinimapZone& zone, int32_t amount);
    /// The footprints from the origin to the pointed zone, every frame.
    void UpdateFootprints();
    void RemoveFootprints();
    /// The other game's reports: the marches from the origin have ended, or one of them has.
    void ReceiveRebelMoveFinished(MultiplayerMinimapZone* fromZone);
    void ReceiveRebelMoveAllowed(MultiplayerMinimapZone* fromZone);
    size_t footprintsShown() const;

    MultiplayerMinimapZone* fromZone = nullptr;
    std::map<MultiplayerMinimapZone*, int32_t> targetZones;
    std::vector<bool> targetSent;
    int32_t initialRebels = 0;
    std::vector<eng::Handle<eng::Image>> spawnedPrints;

    SendMove sendMove;
    /// The refusal sound.
    std::function<void()> refuse;
    /// Analytics of a finished selection: the kind's text and the insurgents sent.
    std::function<void(int32_t)> recordMove;
    /// The move spent for a turn when no attack was made.
    std::function<void()> spendMove;
    /// The launch is co-operative: the tool does nothing.
    std::function<bool()> isCoop;

private:
    korvun::game::WorldController& m_world;
    eng::Transform& m_footprintParent;
    MultiplayerMinimapZoneRaycaster& m_zoneRaycaster;
};

} // namespace korvun::ui
