#pragma once

#include "game/matchrecords/seams/ChatFormatHelper.h"
#include "game/world/Timer.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class ChatWindowManager;
struct ChatMessageBundle;

/// One row of a chat box as the screen draws it: the line's rich text, its alpha and, for an event line, the
/// event's icon state and tint.
struct ChatMessage {
    std::string textText;
    float alpha = 1.0f;
    bool eventIconShown = false;
    std::string eventIconState; ///< The event kind's name.
    eng::Color eventIconTint { 1.0f, 1.0f, 1.0f, 1.0f };
};

/// One chat box of a screen: its typed input, its history rows (newest last, scrolled by an offset) while
/// expanded and its recent lines (which fade) while minimised. The screen draws what it holds and binds its
/// controls to its operations; the manager feeds it the lines.
class ChatWindow {
public:
    static constexpr size_t kRows = 5;
    static constexpr float kDefaultAutoCloseSeconds = 10.0f;

    explicit ChatWindow(ChatWindowManager& manager);

    // ---- Bound to the box's controls ----

    /// Sends what the player typed; false (nothing done) when nothing was typed.
    bool SendChatMessage();
    /// The input's text without what the chat refuses; a space just typed stays.
    void SanitizeChat();
    void ToggleMinimizeChat();
    void ToggleMuteChat();
    void Mute();
    void ScrollUp();
    void ScrollDown();
    void ScrollToBottom();
    /// The input takes (true) or leaves (false) the keyboard.
    void SetInputFocused(bool focused) { inputFocused = focused; }

    // ---- From the manager ----

    void Minimize(bool mute);
    void Expand();
    void MuteUI();
    void UnMuteUI();
    void AddNewRecent();
    void RefreshMessages(bool newMessage);
    void ClearAllMessages();
    /// The per-frame steps: recent lines fade, an expanded box closes a while after typing stops.
    void Frame();

    /// Whether the input is taking typed keys.
    bool InputAcceptsTyping() const { return inputShown && inputFocused; }

    std::string input; ///< What the player has typed so far.
    bool inputFocused = false;
    bool inputShown = false;
    bool recentAreaShown = true;
    bool historyAreaShown = false;
    bool scrollButtonsShown = false;
    bool recentTemplateShown = true;
    bool hidden = true;
    std::string minimizeState = "OFF"; ///< "ON" while expanded.
    std::string mutedState = "UNMUTED";
    std::vector<ChatMessage> chatEntries; ///< History rows, oldest first; at most kRows.
    std::vector<ChatMessage> latestChatEntries; ///< Recent rows, oldest first; at most kRows.
    int32_t chatVerticalOffset = 0; ///< How many of the newest lines are scrolled past.
    std::optional<Timer> autoCloseTimer;
    float autoCloseTime = kDefaultAutoCloseSeconds;
    bool active = true; ///< Shown on its screen.
    eng::Color playerColour { 0.4f, 0.8f, 1.0f, 1.0f };
    eng::Color opponentColour { 1.0f, 0.6f, 0.3f, 1.0f };

    /// Fills a row from one line; none blanks it.
    void ConfigureText(ChatMessage& row, const ChatMessageBundle* bundle) const;
    /// Every "<color=white>" as the colour of the line's sender, the local player's or the other's.
    std::string AddColourTags(const std::string& formattedText, uint64_t storeId) const;

private:
    void UpdateRecentFaders();
    void UpdateAutoClose();
    const eng::Color& ColourOf(uint64_t storeId) const;

    ChatWindowManager& m_manager;
};

} // namespace korvun::game
