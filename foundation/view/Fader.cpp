/*
 * Moves one adapter's alpha up or down over time and reports when showing or hiding begins and
 * ends. The public calls only set the direction `dir` (1 in, -1 out, 0 at rest) and the bounce or
 * pulse flags, then start the routine; Step does the work once a frame until nothing is left to
 * do. The alpha is read back from the adapter on each step, so a fade that is reversed continues
 * from where it stands.
 */
#include "foundation/view/Fader.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/view/FadeAdapters.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Script.h"
#include "eng/core/Time.h"

#include <utility>

namespace korvun::engine {

Fader::Fader()
    : subject(std::make_unique<NullAdapter>())
{
    SetInitial(0.0f);
}

// A null adapter is replaced by one that does nothing, so `subject` can be used without checks.
Fader::Fader(std::unique_ptr<IFadeAdapter> adapter)
    : subject(adapter ? std::move(adapter) : std::make_unique<NullAdapter>())
{
    SetInitial(subject->GetAlpha());
}

Fader::Fader(std::unique_ptr<IFadeAdapter> adapter, float initialAlpha)
    : subject(adapter ? std::move(adapter) : std::make_unique<NullAdapter>())
{
    SetInitial(initialAlpha);
}

// The starting alpha is the first member's and is written to the whole group; an empty list
// throws.
Fader::Fader(Adapters adapters)
    : Fader(std::make_unique<GroupAdapter>(std::move(adapters)))
{
}

Fader::Fader(float initialAlpha, Adapters adapters)
    : Fader(std::make_unique<GroupAdapter>(std::move(adapters)), initialAlpha)
{
}

Fader::Fader(eng::PanelGroup& group)
    : Fader(std::make_unique<FadePanelGroup>(group))
{
}

Fader::Fader(eng::PanelGroup& group, float initialAlpha)
    : Fader(std::make_unique<FadePanelGroup>(group), initialAlpha)
{
}

Fader::Fader(eng::Image& image)
    : Fader(std::make_unique<FadeImage>(image))
{
}

Fader::Fader(eng::Image& image, float initialAlpha)
    : Fader(std::make_unique<FadeImage>(image), initialAlpha)
{
}

Fader::Fader(eng::Graphic& graphic)
    : Fader(std::make_unique<FadeGraphic>(graphic))
{
}

Fader::Fader(eng::Graphic& graphic, float initialAlpha)
    : Fader(std::make_unique<FadeGraphic>(graphic), initialAlpha)
{
}

Fader::Fader(eng::SpriteRenderer& sprite)
    : Fader(std::make_unique<FadeWorldSprite>(sprite))
{
}

Fader::Fader(eng::SpriteRenderer& sprite, float initialAlpha)
    : Fader(std::make_unique<FadeWorldSprite>(sprite), initialAlpha)
{
}

Fader::Fader(eng::MeshRenderer& renderer)
    : Fader(std::make_unique<FadeMeshColor>(renderer))
{
}

Fader::Fader(eng::MeshRenderer& renderer, float initialAlpha)
    : Fader(std::make_unique<FadeMeshColor>(renderer), initialAlpha)
{
}

Fader::Fader(std::shared_ptr<eng::Material> material)
    : Fader(std::make_unique<FadeMaterial>(std::move(material)))
{
}

Fader::Fader(std::shared_ptr<eng::Material> material, float initialAlpha)
    : Fader(std::make_unique<FadeMaterial>(std::move(material)), initialAlpha)
{
}

Fader::Fader(StateSprite& sprite)
    : Fader(std::make_unique<FadeStateSprite>(sprite))
{
}

Fader::Fader(StateSprite& sprite, float initialAlpha)
    : Fader(std::make_unique<FadeStateSprite>(sprite), initialAlpha)
{
}

Fader::~Fader() = default;

std::unique_ptr<Fader> Fader::ForDialog(eng::Script& dialog, eng::PanelGroup* group, eng::Connection& hidden)
{
    // `hidden` is left untouched in this case.
    if (group == nullptr) return nullptr;
    auto fader = std::make_unique<Fader>(*group, 0.0f);
    // The handler holds a handle and not the dialog itself, so it does nothing if the dialog is
    // already gone when the fade ends.
    eng::Handle<eng::Entity> object(dialog.GetEntity());
    hidden = fader->OnDidHide.Connect([object](Fader&) {
        if (eng::Entity* gone = object.Get()) eng::Engine::Current().Destroy(*gone);
    });
    return fader;
}

void Fader::SetInitial(float initialAlpha)
{
    debugName = subject->GetDebugName();
    subject->SetAlpha(initialAlpha);
    subject->SetActive(initialAlpha != 0.0f);
    // Any start above nothing counts as shown, so a half-faded visual toggles out first.
    isFullyVisible = initialAlpha != 0.0f;
    // The routine captures `this`, so the fader must stay at its address while the routine exists.
    m_routine = std::make_unique<Routine>([this] { return Process(); }, false);
}

void Fader::FadeIn()
{
    if (isDead) return;
    // Repeated calls during a fade in raise OnWillShow once, but the lines below still cancel a
    // bounce.
    if (dir != 1) {
        subject->SetActive(true);
        subject->SetInteractable(true);
        OnWillShow.Invoke(*this);
        dir = 1;
        m_routine->Start();
    }
    doBounce = false;
    bounceDelayWait = 0.0f;
}

void Fader::FadeOut()
{
    if (isDead) return;
    // Cleared before the early return, so a bounce already on its way down turns into a plain fade
    // out.
    doBounce = false;
    bounceDelayWait = 0.0f;
    if (dir == -1) return;
    subject->SetInteractable(false);
    OnWillHide.Invoke(*this);
    dir = -1;
    m_routine->Start();
}

void Fader::Toggle()
{
    // Step clears this flag once the alpha drops below maxAlpha, so toggling during a fade out
    // brings the visual back.
    if (isFullyVisible)
        FadeOut();
    else
        FadeIn();
}

void Fader::Bounce()
{
    Bounce(bounceSpeed);
}

void Fader::Bounce(float speed)
{
    if (isDead) return;
    bounceSpeed = speed;
    if (!doBounce) {
        bounceDelayWait = 0.0f;
        // FadeIn clears doBounce, so the flag must be set after it. A fade already under way keeps
        // its direction and becomes the first leg.
        if (dir == 0) FadeIn();
        doBounce = true;
        m_routine->Start();
    }
    doPulse = false;
}

void Fader::Pulse(float lowAlpha)
{
    if (!isFullyVisible || doBounce) return;
    bounceDelayWait = 0.0f;
    doPulse = true;
    pulseLowAlpha = lowAlpha;
    // Set directly and not through FadeOut, so the dip raises no OnWillHide and the visual stays
    // interactable.
    dir = -1;
    m_routine->Start();
}

void Fader::Destroy()
{
    isDead = true;
    if (m_routine->IsRunning()) m_routine->Stop();
}

eng::Coro Fader::Process()
{
    while (Step())
        co_yield eng::NextFrame {};
}

bool Fader::Step()
{
    if ((dir == 0 && !doBounce) || isDead) return false;
    const float dt = fadeOnPause ? eng::Time::deltaTime() : FoundationSimulator::realTime();
    const float speed = doBounce ? bounceSpeed : (dir < 1 ? hideSpeed : showSpeed);
    float a = subject->GetAlpha() + dt * speed * static_cast<float>(dir);
    // The pulse turns here and climbs at showSpeed from the next step, ending in OnDidShow like a
    // normal fade in.
    if (doPulse && a < pulseLowAlpha) {
        doPulse = false;
        dir = 1;
    }
    // While a bounce rests at either end `dir` is 0, so the alpha holds and only the wait runs
    // down.
    if (doBounce && bounceDelayWait > 0.0f) {
        bounceDelayWait -= dt;
    } else if (a > maxAlpha && dir == 1) {
        // State is settled before the event, so a handler that calls FadeOut starts from rest and
        // its new direction is kept.
        dir = 0;
        isFullyVisible = true;
        OnDidShow.Invoke(*this);
        if (doBounce) bounceDelayWait = bounceInDelay;
        a = maxAlpha;
    } else if (a < minAlpha && dir == -1) {
        dir = 0;
        // A bounce will rise again and a minAlpha above 0 is still visible, so neither switches
        // the object off. Doing this before OnDidHide lets a handler call FadeIn without being
        // undone.
        if (!doBounce && minAlpha == 0.0f) subject->SetActive(false);
        if (doBounce) bounceDelayWait = bounceOutDelay;
        OnDidHide.Invoke(*this);
        isFullyVisible = false;
        a = minAlpha;
    } else if (a < maxAlpha) {
        isFullyVisible = false;
    }
    subject->SetAlpha(a);
    // Picks the next leg once the wait is over. With bounceInDelay 0.25 and frames of 0.125
    // seconds, the top is held for two steps before `dir` becomes -1; with no delay it turns at
    // once.
    if (doBounce && dir == 0 && bounceDelayWait <= 0.0f) dir = isFullyVisible ? -1 : 1;
    return true;
}

} // namespace korvun::engine
