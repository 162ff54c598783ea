#pragma once

#include "game/scenarios/ScenarioLaunchHandler2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Button;
}

namespace korvun::game {

class DoRUV2d;
class MenuScreen;

/// Keeps, on the phone menu root, the launch of scenarios that the creator app hands over; it lives as long as
/// the root, so a root built anew after a game takes hand-overs again.
class ScenarioHandOver final : public eng::Script {
    ENG_SCRIPT(ScenarioHandOver, 0)

public:
    void Attach(DoRUV2d& root) { handler = std::make_unique<ScenarioLaunchHandler2d>(root); }
    std::unique_ptr<ScenarioLaunchHandler2d> handler;
};

/// A home screen's way to the custom scenarios (the phone's hub, the desktop's browser).
class ScenarioHubButton final : public eng::Script {
    ENG_SCRIPT(ScenarioHubButton, 0)

public:
    void Connect(eng::Button& button, MenuScreen& screen);
    eng::Handle<MenuScreen> hub;

private:
    eng::Connection m_click;
};

} // namespace korvun::game
