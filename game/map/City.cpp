/*
 * Gives each zone with urban ground a town and fills it with walking dots. `AddCities` creates the
 * towns from the world's zone list, so the zones must be there first, and `Attach` gathers the
 * hexes and copies the dot template. The dots then come back to their city for goals, positions
 * and random draws. The city holds its dots by handle and checks each one before use, since a dot
 * may be gone.
 */
#include "game/map/City.h"

#include "game/map/CityDot.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

void City::Reflect(eng::Fields& f)
{
    f.Add("maxDots", maxDots).Min(0);
    f.Add("dotSpeed", dotSpeed);
    f.Add("_dotSize", m_dotSize);
    f.Add("dotsOffset", dotsOffset);
}

void City::Attach(ZoneController& zone)
{
    m_zone = &zone;
    // The seed depends only on the zone's index, so towns draw different sequences and a zone
    // starts the same one each time: index 3 gives 23774.
    m_rand.Seed(zone.index * 7919 + 17);
    // `AddCities` counts border hexes as urban ground, but they are left out here. A zone that is
    // urban only along its border therefore gets a town with an empty list, and
    // `RandomTraversablePosition` falls back to its centre.
    m_urban.clear();
    for (Hex* hex : zone.hexes())
        if (hex->terrain == Hex::Terrain::Urban && !hex->isBorder) m_urban.push_back(hex);
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(kDotTemplate);
    if (!original) return;
    const eng::Vector2 centre = zone.position();
    for (int32_t i = 0; i < maxDots; ++i) {
        eng::Entity& dot = eng::Copy(*original, &GetEntity().GetTransform());
        // Read from the first copy before it is rescaled below. `SetDotSize` multiplies this same
        // base, so repeated resizing does not compound.
        if (i == 0) originalDotScale = dot.GetTransform().LocalScale();
        dot.GetTransform().SetLocalPosition({ centre.x, centre.y, dotsOffset.z });
        dot.GetTransform().SetLocalScale(originalDotScale * m_dotSize);
        // Setting the pointer is enough: the dot starts walking in its own `OnFirstFrame`.
        if (CityDot* walker = dot.Get<CityDot>()) walker->city = this;
        m_dots.emplace_back(dot);
    }
}

Hex* City::RandomTraversableHex()
{
    if (m_urban.empty()) return nullptr;
    // The upper bound is exclusive, so the draw is a valid index; the empty list has to be ruled
    // out first.
    return m_urban[static_cast<size_t>(m_rand.RandomInt(0, static_cast<int32_t>(m_urban.size())))];
}

eng::Vector2 City::RandomTraversablePosition()
{
    if (const Hex* hex = RandomTraversableHex()) return hex->position();
    Log::Warning("WARNING: zone has a city but no non-border urban hexes.");
    return m_zone != nullptr ? m_zone->position() : eng::Vector2 {};
}

void City::SetDotSize(float size)
{
    m_dotSize = size;
    for (const eng::Handle<eng::Entity>& dot : m_dots)
        if (eng::Entity* object = dot.Get()) object->GetTransform().SetLocalScale(originalDotScale * size);
}

const ZoneSimulate* City::Zone() const
{
    // Null until the zone has a simulation, so callers must check.
    return m_zone != nullptr && m_zone->simulation ? &m_zone->local() : nullptr;
}

void City::OnDestroyed()
{
    for (const eng::Handle<eng::Entity>& dot : m_dots)
        if (eng::Entity* object = dot.Get())
            if (CityDot* walker = object->Get<CityDot>()) walker->DissipateAndDestroy();
}

void AddCities(WorldController& world)
{
    eng::Transform& under = world.GetEntity().GetTransform();
    // The "Cities" object marks the work as done. It is created even when no zone is urban, so a
    // second call still stops here.
    if (under.Find("Cities") != nullptr) return;
    eng::Entity& cities = eng::CreateEntity("Cities", &under);
    for (ZoneController* zone : world.zones) {
        const bool urban
            = std::ranges::any_of(zone->hexes(), [](const Hex* hex) { return hex->terrain == Hex::Terrain::Urban; });
        if (!urban) continue;
        eng::Entity& town = eng::CreateEntity(zone->ident() + " city", &cities.GetTransform());
        town.Add<City>().Attach(*zone);
    }
}

} // namespace korvun::game
