#pragma once

#include "game/map/MapAgents.h"
#include "game/tokens/Vehicle.h"

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"

#include <string>
#include <vector>

namespace korvun::game {

/// The plane that brings a soldier unit in: it flies from the middle of the map's west edge to its zone's
/// centre, drops the unit there (an international one for the international party, a national one
/// otherwise) and fades away. Saved while it is still on its way; a loaded plane flies on from where it was, or
/// the whole route again from a file that does not say where.
class CarrierPlane : public IVehicle {
    ENG_SCRIPT(CarrierPlane, 20)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    static constexpr const char* kTemplate = "prefabs/tokens/CarrierPlane";
    static constexpr const char* kInternationalUnit = "prefabs/tokens/IntSoldier";
    static constexpr const char* kNationalUnit = "prefabs/tokens/NatSoldier";

    /// Sends a plane from the world's vehicle list to drop a unit of the party, with that attachment, in the zone;
    /// none when the world has no vehicle list or no plane.
    static CarrierPlane* Send(
        WorldController& world, ZoneController& target, Partisan party, AttachmentType attachment);

    void Dispatch(WorldController& world, ZoneController& target, Partisan party);
    void OnLoad(WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool KeepsCourse() const override { return true; }
    bool Saved() const override { return !deployed && !destroy; }
    /// One frame of flight by the game-time step.
    void Fly(float dt);
    /// The unit template the plane drops for a party.
    static const char* UnitFor(Partisan party);
    /// The name of the plane's save chapter.
    std::string ChapterName() const;

    AgentProperties agent { 400.0f, 15.0f, 0.0f };
    WorldController* world = nullptr;
    Partisan party = Partisan::International;
    /// What the dropped unit carries (a specialist's kit, a tank), none for a plain soldier.
    AttachmentType attachment = AttachmentType::None;
    bool deployed = false;
    bool flying = false;
    std::vector<eng::Vector2> path;
    size_t point = 0;
    eng::Vector2 direction;
    float heading = 0.0f;

protected:
    void OnFrame() override;

private:
    void Deliver();

    korvun::engine::Interpolator<float> fader { 1.0f, 0.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
};

} // namespace korvun::game
