/*
 * Turns the frame's key edges into calls on registered callbacks. Registration files a listener
 * under its binding's address in `listeners` and notes the binding in `listenfor`, which Update
 * walks to find presses. Each press caught is recorded in `pressed` and `pressed_set` before
 * Dispatch runs, and the release is later matched against that record, not against the binding's
 * current keys. Callbacks may add or remove listeners during a dispatch, so the walks use copies
 * and fresh lookups.
 */
#include "game/app/settings/ButtonEvents.h"

#include "game/app/settings/ButtonEvent.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

// The size is passed because the pointer's bytes may include zeros, where appending a C string
// would stop.
std::string ButtonEvents::ButtonCallback::MethodId(const char* type, const void* method, size_t size)
{
    std::string id(type);
    id.append(static_cast<const char*>(method), size);
    return id;
}

std::string ButtonEvents::Key::ToString() const
{
    return ButtonEvent::KeyName(key);
}

bool ButtonEvents::SwallowsPressThisFrame(const eng::Input& input)
{
    static int64_t s_swallowed_frame = -1;
    const int64_t frame = eng::Time::frameCount();
    // Tested before the flag, since the first caller clears the flag and later callers in the
    // frame must still get true.
    if (s_swallowed_frame == frame) return true;
    if (!ignoreNextPress || !input.AnyKeyDown()) return false;
    ignoreNextPress = false;
    s_swallowed_frame = frame;
    return true;
}

void ButtonEvents::AddListener(const ButtonEvent& binding, ButtonCallback callback, bool down)
{
    auto list = listeners.find(&binding);
    if (list != listeners.end() && std::any_of(list->second.begin(), list->second.end(), [&](const Listener& listener) {
            return listener.callback == callback;
        })) {
        Log::Warning("Attempted to register a button listener, but it has already been registered! Key was {0}.",
            ButtonEvent::IdentName(binding.ident));
        return;
    }
    // A binding enters `listenfor` only with its first listener, so Update visits it once per
    // frame however many listeners it has.
    if (list == listeners.end()) {
        list = listeners.emplace(&binding, std::vector<Listener> {}).first;
        listenfor.push_back(&binding);
    }
    list->second.push_back({ std::move(callback), down, m_next_listener++ });
}

bool ButtonEvents::Remove(const ButtonCallback& callback)
{
    for (auto binding = listenfor.rbegin(); binding != listenfor.rend(); ++binding) {
        auto list = listeners.find(*binding);
        if (list == listeners.end()) continue;
        std::vector<Listener>& entries = list->second;
        auto found = std::find_if(
            entries.begin(), entries.end(), [&](const Listener& listener) { return listener.callback == callback; });
        if (found == entries.end()) continue;
        entries.erase(found);
        if (entries.empty()) {
            // The binding leaves both containers together. Erasing from `listenfor` invalidates
            // the reverse iterator, which is harmless only because the function returns without
            // advancing it.
            const ButtonEvent* emptied = *binding;
            listeners.erase(list);
            listenfor.erase(std::find(listenfor.begin(), listenfor.end(), emptied));
        }
        return true;
    }
    return false;
}

bool ButtonEvents::IsPressed(const ButtonEvent& binding) const
{
    // Update never records code 0, so an unset alternative does not count as held. A key counts
    // only if a binding with a listener caught its press.
    return IsPressed(binding.key, binding.alternative);
}

float ButtonEvents::Duration(int32_t code) const
{
    if (!pressed_set.Contains(code)) return -1.0f;
    const auto record = std::find_if(pressed.begin(), pressed.end(), [code](const Key& key) { return key == code; });
    if (record == pressed.end()) {
        Log::Warning("The key {0} is held but has no press record.", ButtonEvent::KeyName(code));
        return -1.0f;
    }
    return GetTime() - record->time;
}

float ButtonEvents::GetTime()
{
    return static_cast<float>(eng::Time::timeSinceSceneLoad());
}

void ButtonEvents::Update(
    const std::function<bool(int32_t)>& wentDown, const std::function<bool(int32_t)>& wentUp, bool anyKeyDown)
{
    if (anyKeyDown) {
        // A swallowed press leaves no record, so its release is not dispatched either.
        if (ignoreNextPress) {
            ignoreNextPress = false;
        } else {
            // A copy: callbacks may register or remove bindings while the presses are handed out.
            const std::vector<const ButtonEvent*> bindings = listenfor;
            for (const ButtonEvent* binding : bindings) {
                int32_t code = 0;
                // The main key wins if both go down in one frame, giving one press per binding.
                if (binding->key != 0 && wentDown(binding->key))
                    code = binding->key;
                else if (binding->alternative != 0 && wentDown(binding->alternative))
                    code = binding->alternative;
                else
                    continue;
                const Key record { code, binding, GetTime() };
                // Recorded before the dispatch, so a callback asking IsPressed sees the key as
                // held. A consumed key still reaches other bindings: by default D can run both
                // next_zone and camera_right.
                pressed.push_back(record);
                pressed_set.Add(code);
                Dispatch(record, true);
            }
        }
    }
    for (size_t i = pressed.size(); i-- > 0;) {
        // The size is checked again because a callback may have shortened `pressed`.
        if (i >= pressed.size() || !wentUp(pressed[i].key)) continue;
        const Key record = pressed[i];
        pressed_set.Remove(record.key);
        // Fills the gap with the last record. Walking backwards, that record has already been
        // examined: with three records and i = 1, the one from index 2 moves down.
        pressed[i] = pressed.back();
        pressed.pop_back();
        Dispatch(record, false);
    }
}

void ButtonEvents::Dispatch(const Key& key, bool down)
{
    auto list = listeners.find(key.buttonEvent);
    if (list == listeners.end()) return;
    // The walk goes over the ids of the listeners there now: one added meanwhile waits for the next key, and
    // one removed meanwhile is not called.
    std::vector<uint64_t> ids;
    for (const Listener& listener : list->second)
        ids.push_back(listener.id);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        // Looked up afresh for each id, as the previous callback may have removed a listener or
        // the whole list.
        list = listeners.find(key.buttonEvent);
        if (list == listeners.end()) return;
        const auto found = std::find_if(
            list->second.begin(), list->second.end(), [&](const Listener& listener) { return listener.id == *id; });
        if (found == list->second.end()) continue;
        // Copied so that a callback removing itself does not destroy the function being run.
        const Listener listener = *found;
        if (listener.OnKey(key, down)) return;
    }
}

void ButtonEvents::OnCreated()
{
    // The flag is static and outlives a scene; left set, it would swallow the new scene's first
    // press.
    ignoreNextPress = false;
}

void ButtonEvents::OnFrame()
{
    const eng::Input& input = GetEntity().GetScene().GetEngine().GetInput();
    // Calling an empty std::function throws, so an unset `keysHeld` is tested first and counts as
    // false.
    const bool held = keysHeld && keysHeld();
    Update([&input](int32_t code) { return input.KeyDown(eng::KeyFromCode(code)); },
        [&input](int32_t code) { return input.KeyUp(eng::KeyFromCode(code)); }, input.AnyKeyDown() && !held);
}

} // namespace korvun::game
