#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class PanelGroup;
}

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

class DoRUV2d;

/// Opens a scenario folder the creator app hands over, once the player has confirmed it. After a confirmed
/// launch it ignores further hand-overs until the menu root is built again.
class ScenarioLaunchHandler2d {
public:
    explicit ScenarioLaunchHandler2d(DoRUV2d& launcher);

    eng::Handle<DoRUV2d> launcher;
    bool isLaunchingScenario = false;

    void LaunchScenarioAtPath(const std::string& path, bool isTest);
    /// Deep links launch nothing on this platform.
    void HandleLaunchQuery(const std::string& appOpenURL);

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); ///< The popup's answers check it.
};

/// The popup that points the player to the creator app in the store when the app cannot be started.
class MenuPopupScenarioCreatorAd final : public eng::Script {
    ENG_SCRIPT(MenuPopupScenarioCreatorAd, 0)

public:
    /// The popup under parent, hidden until shown.
    static MenuPopupScenarioCreatorAd& Build(eng::Transform& parent);
    MenuPopupScenarioCreatorAd();
    ~MenuPopupScenarioCreatorAd() override;

    eng::Handle<eng::PanelGroup> canvasGroup;
    void Show();
    void GoClose();
    void GoBuy();

private:
    std::unique_ptr<korvun::engine::Fader> m_fader;
    eng::Connection m_hidden;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
