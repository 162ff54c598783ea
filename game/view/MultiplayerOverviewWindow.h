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

class WorldSimulation;

/// The uplink screen of a two-player match: the other player's region as last received, the money the player
/// holds, the network delay and the texts that explain the match's mode. Game time goes on while it is open.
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
    static std::string InsurgentStatus(const WorldSimulation& other);
    /// The delay line: negative delays read 0; a regularly high delay is flagged with "!".
    static std::string PingLine(int32_t milliseconds, bool regularlyHigh);
    /// "{0}'s Region", or "-" without another player.
    static std::string RegionOf(const std::string& otherPlayer);

    /// A match with the other player's region to show: only then is the window offered.
    bool HasPartner() const;
    bool IsCoop() const;
    void Open() override;
    void Close() override;
    /// Writes the money, the versus box and the delay from the running match.
    void Refresh();
    /// The window's key: closes it when open (outside a tutorial), else opens it when the shared rule allows.
    bool OnHotkeyPressed(const ButtonEvents::Key& key);
    /// The window's command button: over to the command window.
    void OnCommand();
    void ListenTo(ButtonEvents& keys);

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
    float prevMoney = -1.0f;
    /// Set by the match's transport while it is connected.
    std::string otherPlayerName;
    int32_t opponentPing = 0;
    bool detectedRegularHighPing = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    void ConfigureModeText();
    void RefreshMoney();
    void ForgetKeys();

    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
