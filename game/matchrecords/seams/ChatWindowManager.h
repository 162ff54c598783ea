#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/seams/ChatFormatHelper.h"
#include "game/world/Timer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class ChatWindow;
class SteamNetworkManager;
class WorldController;

/// One line of the chat's history: who sent it, its kind and its texts after the sender's name. Its fade timer
/// starts when the line arrives.
struct ChatMessageBundle {
    ChatMessageBundle(uint64_t sender, ChatEventType type, std::vector<std::string> texts);
    std::vector<std::string> messages;
    uint64_t ID = 0; ///< The sender's store id.
    ChatEventType eventType = ChatEventType::NONE;
    std::optional<Timer> fadeTimer;
    bool fadeOut = false;
};

/// The chat of a match and of the lobby screens: the history of lines, sending and receiving them through the
/// lobby's transport, mute, and the chat boxes of the screens it feeds. Everything the other player sends is
/// shown as plain text: markup characters are taken out, texts are capped, and a flood of lines is cut short.
class ChatWindowManager : public IKorvunPacketReceiver {
public:
    using MessageBundle = ChatMessageBundle;
    static constexpr float kFadeSeconds = 10.0f;
    static constexpr float kFadeOutSeconds = 1.0f;
    /// Lines the other player may send within kFloodSeconds; more are dropped until the window moves on.
    static constexpr size_t kFloodLines = 10;
    static constexpr float kFloodSeconds = 10.0f;
    static constexpr size_t kMaxTexts = 2;
    static constexpr const char* kArrivalSound = "audio/UI_Beep_Double_Clean_Down_stereo";

    /// `network` is none where no transport serves (the screens' tests); `world` none in the menus.
    ChatWindowManager(SteamNetworkManager* network, WorldController* world);
    ~ChatWindowManager() override;
    ChatWindowManager(const ChatWindowManager&) = delete;
    ChatWindowManager& operator=(const ChatWindowManager&) = delete;

    /// A chat box of a screen, fed from now on; it starts minimised.
    ChatWindow& AddWindow();
    const std::vector<std::unique_ptr<ChatWindow>>& chatWindows() const { return m_windows; }

    /// Sends a line to both players: each sees it when it comes back.
    void FormatAndSend(ChatEventType eventType, std::vector<std::string> messages);
    /// Adds a line here only.
    void ShowMessage(ChatEventType eventType, uint64_t playerID, std::vector<std::string> formatParameters);
    /// The receiver of a line from either player.
    void ChatMessageRecieve(uint64_t steamID, int32_t eventID, const PacketValues& messages);

    void ToggleMuteChat();
    void Mute();
    void UnMute();
    /// Every box looks muted; nothing is sent and `muted` stays.
    void MuteUI();
    void Expand();
    void Minimize();
    void ClearAllMessages();
    /// The chat stays visible while a parent screen fades.
    void MakeCanvasIgnoreParentGroups() { ignoreParentGroups = true; }
    /// Typing in a chat box holds back the game's key bindings.
    bool IsBlockingHotkeys() const;
    void SwapFocusIndex(int32_t index);
    void SetIndexActive(int32_t index, bool active);
    void SetAllActive(bool active);
    /// The chat key: the boxes have their own controls, so it does nothing here.
    virtual void HandleChatButton() { }

    /// The per-frame steps of every box, and the map camera held while the player types.
    void Frame();

    /// The name a store id is shown under; the id's digits when nobody of the lobby has it.
    std::string DisplayName(uint64_t storeId) const;
    uint64_t LocalPlayerId() const;
    /// The transport can carry a line to the other player now.
    bool CanSend() const;

    bool muted = false;
    int32_t focusIndex = 0;
    bool ignoreParentGroups = false;
    /// Whether the game running is a two-player launch, which locks the camera while typing.
    bool multiplayerLaunch = false;
    /// Locks (true) or frees the map camera's panning and zooming; set by the screen that has the camera.
    std::function<void(bool)> lockCamera;
    std::deque<MessageBundle> messageHistory;

    /// What the chat did, as a match's summary tells it.
    struct Tally {
        int32_t sent = 0; ///< Typed lines sent to both players.
        int32_t shownFromOther = 0; ///< Lines from the other player added to the history.
        int32_t dropped = 0; ///< Lines not shown: muted, of no kind, or beyond the flood limit.
        int32_t sounds = 0; ///< Arrival sounds played.
    };
    const Tally& tally() const { return m_tally; }

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    void Append(uint64_t sender, ChatEventType type, std::vector<std::string> texts);
    bool Flooding(uint64_t sender);

    SteamNetworkManager* m_network = nullptr;
    WorldController* m_world = nullptr;
    std::vector<std::unique_ptr<ChatWindow>> m_windows;
    std::deque<float> m_otherLineTimes; ///< When the other player's latest lines arrived, interface clock.
    bool m_cameraLocked = false;
    ReceiverMembers m_members;
    Tally m_tally;
};

} // namespace korvun::game
