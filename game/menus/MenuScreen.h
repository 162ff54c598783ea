#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>

namespace eng {
class PlayableDirector;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::engine {
class BlendBundle;
} // namespace korvun::engine

namespace korvun::game {

class DoRUV;
class GameSettings;
class LaunchData;
class PerkPopup;

/// One screen of the front end. The menu root (`DoRUV`) pushes it to show it and pops it to leave it, and tells it
/// through four notifications when it is about to appear or disappear and when it has. Screens never change the
/// stack themselves: their button handlers call the root's navigation. The screen's panel group is what the root
/// fades and its rectangle what it slides.
class MenuScreen : public eng::Script {
    ENG_SCRIPT(MenuScreen, 0)

public:
    /// The side a screen comes in from.
    enum class Direction { Top = 0, Right = 1, Bottom = 2, Left = 3, Center = 4 };

    /// Cross-fades a texture on a material (the desk's computer screen); foundation/geometry/BlendBundle.h.
    using BlendBundle = korvun::engine::BlendBundle;

    /// Turns the mouse wheel into steps through a list: a held wheel steps at most every 0.1 s, a change of
    /// direction waits 0.15 s, and the screen scrolls only while it is fully shown.
    class ScrollBundle {
    public:
        static constexpr float kStep = 0.1f;
        static constexpr float kTurn = 0.15f;

        std::function<void(int)> onScroll; ///< Receives +1 or -1.
        float scrollTime = 0; ///< Seconds since the last step.
        float scrollDir = 0; ///< Direction of the last step.
        bool canScroll = false;

        /// One frame: `wheel` is the wheel's vertical movement, `invert` the player's scrolling setting (+1, -1).
        void Step(float dt, float wheel, int invert);
        void OnWillBecomeHidden() { canScroll = false; }
        void OnDidBecomeVisible() { canScroll = true; }
    };

    eng::Handle<DoRUV> doRUV;
    bool ignoredByBackButton = false; ///< Skipped when going back: popped without being shown.
    Direction origin = Direction::Right;
    eng::Handle<eng::PanelGroup> canvasGroup;
    bool allowBack = true; ///< Whether back (with sound, the back key, back to home) may leave the screen.
    eng::Handle<eng::UiRect> rectTransform;
    bool isInitialized = false; ///< Set by the root before the first `WillShowFirstTime`.
    bool isOpen = false; ///< The root last made this screen the top.
    /// Desktop: played before the screen comes in going forward, and when it is left going back. The move goes on
    /// when the timeline reaches its "TimelineEventStop" marker (or its end).
    eng::Handle<eng::PlayableDirector> forwardDirector;
    eng::Handle<eng::PlayableDirector> backDirector;
    bool animateForward = true; ///< Slides and fades when it comes in or leaves going forward.
    bool animateBackward = true; ///< The same going back.
    /// The campaign perk popup this screen opened, while it is open; the screen opens no second one.
    eng::Handle<PerkPopup> perkPopup;

    /// The player's settings, held by the menus' root.
    GameSettings& settings() const;
    /// Stores the settings at once; a failure is logged, the values stay in memory.
    void SaveSettings() const;
    /// A screen's campaign perk button shows while the root's campaign has gained player or insurgent perks; a
    /// map's own perks do not count, nor perks of a campaign not being played.
    bool ShouldDisplayPerkButton() const;
    /// Opens the campaign perk popup for the root's campaign, with the current map's perks, when this screen has
    /// none open; a screen that lists no map perks opens it its own way.
    virtual void ShowPerkPopup();
    /// Closes the screen's perk popup when it is open.
    void ClosePerkPopup();
    /// The launch description the root prepares; none without a root.
    LaunchData* Launch() const;

    /// Once, before the screen is first shown.
    virtual void WillShowFirstTime() { }
    /// Another screen to show in this one's place; none to show this one.
    virtual MenuScreen* GetRedirect(bool isGoingForward, MenuScreen* current)
    {
        static_cast<void>(isGoingForward);
        static_cast<void>(current);
        return nullptr;
    }
    virtual eng::PlayableDirector* GetForwardDirector(MenuScreen* previous);
    virtual eng::PlayableDirector* GetBackwardDirector(MenuScreen* next);
    virtual void OnWillBecomeVisible(MenuScreen* previous, bool forward) { Unused(previous, forward); }
    virtual void OnDidBecomeVisible(MenuScreen* previous, bool forward) { Unused(previous, forward); }
    virtual void OnWillBecomeHidden(MenuScreen* next, bool forward) { Unused(next, forward); }
    virtual void OnDidBecomeHidden(MenuScreen* next, bool forward) { Unused(next, forward); }
    /// The back key while this screen is on top: true when the screen answered it itself (a screen that asks
    /// before it is left); false lets the root go back.
    virtual bool OnBackKey() { return false; }

protected:
    /// The screen's own panel group and rectangle, and the root above it, when they were not given.
    void OnCreated() override;

private:
    static void Unused(const MenuScreen*, bool) { }
};

} // namespace korvun::game
