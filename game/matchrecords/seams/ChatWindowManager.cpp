/*
 * Keeps the chat's single history and passes each change to every chat box. A sent line goes
 * through the transport to both players and returns to ChatMessageRecieve, which filters it, turns
 * its values into plain text and appends it; ShowMessage appends directly. Append stores the line
 * before telling the boxes, because they read the history back from here. Mute stops both ways in,
 * and Frame must run regularly to drive the boxes and the camera lock.
 */
#include "game/matchrecords/seams/ChatWindowManager.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/world/WorldController.h"

#include "foundation/core/Format.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Time.h"

#include <algorithm>

namespace korvun::game {

using Target = KorvunPacket::Target;
using korvun::engine::SoundController;

namespace {

/// A received argument as the text it shows, without anything the renderer would take as markup.
std::string PlainText(const PacketValue& value)
{
    // Tries each type a value may hold in turn; a value of none of them becomes an empty text, so
    // the later texts keep their places.
    if (const std::string* text = value.As<std::string>()) return VeskoUtils::SanitizeChatMessage(*text);
    if (const int32_t* number = value.As<int32_t>()) return std::to_string(*number);
    if (const uint64_t* id = value.As<uint64_t>()) return std::to_string(*id);
    if (const float* real = value.As<float>()) return korvun::engine::Format("{0}", *real);
    if (const bool* flag = value.As<bool>()) return *flag ? "True" : "False";
    return {};
}

float InterfaceNow()
{
    return static_cast<float>(eng::Time::realtimeSinceStartup());
}

} // namespace

ChatMessageBundle::ChatMessageBundle(uint64_t sender, ChatEventType type, std::vector<std::string> texts)
    : messages(std::move(texts))
    , ID(sender)
    , eventType(type)
    , fadeTimer(Timer(ChatWindowManager::kFadeSeconds, TimerType::GUI, true))
{
}

ChatWindowManager::ChatWindowManager(SteamNetworkManager* network, WorldController* world)
    : m_network(network)
    , m_world(world)
{
    // The name and the argument types must match what FormatAndSend passes to SendMethod, as this
    // is how a sent line finds its way back.
    m_members.Method<uint64_t, int32_t, PacketValues>("ChatMessageRecieve",
        std::function<void(uint64_t, int32_t, PacketValues)>(
            [this](
                uint64_t sender, int32_t eventID, PacketValues texts) { ChatMessageRecieve(sender, eventID, texts); }));
}

ChatWindowManager::~ChatWindowManager() = default;

ChatWindow& ChatWindowManager::AddWindow()
{
    // Each box is allocated on its own, so the returned reference stays valid when the vector
    // grows.
    m_windows.push_back(std::make_unique<ChatWindow>(*this));
    return *m_windows.back();
}

uint64_t ChatWindowManager::LocalPlayerId() const
{
    if (m_network == nullptr) return 0;
    // The connected player's record comes first, then the lobby's user id; with neither the result
    // is 0.
    if (const std::optional<SteamPlayerData> me = m_network->GetLocalPlayer()) return me->steamID;
    const ITransportLobby* lobby = m_network->lobbyManager();
    return lobby != nullptr ? lobby->localUserID() : 0;
}

std::string ChatWindowManager::DisplayName(uint64_t storeId) const
{
    if (m_network != nullptr) {
        // A name from the connected players wins over the lobby's, and an empty one is passed over
        // so that the next source gets its chance. Names are sanitized here as well, since they
        // end up inside rich text.
        for (const SteamPlayerData& player : m_network->connectedPlayers())
            if (player.steamID == storeId && !player.playerDisplayName.empty())
                return VeskoUtils::SanitizeRemoveChars(player.playerDisplayName);
        if (const ITransportLobby* lobby = m_network->lobbyManager()) {
            const std::string name = lobby->PersonaName(storeId);
            if (!name.empty()) return VeskoUtils::SanitizeRemoveChars(name);
        }
    }
    return std::to_string(storeId);
}

bool ChatWindowManager::CanSend() const
{
    if (m_network == nullptr || !m_network->initialized()) return false;
    const ITransportLobby* lobby = m_network->lobbyManager();
    return lobby != nullptr && lobby->currentLobbyID() != 0;
}

void ChatWindowManager::FormatAndSend(ChatEventType eventType, std::vector<std::string> messages)
{
    if (m_network == nullptr) return;
    PacketValues texts;
    for (std::string& text : messages)
        texts.emplace_back(std::move(text));
    // Nothing is appended here, or the sender would see the line twice: once now and once when it
    // returns.
    m_network->SendMethod(Target::AllPlayers, "ChatMessageRecieve",
        { LocalPlayerId(), static_cast<int32_t>(eventType), PacketValue(std::move(texts)) });
    // Event lines, the mute notices among them, are left out of the count.
    if (eventType == ChatEventType::NONE) ++m_tally.sent;
}

void ChatWindowManager::ShowMessage(ChatEventType eventType, uint64_t playerID, std::vector<std::string> parameters)
{
    if (muted) return;
    Append(playerID, eventType, std::move(parameters));
}

bool ChatWindowManager::Flooding(uint64_t sender)
{
    if (sender == LocalPlayerId()) return false;
    const float now = InterfaceNow();
    // A sliding window: with lines at 0, 1, up to 9 seconds, one at 9.5 is refused, while at 10
    // the line from 0 has expired and makes room.
    while (!m_otherLineTimes.empty() && now - m_otherLineTimes.front() >= kFloodSeconds)
        m_otherLineTimes.pop_front();
    // A refused line is not recorded, so a steady flood does not lengthen its own block.
    if (m_otherLineTimes.size() >= kFloodLines) return true;
    m_otherLineTimes.push_back(now);
    return false;
}

void ChatWindowManager::ChatMessageRecieve(uint64_t steamID, int32_t eventID, const PacketValues& messages)
{
    // Flooding comes last because it records the arrival: lines dropped for mute or an unknown
    // kind take none of the sender's allowance.
    if (muted || eventID < 0 || eventID >= ChatFormatHelper::kEventTypes || Flooding(steamID)) {
        ++m_tally.dropped;
        return;
    }
    std::vector<std::string> texts;
    for (const PacketValue& value : messages) {
        // Two texts and the sender's name fill the three places the formats have.
        if (texts.size() == kMaxTexts) break;
        texts.push_back(PlainText(value));
    }
    const bool fromOther = steamID != LocalPlayerId();
    if (fromOther) {
        SoundController::Play(kArrivalSound, SoundController::Group::ui, 1.0f);
        ++m_tally.sounds;
        ++m_tally.shownFromOther;
    }
    Append(steamID, static_cast<ChatEventType>(eventID), std::move(texts));
}

void ChatWindowManager::Append(uint64_t sender, ChatEventType type, std::vector<std::string> texts)
{
    messageHistory.emplace_back(sender, type, std::move(texts));
    for (const std::unique_ptr<ChatWindow>& window : m_windows) {
        window->AddNewRecent();
        window->RefreshMessages(true);
    }
}

void ChatWindowManager::ToggleMuteChat()
{
    if (muted)
        UnMute();
    else
        Mute();
}

void ChatWindowManager::Mute()
{
    // Set before the notice is sent, so this player's own copy is dropped on return and only
    // counted, while the other player still sees it. UnMute clears the flag first for the opposite
    // result: its notice shows here too.
    muted = true;
    MuteUI();
    FormatAndSend(ChatEventType::ChatDisabled, {});
}

void ChatWindowManager::UnMute()
{
    muted = false;
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->UnMuteUI();
    FormatAndSend(ChatEventType::ChatEnabled, {});
}

void ChatWindowManager::MuteUI()
{
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->MuteUI();
}

void ChatWindowManager::Expand()
{
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->Expand();
}

void ChatWindowManager::Minimize()
{
    for (const std::unique_ptr<ChatWindow>& window : m_windows) {
        window->Minimize(false);
        window->inputFocused = false; // the interface's selection is cleared
    }
}

void ChatWindowManager::ClearAllMessages()
{
    // The history goes first, since each box refreshes itself from it while clearing.
    messageHistory.clear();
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->ClearAllMessages();
}

bool ChatWindowManager::IsBlockingHotkeys() const
{
    if (m_network == nullptr || !m_network->initialized()) return false;
    const bool finalScore = m_world != nullptr && m_world->playerScoreCard != nullptr;
    // Alone in the lobby, typing does not hold the keys back, except once the world has a player
    // score card.
    if (m_network->connectedPlayers().size() <= 1 && !finalScore) return false;
    return std::any_of(m_windows.begin(), m_windows.end(),
        [](const std::unique_ptr<ChatWindow>& window) { return window->InputAcceptsTyping(); });
}

void ChatWindowManager::SwapFocusIndex(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_windows.size()) return;
    focusIndex = index;
}

void ChatWindowManager::SetIndexActive(int32_t index, bool active)
{
    if (index < 0 || static_cast<size_t>(index) >= m_windows.size()) return;
    m_windows[static_cast<size_t>(index)]->active = active;
}

void ChatWindowManager::SetAllActive(bool active)
{
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->active = active;
}

void ChatWindowManager::Frame()
{
    for (const std::unique_ptr<ChatWindow>& window : m_windows)
        window->Frame();
    // The camera follows only the box at focusIndex, and only in a two-player launch with a world;
    // the boxes above have had their frame either way.
    if (m_world == nullptr || !multiplayerLaunch || focusIndex < 0
        || static_cast<size_t>(focusIndex) >= m_windows.size())
        return;
    const ChatWindow& focused = *m_windows[static_cast<size_t>(focusIndex)];
    if (focused.hidden) return;
    const bool typing = focused.InputAcceptsTyping();
    // Calls lockCamera on a change of typing state, not on every frame.
    if (typing == m_cameraLocked) return;
    m_cameraLocked = typing;
    if (lockCamera) lockCamera(typing);
}

} // namespace korvun::game
