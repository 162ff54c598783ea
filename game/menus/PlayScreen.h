#pragma once

#include "game/menus/MenuScreen.h"

#include "foundation/core/Error.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <functional>
#include <memory>
#include <string_view>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace com::korvunworks::foundation {
class Scenario;
}

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

/// The play screen behind the home screen's play button: starts a new single game (after asking whether the
/// existing quick save may be overwritten) and resumes the quick save, with its scenario and version checks.
class PlayScreen : public MenuScreen {
    ENG_SCRIPT(PlayScreen, 0)

public:
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> resumeButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> mapSelect;
    eng::Handle<MenuScreen> preloader;

    static PlayScreen& Build(eng::Transform& canvas);

    /// Runs `onContinue` at once without a saved game of that name; otherwise asks whether to start a new game
    /// (which deletes the save first) or to load it.
    void QuickSaveCheck(std::string_view extension, std::function<void()> onContinue, std::function<void()> onLoad);
    void GoPlay();
    /// Resumes the quick save: a missing, unreadable or corrupt file, or a scenario that cannot be found or
    /// loaded, ends in a popup that says so and the file is kept.
    void GoLoadGame();
    /// A loaded scenario compared with the version the save was played with.
    void OnScenarioLoadComplete(com::korvunworks::foundation::Error<com::korvunworks::foundation::Scenario> scenario,
        const korvun::engine::SaveMeta& meta);
    /// The quick save becomes the launch description and the game starts through the preloader.
    void LoadGame(std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    eng::Connection m_play;
    eng::Connection m_resume;
    eng::Connection m_back;
};

/// The last screen before a game starts: once it has shown, it starts the game with the root's launch
/// description.
class PreloaderScreen : public MenuScreen {
    ENG_SCRIPT(PreloaderScreen, 0)

public:
    static PreloaderScreen& Build(eng::Transform& canvas);

    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
};

} // namespace korvun::game
