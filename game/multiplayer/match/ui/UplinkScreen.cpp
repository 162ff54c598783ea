#include "game/multiplayer/match/ui/UplinkScreen.h"

#include "game/multiplayer/match/ui/ConnectionLossWindow.h"
#include "game/multiplayer/match/ui/ExperiencesContainer.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarCoop.h"
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarVersus.h"
#include "game/multiplayer/match/ui/MultiplayerSituationReportPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelVersus.h"
#include "game/multiplayer/match/ui/MultiplayerUplinkButton.h"
#include "game/multiplayer/match/ui/RebelMoveAbilityHelper.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/map/multiplayer/MinimapRect.h"
#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/VersusAbilityChargers.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/GameCamera.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <optional>
#include <string>

namespace korvun::ui {

namespace {

/// The hand's place in the window's frame, from its top-left corner, where the layout has no transfer
/// description to stand under: over the money, as on the desktop.
constexpr eng::Vector2 kHandPosition { 575.0f, -512.0f };
constexpr eng::Vector2 kHandSize { 515.0f, 52.0f };

/// Where the panel comparing both players stands on a layout's game screen.
struct TopPanelPlace {
    eng::Vector2 anchorMin;
    eng::Vector2 anchorMax;
    eng::Vector2 size; ///< Beyond the anchors' span.
    eng::Vector2 position;
};
constexpr TopPanelPlace kDesktopTopPanel { { 0.5f, 1.0f }, { 0.5f, 1.0f }, { 640.0f, 76.0f }, { 0.0f, -70.0f } };
/// Across the phone's width; its top is under the clock where the screen has one hung from its top edge.
constexpr TopPanelPlace kPhoneTopPanel { { 0.0f, 1.0f }, { 1.0f, 1.0f }, { -16.0f, 76.0f }, { 0.0f, -120.0f } };
constexpr float kGapAbove = 8.0f; ///< The gap under what stands above the panel.

/// How far below the screen's top edge a rectangle hung from it reaches, with what hangs from its own bottom edge
/// (the desktop strip's reputation and stability bars, shown once the rules explain them, hidden before).
std::optional<float> BottomBelowTheTop(const eng::UiRect& top)
{
    if (top.AnchorMin().y != 1.0f || top.AnchorMax().y != 1.0f) return std::nullopt;
    const float bottom = top.AnchoredPosition().y - top.Pivot().y * top.SizeDelta().y;
    float lowest = bottom;
    const eng::Transform& strip = top.GetTransform();
    for (size_t i = 0; i < strip.ChildCount(); ++i)
        if (const eng::UiRect* hung = strip.GetChild(i).GetEntity().Get<eng::UiRect>();
            hung != nullptr && hung->AnchorMin().y == 0.0f && hung->AnchorMax().y == 0.0f)
            lowest = std::min(lowest, bottom + hung->AnchoredPosition().y - hung->Pivot().y * hung->SizeDelta().y);
    return lowest;
}

/// The panel stands under the desktop's strip and its bars, or under the phone's clock, which stands beside the
/// region's bars there.
TopPanelPlace TopPanelPlaceOn(const korvun::game::GameView& view, bool desktop)
{
    TopPanelPlace place = desktop ? kDesktopTopPanel : kPhoneTopPanel;
    const eng::Component* above = desktop ? static_cast<const eng::Component*>(view.gameHUD.Get()) : view.clock.Get();
    if (above != nullptr)
        if (const eng::UiRect* rect = above->GetEntity().Get<eng::UiRect>())
            if (const std::optional<float> bottom = BottomBelowTheTop(*rect))
                place.position.y = std::min(desktop ? place.position.y : 0.0f, *bottom - kGapAbove);
    return place;
}

/// A piece of the game screen among the map's own interface, under the large windows.
void PlaceWithTheMapInterface(const korvun::game::GameView& view, eng::Transform& placed)
{
    if (const eng::Entity* mapUI = view.mainMapUI.Get();
        mapUI != nullptr && mapUI->GetTransform().Parent() == placed.Parent())
        placed.SetSiblingIndex(mapUI->GetTransform().GetSiblingIndex() + 1);
    else
        placed.SetAsFirstSibling();
}

/// Between the uplink window's bottom bar and its chat box's buttons.
constexpr float kChatGapUnderTheBar = 4.0f;

/// A launch that starts with the chat muted shows every box muted, the ones made later too.
void ShowTheChatBoxMutedWhereAsked(ChatBox& box, const korvun::game::WorldController& world)
{
    korvun::game::ChatWindowManager* chat = box.Chat();
    if (korvun::game::ChatWindow* window = box.Model();
        window != nullptr && chat != nullptr && (world.launchdata->muteChatOnStart || chat->muted))
        window->MuteUI();
}

/// The match's chat, for as long as the match holds one.
ChatBox::ChatSource MatchChatSource(korvun::game::MultiplayerMatchDriver& match)
{
    return [held = eng::Handle<korvun::game::MultiplayerMatchDriver>(match)] {
        korvun::game::MultiplayerMatchDriver* running = held.Get();
        return running != nullptr ? running->chat() : nullptr;
    };
}

} // namespace

MultiplayerMinimap* UplinkScreen::Furnish(
    korvun::game::MultiplayerOverviewWindow& window, korvun::game::MultiplayerMatchDriver& match)
{
    const korvun::game::OpponentRegionRecord* region = match.opponentRegion();
    return region != nullptr ? Furnish(window, match, *region) : nullptr;
}

MultiplayerMinimap* UplinkScreen::Furnish(korvun::game::MultiplayerOverviewWindow& window,
    korvun::game::MultiplayerMatchDriver& match, const korvun::game::OpponentRegionRecord& region)
{
    eng::Entity* frame = window.minimap.Get();
    korvun::game::WorldController* world = window.world();
    if (frame == nullptr || world == nullptr) return nullptr;
    if (MultiplayerMinimap* existing = frame->GetInChildren<MultiplayerMinimap>(true)) return existing;
    eng::UiRect* rect = frame->Get<eng::UiRect>();
    if (rect == nullptr) return nullptr;
    MultiplayerMinimap& map
        = MultiplayerMinimap::Build(*rect, *world, region, match.opponentWorldInfo(), match.isCoopMatch());
    korvun::game::MultiplayerMatchDriver* driver = &match;
    map.sendActiveAbility = [driver](korvun::game::GiftCard::Type type, int32_t zoneIndex) {
        if (korvun::game::MultiplayerInteractor* interactor = driver->interactor())
            interactor->SendActiveAbility(type, zoneIndex);
    };
    map.chargerCooldown = [driver](MultiplayerMinimapZone::AbilityType type) {
        using Type = MultiplayerMinimapZone::AbilityType;
        switch (type) {
        case Type::RebelCamp:
            return driver->rebelCampCharger().GetCooldown();
        case Type::RebelAttackMission:
            return driver->rebelAttackMissionCharger().GetCooldown();
        case Type::RebelSpawn:
            return driver->rebelSpawnCharger().GetCooldown();
        default:
            return 1.0f;
        }
    };
    // The move's order is queued to the other game, whose region the insurgents march in.
    map.rebelMoveAbilityHelper().sendMove = [driver](int32_t from, int32_t to, bool tunnel, int32_t count) {
        driver->transport().SendMethod(
            korvun::game::KorvunPacket::Target::Player, "ReceiveRebelMoveAbility", { from, to, tunnel, count });
    };
    // The hand of cards under the transfer texts, which tell of the card taken up; its tokens are dragged over
    // the whole window.
    if (eng::Entity* cardsFrame = window.deployment.Get())
        if (eng::UiRect* place = cardsFrame->Get<eng::UiRect>();
            place != nullptr && cardsFrame->GetInChildren<MinimapDeployment>(true) == nullptr) {
            // Right under the transfer description, as wide as it, where the layout has one.
            eng::Vector2 at = kHandPosition;
            eng::Vector2 size = kHandSize;
            if (const eng::Label* below = window.transferDescription.Get())
                if (const eng::UiRect* text = below->GetEntity().Get<eng::UiRect>()) {
                    at = { text->AnchoredPosition().x, text->AnchoredPosition().y - text->SizeDelta().y - 2.0f };
                    size.x = text->SizeDelta().x;
                }
            eng::UiRect& hand
                = AddMinimapRect(place->GetTransform(), "MinimapDeployment", { 0.0f, 1.0f }, { 0.0f, 1.0f }, size);
            hand.SetPivot({ 0.0f, 1.0f });
            hand.SetAnchoredPosition(at);
            MinimapDeployment::Build(hand, place->GetTransform(), *world, map, window.transferSubHeader.Get(),
                window.transferDescription.Get());
        }
    if (eng::Entity* figures = window.situationReport.Get())
        if (eng::UiRect* place = figures->Get<eng::UiRect>();
            place != nullptr && figures->Get<MultiplayerSituationReportPanel>() == nullptr) {
            MultiplayerSituationReportPanel& report
                = MultiplayerSituationReportPanel::Build(*place, match.opponentWorldInfo(), match.isCoopMatch());
            // A co-operative pair plays at one difficulty: the launch's; a competitive one names the other's tier.
            const int32_t difficulty = world->launchdata ? world->launch().difficulty : 0;
            const korvun::game::PlayerDetails* other
                = world->launchdata && world->launch().opponentData ? &*world->launch().opponentData : nullptr;
            const std::string tierName = other != nullptr && !match.isCoopMatch()
                ? korvun::game::VersusManager::TierOf(*other).GetIdent()
                : std::string();
            report.SetInitialValues(MultiplayerTopPanel::OpponentAnimal(match), difficulty, tierName,
                other != nullptr && other->governor != nullptr ? other->governor->title : std::string("-"));
        }
    if (match.isCoopMatch())
        if (eng::Entity* barFrame = window.bottomBarCoop.Get())
            if (eng::UiRect* place = barFrame->Get<eng::UiRect>();
                place != nullptr && barFrame->Get<MultiplayerOverviewBottomBarCoop>() == nullptr)
                MultiplayerOverviewBottomBarCoop::Build(*place, region, match.opponentWorldInfo());
    if (!match.isCoopMatch())
        if (eng::Entity* barFrame = window.bottomBarVersus.Get())
            if (eng::UiRect* place = barFrame->Get<eng::UiRect>();
                place != nullptr && barFrame->Get<MultiplayerOverviewBottomBarVersus>() == nullptr)
                MultiplayerOverviewBottomBarVersus::Build(*place, region, match.opponentWorldInfo());
    // The window that tells of a silent other game stands over the whole game screen.
    if (korvun::game::GameView* view = window.gameView.Get())
        if (view->GetEntity().GetInChildren<ConnectionLossWindow>(true) == nullptr) {
            ConnectionLossWindow& lost = ConnectionLossWindow::Build(view->GetEntity().GetTransform(), match);
            lost.gameView = *view;
        }
    return &map;
}

MultiplayerTopPanel* UplinkScreen::FurnishTopPanel(
    korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match)
{
    if (MultiplayerTopPanel* existing = view.GetEntity().GetInChildren<MultiplayerTopPanel>(true)) return existing;
    const korvun::game::WorldController* world = match.GetEntity().Get<korvun::game::WorldController>();
    if (world == nullptr || !world->launchdata) return nullptr;
    // Centred on the desktop; across the phone's narrow screen.
    const TopPanelPlace place = TopPanelPlaceOn(view, world->desktopLayout);
    eng::UiRect& frame = AddMinimapRect(
        view.GetEntity().GetTransform(), "MultiplayerTopPanel", place.anchorMin, place.anchorMax, place.size);
    frame.SetPivot({ 0.5f, 1.0f });
    frame.SetAnchoredPosition(place.position);
    PlaceWithTheMapInterface(view, frame.GetTransform());
    MultiplayerTopPanel* panel = nullptr;
    if (match.isCoopMatch()) {
        panel = &MultiplayerTopPanelCoop::Build(frame);
        // The notice of an insurgent assault on either region, under the panel.
        ExperiencesContainer::Build(frame.GetTransform()).Follow(match);
    } else {
        MultiplayerTopPanelVersus& versus = MultiplayerTopPanelVersus::Build(frame);
        const korvun::game::LaunchData& launch = *world->launchdata;
        versus.SetOperationNames(
            launch.operationName, launch.opponentData ? launch.opponentData->operationName : std::string("-"));
        panel = &versus;
    }
    panel->Follow(match);
    return panel;
}

MultiplayerNotificationPanel* UplinkScreen::FurnishNotifications(
    korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match)
{
    if (MultiplayerNotificationPanel* existing = view.GetEntity().GetInChildren<MultiplayerNotificationPanel>(true))
        return existing;
    korvun::game::MultiplayerInteractor* interactor = match.interactor();
    if (interactor == nullptr) return nullptr;
    // Under the panel comparing both players, over the large windows.
    eng::UiRect& frame = AddMinimapRect(view.GetEntity().GetTransform(), "MultiplayerNotificationPanel", { 0.5f, 1.0f },
        { 0.5f, 1.0f }, { 420.0f, 32.0f });
    frame.SetPivot({ 0.5f, 1.0f });
    frame.SetAnchoredPosition({ 0.0f, -8.0f });
    MultiplayerNotificationPanel& panel = MultiplayerNotificationPanel::Build(frame, &view);
    MultiplayerNotificationPanel* notices = &panel;
    panel.pingListener = interactor->pingHighlight.Connect(
        [notices](korvun::game::ZoneController&) { notices->ShowPingNotification(); });
    if (korvun::game::MultiplayerClockControls* voter = match.clockControls())
        panel.speedRequestListener = voter->opponentRequested.Connect(
            [notices](korvun::game::MultiplayerClockControls::Request) { notices->ShowTimeNotification(); });
    if (auto* world = match.GetEntity().Get<korvun::game::WorldController>())
        panel.decisionListener = world->events.decisionEngaged.Connect(
            [notices](const korvun::game::EngagedDecision& decision) { notices->ShowNotification(decision.token); });
    return &panel;
}

ChatBox* UplinkScreen::FurnishChat(korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match)
{
    // The uplink window's box, where the window stands under the game screen, is not the screen's own.
    for (ChatBox* existing : view.GetEntity().GetAllInChildren<ChatBox>(true))
        if (existing->GetEntity().GetInParents<korvun::game::MultiplayerOverviewWindow>(true) == nullptr)
            return existing;
    korvun::game::ChatWindowManager* chat = match.chat();
    const korvun::game::WorldController* world = match.GetEntity().Get<korvun::game::WorldController>();
    if (chat == nullptr || world == nullptr || !world->launchdata) return nullptr;
    const bool desktop = world->desktopLayout;
    // Over the bottom bar, at the left, clear of the command button.
    eng::UiRect& frame = AddMinimapRect(view.GetEntity().GetTransform(), "ChatBox", { 0.0f, 0.0f }, { 0.0f, 0.0f });
    frame.SetPivot({ 0.0f, 0.0f });
    frame.SetAnchoredPosition(desktop ? eng::Vector2 { 10.0f, 118.0f } : eng::Vector2 { 8.0f, 214.0f });
    PlaceWithTheMapInterface(view, frame.GetTransform());
    ChatBox& box = ChatBox::Build(frame, MatchChatSource(match), view.buttonEvents.Get(),
        desktop ? ChatBox::DesktopLook() : ChatBox::PhoneLook());
    box.gameView = view;
    ShowTheChatBoxMutedWhereAsked(box, *world);
    if (!chat->lockCamera)
        chat->lockCamera = [](bool locked) {
            if (auto* camera = eng::Engine::Current().GetScenes().FindOfType<korvun::game::GameCamera>())
                camera->LockInteraction(locked);
        };
    return &box;
}

ChatBox* UplinkScreen::FurnishUplinkChat(
    korvun::game::MultiplayerOverviewWindow& window, korvun::game::MultiplayerMatchDriver& match)
{
    if (ChatBox* existing = window.GetEntity().GetInChildren<ChatBox>(true)) return existing;
    const eng::Entity* minimapFrame = window.minimap.Get();
    const eng::UiRect* minimapRect = minimapFrame != nullptr ? minimapFrame->Get<eng::UiRect>() : nullptr;
    eng::Transform* panel = minimapFrame != nullptr ? minimapFrame->GetTransform().Parent() : nullptr;
    const korvun::game::WorldController* world = window.world();
    if (minimapRect == nullptr || panel == nullptr || match.chat() == nullptr || world == nullptr || !world->launchdata)
        return nullptr;
    const ChatBox::Look look = ChatBox::DesktopLook();
    // Its buttons in the strip under the bottom bar that stands under the minimap, over the window's funds; opened,
    // its lines stand over the bar. Both stand from the panel's top-left corner.
    float foot = minimapRect->AnchoredPosition().y - minimapRect->SizeDelta().y;
    if (const eng::Entity* bar = window.bottomBarCoop.Get())
        if (const eng::UiRect* barRect = bar->Get<eng::UiRect>())
            foot = std::min(foot, barRect->AnchoredPosition().y - barRect->SizeDelta().y);
    eng::UiRect& frame = AddMinimapRect(*panel, "UplinkChatBox", { 0.0f, 1.0f }, { 0.0f, 1.0f });
    frame.SetPivot({ 0.0f, 0.0f });
    frame.SetAnchoredPosition({ minimapRect->AnchoredPosition().x, foot - kChatGapUnderTheBar - look.buttonHeight });
    korvun::game::GameView* view = window.GetEntity().GetInParents<korvun::game::GameView>(true);
    ChatBox& box
        = ChatBox::Build(frame, MatchChatSource(match), view != nullptr ? view->buttonEvents.Get() : nullptr, look);
    if (view != nullptr) box.gameView = *view;
    ShowTheChatBoxMutedWhereAsked(box, *world);
    return &box;
}

MultiplayerUplinkButton* UplinkScreen::FurnishUplinkButton(
    korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match)
{
    if (MultiplayerUplinkButton* existing = view.GetEntity().GetInChildren<MultiplayerUplinkButton>(true))
        return existing;
    if (view.multiplayerOverview.Get() == nullptr) return nullptr;
    MultiplayerUplinkButton& button = MultiplayerUplinkButton::Build(view.GetEntity().GetTransform(), view, match);
    PlaceWithTheMapInterface(view, button.GetEntity().GetTransform());
    return &button;
}

} // namespace korvun::ui
