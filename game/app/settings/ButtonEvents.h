#pragma once

#include "foundation/core/DynBitSet.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {
class Input;
}

namespace korvun::game {

struct ButtonEvent;

/// A scene's key listener: each frame it finds the bindings whose key (or alternative) went down or up and
/// hands them to the callbacks registered on them, the last registered first, until one answers that it
/// consumed the key. Screens, windows, the speed controls and the map cameras register in their set-up and
/// remove their callbacks when they go.
class ButtonEvents : public eng::Script {
    ENG_SCRIPT(ButtonEvents, -90)

public:
    /// One held key: the code actually pressed (the binding's key or its alternative), the binding, and when.
    struct Key {
        int32_t key = 0;
        const ButtonEvent* buttonEvent = nullptr;
        float time = 0.0f; ///< Seconds since the scene was loaded.

        /// The key's display name.
        std::string ToString() const;
        bool operator==(int32_t code) const { return key == code; }
    };

    /// A callback that knows whose it is, so the same one can be found again to be removed: the object and
    /// the method (or a tag of the caller's choosing). It answers true when it consumed the key.
    class ButtonCallback {
    public:
        ButtonCallback() = default;
        ButtonCallback(const void* target, std::string method, std::function<bool(const Key&)> call)
            : m_target(target)
            , m_method(std::move(method))
            , m_call(std::move(call))
        {
        }
        template <class T> static ButtonCallback Of(T& target, bool (T::*method)(const Key&))
        {
            return { &target, MethodId(typeid(T).name(), &method, sizeof(method)),
                [&target, method](const Key& key) { return (target.*method)(key); } };
        }

        bool operator()(const Key& key) const { return m_call ? m_call(key) : false; }
        /// Same object and same method, whatever the callback's kind.
        bool operator==(const ButtonCallback& other) const
        {
            return m_target == other.m_target && m_method == other.m_method;
        }

    private:
        /// The type's name followed by the method pointer's bytes. Built out of line: GCC 12, seeing the
        /// string's length while inlining, takes its move for a write out of bounds.
        static std::string MethodId(const char* type, const void* method, size_t size);

        const void* m_target = nullptr;
        std::string m_method;
        std::function<bool(const Key&)> m_call;
    };

    struct Listener {
        ButtonCallback callback;
        bool IsKeyDownListener = true;
        uint64_t id = 0; ///< Tells listeners apart while a dispatch walks a list that changes under it.

        /// Calls the callback only for its own kind of event; its answer, or false.
        bool OnKey(const Key& key, bool down) const { return down == IsKeyDownListener && callback(key); }
    };

    /// While set, the next key press is swallowed (not dispatched) and the flag cleared: the key pressed to
    /// capture a new binding must not also run the binding it hits.
    static inline bool ignoreNextPress = false;
    /// Whether this frame's key press is the one to swallow: the first caller in a frame with a key press takes
    /// the flag, and every caller in that frame gets the same answer.
    static bool SwallowsPressThisFrame(const eng::Input& input);
    /// While it answers true the keys pressed go to what the player types into, not to the bindings; keys let
    /// go are still released.
    std::function<bool()> keysHeld;

    void RegisterKeyDown(const ButtonEvent& binding, ButtonCallback callback) { AddListener(binding, callback, true); }
    void RegisterKeyUp(const ButtonEvent& binding, ButtonCallback callback) { AddListener(binding, callback, false); }
    /// A callback already on the binding (of either kind) is refused with a warning.
    void AddListener(const ButtonEvent& binding, ButtonCallback callback, bool down);
    /// Removes one registration of the callback, searching the bindings from the last listened for; whether one
    /// was there.
    bool Remove(const ButtonCallback& callback);

    bool IsPressed(int32_t code) const { return pressed_set.Contains(code); }
    bool IsPressed(int32_t code, int32_t alt) const { return IsPressed(code) || IsPressed(alt); }
    bool IsPressed(const ButtonEvent& binding) const;
    /// Seconds the code has been held; -1 when it is not.
    float Duration(int32_t code) const;
    static float GetTime();
    static int32_t Remap(int32_t code) { return code; }

    /// The frame's step, by the key edges of this frame's input (OnFrame passes the engine's).
    void Update(
        const std::function<bool(int32_t)>& wentDown, const std::function<bool(int32_t)>& wentUp, bool anyKeyDown);

    std::vector<const ButtonEvent*> listenfor; ///< Bindings with a listener, in order of their first one.
    std::map<const ButtonEvent*, std::vector<Listener>> listeners;
    std::vector<Key> pressed;
    korvun::engine::DynBitSet pressed_set;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// Walks the binding's listeners from the last registered, stopping at the first that consumes the key.
    void Dispatch(const Key& key, bool down);

    uint64_t m_next_listener = 1;
};

} // namespace korvun::game
