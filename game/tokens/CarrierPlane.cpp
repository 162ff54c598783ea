/*
 * Flies a plane in a straight line to a zone, drops one soldier unit there and fades out. Send
 * takes a plane from the vehicle list and Dispatch lays the route; after that OnFrame drives Fly,
 * which calls Deliver on arrival and finally marks the plane for removal. Saving is split in two:
 * Serialize keeps the party and flight figures, SerializeCourse the cargo and the place on the
 * route. On loading, the course has to be read after OnLoad has dispatched the plane again,
 * because Dispatch builds the path it is checked against and resets the point, position and
 * heading it restores.
 */
#include "game/tokens/CarrierPlane.h"

#include "game/map/MapPath.h"
#include "game/tokens/Token.h"
#include "game/tokens/VehicleSystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::InterpolatorExtensions;
using korvun::engine::Log;
using korvun::engine::Phase;

const char* CarrierPlane::UnitFor(Partisan party)
{
    return party == Partisan::International ? kInternationalUnit : kNationalUnit;
}

// The name follows from the entity's object path, so a saved chapter is found again only by a
// plane standing under the same path.
std::string CarrierPlane::ChapterName() const
{
    return "CarrierPlane-" + korvun::Utils::GetObjectPath(&GetEntity());
}

CarrierPlane* CarrierPlane::Send(
    WorldController& world_controller, ZoneController& target, Partisan partisan, AttachmentType carried)
{
    auto* vehicles = world_controller.GetEntity().Get<VehicleSystem>();
    CarrierPlane* plane = vehicles != nullptr ? vehicles->Spawn<CarrierPlane>(kTemplate) : nullptr;
    if (plane == nullptr) return nullptr;
    // Dispatch leaves the attachment alone, so it has to be set here for Deliver to find it.
    plane->attachment = carried;
    plane->Dispatch(world_controller, target, partisan);
    return plane;
}

// Resets the whole flight state, so it serves a new plane and a loaded one alike. The target must
// outlive the flight, since its address is kept for Deliver.
void CarrierPlane::Dispatch(WorldController& world_controller, ZoneController& target, Partisan partisan)
{
    auto* sprite = GetEntity().Get<eng::SpriteRenderer>();
    if (sprite != nullptr) sprite->enabled = false;
    zone = &target;
    world = &world_controller;
    party = partisan;
    deployed = false;
    // The map is centred on zero, so half the width to the left is the west edge: a width of 1024
    // starts the plane at x = -512, y = 0.
    const float width = world_controller.meta != nullptr ? world_controller.meta->worldsize.x : 1024.0f;
    path = { { -0.5f * width, 0.0f }, target.position() };
    point = 0;
    eng::Transform& transform = GetEntity().GetTransform();
    transform.SetLocalPosition({ path[0].x, path[0].y, transform.LocalPosition().z });
    fader = korvun::engine::Interpolator<float>(1.0f, 0.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f);
    fader.Stop(-1);
    // The direction comes first because the heading is worked out from it, along with the starting
    // angle of the picture.
    direction = PathWalk::UnitToward(path[0], path[1]);
    heading = korvun::Utils::SetFacing(direction, agent.startingAngle);
    transform.SetLocalEulerAngles({ 0.0f, 0.0f, heading });
    if (sprite != nullptr) {
        sprite->color.a = 1.0f;
        sprite->enabled = true;
    }
    GetEntity().SetActive(true);
    flying = true;
}

void CarrierPlane::OnLoad(WorldController& world_controller)
{
    world = &world_controller;
    // Without a zone there is no route, so the plane is not dispatched here.
    if (zone != nullptr) Dispatch(world_controller, *zone, party);
}

void CarrierPlane::OnFrame()
{
    if (flying) Fly(Simulator::deltaTime());
}

void CarrierPlane::Deliver()
{
    // Set before the spawn is tried, so a failed drop is not repeated on the next frame. It also
    // makes Saved answer false, which keeps a plane that is only fading out of the saved game.
    deployed = true;
    Token* unit = world != nullptr && world->tokenSystem != nullptr && zone != nullptr
        ? world->tokenSystem->SpawnToken(*zone, zone->position(), UnitFor(party), true)
        : nullptr;
    if (unit != nullptr && attachment != AttachmentType::None) unit->AddAttachment(attachment);
    if (unit == nullptr)
        Log::Warning("Carrier plane {0} has no token collection to drop its unit into.", GetEntity().name);
    fader.FadeIn();
}

void CarrierPlane::Fly(float dt)
{
    // True means still under way. After arrival each frame passes this line, so the deployed flag
    // is what limits the drop to one unit while the fade runs.
    if (PathWalk::Fly(GetEntity().GetTransform(), path, point, direction, heading, agent, dt)) return;
    if (!deployed) Deliver();
    // The fade advances by the same game-time step as the flight; as long as it runs, its value
    // becomes the sprite's alpha.
    if (InterpolatorExtensions::Interpolate(fader, dt)) {
        if (auto* sprite = GetEntity().Get<eng::SpriteRenderer>()) sprite->color.a = fader;
        return;
    }
    // Delivered and faded: the vehicle list lets it go at its next pass.
    flying = false;
    destroy = true;
    GetEntity().SetActive(false);
}

void CarrierPlane::Serialize(Context& context, Phase phase)
{
    // A plane that has delivered or is marked for removal writes no chapter at all.
    if (phase == Phase::Saving && !Saved()) return;
    context.Chapter(ChapterName());
    // The party travels as a plain number and is turned into the enum only after the range check,
    // so a bad file cannot leave an invalid party behind.
    int32_t partyValue = static_cast<int32_t>(party);
    context.Serialize(partyValue);
    context.Serialize(agent.rotationSpeed);
    context.Serialize(agent.startingAngle);
    context.Serialize(agent.travelSpeed);
    if (phase != Phase::Loading) return;
    if (partyValue < 0 || partyValue > 2)
        throw DataFormatError("a carrier plane's party " + std::to_string(partyValue) + " is none of the three");
    // Written as negated comparisons so that NaN is refused too: every comparison with NaN is
    // false. A turning speed of zero is allowed, a travel speed of zero is not.
    if (!(agent.travelSpeed > 0.0f) || !(agent.rotationSpeed >= 0.0f))
        throw DataFormatError("a carrier plane cannot fly at " + std::to_string(agent.travelSpeed)
            + " units a second turning " + std::to_string(agent.rotationSpeed) + " degrees a second");
    party = static_cast<Partisan>(partyValue);
}

// The order of the values is the file format and must be the same for saving and loading. Heading
// and direction are read straight into the members, the rest into locals that are applied after
// the checks.
void CarrierPlane::SerializeCourse(Context& context, Phase phase)
{
    auto carried = static_cast<int32_t>(attachment);
    auto passed = static_cast<int32_t>(point);
    const eng::Vector3 at = GetEntity().GetTransform().LocalPosition();
    float x = at.x;
    float y = at.y;
    context.Serialize(carried).Serialize(passed).Serialize(x).Serialize(y);
    context.Serialize(heading).Serialize(direction.x).Serialize(direction.y);
    if (phase != Phase::Loading) return;
    if (carried < static_cast<int32_t>(AttachmentType::None)
        || carried > static_cast<int32_t>(AttachmentType::FieldOperative))
        throw DataFormatError("a carrier plane carries the attachment " + std::to_string(carried) + ", which is none");
    // A plane on its way has passed its first point and not its last: one past that has delivered and is not saved.
    if (passed < 0 || PathWalk::Finished(path, static_cast<size_t>(passed)))
        throw DataFormatError("a carrier plane on its way has passed point " + std::to_string(passed) + " of its "
            + std::to_string(path.size()));
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(heading) || !std::isfinite(direction.x)
        || !std::isfinite(direction.y))
        throw DataFormatError("a carrier plane stands nowhere on the map");
    attachment = static_cast<AttachmentType>(carried);
    // The cast cannot wrap, as negative values were refused above; -1 would otherwise become a
    // huge index.
    point = static_cast<size_t>(passed);
    // Only x and y are saved; the height keeps the value the transform already had.
    GetEntity().GetTransform().SetLocalPosition({ x, y, at.z });
    GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, heading });
}

} // namespace korvun::game
