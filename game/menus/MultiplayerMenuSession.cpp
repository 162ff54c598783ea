#include "game/menus/MultiplayerMenuSession.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/StoreInviteDialog.h"
#include "game/windows/MenuPopup.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/StoreIdentity.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/view/ChatBox.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/DesktopStore.h"
#include "platform/LobbyService.h"
#include "platform/StoreFriends.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

MultiplayerMenuSession::MultiplayerMenuSession() = default;
MultiplayerMenuSession::~MultiplayerMenuSession()
{
    if (DoRUV3d* menus = root.Get(); menus && menus->multiplayer == m_controller.get()) menus->multiplayer = nullptr;
    if (DoRUV3d* menus = root.Get(); menus && menus->chatManager == m_chat.get()) menus->chatManager = nullptr;
    if (m_chat && m_session) m_session->transport().RemoveReceiver(*m_chat);
    // The lobby phase lets go of the session's transport before the session may go.
    m_controller.reset();
}

LobbySession* MultiplayerMenuSession::session() const
{
    return m_session.get();
}

MultiplayerMatchLink* MultiplayerMenuSession::matchLink() const
{
    return m_matchLink.Get();
}

bool MultiplayerMenuSession::Open()
{
    if (m_session) return true;
    std::string why;
    const std::string address = serviceAddress
        ? *serviceAddress
        : korvun::engine::Configuration::Shared()
              .GetString("Lobby.service")
              .value_or("127.0.0.1:" + std::to_string(platform::LobbyService::kDefaultPort));
    const std::optional<platform::NetAddress> service = platform::NetAddress::Parse(address, &why);
    if (!service) {
        Log::Error("The lobby service's address '{0}' is refused: {1}", address, why);
        return false;
    }
    const StoreIdentity identity = StoreIdentity::FromSettings(DoRUV::Above(*this).settings());
    LobbySession::Options options;
    options.service = *service;
    options.user = identity.user;
    options.name = identity.name;
    options.versusRank = identity.versusRank;
    options.coopRank = identity.coopRank;
    options.engine = &GetEntity().GetScene().GetEngine();
    options.friendsFile = platform::StoreFriends::DefaultFile();
    m_session = LobbySession::Open(options, {}, &why);
    if (!m_session) {
        Log::Error("The lobby service at {0} cannot be reached: {1}", address, why);
        return false;
    }
    MakeLobbyPhase();
    return true;
}

void MultiplayerMenuSession::MakeLobbyPhase()
{
    m_controller = std::make_unique<DoruvMultiplayerController>(
        *this, m_session->lobby(), m_session->transport(), DoRUV::Above(*this).settings());
    m_controller->campaignManager = std::make_unique<CoopCampaignManager>(
        CoopCampaignManager::Context { m_session->transport(), m_session->lobby(), DoRUV::Above(*this).settings(),
            [this] { SaveSettings(); }, &platform::DesktopStore::Shared() });
    m_controller->Start();
    if (DoRUV3d* menus = root.Get()) {
        menus->multiplayer = m_controller.get();
        MakeLobbyChat(*menus);
        MultiplayerDisconnectPopup& popup = MultiplayerDisconnectPopup::Build(
            menus->GetTransform(), *menus, m_session->transport(), m_session->lobby());
        popup.staffSelectionScreen = advisorsScreen;
        disconnectPopup = &popup;
        if (auto* setup = dynamic_cast<MPGameSetup*>(setupScreen.Get())) setup->disconnectPopup = &popup;
        if (auto* maps = dynamic_cast<MPMapSelect*>(mapScreen.Get())) maps->disconnectPopup = &popup;
        StoreInviteDialog& invite = StoreInviteDialog::Build(menus->GetTransform(), m_session->friends());
        inviteDialog = &invite;
        if (auto* setup = dynamic_cast<MPGameSetup*>(setupScreen.Get())) setup->inviteDialog = &invite;
    }
    m_invitationOffers = m_session->lobby().onInvitationOffered.Listen(
        [this](uint64_t lobby, uint64_t, std::string name) { OfferInvitation(lobby, name); });
}

void MultiplayerMenuSession::OfferInvitation(uint64_t lobby, const std::string& fromName)
{
    const std::string inviter = fromName.empty() ? Locale::Text("A friend") : fromName;
    MenuPopup::Show(
        nullptr, Locale::Text("Invitation"), Locale::Text("{0} invites you to play together.", inviter),
        Locale::Text("Accept"), Locale::Text("Decline"),
        [this, lobby](MenuPopup&) {
            if (m_session) m_session->lobby().AcceptInvitation(lobby);
        },
        [this, lobby](MenuPopup&) {
            if (m_session) m_session->lobby().DeclineInvitation(lobby);
        });
}

namespace {

/// Narrower than the game screen's box: it stands between the set-up's own choices.
constexpr korvun::ui::ChatBox::Look kLobbyChatLook { 350.0f, 20.0f, 13, 26.0f };

} // namespace

void MultiplayerMenuSession::MakeLobbyChat(DoRUV3d& menus)
{
    if (!m_chat) {
        m_chat = std::make_unique<ChatWindowManager>(&m_session->transport(), nullptr);
        // Over the screens at the bottom right, under the other player's choices and over Next, clear of the
        // pair's campaign row in the middle and of the vote pin; made before the popups, which stand over it.
        eng::UiRect& frame
            = GetEntity().GetScene().CreateEntity("LobbyChatBox", &menus.GetTransform()).Add<eng::UiRect>();
        frame.SetAnchors({ 1.0f, 0.0f }, { 1.0f, 0.0f });
        frame.SetPivot({ 1.0f, 0.0f });
        frame.SetAnchoredPosition({ -60.0f, 92.0f });
        korvun::ui::ChatBox& box = korvun::ui::ChatBox::Build(
            frame,
            [held = eng::Handle<MultiplayerMenuSession>(this)] {
                const MultiplayerMenuSession* session = held.Get();
                return session != nullptr ? session->chat() : nullptr;
            },
            menus.keys.Get(), kLobbyChatLook);
        box.GetEntity().SetActive(false);
        menus.chatWindow = box;
    }
    menus.chatManager = m_chat.get();
    m_session->transport().AddReceiver(*m_chat);
}

bool MultiplayerMenuSession::TakeBackReturnedLobby()
{
    DoRUV3d* menus = root.Get();
    auto* setup = dynamic_cast<MPGameSetup*>(setupScreen.Get());
    if (menus == nullptr || setup == nullptr) return false;
    MultiplayerMatchLink* link = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<MultiplayerMatchLink>();
    if (link == nullptr || !link->partyReturn()) return false;
    const MultiplayerMatchLink::PartyReturn result = *link->partyReturn();
    const bool coop
        = !link->launch() || !link->launch()->multiplayerMetadata || link->launch()->multiplayerMetadata->isCoop();
    m_session = link->TakeBack();
    if (!m_session) return false;
    // The lobby's set-up screen of the match's mode, over the lobby both went back to.
    MultiplayerMetadata metadata;
    metadata.versus = !coop;
    menus->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    MakeLobbyPhase();
    setup->Initialise(false);
    menus->GoForward(*setup);
    m_controller->persistentLobby.ReturnFromMatch(result.wasWin, result.difficulty);
    Log::Info("Back in lobby {0} after the match", std::to_string(m_session->lobby().currentLobbyID()));
    return true;
}

std::shared_ptr<LaunchData>& MultiplayerMenuSession::launcher()
{
    DoRUV3d* menus = root.Get();
    return menus ? menus->launcher : m_noLaunch;
}

const std::vector<std::string>& MultiplayerMenuSession::leftWords() const
{
    const DoRUV3d* menus = root.Get();
    return menus ? menus->leftWords : m_noWords;
}

const std::vector<std::string>& MultiplayerMenuSession::rightWords() const
{
    const DoRUV3d* menus = root.Get();
    return menus ? menus->rightWords : m_noWords;
}

void MultiplayerMenuSession::SaveSettings()
{
    DoRUV::Above(*this).SaveSettings();
}

void MultiplayerMenuSession::HideChatWindow()
{
    if (DoRUV3d* menus = root.Get()) menus->ShowChatWindow(false);
}

bool MultiplayerMenuSession::ChatMuted() const
{
    return m_chat && m_chat->muted;
}

void MultiplayerMenuSession::OnLobbyTimeout()
{
    DoRUV3d* menus = root.Get();
    if (!menus) return;
    MenuScreen* setup = setupScreen.Get();
    MenuScreen* advisors = advisorsScreen.Get();
    if (setup && setup->isOpen) {
        menus->GoBackwardWithSound();
    } else if (advisors && advisors->isOpen) {
        menus->GoBackwardImmediate();
        menus->GoBackwardWithSound();
    }
}

void MultiplayerMenuSession::GoToLoadingScreen(std::shared_ptr<LaunchData> launch)
{
    DoRUV3d* menus = root.Get();
    if (!menus) return;
    if (launch && launch->isMultiplayer()) {
        // A start heard twice (the host's own "StartGame" comes back to it) brings one game up.
        if (m_handedOver || m_matchLaunch) return;
        m_matchLaunch = launch;
    }
    menus->launcher = std::move(launch);
    if (MenuScreen* preloader = menus->setupScreens.preloader.Get()) menus->GoForwardWithSound(*preloader);
}

void MultiplayerMenuSession::OnFrame()
{
    // A match both players left together hands its lobby back to these menus.
    if (!m_session && !m_handedOver) TakeBackReturnedLobby();
    // Once the game has started, the match's link drives the session.
    if (!m_session || m_handedOver) return;
    const float real = eng::Time::unscaledDeltaTime();
    m_session->Tick(eng::Time::deltaTime(), real);
    if (m_controller) m_controller->Update(real);
    if (m_chat) m_chat->Frame();
    // Outside the session's tick: the start came from a message the lobby phase was still answering.
    if (m_matchLaunch) HandOverToMatch();
}

void MultiplayerMenuSession::HandOverToMatch()
{
    if (!m_session) return;
    m_handedOver = true;
    // The match's own chat hears the lines from now on.
    if (m_chat) m_session->transport().RemoveReceiver(*m_chat);
    m_matchLink = &MultiplayerMatchLink::Keep(
        GetEntity().GetScene().GetEngine().GetScenes(), m_session, std::move(m_matchLaunch));
    m_matchLaunch.reset();
}

void MultiplayerMenuSession::OnDestroyed()
{
    // A game gone into its match keeps the lobby; the link leaves it with the match.
    if (m_session && !m_handedOver) m_session->lobby().CloseLobby();
    // The lobby phase itself goes with this object: the screens under the menus still reach it (and the transport
    // through it) to let go of both in their own destruction, which comes after this one's.
}

} // namespace korvun::game
