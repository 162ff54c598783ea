#include "game/map/DotSprites.h"

#include "game/map/DumbDot.h"
#include "game/map/MapGround.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace korvun::game {

void DotSprites::Refresh()
{
    if (m_world == nullptr || m_world->dotsystem == nullptr) return;
    std::unordered_set<const Dot*> live;
    std::shared_ptr<const eng::Template> plain;
    std::shared_ptr<const eng::Template> rebel;
    m_world->dotsystem->ForEachDot([&](const Dot& dot) {
        live.insert(&dot);
        eng::Entity* picture = PictureOf(dot);
        if (picture == nullptr) {
            const bool insurgents = dot.poptype == 0;
            std::shared_ptr<const eng::Template>& original = insurgents ? rebel : plain;
            if (!original) original = eng::Resources::LoadTemplate(insurgents ? kRebelDotTemplate : kDotTemplate);
            if (!original) return;
            picture = &eng::Copy(*original, &GetEntity().GetTransform());
            m_pictures[&dot] = eng::Handle<eng::Entity>(*picture);
        }
        const Dot::Look& look = dot.GetLook();
        eng::Transform& transform = picture->GetTransform();
        // On the desktop's hills a dot stands on the ground before the zone looks, which would hide it at the
        // map's own depth; seen at a slant there it reads only at a larger size, as the units' dots do.
        std::optional<float> ground = MapGround::StandAt(*m_world, look.position);
        if (ground) *ground -= GetEntity().GetTransform().Position().z;
        transform.SetLocalPosition({ look.position.x, look.position.y, ground.value_or(dot.ComputeZ(look.position)) });
        float grown = ground ? DumbDot::kGroundScale : 1.0f;
        // The phone shows the whole region at once, where the insurgents' diamond at its own size is a few pixels.
        if (dot.poptype == 0 && !m_world->desktopLayout) grown *= kPhoneRebelScale;
        transform.SetLocalScale(look.scale * grown);
        if (auto* sprite = picture->Get<eng::SpriteRenderer>()) sprite->color = look.color;
    });
    // A dot that left the map (merged, killed, faded) takes its picture along.
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        if (eng::Entity* picture = it->second.Get()) eng::Destroy(*picture);
        it = m_pictures.erase(it);
    }
}

eng::Entity* DotSprites::PictureOf(const Dot& dot) const
{
    const auto it = m_pictures.find(&dot);
    return it != m_pictures.end() ? it->second.Get() : nullptr;
}

void DotSprites::OnDestroyed()
{
    for (auto& [dot, picture] : m_pictures)
        if (eng::Entity* live = picture.Get()) eng::Destroy(*live);
    m_pictures.clear();
}

DotSprites& AddDotSprites(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    DotSprites* sprites = entity.Get<DotSprites>();
    if (sprites == nullptr) {
        sprites = &entity.Add<DotSprites>();
        sprites->Attach(world);
    }
    return *sprites;
}

} // namespace korvun::game
