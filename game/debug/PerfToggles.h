#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Canvas;
class Scene;
} // namespace eng

namespace korvun::game {

/// A developer's panel for measuring what the desktop map costs: each button switches one kind of map component,
/// one behaviour or the scene objects of one name off and on. Space shows and hides the panel.
class PerfToggles : public eng::Script {
    ENG_SCRIPT(PerfToggles, 0)

public:
    /// One toggle.
    struct Bundle {
        eng::Handle<eng::Button> button;
        std::function<void(bool)> action;
        std::string label;
        bool isEnabled = true;
    };

    /// The copied button; hidden at creation, its copies stand beside it under its parent.
    eng::Handle<eng::Button> templateButton;
    std::map<std::string, Bundle> buttons;
    eng::Handle<eng::Canvas> canvas;

    /// The panel on a canvas of its own in the scene.
    static PerfToggles& Build(eng::Scene& scene);

    /// The map's toggles, in their order.
    void LoadButtons();
    void AddButton(const std::string& label, std::function<void(bool)> action);
    /// Activates or deactivates the objects of the components of that type there are now, active or not.
    template <class T> void ToggleByType()
    {
        std::vector<eng::Handle<eng::Entity>> objects;
        for (T* component : Engine().GetScenes().template FindAllOfType<T>(true))
            objects.emplace_back(&component->GetEntity());
        AddButton(ShortTypeName<T>(), [objects](bool on) {
            for (const eng::Handle<eng::Entity>& object : objects)
                if (eng::Entity* entity = object.Get()) entity->SetActive(on);
        });
    }
    /// Enables or disables the components of that type there are now, active or not.
    template <class T> void ToggleScript()
    {
        std::vector<eng::Handle<T>> scripts;
        for (T* component : Engine().GetScenes().template FindAllOfType<T>(true))
            scripts.emplace_back(component);
        AddButton(ShortTypeName<T>(), [scripts](bool on) {
            for (const eng::Handle<T>& script : scripts)
                if (T* found = script.Get()) found->SetEnabled(on);
        });
    }
    /// Activates or deactivates every scene object of that name, in any case, found at each click.
    void ToggleByName(const std::string& name);

    /// The toggle of that label, or none.
    const Bundle* Find(std::string_view label) const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    eng::Engine& Engine() const;
    template <class T> static std::string ShortTypeName()
    {
        const std::string& name = eng::ComponentType::Of<T>().name;
        const size_t dot = name.rfind('.');
        return dot == std::string::npos ? name : name.substr(dot + 1);
    }
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
