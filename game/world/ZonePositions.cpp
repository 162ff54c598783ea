/*
 * Turns a zone's five named spots into world positions: an enabled record gives its stored
 * position times the stretch, a disabled one a random position from the owning zone. The zone is
 * looked up among the parents on creation and again on demand, and work that needs it throws if
 * there is none.
 */
#include "game/world/ZonePositions.h"

#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <stdexcept>

namespace korvun::game {

using korvun::engine::Log;

void ZonePositions::Position::Reflect(eng::Fields& f)
{
    f.Add("type", type);
    f.Add("position", position);
    f.Add("enabled", enabled);
}

// A record's type defaults to RebelBase, so without these lines GetPosition would match no record
// for the other four types.
ZonePositions::ZonePositions()
{
    rebelBase.type = Type::RebelBase;
    fort.type = Type::Fort;
    cave.type = Type::Cave;
    lip.type = Type::Lip;
    opiumField.type = Type::OpiumField;
}

void ZonePositions::Reflect(eng::Fields& f)
{
    f.Add("rebelBase", rebelBase);
    f.Add("fort", fort);
    f.Add("cave", cave);
    f.Add("lip", lip);
    f.Add("opiumField", opiumField);
}

void ZonePositions::OnCreated()
{
    if (zone == nullptr) zone = GetEntity().GetInParents<ZoneController>(true);
}

ZoneController& ZonePositions::OwningZone()
{
    if (zone == nullptr) zone = GetEntity().GetInParents<ZoneController>(true);
    if (zone == nullptr) throw std::logic_error("zone positions on an object that is no zone: " + GetEntity().name);
    return *zone;
}

std::vector<ZonePositions::Position*> ZonePositions::GetAll(bool enabledOnly)
{
    std::vector<Position*> all;
    for (Position* pos : { &rebelBase, &fort, &cave, &lip, &opiumField })
        if (!enabledOnly || pos->enabled) all.push_back(pos);
    return all;
}

eng::Vector2 ZonePositions::GetPosition(Type type)
{
    for (Position* pos : GetAll(false))
        if (pos->type == type) return PositionOrRandom(*pos);
    Log::Error("Unknown position for type '{0}'. Returning random instead.", static_cast<int32_t>(type));
    return OwningZone().RandomPosition(8);
}

eng::Vector2 ZonePositions::PositionOrRandom(const Position& pos)
{
    // A record at (10,20) with a stretch of (1.5,2) gives (15,40); the record itself stays
    // unstretched.
    if (pos.enabled) return { pos.position.x * stretch.x, pos.position.y * stretch.y };
    return OwningZone().RandomPosition(8);
}

void ZonePositions::Stretch(eng::Vector2 factors)
{
    // Replaces the earlier factors instead of multiplying them, so stretching by 2 twice still
    // gives 2.
    stretch = factors;
    didStretch = true;
}

void ZonePositions::Reset()
{
    zone = GetEntity().GetInParents<ZoneController>(true);
    ZoneController& owner = OwningZone();
    // Scatters disabled records too and leaves their enabled flags alone; only a marker found
    // below switches one on.
    for (Position* pos : GetAll(false))
        pos->position = owner.polygon.RandomPoint();
    // Older maps marked the cave and the dam with child objects of these names.
    std::vector<eng::Entity*> imported;
    for (eng::Transform* child : GetEntity().GetTransform().Children()) {
        eng::Entity& marker = child->GetEntity();
        const eng::Vector3 p = marker.GetTransform().Position();
        if (marker.name == "Cave") {
            cave.position = { p.x, p.y };
            cave.enabled = true;
            Log::Debug("Legacy import cave position");
            imported.push_back(&marker);
        } else if (marker.name == "Dam") {
            lip.position = { p.x, p.y };
            lip.enabled = true;
            Log::Debug("Legacy import dam (lip) position");
            imported.push_back(&marker);
        }
    }
    // Destroyed after the walk, so the child list is not changed while it is being iterated.
    for (eng::Entity* marker : imported)
        eng::Destroy(*marker);
}

} // namespace korvun::game
