/*
 * Marks a pending decision on the map and shows how much of its time is used up. ConfigureGraphics
 * turns the turns passed into the bar's fill and a target tint, and raises the warning at the
 * deadline; it runs on spawn, on start and each simulated turn, while OnUpdate eases the tint per
 * frame. SetDecision does not refresh the bar, so a new decision shows at the next
 * ConfigureGraphics.
 */
#include "game/tokens/DecisionToken.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {
const eng::Color kOrange { 1.0f, 0.5f, 0.0f, 1.0f };
const eng::Color kRed { 1.0f, 0.0f, 0.0f, 1.0f };
/// The tint moves towards its target at this share per second (the bouncing tween's speed 2).
constexpr float kTintSpeed = 2.0f;
} // namespace

void DecisionToken::OnCreated()
{
    Token::OnCreated();
    canSerialize = false;
}

void DecisionToken::OnDestroyed()
{
    // Uses the handle ConfigureGraphics raised the notice with, so the notice does not outlive the
    // token.
    if (world != nullptr && world->events.hideInfo) world->events.hideInfo(notification_handle, false);
    Token::OnDestroyed();
}

void DecisionToken::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    lockMovement = true;
    clickable = true;
    SetDiscovered(true);
    ConfigureGraphics();
}

void DecisionToken::OnStart(WorldSimulation&, WorldController& world_controller, ZoneController&)
{
    world_controller.events.sound.Invoke("audio/aasuccess-v2", 1.0f, nullptr);
    ConfigureGraphics();
}

void DecisionToken::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    ConfigureGraphics();
}

void DecisionToken::SetDecision(std::shared_ptr<EngagedDecision> engaged)
{
    decision = std::move(engaged);
    // Passing null clears the decision but keeps the last state.
    if (decision) state = decision->token;
}

void DecisionToken::ConfigureGraphics()
{
    float f = 0.0f;
    const int32_t turn = Simulator::gameturn();
    // Engaged on turn 10 with deadline 4, turn 13 gives 0.75. The minimum of 1 avoids dividing by
    // zero.
    if (decision && turn > decision->engagedtime)
        f = static_cast<float>(turn - decision->engagedtime) / static_cast<float>(std::max(decision->deadline, 1));
    fill01 = std::clamp(f, 0.0f, 1.0f);
    // The small addition keeps a product rounded to just under a whole number from losing a
    // segment.
    fill = static_cast<int32_t>(std::floor(fill01 * static_cast<float>(barSegments) + 1e-4f));
    // The state check makes the warning fire once, not every turn after the deadline.
    if (fill01 >= 1.0f && animationState != "warning" && !isHistoric) {
        animationState = "warning";
        animationLoops = kEndless;
        ++warningsStarted;
        const ZoneController* at = zone();
        const std::string name = at != nullptr && !at->simulation->real_zone_name.empty()
            ? at->simulation->real_zone_name
            : (at != nullptr ? at->ident() : std::string());
        notice = Locale::Text("You have a decision to make in {0}!", Locale::Text(name));
        if (world != nullptr && world->events.showInfo) world->events.showInfo(notification_handle, "decision", notice);
    }
    // A decision already chosen stays white however full the bar is.
    if (multiChosenDecision)
        tintTarget = eng::Color::White();
    else if (fill < 2)
        tintTarget = eng::Color::White();
    else if (fill < 4)
        tintTarget = kOrange;
    else
        tintTarget = kRed;
}

void DecisionToken::OnUpdate()
{
    // Without a tracked position the token stays where it is; its own depth is kept either way.
    if (decision && decision->objectToTrack)
        if (std::optional<eng::Vector2> tracked = decision->objectToTrack()) {
            eng::Transform& transform = GetEntity().GetTransform();
            transform.SetPosition({ tracked->x, tracked->y, transform.Position().z });
        }
    // Past the deadline the tint pulses in real time; before it, only while game time runs.
    const float dt = fill01 >= 1.0f ? eng::Time::unscaledDeltaTime() : Simulator::deltaTime();
    // A share of the remaining difference, so the change slows as it nears the target. The clamp
    // stops a long frame from overshooting.
    const float step = std::clamp(dt * kTintSpeed, 0.0f, 1.0f);
    tint = eng::Color::Lerp(tint, tintTarget, step);
}

void DecisionToken::OnClick(WorldSimulation&, WorldController& world_controller, ZoneController&)
{
    world_controller.events.sound.Invoke("audio/buttonclick", 1.0f, nullptr);
    if (!hasBar) {
        Log::Warning("DecisionToken has no tetris bar. Decision token probably got deleted.");
        return;
    }
    // The first flag also needs the warning state, so a full bar alone does not set it.
    if (decision && decision->show) decision->show(fill01 >= 1.0f && animationState == "warning", multiChosenDecision);
}

std::pair<std::string, std::string> DecisionToken::GetDeathNote()
{
    return { "Decision", "Indecisiveness caused decision to expire." };
}

} // namespace korvun::game
