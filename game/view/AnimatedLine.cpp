/*
 * Sweeps a highlight along a textured strip by driving a shader offset from an interpolator, then
 * waits on a timer and starts over. The base class runs this cycle and asks LineMaterial where to
 * write and SetupLine for the geometry; the 2D form builds a quad mesh, the 3D form sets up a
 * UIArrow. SetupLine derives `norm` from the length and the texture, so InitWithPosition has to
 * follow the choice of texture and run again when an end point moves.
 */
#include "game/view/AnimatedLine.h"

#include "game/view/UIArrow.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"

namespace korvun::engine {

namespace {

float DistanceSquared(eng::Color a, eng::Color b)
{
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

void AnimatedLine::Reflect(eng::Fields& f)
{
    f.Add("easingMode", easingMode);
    f.Add("interval", interval).Min(0.0);
    f.Add("speed", speed);
    f.Add("texture", texture);
    f.Add("color", color);
}

void AnimatedLine::OnCreated()
{
    SetUp();
}

void AnimatedLine::SetUp()
{
    // Interval, speed and easing are read here; a later change to those fields has no effect on a
    // cycle already set up.
    timer = korvun::game::Timer(interval, korvun::game::TimerType::RealTime, false);
    interpolator.emplace(0.0f, 1.0f, speed, easingMode, false, 0.0f);
    interpolator->FadeIn();
}

void AnimatedLine::InitWithPosition(eng::Vector2 fromPoint, eng::Vector2 toPoint)
{
    from = fromPoint;
    to = toPoint;
    SetupLine();
}

void AnimatedLine::SetColor(eng::Color value)
{
    // The limit is on the squared distance, so colours within 0.00001 of each other count as equal
    // and cost no material write.
    if (DistanceSquared(value, color) < 1e-10f) return;
    color = value;
    if (eng::Material* material = LineMaterial()) material->SetColor("_Color", color);
}

float AnimatedLine::Offset() const
{
    const float value = interpolator ? interpolator->current : 0.0f;
    // With a norm of 3, interpolator values 0, 0.5 and 1 give -1, 1 and 3.
    return value * (norm + 1.0f) - 1.0f;
}

void AnimatedLine::OnFrame()
{
    if (!interpolator) {
        Log::Debug("AnimatedLine was not set up before its first frame; setting it up now.");
        SetUp();
    }
    if (InterpolatorExtensions::Interpolate(*interpolator, FoundationSimulator::realTime())) {
        if (eng::Material* material = LineMaterial()) material->SetFloat("_Offset", Offset());
        // The pause is counted from the end of the sweep, not from its start.
        if (interpolator->current >= 1.0f) timer.Restart(false);
    }
    if (timer.Elapsed()) {
        timer.Restart(false);
        timer.Stop();
        // Sends the interpolator back before fading in, so the highlight starts again at the
        // strip's beginning instead of staying at its end.
        interpolator->Goto(-1);
        interpolator->FadeIn();
    }
}

void AnimatedLine2d::Reflect(eng::Fields& f)
{
    AnimatedLine::Reflect(f);
    f.Add("meshDrawer", meshDrawer);
    f.Add("meshHolder", meshHolder);
}

void AnimatedLine2d::OnCreated()
{
    // A drawer or holder given by the scene wins; the entity's own component only fills a gap.
    if (meshHolder.Get() == nullptr) meshHolder = eng::Handle<eng::MeshFilter>(GetEntity().Get<eng::MeshFilter>());
    if (meshDrawer.Get() == nullptr) meshDrawer = eng::Handle<eng::MeshRenderer>(GetEntity().Get<eng::MeshRenderer>());
    AnimatedLine::OnCreated();
}

eng::Material* AnimatedLine2d::LineMaterial()
{
    eng::MeshRenderer* drawer = meshDrawer.Get();
    return drawer != nullptr ? &drawer->GetMaterial() : nullptr;
}

void AnimatedLine2d::SetupLine()
{
    const float width = texture ? static_cast<float>(texture->Width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->Height()) : 0.0f;
    const float length = Length();
    const eng::Vector2 d
        = length > 1e-5f ? eng::Vector2 { (to.x - from.x) / length, (to.y - from.y) / length } : eng::Vector2 {};
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) with a texture 8 wide, s
    // is (0, -4) and the corners are (0, -4), (0, 4), (10, 4), (10, -4). Ends that coincide give a
    // zero direction rather than a division by zero.
    const eng::Vector2 s { d.y * width / 2.0f, -d.x * width / 2.0f };
    mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices({ { from.x + s.x, from.y + s.y, 0.0f }, { from.x - s.x, from.y - s.y, 0.0f },
        { to.x - s.x, to.y - s.y, 0.0f }, { to.x + s.x, to.y + s.y, 0.0f } });
    mesh->SetTriangles({ 0, 1, 2, 2, 3, 0 });
    // The second texture coordinate runs along the line, which is why `norm` divides by the
    // texture's height here.
    mesh->SetUVs(0, { { 1.0f, 0.0f }, { 0.0f, 0.0f }, { 0.0f, 1.0f }, { 1.0f, 1.0f } });
    mesh->SetColors({ eng::Color::White(), eng::Color::White(), eng::Color::White(), eng::Color::White() });
    mesh->RecalculateBounds();
    if (eng::MeshFilter* holder = meshHolder.Get()) holder->mesh = mesh;
    eng::MeshRenderer* drawer = meshDrawer.Get();
    if (drawer == nullptr) return;
    // Every 2D line drawn with the shared material shows the latest texture; norm and colour are its own.
    if (std::shared_ptr<eng::Material> shared = drawer->SharedMaterial()) shared->SetTexture("_Texture", texture);
    norm = height > 0.0f ? length / height : 0.0f;
    eng::Material& own = drawer->GetMaterial();
    own.SetFloat("_Norm", norm);
    own.SetColor("_Color", color);
}

void AnimatedLine3d::Reflect(eng::Fields& f)
{
    AnimatedLine::Reflect(f);
    f.Add("arrow", arrow);
}

void AnimatedLine3d::OnCreated()
{
    if (arrow.Get() == nullptr) arrow = eng::Handle<korvun::ui::UIArrow>(GetEntity().Get<korvun::ui::UIArrow>());
    // Each line takes its own copy of the arrow's material, or a new one, so its offset and colour
    // don't show on others sharing the original.
    if (korvun::ui::UIArrow* drawn = arrow.Get())
        drawn->material
            = drawn->material ? std::make_shared<eng::Material>(*drawn->material) : std::make_shared<eng::Material>();
    AnimatedLine::OnCreated();
}

eng::Material* AnimatedLine3d::LineMaterial()
{
    korvun::ui::UIArrow* drawn = arrow.Get();
    return drawn != nullptr ? drawn->material.get() : nullptr;
}

void AnimatedLine3d::SetColor(eng::Color value)
{
    AnimatedLine::SetColor(value);
    if (korvun::ui::UIArrow* drawn = arrow.Get()) drawn->SetVerticesDirty();
}

void AnimatedLine3d::SetupLine()
{
    korvun::ui::UIArrow* drawn = arrow.Get();
    if (drawn == nullptr) return;
    const float width = texture ? static_cast<float>(texture->Width()) : 0.0f;
    drawn->thickness = width / 2.0f;
    // Here the length is measured in texture widths, unlike the 2D form; without a texture it is
    // 0.
    norm = width > 0.0f ? Length() / width : 0.0f;
    if (eng::Material* material = drawn->material.get()) {
        material->SetTexture("_Texture", texture);
        material->SetFloat("_Norm", norm);
        material->SetColor("_Color", color);
    }
    drawn->SetVerticesDirty();
}

} // namespace korvun::engine
