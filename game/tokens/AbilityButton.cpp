/*
 * Mirrors one slot of the ability system as a touchable button. Binding finds the system and
 * subscribes to the slot's two visual events, which then drive opacity and animation. A touch goes
 * the other way: it asks the system for a token and hands the touch over to it. The first visual
 * event plays the arrival if nothing has yet; later ones animate only on a change of state, unless
 * enabling is forced.
 */
#include "game/tokens/AbilityButton.h"

#include "game/tokens/AbilitySystem.h"
#include "game/tokens/UIToken.h"
#include "game/world/GlobalState.h"

#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

namespace korvun::game {

using korvun::engine::TouchEvent;

void AbilityButton::Reflect(eng::Fields& f)
{
    f.Add("slot", slot).Min(0).Max(AbilitySystem::kButtonSlots - 1);
}

void AbilityButton::OnCreated()
{
    Bind();
}

void AbilityButton::OnFirstFrame()
{
    Bind();
}

// Runs at creation and again on the first frame, so a system that could not be found the first
// time is picked up the second. An existing connection to the same slot makes the repeat harmless.
void AbilityButton::Bind()
{
    if (abilities == nullptr) abilities = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<AbilitySystem>();
    AbilityButtonSlot* state = slotState();
    if (state == nullptr || (m_enabled.Connected() && m_boundSlot == slot)) return;
    m_boundSlot = slot;
    m_enabled = state->visuallyEnabled.Connect([this](bool force) { VisuallyEnable(force); });
    m_disabled = state->visuallyDisabled.Connect([this] { VisuallyDisable(); });
}

AbilityButtonSlot* AbilityButton::slotState() const
{
    if (abilities == nullptr || slot < 0 || slot >= AbilitySystem::kButtonSlots) return nullptr;
    return &abilities->buttonslots[static_cast<size_t>(slot)];
}

AbilityButton::Outcome AbilityButton::TouchBegin(TouchEvent& touch)
{
    return BeginDraggingIdiom(touch);
}

AbilityButton::Outcome AbilityButton::BeginDraggingIdiom(TouchEvent& touch)
{
    if (GlobalState::LimitedInteraction().Count() != 0) return Outcome::Ignored;
    AbilityButtonSlot* state = slotState();
    if (state == nullptr) return Outcome::Ignored;
    UITokenZone* token = abilities->SpawnToken(*state, touch.world);
    if (token == nullptr) return Outcome::Ignored;
    token->SetupButtonEvents(nullptr);
    token->TakeTouchFrom(*this);
    return Outcome::Claim;
}

void AbilityButton::Play(const char* state)
{
    animation = state;
}

bool AbilityButton::PlaySpawnAnimation()
{
    if (isSpawned) return false;
    Play("AAArrive");
    isSpawned = true;
    return true;
}

void AbilityButton::VisuallyEnable(bool force)
{
    alpha = 1.0f;
    // A repeated unforced enable only sets alpha again; a forced one replays "AACooldownEnd" and
    // counts it.
    if (force || !isVisuallyEnabled || !isSpawned) {
        isVisuallyEnabled = true;
        if (!PlaySpawnAnimation()) {
            Play("AACooldownEnd");
            ++cooldownEndPlays;
        }
    }
}

void AbilityButton::VisuallyDisable()
{
    alpha = 0.3f; // dimmed, still visible
    if (isVisuallyEnabled || !isSpawned) {
        isVisuallyEnabled = false;
        PlaySpawnAnimation();
    }
}

} // namespace korvun::game
