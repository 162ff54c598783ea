#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class DoruvMultiplayerController;
class LaunchData;
class MultiplayerPin;
class Partner;

/// One governor or one region of the lobby's map and governor screen: its picture and name, who picked it, and in
/// a versus game the region's income bonus with the player's governor.
class MultiplayerSelectPanel : public eng::Script {
    ENG_SCRIPT(MultiplayerSelectPanel, 0)

public:
    static MultiplayerSelectPanel& Build(eng::Transform& parent, DoruvMultiplayerController* controller, bool withInfo);

    void ConfigureWithGovernor(const Partner& partner, int32_t number);
    void ConfigureWithLaunchData(const LaunchData& launchData, int32_t number, bool isCampaign, const Partner* partner);
    void SetSelected(bool forLocalPlayer, bool forOpponent, bool isCoopLobby);
    void SetSelectedForCoop(bool forLocalPlayer, bool forOpponent);
    void SetSelectedForVersus(bool forLocalPlayer, bool forOpponentPlayer);
    void SetDeselected();
    void UpdateIncomeModifier(const LaunchData* launcher, const Partner* partner);
    void OnSelectedLocally();
    /// Whether the picture is drawn greyed (a panel the local player has not picked).
    bool faded() const { return m_faded; }

    eng::Handle<eng::Image> previewImage;
    eng::Handle<eng::Label> itemName;
    eng::Handle<korvun::engine::StateSprite> selectedHighlight;
    eng::Handle<MultiplayerPin> localPin;
    eng::Handle<MultiplayerPin> opponentPin;
    eng::Handle<eng::Button> selectButton;
    eng::Handle<eng::Button> mapInfoButton;
    eng::Handle<eng::Label> startingBonusText;
    int32_t panelNumber = 0;
    std::function<void(int32_t)> onClickCallback;
    std::function<void(int32_t)> onInfoCallback;

private:
    void SetFaded(bool faded);
    void RemovePin(MultiplayerPin* pin);
    bool m_faded = false;
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
