#pragma once

#include "game/view/Window.h"

#include "game/app/settings/ButtonEvents.h"

#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <cstdint>
#include <string>

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::ui {
class ProgressIndicator;
} // namespace korvun::ui

namespace korvun::game {

class IMultiplayerOverviewBottomBar;
class MinimapDeployment;
class MultiplayerController;
class MultiplayerMinimap;
class OpponentWorldInfo;

/// The uplink screen of a two-player match: the other player's region as a live minimap with the cards to drag
/// onto it, the money the player holds, the network delay, the mode's bottom bar and the texts that explain the
/// mode. The minimap, the card slots and the bottom bars are the match's own components, placed in the window's
/// frames for them; the window drives them. Game time goes on while it is open.
class MultiplayerOverviewWindow final : public Window {
    ENG_SCRIPT(MultiplayerOverviewWindow, 0)
    ENG_METHODS(CloseWithSound, OnCommand)

public:
    static constexpr const char* kLayout = "prefabs/hud/MultiplayerOverview";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/MultiplayerOverview";

    /// The explanatory texts of one mode, localised.
    struct ModeTexts {
        std::string overviewDescription;
        std::string uplinkHeader;
        std::string uplinkDescription;
        std::string transfer; ///< Both the transfer header and its sub-header.
        std::string transferDescription;
    };
    static ModeTexts TextsFor(bool coop);
    /// The other player's insurgents as the versus box tells them.
    static std::string InsurgentStatus(const OpponentWorldInfo& other);
    /// The delay line: negative delays read 0; a regularly high delay is flagged with "!".
    static std::string PingLine(int32_t milliseconds, bool regularlyHigh);
    /// "{0}'s Region", or "-" without another player.
    static std::string RegionOf(const std::string& otherPlayer);

    bool IsCoop() const;
    void Open() override;
    void Close() override;
    /// The per-frame steps: the money, the versus insurgent status, the dragged card's targets, the bottom bar,
    /// the delay, and a right click's cancel.
    void Refresh();
    /// While open, a right click cancels the abilities being aimed and the card being dragged.
    void CheckMouseCancel();
    /// A cancel key: takes back an aimed ability, else the dragged card; false when there was none or the window
    /// is closed.
    bool OnCancelPressed(const ButtonEvents::Key& key);
    /// The window's key, in a match only: closes it when open (outside a tutorial), else opens it when the shared
    /// rule of the windows opened by a key allows.
    bool OnHotkeyPressed(const ButtonEvents::Key& key);
    /// The window's command button: over to the command window.
    void OnCommand();
    void ListenTo(ButtonEvents& keys);

    /// The match's parts in their frames; none while the match has not put them there.
    MultiplayerMinimap* Minimap() const;
    MinimapDeployment* Deployment() const;
    /// The bottom bar of the match's mode.
    IMultiplayerOverviewBottomBar* ActiveBottomBar() const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> overviewDescription;
    eng::Handle<eng::Label> uplinkHeader;
    eng::Handle<eng::Label> uplinkDescription;
    eng::Handle<eng::Label> transferHeader;
    eng::Handle<eng::Label> transferSubHeader;
    eng::Handle<eng::Label> transferDescription;
    eng::Handle<eng::Label> otherPlayerNameText;
    eng::Handle<eng::Label> money;
    eng::Handle<korvun::ui::ProgressIndicator> moneyProgress;
    eng::Handle<eng::Label> pingText;
    eng::Handle<eng::Entity> insurgentVersusBox;
    eng::Handle<eng::Label> insurgentVersusText;
    /// The other player's region in words: its support, insurgents and zones.
    eng::Handle<eng::Label> partnerSummary;
    /// The frames of the match's parts: the other region's minimap, the draggable card slots, and the two
    /// bottom bars, of which the one of the match's mode shows.
    eng::Handle<eng::Entity> minimap;
    eng::Handle<eng::Entity> deployment;
    eng::Handle<eng::Entity> bottomBarCoop;
    eng::Handle<eng::Entity> bottomBarVersus;
    /// The frame of the other region's figures.
    eng::Handle<eng::Entity> situationReport;
    float prevMoney = -1.0f; ///< The whole money last shown.

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    MultiplayerController* Match() const;
    const OpponentWorldInfo* OtherRegion() const;
    void ShowMapDetails();
    void ConfigureModeText();
    void RefreshMoney();
    void UpdatePopulationDetails();
    void ForgetKeys();

    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
