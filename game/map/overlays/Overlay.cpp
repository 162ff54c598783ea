#include "game/map/overlays/Overlay.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::StateSprite;

namespace {

/// The overlay's own state sprite when the scene gave it none.
void TakeOwnSprite(AbstractOverlay& overlay, eng::Handle<StateSprite>& sprite)
{
    if (sprite.Get() == nullptr)
        if (StateSprite* own = overlay.GetEntity().Get<StateSprite>()) sprite = *own;
}

int32_t Whole(float level)
{
    return static_cast<int32_t>(std::floor(level));
}

} // namespace

void Overlay::ShowLevelState(StateSprite* shown, float level)
{
    if (shown == nullptr) return;
    const std::string state = korvun::engine::Format("level_{0}", Whole(level));
    if (shown->HasState(state)) shown->SwitchState(state);
}

void Overlay::ShowIndexedState(
    StateSprite* shown, const std::vector<std::string>& states, int32_t index, std::string_view warning)
{
    if (index < 0 || index >= static_cast<int32_t>(states.size())) {
        korvun::engine::Log::Warning(warning, index, static_cast<int32_t>(states.size()));
        return;
    }
    const std::string& state = states[static_cast<size_t>(index)];
    if (shown != nullptr && shown->HasState(state)) shown->SwitchState(state);
}

void Overlay::Reflect(eng::Fields& f)
{
    f.Add("taxonomy", taxonomy);
    f.Add("sprite", sprite);
}

void Overlay::OnCreated()
{
    TakeOwnSprite(*this, sprite);
}

void Overlay::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float level)
{
    if (subject == taxonomy) ShowLevelState(sprite.Get(), level);
}

StateListOverlay::StateListOverlay(Taxonomy subject, std::vector<std::string> defaultStates, std::string_view warning)
    : states(std::move(defaultStates))
    , m_subject(subject)
    , m_warning(warning)
{
}

void StateListOverlay::Reflect(eng::Fields& f)
{
    f.Add("sprite", sprite);
    f.Add("states", states);
}

void StateListOverlay::OnCreated()
{
    TakeOwnSprite(*this, sprite);
}

void StateListOverlay::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float level)
{
    if (subject == m_subject) SetLevel(Whole(level));
}

void StateListOverlay::SetLevel(int32_t index)
{
    Overlay::ShowIndexedState(sprite.Get(), states, index, m_warning);
}

Bridge::Bridge()
    : StateListOverlay(Taxonomy::Bridges, { "basic", "standard", "advanced" },
        "Bridges does not have a state ident for {0}. Max level is {1}")
{
}

DamOverlay::DamOverlay()
    : StateListOverlay(Taxonomy::LIP, { "level_0", "level_1", "level_2", "level_3" },
        "LIP does not have a state ident for {0}. Max level is {1}")
{
}

} // namespace korvun::game
