#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class MenuScenarioBrowser2d;

/// The phone screen that opens the custom-scenario side: the browser, or the companion creator app in which
/// scenarios are made (its store popup when the app cannot be started). New players are told first that
/// scenarios are meant for experienced ones.
class MenuScenarios final : public MenuScreen2d {
    ENG_SCRIPT(MenuScenarios, 0)

public:
    static MenuScenarios& Build(eng::Transform& canvas);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    bool HasWonGame() const;
    void GoBrowseAndPlay();
    void GoCreateScenario();
    /// Starts the creator app; the store popup when it cannot be started.
    void AndroidTryOpenScenarioCreator();

    /// The creator app's package identifier ("ScenarioCreator.packageId").
    static std::string CreatorPackageId();
    /// Starts an installed app by its package identifier, or answers false (replaceable for tests).
    static std::function<bool(const std::string& packageId)>& AppStarter();

    eng::Handle<MenuScenarioBrowser2d> browser;

private:
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
