#pragma once

#include "game/tokens/Token.h"

#include <string>

namespace korvun::game {

class LocalMission;

/// The map token of one running insurgent operation: it shows the kind's icon, glides after its local
/// mission's position, ends with a "success" or "failure" animation and is never saved.
class MissionToken : public Token {
    ENG_SCRIPT(MissionToken, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/MissionToken";

    MissionToken() = default;
    ~MissionToken() override;

    LocalMission* localmission() const { return m_localmission; }
    /// Shows the operation: its kind's icon state.
    void SetLocalMission(LocalMission& mission);
    /// The local mission goes before the token does.
    void ForgetLocalMission(const LocalMission& mission);
    void SetSuccess(bool success) { outcomeSuccess = success; }

    std::string GetDestroyAnimation() const override { return outcomeSuccess ? "success" : "failure"; }
    void OnUpdate() override;
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) override { }
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    /// Destroyed by another part of the game: the operation ends with it.
    bool Destroy() override;
    std::string SelectBottomBar() const;
    bool RemadeWhenLoaded() const override { return true; }

    /// False once the operation was stopped by police, soldiers or an air strike.
    bool outcomeSuccess = true;
    /// The icon state shown: the kind's token icon.
    std::string iconState;

protected:
    void OnCreated() override;

private:
    LocalMission* m_localmission = nullptr;
    bool m_loggedMissing = false;
};

} // namespace korvun::game
