#include "game/map/Field3d.h"

#include "game/world/Simulator.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

Field3d::Field3d()
{
    for (auto* stage : { &stage1, &stage2, &stage3 })
        stage->Goto(-1);
}

void Field3d::Reflect(eng::Fields& f)
{
    f.Add("tier", tier);
}

void Field3d::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float level)
{
    if (subject != Taxonomy::Fields) return;
    const auto tierOf = static_cast<FieldTier>(std::clamp(static_cast<int32_t>(std::trunc(level)), 0, 2));
    if (tierOf == current) return;
    current = tierOf;
    ApplyLevel();
}

void Field3d::ApplyLevel()
{
    if (current < tier) {
        // Below its tier the field goes; its richer looks keep their state for when it comes back.
        stage1.FadeOut();
        return;
    }
    stage1.FadeIn();
    switch (current) {
    case FieldTier::Advanced:
        stage2.FadeIn();
        stage3.FadeIn();
        break;
    case FieldTier::Standard:
        stage2.FadeIn();
        stage3.FadeOut();
        break;
    case FieldTier::Basic:
        stage2.FadeOut();
        stage3.FadeOut();
        break;
    }
}

void Field3d::OnEnabled()
{
    Settle();
}

void Field3d::Settle()
{
    ApplyLevel();
    // Waking up, the field stands at once where its level puts it.
    for (auto* stage : { &stage1, &stage2, &stage3 }) {
        stage->Goto(stage->dir());
        InterpolatorExtensions::Interpolate(*stage, 0.0f);
    }
    Write();
}

bool Field3d::Advance(float dt)
{
    bool moved = false;
    for (auto* stage : { &stage1, &stage2, &stage3 })
        moved = InterpolatorExtensions::Interpolate(*stage, dt) || moved;
    if (moved) Write();
    return moved;
}

float Field3d::Stage(int stage) const
{
    return stage == 1 ? stage1 : stage == 2 ? stage2 : stage3;
}

void Field3d::OnFrame()
{
    Advance(Simulator::animationTime());
}

void Field3d::Write()
{
    auto* filter = GetEntity().Get<eng::MeshFilter>();
    if (filter == nullptr || !filter->mesh) return;
    eng::Mesh& mesh = *filter->mesh;
    // The stages ride in the field's own vertices rather than in values of its own, so that the map's fields draw
    // as one mesh: the colours' alpha is the fade, the second UV set the two richer looks.
    const size_t count = mesh.Vertices().size();
    std::vector<eng::Color> colours = mesh.Colors();
    colours.resize(count, eng::Color::White());
    for (eng::Color& colour : colours)
        colour.a = std::clamp(static_cast<float>(stage1), 0.0f, 1.0f);
    mesh.SetColors(std::move(colours));
    mesh.SetUVs(1,
        std::vector<eng::Vector2>(count,
            { std::clamp(static_cast<float>(stage2), 0.0f, 1.0f),
                std::clamp(static_cast<float>(stage3), 0.0f, 1.0f) }));
}

} // namespace korvun::game
