#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

class GameSettings;
class GameView;
class WorldController;

/// Base of every in-game window over the map. It fades its panel group in and out and, while open, applies the
/// rules every window shares: it counts as a shown menu in the global state (which stops game time as the
/// global state decides), makes the map's interface transparent, can switch the world's drawing off on
/// low-end graphics, locks the map camera and zooms it out, lowers music and sound effects and counts itself
/// among the game screen's open windows.
class Window : public eng::Script {
    ENG_SCRIPT(Window, 0)

public:
    Window();
    ~Window() override;

    void SetOptions(bool autopause, bool hideui, bool autoZoomOut, bool disableCameraInteraction, bool hideWorld,
        bool disableCamera);
    /// Fully shown: a window counts as open from the end of its fade-in to the start of its fade-out.
    virtual bool IsOpen() const;
    bool IsFading() const;
    virtual bool CanOpen() const { return true; }
    /// Whether the game screen opens this window when the game has ended.
    virtual bool OpensAtGameEnd() const { return false; }
    /// Each open retains the open-window count and a pause once, whether or not the window is open already.
    virtual void Open();
    /// Runs first in Close.
    virtual void CloseActions() { }
    /// Releases the open-window count once and every pause made since the last close.
    virtual void Close();
    void OpenWithSound();
    void CloseWithSound();
    void Toggle();
    void ToggleWithSound();
    void AutoZoomOut(bool ignoreThreshold);
    void SetCameraInteraction(bool enabled);
    WorldController* world() const;
    /// The player's settings the window's game was given, when they are read already: none outside a game or
    /// before, so that a window never reads the settings file itself.
    GameSettings* readSettings() const;
    /// "window.cs-" and the window object's name: its hold of the menu switch.
    std::string PauseKey() const;
    korvun::engine::Fader* fader() const { return m_fader.get(); }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<GameView> gameView;
    float fadeSpeed = 1.0f; ///< Multiplies the fade speeds; 0.1 to 10.
    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::PanelGroup> panelGroup;
    bool autopause = true;
    bool hideui = true;
    bool hideWorld = true;
    bool disableCameraInteraction = true;
    bool autoZoomOutOnOpen = true; ///< Also lowers the music and effects while open.
    bool disableCamera = false; ///< Kept for the layouts that set it; nothing reads it.
    float autoZoomOutThreshold = 0.8f;
    int32_t numPauseRetains = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowRule();
    bool LowEndGraphics() const;
    bool TutorialEnabled() const;

    std::unique_ptr<korvun::engine::Fader> m_fader;
    eng::Connection m_did_show_rule;
    eng::Connection m_will_show_lock;
    eng::Connection m_did_hide_unlock;
    eng::Connection m_did_show_zoom;
    eng::Connection m_cog_back;
};

} // namespace korvun::game
