/*
 * Holds small independent scene scripts that share no state with one another. Each takes its
 * settings from reflected fields or public members and does its work in the creation, frame and
 * destruction hooks. References to other scene objects are handles that may be empty, so they are
 * resolved at each use and skipped when nothing is there. The histogram panel has the strictest
 * order, as it owns a line that the graph only points to.
 */
#include "game/view/SmallSceneComponents.h"

#include "game/view/ParticleDeathnote.h"

#include "foundation/core/Format.h"
#include "foundation/core/Rand.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/render/CustomRenderTexture.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

// ---- CustomRTRainUpdate ----

void CustomRTRainUpdate::OnCreated()
{
    if (RainCustomRT) RainCustomRT->Initialize();
}

void CustomRTRainUpdate::OnFrame()
{
    if (RainCustomRT) RainCustomRT->Update(UpdateCount);
}

void CustomRTRainUpdate::Reflect(eng::Fields& f)
{
    f.Add("RainCustomRT", RainCustomRT);
    f.Add("UpdateCount", UpdateCount).Min(0);
}

// ---- ParticleDeathnoteSubject ----

void ParticleDeathnoteSubject::OnCreated()
{
    // A value set in the scene wins; the search runs only for an empty handle. Both handles must
    // be filled before the registration and the stop action below, which use them.
    if (!observer.Get())
        if (ParticleDeathnote* found = GetEntity().GetInParents<ParticleDeathnote>(true)) observer = found;
    if (!system.Get())
        if (eng::ParticleSystem* found = GetEntity().Get<eng::ParticleSystem>()) system = found;
    if (ParticleDeathnote* counter = observer.Get()) counter->RegisterSubject(*this);
    // Asks the system to report its stop, which is what OnParticleSystemStopped waits for.
    if (eng::ParticleSystem* particles = system.Get()) particles->stopAction = eng::ParticleSystemStopAction::Callback;
}

void ParticleDeathnoteSubject::OnParticleSystemStopped(eng::ParticleSystem& stopped)
{
    // Stops of any other system are ignored, so the counter hears only about the one this subject
    // stands for.
    if (&stopped != system.Get()) return;
    if (ParticleDeathnote* counter = observer.Get()) counter->NotifyComplete(*this);
}

void ParticleDeathnoteSubject::Reflect(eng::Fields& f)
{
    f.Add("observer", observer);
    f.Add("system", system);
}

// ---- UIMatchToggle ----

void UIMatchToggle::OnCreated()
{
    eng::Toggle* toggle = GetEntity().Get<eng::Toggle>();
    if (!toggle) return;
    // Applied once by hand, since the signal reports only later changes and the targets would
    // otherwise keep their scene state until the first click.
    Set(toggle->IsOn());
    m_changed = toggle->onValueChanged.Connect([this](bool on) { Set(on); });
}

void UIMatchToggle::Set(bool active)
{
    for (const eng::Handle<eng::Entity>& target : toggleTargets)
        if (eng::Entity* shown = target.Get()) shown->SetActive(active);
    // Runs second, so an object listed in both vectors ends up with the inverse state.
    for (const eng::Handle<eng::Entity>& target : toggleTargetsInverts)
        if (eng::Entity* shown = target.Get()) shown->SetActive(!active);
}

void UIMatchToggle::Reflect(eng::Fields& f)
{
    f.Add("toggleTargets", toggleTargets);
    f.Add("toggleTargetsInverts", toggleTargetsInverts);
}

// ---- Hinterlands3d ----

void Hinterlands3d::OnCreated()
{
    const eng::MeshRenderer* drawer = meshDrawer.Get();
    const std::shared_ptr<eng::Material> material = drawer ? drawer->SharedMaterial() : nullptr;
    // Without a drawer or a material there is nothing to set. The writes go to the shared
    // material, so everything drawn with it changes too.
    if (!material) return;
    material->SetFloat("_AlphaGrid", 0.0f);
    material->SetFloat("_AlphaBars", 0.0f);
    material->SetFloat("_Desaturate", 1.0f);
}

void Hinterlands3d::OnDestroyed()
{
    // The shared material is an asset: it is left neutral for whatever uses it next.
    const eng::MeshRenderer* drawer = meshDrawer.Get();
    const std::shared_ptr<eng::Material> material = drawer ? drawer->SharedMaterial() : nullptr;
    if (!material) return;
    material->SetFloat("_FogBlend", 0.0f);
    material->SetFloat("_AlphaGrid", 0.0f);
    material->SetFloat("_Desaturate", 0.0f);
}

void Hinterlands3d::Reflect(eng::Fields& f)
{
    f.Add("meshDrawer", meshDrawer);
}

// ---- AddFonts ----

void AddFonts::OnFrame()
{
    if (!DOIT) return;
    for (eng::Label* text : eng::Engine::Current().GetScenes().FindAllOfType<eng::Label>(true))
        text->SetFont(theFont);
    // Clearing the flag keeps the search through all labels from running again in the next frame;
    // setting it again repeats the pass.
    DOIT = false;
}

void AddFonts::Reflect(eng::Fields& f)
{
    f.Add("DOIT", DOIT);
}

// ---- Rotation ----

void Rotation::OnFrame()
{
    if (pause) return;
    eng::Transform& transform = GetTransform();
    const float dt = eng::Time::deltaTime();
    // Multiplying on the right turns about the object's own, already rotated axes. Scaling by the
    // frame time keeps the rate independent of the frame rate: 90 degrees a second at a frame of
    // 0.02 seconds adds 1.8 degrees.
    transform.SetLocalRotation(transform.LocalRotation() * eng::Quaternion::Euler({ X * dt, Y * dt, Z * dt }));
}

void Rotation::Reflect(eng::Fields& f)
{
    f.Add("X", X);
    f.Add("Y", Y);
    f.Add("Z", Z);
    f.Add("pause", pause);
}

// ---- RandNormalTest ----

RandNormalTest::RandNormalTest() = default;
// Defined here because the header only forward declares Line, and the unique pointer needs the
// complete type to delete it.
RandNormalTest::~RandNormalTest() = default;

// Written out because the owned line cannot be copied. The copy starts without a series, and as
// prev comes along it draws one only when the slider differs from prev or force is set.
RandNormalTest::RandNormalTest(const RandNormalTest& other)
    : Script(other)
    , graph(other.graph)
    , varianceSlider(other.varianceSlider)
    , varianceLabel(other.varianceLabel)
    , max(other.max)
    , sampleSize(other.sampleSize)
    , prev(other.prev)
    , force(other.force)
{
}

std::vector<eng::Vector2> RandNormalTest::Histogram(float deviation) const
{
    // A negative max would turn into a huge size, so it is raised to 0.
    std::vector<eng::Vector2> points(static_cast<size_t>(std::max(max, 0)));
    std::map<int, int> counts;
    // The cast cuts towards zero: 42.9 counts in bucket 42, and -0.7 counts in bucket 0. Draws
    // that land outside 0 to max-1 are counted in the map but dropped below.
    for (int i = 0; i < sampleSize; ++i)
        ++counts[static_cast<int>(Rand::Norm(0.0f, static_cast<float>(max), deviation))];
    for (const auto& [bucket, count] : counts)
        if (bucket >= 0 && bucket < max)
            points[static_cast<size_t>(bucket)] = { static_cast<float>(bucket), static_cast<float>(count) };
    return points;
}

void RandNormalTest::OnFrame()
{
    const eng::Slider* slider = varianceSlider.Get();
    const float value = slider ? slider->Value() : 0.0f;
    if (eng::Label* shown = varianceLabel.Get()) shown->SetText(Format("Variance: {0}", value));
    korvun::ui::LineGraph* drawn = graph.Get();
    // The label is refreshed every frame, but the sampling runs only for a new slider value or on
    // force. The initial prev of -1 lets a slider at 0, or a missing one, still draw the first
    // time.
    if (!drawn || (value == prev && !force)) return;
    force = false;
    // Must come before m_line is replaced below, which destroys the old line while the graph would
    // still point to it.
    drawn->RemoveLine("Normal");
    prev = value;
    const std::vector<eng::Vector2> points = Histogram(value);
    float highest = 0.0f;
    for (const eng::Vector2& point : points)
        highest = std::max(highest, point.y);
    m_line = std::make_unique<korvun::ui::Line>(0.0f, highest, 2.0f, eng::Color { 0, 0, 0, 1 }, "Normal", 0, false);
    m_line->AddPoints(points);
    drawn->Add(*m_line);
}

// Runs while m_line is still alive; if no series was ever drawn, the graph is left alone.
void RandNormalTest::OnDestroyed()
{
    // The graph keeps a pointer to the series this panel owns.
    if (korvun::ui::LineGraph* drawn = graph.Get(); drawn && m_line) drawn->RemoveLine("Normal");
}

void RandNormalTest::Reflect(eng::Fields& f)
{
    f.Add("graph", graph);
    f.Add("varianceSlider", varianceSlider);
    f.Add("varianceLabel", varianceLabel);
    f.Add("max", max);
    f.Add("sampleSize", sampleSize);
    // A change of max or sampleSize does not redraw by itself, as OnFrame compares only the
    // slider; setting force does it.
    f.Add("force", force);
}

} // namespace korvun::engine
