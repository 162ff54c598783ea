/*
 * Turns presses of the speed buttons and desktop keys into simulator speeds, and keeps the lights
 * and the date label in step. Every key ends in the handler of its button, and the handlers other
 * than the uber one first ask the speed lock, then a running match, before they touch the
 * simulator. `selected` remembers the player's choice apart from what is painted, which `m_looks`
 * records. Each frame OnFrame compares that with whether time is held from outside: a hold paints
 * pause red and mutes presses on the lights, and its end repaints from `selected`. ListenTo and
 * ForgetKeys must name the same four key callbacks.
 */
#include "game/view/Clock.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::game {

using Speed = Simulator::GameSpeed;

// Null while no view is linked or the view has no world, so callers check the result before using
// it.
WorldController* Clock::World() const
{
    const GameView* view = gameView.Get();
    return view != nullptr ? view->world() : nullptr;
}

Simulator* Clock::Turns() const
{
    WorldController* world = World();
    return world != nullptr ? world->simulator : nullptr;
}

// The lock is a floor, not a ceiling: speeds are compared by enum value, and one equal to or above
// the lock passes. With the lock at Play, Play itself is allowed and whatever is numbered below it
// is refused. Without a world or simulation the lock counts as Pause.
bool Clock::Allows(Speed speed, const char* refusal) const
{
    const WorldController* world = World();
    const Speed lock
        = world != nullptr && world->simulation != nullptr ? world->simulation->lock_to_speed() : Speed::Pause;
    if (static_cast<int32_t>(lock) <= static_cast<int32_t>(speed)) return true;
    const GameView* view = gameView.Get();
    // The answer is still a refusal when there is no view or box to explain it on.
    if (korvun::engine::ErrorBox* box = view != nullptr ? view->errorBox.Get() : nullptr)
        box->Enqueue(korvun::engine::Locale::Text(refusal), kRefusalSeconds);
    return false;
}

// Handlers set `selected` before calling this, so a press made during a hold is not lost: OnFrame
// paints it once the hold ends.
void Clock::Lit(std::string_view on_state)
{
    // While time is held by something else the speed still changes, but the lights stay red.
    if (!CanChangeControls()) return;
    ApplyPressedState(selected, on_state);
}

void Clock::OnPause()
{
    // A match locks its speed above the pause: the press is refused before it becomes a request.
    if (!Allows(Speed::Pause, "pause disabled")) return;
    // Returns before `selected` and the lights change, so a speed that is only requested does not
    // look as if it were already running.
    if (MatchTakes(Speed::Pause)) return;
    if (Simulator* turns = Turns()) turns->SetSpeedInterval(Speed::Pause);
    selected = Button::Pause;
    Lit("on");
}

void Clock::OnPlay()
{
    if (!Allows(Speed::Play, "play disabled")) return;
    if (MatchTakes(Speed::Play)) return;
    if (Simulator* turns = Turns()) turns->SetSpeedInterval(Speed::Play);
    selected = Button::Play;
    Lit("on");
}

void Clock::OnFastForward()
{
    if (!Allows(Speed::Fast, "fast forward disabled")) return;
    if (MatchTakes(Speed::Fast)) return;
    if (Simulator* turns = Turns()) turns->SetSpeedInterval(Speed::Fast);
    selected = Button::Fast;
    Lit("on");
}

void Clock::OnFasterForward()
{
    if (!Allows(Speed::Faster, "fast forward disabled")) return;
    if (MatchTakes(Speed::Faster)) return;
    if (Simulator* turns = Turns()) turns->SetSpeedInterval(Speed::Faster);
    // Button has no value for the faster speed. It shares Fast, and only the look "fasterfast"
    // tells the two apart.
    selected = Button::Fast;
    Lit("fasterfast");
}

void Clock::OnUberFast()
{
    Simulator* turns = Turns();
    // Read before the speed is set, because the press is a toggle: uber goes to pause, anything
    // else goes to uber. None of the four lights belongs to uber, so choosing it turns them all
    // off.
    const bool was_uber = turns != nullptr && turns->IsSpeed(Speed::Uber);
    if (turns != nullptr) turns->SetSpeedInterval(was_uber ? Speed::Pause : Speed::Uber);
    selected = was_uber ? Button::Pause : Button::Uber;
    Lit("on");
}

// Works out all four looks first and paints afterwards, so `m_looks` is right even for buttons the
// screen lacks. Fast with "fasterfast" gives off, off, off, fasterfast where the faster button
// exists, and off, off, on, fasterfast where it does not. It leaves `selected` alone, which lets
// OnFrame paint pause red without losing the player's choice.
void Clock::ApplyPressedState(Button button, std::string_view on_state)
{
    const std::string lit(on_state);
    m_looks[0] = button == Button::Pause ? lit : "off";
    m_looks[1] = button == Button::Play ? lit : "off";
    m_looks[2] = button == Button::Fast ? lit : "off";
    const bool faster = button == Button::Fast && on_state == "fasterfast";
    m_looks[3] = faster ? lit : "off";
    // One speed is lit at a time: where the faster speed has a button of its own (the desktop's), the fast one goes
    // out under it; the phone's one fast button shows the faster speed itself.
    if (faster) m_looks[2] = fasterBackground.Get() != nullptr ? "off" : "on";
    Tint(pauseBackground.Get(), m_looks[0]);
    Tint(playBackground.Get(), m_looks[1]);
    Tint(fastBackground.Get(), m_looks[2]);
    Tint(fasterBackground.Get(), m_looks[3]);
}

// The images are listed in the order of `m_looks`, and both arrays passed in must follow it.
// `selected` is not touched.
void Clock::ShowVoteLooks(const std::array<std::string, 4>& looks, const std::array<eng::Color, 4>& tints)
{
    eng::Image* backgrounds[]
        = { pauseBackground.Get(), playBackground.Get(), fastBackground.Get(), fasterBackground.Get() };
    for (size_t i = 0; i < looks.size(); ++i) {
        m_looks[i] = looks[i];
        Tint(backgrounds[i], looks[i]);
        // A player's colour marks that player's pending request over the look's own.
        if (backgrounds[i] != nullptr && tints[i] != eng::Color::White()) backgrounds[i]->color = tints[i];
    }
}

// Asking hands the press over, so call it once per press and only after Allows has agreed. Outside
// a match it answers false and the handler goes on by itself.
bool Clock::MatchTakes(Speed speed) const
{
    const WorldController* world = World();
    MultiplayerController* match = world != nullptr ? MultiplayerController::Of(*world) : nullptr;
    return match != nullptr && match->TakeSpeedPress(static_cast<int32_t>(speed));
}

// The names stand in the order of `m_looks`; an unknown name gives an empty string.
std::string Clock::LookOf(std::string_view button) const
{
    constexpr std::string_view kNames[] = { "pause", "play", "fast", "faster" };
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == button) return m_looks[i];
    return {};
}

void Clock::Tint(eng::Image* image, std::string_view look) const
{
    if (image == nullptr) return;
    // Any look without a colour of its own, "off" included, falls through to the off colour.
    image->color = look == "on" ? onColor : look == "red" ? redColor : look == "fasterfast" ? fasterColor : offColor;
}

void Clock::UpdatePendingBox(bool show, bool incoming, bool timer, float secondsLeft)
{
    using korvun::engine::Locale;
    if (eng::Entity* box = pendingBox.Get()) box->SetActive(show);
    eng::Label* text = pendingText.Get();
    if (timer) {
        if (text != nullptr)
            text->SetText(Locale::Text("The game will resume in {0}", Locale::Number(secondsLeft, 0, false)));
        // The countdown belongs to neither player, so the icon keeps the look it had.
        return;
    }
    if (text != nullptr)
        text->SetText(Locale::Text(
            incoming ? "The other player has requested a speed change." : "You have requested a speed change."));
    if (korvun::engine::StateSprite* icon = pendingIcon.Get()) icon->SwitchState(incoming ? "incoming" : "outgoing");
}

// Without a simulator the label keeps its last text.
void Clock::ReloadGui()
{
    Simulator* turns = Turns();
    if (turns == nullptr) return;
    if (eng::Label* label = dayText.Get()) label->SetText(korvun::engine::Locale::Date(turns->GetDate()));
}

void Clock::SimulateQ0(WorldSimulation&, WorldController&)
{
    ReloadGui();
}

void Clock::Setup(WorldSimulation&, WorldController&, LoadPhase phase)
{
    // Other load phases are passed over, so the date is written once for the phase that matters
    // here.
    if (phase == LoadPhase::Secondary) ReloadGui();
}

// Brings the images in line with the starting selection, whatever colours they were given in the
// scene.
void Clock::OnCreated()
{
    ApplyPressedState(selected, "on");
}

void Clock::OnFrame()
{
    const WorldController* world = World();
    if (world == nullptr) return;
    // The indicator and the red light ask the same question with a different flag, so one can show
    // without the other.
    if (eng::PanelGroup* indicator = pauseIndicator.Get())
        indicator->alpha = GlobalState::ShouldSpeedPause(world, false) ? 1.0f : 0.0f;
    const bool held = GlobalState::ShouldSpeedPause(world, true);
    // Acts only when the hold begins or ends. Painting on every frame would wipe out looks set in
    // between by ShowVoteLooks.
    if (held && !isForcePaused) {
        ApplyPressedState(Button::Pause, "red");
        isForcePaused = true;
    } else if (!held && isForcePaused) {
        isForcePaused = false;
        const Simulator* turns = Turns();
        // `selected` is Fast for both fast speeds, so the simulator is asked which one is running:
        // at Faster the look comes back as "fasterfast", otherwise as "on".
        ApplyPressedState(selected, turns != nullptr && turns->IsSpeed(Speed::Faster) ? "fasterfast" : "on");
    }
}

// Gives the simulator itself instead of a yes or no, so the key handlers need a single null check.
// The hold is the one noted by the latest OnFrame.
Simulator* Clock::KeysAllowed() const
{
    const WorldController* world = World();
    const GameView* view = gameView.Get();
    Simulator* turns = Turns();
    if (world == nullptr || view == nullptr || turns == nullptr) return nullptr;
    const bool allowed = world->AreAllHQsPlaced() && !isForcePaused && !Tutorial::IsActive() && !view->HasOpenWindows();
    return allowed ? turns : nullptr;
}

bool Clock::OnPauseButton(const ButtonEvents::Key&)
{
    Simulator* turns = KeysAllowed();
    if (turns == nullptr) return false;
    if (!turns->IsSpeed(Speed::Pause)) {
        // Must be stored before OnPause, after which the running speed may already be Pause.
        priorSpeed = turns->GetGameSpeed();
        OnPause();
        return true;
    }
    switch (priorSpeed) {
    case Speed::Play:
        OnPlay();
        return true;
    case Speed::Fast:
        OnFastForward();
        return true;
    case Speed::Faster:
        OnFasterForward();
        return true;
    // A prior speed without a case, such as Uber, leaves the game paused and the key unused.
    default:
        return false;
    }
}

bool Clock::OnPlayButton(const ButtonEvents::Key&)
{
    Simulator* turns = KeysAllowed();
    // A key for the speed already running is reported as unused.
    if (turns == nullptr || turns->IsSpeed(Speed::Play)) return false;
    OnPlay();
    priorSpeed = Speed::Play;
    return true;
}

bool Clock::OnFastButton(const ButtonEvents::Key&)
{
    Simulator* turns = KeysAllowed();
    if (turns == nullptr || turns->IsSpeed(Speed::Fast)) return false;
    OnFastForward();
    priorSpeed = Speed::Fast;
    return true;
}

bool Clock::OnFasterButton(const ButtonEvents::Key&)
{
    Simulator* turns = KeysAllowed();
    if (turns == nullptr || turns->IsSpeed(Speed::Faster)) return false;
    OnFasterForward();
    priorSpeed = Speed::Faster;
    return true;
}

void Clock::ListenTo(ButtonEvents& events)
{
    // Comes first because it clears `m_keys`, and because listening twice to the same listener
    // would otherwise register each key twice.
    ForgetKeys();
    m_keys = events;
    using Ident = ButtonEvent::Ident;
    events.RegisterKeyDown(
        ButtonEvent::Get(Ident::pause_time), ButtonEvents::ButtonCallback::Of(*this, &Clock::OnPauseButton));
    events.RegisterKeyDown(
        ButtonEvent::Get(Ident::normal_time), ButtonEvents::ButtonCallback::Of(*this, &Clock::OnPlayButton));
    events.RegisterKeyDown(
        ButtonEvent::Get(Ident::fast_time), ButtonEvents::ButtonCallback::Of(*this, &Clock::OnFastButton));
    events.RegisterKeyDown(
        ButtonEvent::Get(Ident::fastest_time), ButtonEvents::ButtonCallback::Of(*this, &Clock::OnFasterButton));
}

// Each callback is rebuilt from the same object and method that ListenTo registered, so a key
// added there needs its removal here. A second call finds no listener and does nothing.
void Clock::ForgetKeys()
{
    if (ButtonEvents* old = m_keys.Get()) {
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &Clock::OnPauseButton));
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &Clock::OnPlayButton));
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &Clock::OnFastButton));
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &Clock::OnFasterButton));
    }
    m_keys = nullptr;
}

void Clock::OnDestroyed()
{
    // The callbacks point at this clock, so they must not outlive it.
    ForgetKeys();
}

void Clock::Reflect(eng::Fields& f)
{
    f.Add("gameView", gameView);
    f.Add("dayText", dayText);
    f.Add("pauseIndicator", pauseIndicator);
    f.Add("pauseBackground", pauseBackground);
    f.Add("playBackground", playBackground);
    f.Add("fastBackground", fastBackground);
    f.Add("fasterBackground", fasterBackground);
    f.Add("pendingBox", pendingBox);
    f.Add("pendingText", pendingText);
    f.Add("pendingIcon", pendingIcon);
    f.Add("opponentColour", opponentColour);
    f.Add("playerColour", playerColour);
    f.Add("onColor", onColor);
    f.Add("offColor", offColor);
    f.Add("redColor", redColor);
    f.Add("fasterColor", fasterColor);
}

} // namespace korvun::game
