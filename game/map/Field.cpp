/*
 * Turns a zone's field level into the farm pictures seen on the phone map. Fields::ApplyLevel lets
 * only the fields' subject through to SetLevel, which picks the tier and tells every live Field in
 * the three groups to show or hide; the Field then loads its sprite when needed.
 */
#include "game/map/Field.h"

#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// The picture names of the tiers.
constexpr std::array<std::string_view, 3> kTierNames { "basic", "standard", "advanced" };

// The search starts at the parent and stops at the nearest zone; with none above, the entity's own
// name still gives the warning something to point to.
std::string ZoneIdentAbove(const eng::Entity& entity)
{
    for (const eng::Transform* at = entity.GetTransform().Parent(); at != nullptr; at = at->Parent())
        if (const ZoneController* zone = at->GetEntity().Get<ZoneController>()) return zone->ident();
    return entity.name;
}

} // namespace

void Field::Reflect(eng::Fields& f)
{
    f.Add("tier", tier);
    f.Add("variation", variation).Min(1).Max(kVariations);
}

std::string Field::PictureName(std::string_view tierName, int32_t variation)
{
    return "field_" + std::string(tierName) + "_" + std::to_string(variation);
}

void Field::Show(bool shown, std::string_view tierName)
{
    auto* picture = GetEntity().Get<eng::SpriteRenderer>();
    if (picture == nullptr) picture = &GetEntity().Add<eng::SpriteRenderer>();
    if (shown) {
        // The clamp keeps the name within the numbered pictures: a variation of 0 wears 1, and 9
        // wears 5.
        const std::string name = PictureName(tierName, std::clamp(variation, 1, kVariations));
        // Hiding leaves m_picture alone, so a field shown again at the same tier loads nothing.
        if (name != m_picture) {
            picture->sprite = eng::Resources::LoadSprite(std::string(Fields::kPictureFolder) + name);
            m_picture = name;
        }
    }
    picture->enabled = shown;
}

bool Field::Shown() const
{
    const auto* picture = GetEntity().Get<eng::SpriteRenderer>();
    return picture != nullptr && picture->enabled;
}

void Fields::Reflect(eng::Fields& f)
{
    f.Add("basic", groups[0]);
    f.Add("standard", groups[1]);
    f.Add("advanced", groups[2]);
}

void Fields::OnFirstFrame()
{
    // A field that went missing from the scene is dropped, so the group never reaches for it.
    for (auto& group : groups)
        for (size_t i = group.size(); i-- > 0;)
            if (group[i].Get() == nullptr) {
                Log::Warning("Missing field instance in fields. Now removing the empty entry. Zone: {0}",
                    ZoneIdentAbove(GetEntity()));
                // Going from the back, an erase shifts only entries that were already checked.
                group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
            }
}

void Fields::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float level)
{
    if (subject == Taxonomy::Fields) SetLevel(level);
}

void Fields::SetLevel(float level)
{
    // Level 1.9 is still tier 1; anything below 1 is tier 0, and anything from 2 up is tier 2.
    const int32_t tier = level >= 2.0f ? 2 : level >= 1.0f ? 1 : 0;
    m_tier = static_cast<FieldTier>(tier);
    // At tier 1 the basic and standard groups both show in "standard" pictures and the advanced
    // group hides.
    for (int32_t i = 0; i < 3; ++i)
        for (const eng::Handle<Field>& handle : groups[static_cast<size_t>(i)])
            if (Field* field = handle.Get()) field->Show(i <= tier, kTierNames[static_cast<size_t>(tier)]);
}

std::vector<Field*> Fields::Group(FieldTier tier) const
{
    std::vector<Field*> out;
    for (const eng::Handle<Field>& handle : groups[static_cast<size_t>(tier)])
        if (Field* field = handle.Get()) out.push_back(field);
    return out;
}

} // namespace korvun::game
