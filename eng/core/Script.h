#pragma once

#include "eng/core/Component.h"
#include "eng/coro/Coro.h"

#include <cstdint>
#include <type_traits>

namespace eng {

/// The frame-loop hooks a script type can override; only overridden hooks put a script on their lists.
enum class Hook : uint32_t {
    Created = 1u << 0,
    Enabled = 1u << 1,
    FirstFrame = 1u << 2,
    Frame = 1u << 3,
    LateFrame = 1u << 4,
    Disabled = 1u << 5,
    Destroyed = 1u << 6,
    AppPause = 1u << 7,
    AppFocus = 1u << 8,
    LowMemory = 1u << 9,
    AppQuit = 1u << 10,
};

/// Game behaviour. Life cycle: OnCreated once the entity is first active in its hierarchy; OnEnabled each time
/// the script becomes active and enabled, OnDisabled each time it stops being so (its routines stop then);
/// OnFirstFrame once, on the first frame step after it was first enabled, before its first OnFrame; OnDestroyed
/// at the end-of-frame destruction step (only when OnCreated ran). Hooks are empty here: overrides need not call
/// the base.
class Script : public Component {
public:
    Script() = default;
    /// A copy starts a fresh life cycle; only the enabled flag carries over.
    Script(const Script& other);
    Script& operator=(const Script& other);
    ~Script() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Active in its hierarchy, enabled, and not yet destroyed.
    bool IsActiveAndEnabled() const;

    /// Runs the routine to its first yield at once. A routine belongs to its script: it stops when the script is
    /// disabled, deactivated or destroyed. A script that is not active and enabled starts nothing and gets 0.
    Coro::Id StartCoro(Coro coro);
    void StopCoro(Coro::Id id);
    void StopAllCoros();

protected:
    virtual void OnCreated() { }
    virtual void OnEnabled() { }
    virtual void OnFirstFrame() { }
    virtual void OnFrame() { }
    virtual void OnLateFrame() { }
    virtual void OnDisabled() { }
    virtual void OnDestroyed() { }
    virtual void OnAppPause(bool paused) { static_cast<void>(paused); }
    virtual void OnAppFocus(bool focused) { static_cast<void>(focused); }
    virtual void OnLowMemory() { }
    virtual void OnAppQuit() { }

private:
    friend class Engine;
    friend struct ScriptHooks;

    bool m_enabled = true;
    bool m_created = false; ///< OnCreated has run.
    bool m_live = false; ///< OnEnabled has run and OnDisabled has not run since.
    bool m_started = false; ///< OnFirstFrame has run.
    bool m_first_frame_queued = false;
    bool m_destroyed = false; ///< The destruction step has run its hooks.
    uint64_t m_sequence = 0; ///< Creation order within the engine, for the hook order.
};

/// Finds, at compile time, which hooks a script type overrides. A friend of Script, so it sees the protected
/// hooks: a hook name it cannot reach was re-declared by a derived class, and so counts as overridden.
struct ScriptHooks {
    template <class T> static constexpr uint32_t Overridden()
    {
        uint32_t mask = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCreated), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::Created);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnEnabled), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::Enabled);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFirstFrame), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::FirstFrame);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::Frame);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateFrame), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::LateFrame);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDisabled), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::Disabled);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDestroyed), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::Destroyed);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAppPause), void (Script::*)(bool)>; })
            mask |= static_cast<uint32_t>(Hook::AppPause);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAppFocus), void (Script::*)(bool)>; })
            mask |= static_cast<uint32_t>(Hook::AppFocus);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLowMemory), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::LowMemory);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAppQuit), void (Script::*)()>; })
            mask |= static_cast<uint32_t>(Hook::AppQuit);
        return mask;
    }
};

} // namespace eng
