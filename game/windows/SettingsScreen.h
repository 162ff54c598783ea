#pragma once

#include "game/app/settings/IPauseMenuGame.h"

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace eng {
class Button;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The pause menu common to both layouts: a window over a running game that pauses it while open, with the
/// restart and forfeit questions; each layout leaves the game its own way.
class SettingsScreen : public eng::Script {
public:
    static constexpr const char* kQuickSave = "quicksave.vesko.save";

    /// The game this menu pauses; none leaves every game action unusable.
    IPauseMenuGame* game = nullptr;
    eng::Handle<eng::UiRect> window; ///< What opening shows and closing hides.

    virtual void Open();
    virtual void Close();
    bool IsOpen() const { return m_open; }
    virtual bool GetOptionsOpen() const { return true; }
    virtual void DoQuitAndSave() = 0;

    void GoForfeit();

protected:
    /// Asks before starting the same game again; the phone shows "OK" first, the desktop "Cancel".
    void AskRestart(bool okFirst);
    virtual void OnWillShow() { }
    virtual void OnDidHide() { }
    /// Whether the open window's back key was pressed this frame: not the key that opened it, not one a key
    /// capture swallows, and not while a popup of the window takes the back key itself.
    bool BackPressedThisFrame() const;
    /// A button the window offers (usable) and shows.
    static void SetUsable(eng::Button* button, bool usable, bool shown);

private:
    bool m_open = false;
    int64_t m_opened_frame = -1;
};

} // namespace korvun::game
