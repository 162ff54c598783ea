#pragma once

#include "game/tokens/Token.h"
#include "game/world/Timer.h"

#include <string>

namespace korvun::game {

/// The arrow of people crossing a zone border, shown where they cross and pointing the way they go. It is
/// not saved, takes no touches and removes itself five seconds after it appears.
class ArrowToken : public Token {
    ENG_SCRIPT(ArrowToken, 10)

public:
    /// The desktop layout's screen badge of the arrow.
    static constexpr const char* kHandleTemplate = "ScreenArrowToken";

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    std::string SelectBottomBar() const { return "generic"; }

    Timer timer { 5.0f, TimerType::RealTime, true };

protected:
    void OnCreated() override;
};

} // namespace korvun::game
