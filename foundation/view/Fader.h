#pragma once

#include "foundation/core/Routine.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/coro/Coro.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Graphic;
class Image;
class Material;
class MeshRenderer;
class PanelGroup;
class Script;
class SpriteRenderer;
} // namespace eng

namespace korvun::engine {

class StateSprite;

/// Moves the alpha of one visual, or of several together, towards shown or hidden over time and tells its owner
/// when a fade begins and ends. It never touches a visual itself but drives an adapter, so one fading logic serves
/// panel groups, interface graphics, sprites, mesh colours, material values and state sprites. A plain object owned by
/// its owner; it steps once per frame on the routine runner, and only while it has work.
class Fader {
public:
    /// What is faded. The fader keeps no alpha of its own: every step reads the alpha back, so an alpha changed
    /// by someone else is continued from where it stands.
    class IFadeAdapter {
    public:
        virtual ~IFadeAdapter() = default;
        virtual void SetAlpha(float a) = 0;
        virtual float GetAlpha() const = 0;
        virtual void SetActive(bool state) = 0;
        virtual void SetInteractable(bool state) = 0;
        virtual std::string GetDebugName() const = 0;
    };
    class FadePanelGroup;
    class FadeImage;
    class FadeGraphic;
    class FadeWorldSprite;
    class FadeMeshColor;
    class FadeMaterial;
    class FadeStateSprite;
    class InverseAdapter;
    class GroupAdapter;
    class NullAdapter;

    using Adapters = std::vector<std::unique_ptr<IFadeAdapter>>;
    /// Raised with the fader that raises it.
    using Event = eng::Event<Fader&>;

    static constexpr float Hidden = 0.0f;
    static constexpr float Visible = 1.0f;

    /// Fades nothing, from alpha 0.
    Fader();
    explicit Fader(std::unique_ptr<IFadeAdapter> adapter);
    Fader(std::unique_ptr<IFadeAdapter> adapter, float initialAlpha);
    /// A group: the first member gives the alpha and the name; there must be at least one.
    explicit Fader(Adapters adapters);
    Fader(float initialAlpha, Adapters adapters);
    explicit Fader(eng::PanelGroup& group);
    Fader(eng::PanelGroup& group, float initialAlpha);
    explicit Fader(eng::Image& image);
    Fader(eng::Image& image, float initialAlpha);
    explicit Fader(eng::Graphic& graphic);
    Fader(eng::Graphic& graphic, float initialAlpha);
    explicit Fader(eng::SpriteRenderer& sprite);
    Fader(eng::SpriteRenderer& sprite, float initialAlpha);
    explicit Fader(eng::MeshRenderer& renderer);
    Fader(eng::MeshRenderer& renderer, float initialAlpha);
    explicit Fader(std::shared_ptr<eng::Material> material);
    Fader(std::shared_ptr<eng::Material> material, float initialAlpha);
    explicit Fader(StateSprite& sprite);
    Fader(StateSprite& sprite, float initialAlpha);
    Fader(const Fader&) = delete;
    Fader& operator=(const Fader&) = delete;
    ~Fader();

    /// A fader over a dialog's panel group, from hidden, that destroys the dialog's object once it has hidden it;
    /// `hidden` keeps that subscription. None without a group.
    static std::unique_ptr<Fader> ForDialog(eng::Script& dialog, eng::PanelGroup* group, eng::Connection& hidden);

    void FadeIn();
    void FadeOut();
    /// Fades out when fully shown, else in.
    void Toggle();
    /// Fades in and out without end at `bounceSpeed`.
    void Bounce();
    void Bounce(float speed);
    /// Dips a fully shown visual to `lowAlpha` and back; nothing when hidden or bouncing.
    void Pulse(float lowAlpha);
    /// Ends the fader for good: later requests are ignored and a running step ends without writing an alpha.
    void Destroy();

    bool IsFullyVisible() const { return isFullyVisible; }
    bool IsFading() const { return dir != 0 || doBounce; }
    bool IsFadingIn() const { return dir > 0; }
    bool IsFadingOut() const { return dir < 0; }
    int GetDir() const { return dir; }
    /// A fresh step sequence bound to this fader: what its routine runs.
    eng::Coro Process();
    IFadeAdapter& Subject() const { return *subject; }

    Event OnDidHide; ///< A fade-out passed minAlpha.
    Event OnDidShow; ///< A fade-in passed maxAlpha.
    Event OnWillHide; ///< A fade-out starts.
    Event OnWillShow; ///< A fade-in starts.
    float maxAlpha = Visible;
    float minAlpha = Hidden;
    int dir = 0; ///< 1 fading in, -1 fading out, 0 idle.
    float showSpeed = 4.0f; ///< Alpha per second; 1000 or more finishes on the next step.
    float hideSpeed = 4.0f;
    float bounceSpeed = 1.0f;
    float bounceInDelay = 0.0f; ///< Seconds held at the top of each bounce.
    float bounceOutDelay = 0.0f; ///< Seconds held at the bottom.
    float bounceDelayWait = 0.0f;
    /// Fades on plain frame time, so they run while the game is paused; off, they stand still with it.
    bool fadeOnPause = true;
    bool isFullyVisible = false;
    std::unique_ptr<IFadeAdapter> subject;
    bool isDead = false;
    bool doPulse = false;
    bool doBounce = false;
    float pulseLowAlpha = 0.8f;
    std::string debugName;

private:
    void SetInitial(float initialAlpha);
    /// One step; false when the sequence ends.
    bool Step();

    std::unique_ptr<Routine> m_routine;
};

} // namespace korvun::engine
