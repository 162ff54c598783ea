/*
 * Switches the scanner, bars and greyscale of a group of meshes by writing to copies of their
 * materials. Create swaps the copies into the renderers and builds two shader effects on them; the
 * Show methods pass requests to these effects or to the fader, and OnFrame advances all three.
 * Scanner and bars do not exist before Create, so requests made earlier are dropped, while the
 * greyscale fader is there from construction.
 */
#include "game/map/ZoneEffectsGroup3d.h"

#include "game/view/ShaderEffect.h"
#include "game/world/Simulator.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

namespace {
using korvun::engine::EasingMode;
using korvun::engine::InterpolatorExtensions;
} // namespace

ZoneEffectsGroup3d::ZoneEffectsGroup3d()
    : grayfader(0.0f, 1.0f, 0.5f, EasingMode::Linear, false, 0.0f)
{
}

ZoneEffectsGroup3d::~ZoneEffectsGroup3d() = default;

void ZoneEffectsGroup3d::Create()
{
    // This must come first: both effects below are built from the list it fills and would
    // otherwise be given an empty one.
    GatherMaterials();
    // The copies switch their effect on while it shows and off once it has faded, as the phone fill does.
    scanner = std::make_unique<korvun::engine::ShaderEffect>(materials, "_SHOWSCANNER_ON", "_AlphaGrid", 0.75f, true);
    bars = std::make_unique<korvun::engine::ShaderEffect>(materials, "_SHOWBARS_ON", "_AlphaBars", 12.0f, true);
}

void ZoneEffectsGroup3d::GatherMaterials()
{
    // Each distinct source material, in the order found, with the renderers that use it.
    std::vector<std::pair<std::shared_ptr<eng::Material>, std::vector<eng::MeshRenderer*>>> sources;
    // Users are grouped by source before anything is copied, so renderers that shared a material
    // share its copy too. With one mesh using A and another using A and B, two copies are made,
    // not three.
    for (eng::MeshRenderer* renderer : GetEntity().GetAllInChildren<eng::MeshRenderer>(true))
        for (const std::shared_ptr<eng::Material>& material : renderer->SharedMaterials()) {
            if (!material) continue;
            auto found = std::find_if(
                sources.begin(), sources.end(), [&](const auto& entry) { return entry.first == material; });
            if (found == sources.end()) {
                sources.emplace_back(material, std::vector<eng::MeshRenderer*> {});
                found = sources.end() - 1;
            }
            if (std::find(found->second.begin(), found->second.end(), renderer) == found->second.end())
                found->second.push_back(renderer);
        }
    materials.clear();
    for (const auto& [source, users] : sources) {
        auto copy = std::make_shared<eng::Material>(*source);
        copy->name = source->name + kCopySuffix;
        for (eng::MeshRenderer* renderer : users) {
            // The slots are read afresh for each source, so a renderer with several materials
            // keeps the copies that earlier rounds put in.
            std::vector<std::shared_ptr<eng::Material>> held = renderer->SharedMaterials();
            auto at = std::find(held.begin(), held.end(), source);
            if (at == held.end()) {
                korvun::engine::Log::Warning(
                    "Could not assign cloned material. Original material '{0}' is not used.", source->name);
                continue;
            }
            *at = copy;
            renderer->SetSharedMaterials(std::move(held));
        }
        materials.push_back(std::move(copy));
    }
}

void ZoneEffectsGroup3d::OnFrame()
{
    // The materials are written only when the fade moved the value, so a resting group leaves them
    // alone. The fade runs on engine time, while the two effects are given both of the simulator's
    // times.
    const float before = grayfader.current;
    if (InterpolatorExtensions::Interpolate(grayfader, eng::Time::deltaTime()) && grayfader.current != before)
        for (const std::shared_ptr<eng::Material>& material : materials)
            material->SetFloat("_Desaturate", grayfader.current);
    if (scanner) scanner->Update(Simulator::deltaTime(), Simulator::deltaTimeWithoutPause());
    if (bars) bars->Update(Simulator::deltaTime(), Simulator::deltaTimeWithoutPause());
}

void ZoneEffectsGroup3d::ShowScanner(bool doShow)
{
    if (scanner) scanner->Show(doShow);
}

void ZoneEffectsGroup3d::ShowBars(bool doShow)
{
    if (bars) bars->Show(doShow);
}

void ZoneEffectsGroup3d::ShowBars(float seconds)
{
    if (bars) bars->Show(seconds);
}

void ZoneEffectsGroup3d::ShowScanner(float seconds)
{
    if (scanner) scanner->Show(seconds);
}

void ZoneEffectsGroup3d::ShowGrayscale(bool doShow)
{
    doShow ? grayfader.FadeIn() : grayfader.FadeOut();
}

} // namespace korvun::game
