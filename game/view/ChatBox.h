#pragma once

#include "game/matchrecords/seams/ChatFormatHelper.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
struct Sprite;
class Button;
class Entity;
class Image;
class Label;
class TextField;
class UiRect;
} // namespace eng

namespace korvun::game {
class ButtonEvents;
class ChatWindow;
class ChatWindowManager;
class GameView;
} // namespace korvun::game

namespace korvun::ui {

/// A chat box of a screen (the game screen's, the uplink window's, the lobby's): what one of the chat's windows
/// holds, drawn. Expanded it shows the
/// history's rows, the input and the scroll buttons; minimised only its buttons and the recent lines, which
/// fade. The other player's texts come as the chat keeps them (markup characters taken out, capped), so a row
/// shows them as plain text; the typed text goes to the chat and is never logged.
class ChatBox final : public eng::Script {
    ENG_SCRIPT(ChatBox, 0)

public:
    static constexpr size_t kRows = 5;
    /// What one input may hold, in characters; the chat cuts a line to the same.
    static constexpr int32_t kInputLimit = 250;

    /// Sizes of a layout: the desktop's, or the phone's narrower box with larger text.
    struct Look {
        float width = 420.0f;
        float rowHeight = 20.0f;
        int32_t fontSize = 13;
        float buttonHeight = 26.0f;
    };
    static Look DesktopLook() { return {}; }
    static Look PhoneLook() { return { 352.0f, 22.0f, 14, 30.0f }; }

    /// The chat a box shows, asked each time: none once whatever holds it (the match, the lobby) has gone.
    using ChatSource = std::function<korvun::game::ChatWindowManager*()>;

    /// A box in that frame showing a new window of the chat. `keys` are the screen's key bindings, held back while
    /// the player types.
    static ChatBox& Build(eng::UiRect& frame, ChatSource chat, korvun::game::ButtonEvents* keys, const Look& look);

    /// The picture of an event line's icon.
    static const char* EventIconOf(korvun::game::ChatEventType type);

    /// The chat this box shows; none once it has gone.
    korvun::game::ChatWindowManager* Chat() const;
    /// The window of the chat this box shows; none once the chat has gone.
    korvun::game::ChatWindow* Model() const;
    /// What the rows show, oldest first: the history's while expanded, else the recent lines still visible.
    std::vector<std::string> ShownLines() const;
    bool Expanded() const;
    /// This box's input is the one that takes the keys as the chat opens, and whose typing holds the map camera
    /// (the uplink window's while the window is open); `GiveFocusBack` returns that to the box that had it.
    void TakeFocus();
    void GiveFocusBack();
    bool HasFocus() const;

    eng::Handle<eng::TextField> input;
    eng::Handle<eng::Button> sendButton;
    eng::Handle<eng::Button> minimizeButton;
    eng::Handle<eng::Label> minimizeLabel;
    eng::Handle<eng::Button> muteButton;
    eng::Handle<eng::Label> muteLabel;
    eng::Handle<eng::Button> scrollUpButton;
    eng::Handle<eng::Button> scrollDownButton;
    eng::Handle<eng::Button> scrollBottomButton;
    eng::Handle<eng::Entity> historyArea;
    eng::Handle<eng::Entity> recentArea;
    eng::Handle<eng::Entity> inputArea;
    eng::Handle<eng::Entity> scrollButtons;
    std::array<eng::Handle<eng::Label>, kRows> historyRows;
    std::array<eng::Handle<eng::Image>, kRows> historyIcons;
    std::array<eng::Handle<eng::Label>, kRows> recentRows;
    std::array<eng::Handle<eng::Image>, kRows> recentIcons;
    /// The game screen whose dialogs the box steps aside for; none leaves it always shown.
    eng::Handle<korvun::game::GameView> gameView;

    /// Whether the box stands aside for a dialog of its game screen this frame.
    bool AsideForDialog() const;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Send();
    /// The model and the field agree on whether the player is typing: whichever changed since the last frame
    /// wins.
    void SyncFocus(korvun::game::ChatWindow& window);
    void Draw(const korvun::game::ChatWindow& window);

    ChatSource m_chat;
    eng::Handle<korvun::game::ButtonEvents> m_keys;
    size_t m_window = 0;
    int32_t m_focusBefore = 0; ///< The chat's focused window when this box took the focus.
    std::array<std::string, 2 * kRows> m_iconsShown; ///< The event kind each row's icon shows.
    std::array<std::shared_ptr<eng::Sprite>, korvun::game::ChatFormatHelper::kEventTypes> m_icons;
    bool m_lastFocus = false;
    eng::Connection m_typed;
    eng::Connection m_ended;
    eng::Connection m_send;
    eng::Connection m_minimize;
    eng::Connection m_mute;
    eng::Connection m_up;
    eng::Connection m_down;
    eng::Connection m_bottom;
};

} // namespace korvun::ui
