#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Label;
class Toggle;
class Transform;
} // namespace eng

namespace korvun::engine {
class Language;
} // namespace korvun::engine

namespace korvun::game {

/// The phone's advanced settings: the performance mode, the high frame rate, keeping the interface inside the
/// screen's safe area, and the language.
class MenuAdvanced : public MenuScreen2d {
    ENG_SCRIPT(MenuAdvanced, 0)

public:
    eng::Handle<eng::Toggle> performance;
    eng::Handle<eng::Toggle> fps;
    eng::Handle<eng::Toggle> inset;
    eng::Handle<eng::Label> language;
    eng::Handle<eng::Button> nextLanguage;
    eng::Handle<eng::Button> previousLanguage;
    eng::Handle<eng::Button> backButton;
    bool dontSave = false; ///< Set while the screen fills its controls, so that filling them writes nothing.

    static MenuAdvanced& Build(eng::Transform& canvas);

    void GoNextLanguage();
    void GoPreviousLanguage();
    void SwitchLanguage(const korvun::engine::Language& lang);
    void ShowNotAvailablePopup();
    void OnSettingsChanged();
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    /// One step through the offered languages, wrapping at both ends.
    void StepLanguage(int direction);

    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
