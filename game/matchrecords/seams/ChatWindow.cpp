/*
 * Holds the state of one chat box and works out what its rows show. Control calls either change
 * this box alone, as scrolling does, or go through the manager so that every box follows, as
 * expanding and muting do. The manager owns the line history, and the rows here are copies rebuilt
 * from its end by AddNewRecent and RefreshMessages through ConfigureText. Frame then advances the
 * fading of recent lines and the automatic closing, so it has to run every frame.
 */
#include "game/matchrecords/seams/ChatWindow.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/matchrecords/seams/ChatWindowManager.h"

#include "foundation/core/Format.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

std::string HexRGBA(const eng::Color& colour)
{
    // Clamps before scaling, so a channel outside 0 to 1 still gives two digits. The default
    // player colour 0.4, 0.8, 1, 1 becomes 102, 204, 255, 255, written "66CCFFFF".
    const auto byte
        = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    // Eight digits and the terminator that snprintf writes; the returned string leaves the
    // terminator out.
    std::array<char, 9> text {};
    std::snprintf(
        text.data(), text.size(), "%02X%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
    return std::string(text.data(), 8);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

ChatWindow::ChatWindow(ChatWindowManager& manager)
    : m_manager(manager)
{
    recentTemplateShown = false;
    Minimize(false);
}

bool ChatWindow::SendChatMessage()
{
    if (input.empty()) return false;
    // Nothing typed is logged: the text goes to the chat and nowhere else.
    std::string text = VeskoUtils::SanitizeChatMessage(input);
    // A sent line is not added here: it appears when it comes back through ChatMessageRecieve.
    // Without a lobby it goes straight into the local history, unless the chat is muted.
    if (m_manager.CanSend())
        m_manager.FormatAndSend(ChatEventType::NONE, { std::move(text) });
    else
        m_manager.ShowMessage(ChatEventType::NONE, m_manager.LocalPlayerId(), { std::move(text) });
    input.clear();
    inputFocused = true;
    return true;
}

void ChatWindow::SanitizeChat()
{
    // Only characters are taken out, so a space just typed stays.
    input = VeskoUtils::SanitizeChatMessage(input);
}

void ChatWindow::ToggleMinimizeChat()
{
    // A muted chat stays closed; it has to be unmuted before this control opens it again.
    if (m_manager.muted) return;
    if (hidden)
        m_manager.Expand();
    else
        m_manager.Minimize();
}

void ChatWindow::ToggleMuteChat()
{
    m_manager.ToggleMuteChat();
}

void ChatWindow::Mute()
{
    m_manager.Mute();
}

void ChatWindow::ScrollUp()
{
    // Stops with at least one line in view: with 8 lines the offset goes no higher than 7. With an
    // empty history the limit is -1 and the offset stays 0.
    if (chatVerticalOffset < static_cast<int32_t>(m_manager.messageHistory.size()) - 1) ++chatVerticalOffset;
    RefreshMessages(false);
}

void ChatWindow::ScrollDown()
{
    if (chatVerticalOffset > 0) --chatVerticalOffset;
    RefreshMessages(false);
}

void ChatWindow::ScrollToBottom()
{
    chatVerticalOffset = 0;
    RefreshMessages(false);
}

void ChatWindow::Minimize(bool mute)
{
    // Without the timer UpdateAutoClose returns at once, so a closed box does no counting until
    // Expand makes a new one.
    autoCloseTimer.reset();
    hidden = true;
    minimizeState = "OFF";
    inputShown = false;
    // Closing through mute hides the recent lines too; an ordinary close leaves them on show.
    recentAreaShown = !mute;
    historyAreaShown = false;
    scrollButtonsShown = false;
}

void ChatWindow::Expand()
{
    hidden = false;
    minimizeState = "ON";
    inputShown = true;
    recentAreaShown = false;
    historyAreaShown = true;
    scrollButtonsShown = true;
    // The box takes the keys as it opens: what the player types next goes to the input, not to the game.
    inputFocused = true;
    RefreshMessages(false);
    autoCloseTimer.emplace(autoCloseTime, TimerType::GUI, true);
}

void ChatWindow::MuteUI()
{
    hidden = true;
    Minimize(true);
    mutedState = "MUTED";
}

void ChatWindow::UnMuteUI()
{
    mutedState = "UNMUTED";
    recentTemplateShown = true;
}

void ChatWindow::AddNewRecent()
{
    // One row is added per arriving line until there are kRows; after that the same rows are
    // reused and the lines move up through them.
    if (latestChatEntries.size() < kRows) latestChatEntries.emplace_back();
    const auto& history = m_manager.messageHistory;
    size_t entry = history.size();
    for (size_t row = latestChatEntries.size(); row-- > 0;) {
        if (entry == 0) {
            ConfigureText(latestChatEntries[row], nullptr);
            continue;
        }
        ConfigureText(latestChatEntries[row], &history[--entry]);
    }
}

void ChatWindow::RefreshMessages(bool newMessage)
{
    const auto& history = m_manager.messageHistory;
    const auto n = static_cast<int32_t>(history.size());
    // Rows are added only when a line arrives, and never more than there are lines, so a scroll or
    // an expand just refills those that exist.
    if (newMessage)
        while (chatEntries.size() < kRows && static_cast<int32_t>(chatEntries.size()) < n)
            chatEntries.emplace_back();
    const int32_t newest = n - 1 - chatVerticalOffset;
    const int32_t oldest = std::max(0, n - chatVerticalOffset - static_cast<int32_t>(kRows));
    int32_t entry = newest;
    for (size_t row = chatEntries.size(); row-- > 0;) {
        if (entry >= oldest && entry >= 0 && entry < n) {
            ConfigureText(chatEntries[row], &history[static_cast<size_t>(entry)]);
            --entry;
        } else {
            ConfigureText(chatEntries[row], nullptr);
        }
    }
}

void ChatWindow::ClearAllMessages()
{
    input.clear();
    chatEntries.clear();
    latestChatEntries.clear();
    chatVerticalOffset = 0;
    RefreshMessages(false);
}

void ChatWindow::Frame()
{
    UpdateRecentFaders();
    UpdateAutoClose();
}

void ChatWindow::UpdateRecentFaders()
{
    auto& history = m_manager.messageHistory;
    const size_t shown = std::min(latestChatEntries.size(), history.size());
    for (size_t k = 0; k < shown; ++k) {
        // Line and row are paired from the newest back, the same pairing AddNewRecent makes. The
        // fade state lives in the shared history, so whichever box comes first moves a line to its
        // next stage and the others read the result.
        ChatMessageBundle& bundle = history[history.size() - 1 - k];
        ChatMessage& row = latestChatEntries[latestChatEntries.size() - 1 - k];
        // No timer means the line has finished fading. The alpha is set again each frame because
        // ConfigureText puts it back to 1 whenever a new line shifts the rows.
        if (!bundle.fadeTimer) {
            row.alpha = 0.0f;
        } else if (!bundle.fadeOut) {
            if (bundle.fadeTimer->Elapsed()) {
                bundle.fadeOut = true;
                bundle.fadeTimer.emplace(ChatWindowManager::kFadeOutSeconds, TimerType::GUI, true);
            } else {
                row.alpha = 1.0f;
            }
        } else if (bundle.fadeTimer->Elapsed()) {
            bundle.fadeTimer.reset();
            row.alpha = 0.0f;
        } else {
            row.alpha = 1.0f - bundle.fadeTimer->progression();
        }
    }
}

void ChatWindow::UpdateAutoClose()
{
    if (!autoCloseTimer) return;
    // Restarting on every frame while the input has focus makes the closing time count from when
    // focus leaves it, not from when the box opened.
    if (InputAcceptsTyping())
        autoCloseTimer->Restart(false);
    else
        autoCloseTimer->Resume();
    if (autoCloseTimer->Elapsed() && !m_manager.muted && !hidden) Minimize(false);
}

const eng::Color& ChatWindow::ColourOf(uint64_t storeId) const
{
    return storeId == m_manager.LocalPlayerId() ? playerColour : opponentColour;
}

std::string ChatWindow::AddColourTags(const std::string& formattedText, uint64_t storeId) const
{
    return ReplaceAll(formattedText, "<color=white>", "<color=#" + HexRGBA(ColourOf(storeId)) + ">");
}

void ChatWindow::ConfigureText(ChatMessage& row, const ChatMessageBundle* bundle) const
{
    row.alpha = 1.0f;
    if (bundle == nullptr) {
        row.textText.clear();
        row.eventIconShown = false;
        return;
    }
    std::vector<std::string> arguments { m_manager.DisplayName(bundle->ID) };
    arguments.insert(arguments.end(), bundle->messages.begin(), bundle->messages.end());
    // The formats use up to {2}, while a line may carry no texts at all, so missing ones become
    // empty strings and the three reads below stay in range.
    while (arguments.size() < 3)
        arguments.emplace_back();
    const auto& formats = ChatFormatHelper::eventFormat();
    const auto format = formats.find(bundle->eventType);
    if (format == formats.end()) {
        row.textText = arguments[0] + ": " + arguments[1];
        row.eventIconShown = false;
        return;
    }
    row.textText = AddColourTags(Locale::Text(format->second, arguments[0], arguments[1], arguments[2]), bundle->ID);
    row.eventIconShown = bundle->eventType != ChatEventType::NONE;
    if (!row.eventIconShown) return;
    row.eventIconState = ChatFormatHelper::EventName(bundle->eventType);
    row.eventIconTint = ColourOf(bundle->ID);
    row.textText = "      " + row.textText;
}

} // namespace korvun::game
