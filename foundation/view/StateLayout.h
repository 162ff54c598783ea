#pragma once

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Log.h"

#include "eng/core/Component.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/ui/Selectable.h"

#include <algorithm>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace com::korvunworks::foundation {

/// Shows the interface objects of one state at a time (a screen's modes, usually an enumeration): each state
/// names the objects visible in it and, optionally, controls that show with a fixed interactivity. Switching
/// hides the objects of every state, then shows the chosen state's.
template <class T> class StateLayout {
public:
    struct State {
        std::vector<eng::Handle<eng::Entity>> objects;
        std::vector<eng::Handle<eng::Selectable>> selectableObjects;
        bool selectableInteractive = false;
    };
    static constexpr size_t kHistory = 3;

    /// Registers objects for a state; a known state gets them appended.
    void Add(const T& state, std::span<eng::Entity* const> objects)
    {
        State& entry = states[state];
        for (eng::Entity* object : objects)
            if (object) entry.objects.emplace_back(*object);
    }
    /// The same with the objects of components.
    template <class C>
    requires std::is_base_of_v<eng::Component, C>
    void Add(const T& state, std::span<C* const> components)
    {
        std::vector<eng::Entity*> objects;
        for (C* component : components)
            if (component) objects.push_back(&component->GetEntity());
        Add(state, std::span<eng::Entity* const>(objects));
    }
    /// Replaces a known state's controls and their interactivity.
    void AddSelectable(const T& state, bool interactive, std::span<eng::Selectable* const> selectables)
    {
        const auto found = states.find(state);
        if (found == states.end()) {
            korvun::engine::Log::Warning("Failed to find state {0}, cannot add selectable(s)", Name(state));
            return;
        }
        found->second.selectableObjects.clear();
        for (eng::Selectable* selectable : selectables)
            if (selectable) found->second.selectableObjects.emplace_back(*selectable);
        found->second.selectableInteractive = interactive;
    }
    void Switch(const T& state)
    {
        for (const auto& [key, entry] : states)
            for (const eng::Handle<eng::Entity>& object : entry.objects)
                if (eng::Entity* shown = object.Get()) shown->SetActive(false);
        const auto found = states.find(state);
        if (found == states.end()) {
            korvun::engine::Log::Error("Failed to change state to {0}", Name(state));
        } else {
            for (const eng::Handle<eng::Entity>& object : found->second.objects)
                if (eng::Entity* shown = object.Get()) shown->SetActive(true);
            for (const eng::Handle<eng::Selectable>& control : found->second.selectableObjects)
                if (eng::Selectable* shown = control.Get()) {
                    shown->GetEntity().SetActive(true);
                    shown->interactable = found->second.selectableInteractive;
                }
        }
        stateHistory.push_back(state);
        if (stateHistory.size() > kHistory) stateHistory.pop_front();
    }
    /// Hides one object of a state until the state is entered again.
    void DisableObject(const T& state, const eng::Component& component)
    {
        const auto found = states.find(state);
        if (found == states.end()) return;
        eng::Entity& object = component.GetEntity();
        const bool listed = std::any_of(found->second.objects.begin(), found->second.objects.end(),
            [&](const eng::Handle<eng::Entity>& entry) { return entry.Get() == &object; });
        if (listed) object.SetActive(false);
    }

    std::map<T, State> states;
    std::deque<T> stateHistory; ///< The last three states switched to, oldest first.

private:
    static std::string Name(const T& state)
    {
        if constexpr (korvun::engine::NamedEnum<T>)
            return std::string(korvun::engine::EnumName(state));
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(state));
        else if constexpr (std::is_convertible_v<T, std::string>)
            return std::string(state);
        else
            return std::to_string(state);
    }
};

} // namespace com::korvunworks::foundation
