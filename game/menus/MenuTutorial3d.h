#pragma once

#include "game/menus/MenuScreen3d.h"

#include "game/app/shell/LaunchNeighbours.h"

#include "foundation/geometry/BlendBundle.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {
class Animator;
class Button;
class Image;
class Label;
class ScrollRect;
class Toggle;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class Launcher;

class TutorialButton3d;

/// The desktop tutorial list beside the desk's computer screen: the wheel steps through the entries (wrapping at
/// both ends), the chosen one's picture fades onto the screen, and Start begins it.
class MenuTutorial3d : public MenuScreen3d {
    ENG_SCRIPT(MenuTutorial3d, 0)

public:
    /// A tutorial the desktop offers; the list holds them in the order they were made.
    struct Bundle {
        std::string ident; ///< English title, localised when shown.
        std::string description;
        std::string thumbnail; ///< The picture's state name.
        std::string computerScreen; ///< The computer screen's picture.
        TutorialMode mode = TutorialMode::None;
        const Launcher* launcher = nullptr;
        int32_t difficulty = 0;

        static const Bundle& civilian();
        static const Bundle& military();
        static std::span<const Bundle* const> GetAll();
    };

    static constexpr const char* kDefaultComputerTexture = "PC/computer/T_Map_Computer_Default";
    static constexpr float kBlendSpeed = 10;
    static constexpr float kRowHeight = 120;

    std::vector<eng::Handle<TutorialButton3d>> buttons;
    eng::Handle<eng::Image> computerScreen;
    eng::Handle<eng::Label> bottomBarText;
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::Button> startButton;
    eng::Handle<eng::Button> backButton;
    int current = 0;
    std::optional<korvun::engine::BlendBundle> infoBlend;
    std::optional<korvun::engine::BlendBundle> fadeBlend;
    ScrollBundle scrollBundle;

    static MenuTutorial3d& Build(eng::Transform& canvas);

    void OnStart();
    void OnStart(const Bundle& bundle);
    /// The desktop root's way to start a tutorial a finished game asked for; a mode without an entry starts nothing.
    void OnStart(TutorialMode mode);
    void OnToggle(TutorialButton3d& button);
    /// One wheel step (+1 or -1), wrapping at both ends of the list.
    void ScrollMap(int direction);
    /// The entry selected now, or none before the list is built.
    TutorialButton3d* Current() const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

protected:
    void OnFrame() override;

private:
    TutorialButton3d& InitBundle(const Bundle& bundle, size_t index);

    std::vector<eng::Connection> m_connections;
};

/// One entry of the desktop tutorial list: its toggle, texts and picture plate.
class TutorialButton3d : public eng::Script {
    ENG_SCRIPT(TutorialButton3d, 0)

public:
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> desc;
    /// The entry's picture, one state per tutorial's thumbnail.
    eng::Handle<korvun::engine::StateSprite> stateSprite;
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::UiRect> rectTransform;
    const MenuTutorial3d::Bundle* bundle = nullptr;
    bool toggled = false; ///< The entry's "Toggled" look (lit while its toggle is on).

    void Init(const MenuTutorial3d::Bundle& shown);
    void SetToggled(bool on);
};

} // namespace korvun::game
