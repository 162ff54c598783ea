#pragma once

#include "game/tokens/Token.h"
#include "game/world/Timer.h"

#include <memory>
#include <string>

namespace korvun::game {

class Journey;

/// The arrow of people crossing a zone border, shown where they cross and pointing the way they go. It is
/// not saved and takes no touches; it stands at least five seconds, and on after them while the journey whose
/// crossing it shows is on its way.
class ArrowToken : public Token {
    ENG_SCRIPT(ArrowToken, 10)

public:
    /// The desktop layout's screen badge of the arrow.
    static constexpr const char* kHandleTemplate = "ScreenArrowToken";

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    std::string SelectBottomBar() const { return "generic"; }
    /// The journey whose crossing the arrow shows; none for an arrow of no journey.
    void SetJourney(std::weak_ptr<const Journey> crossing) { journey = std::move(crossing); }
    /// Whether its journey still has dots on the way.
    bool JourneyUnderWay() const;

    Timer timer { 5.0f, TimerType::RealTime, true };
    std::weak_ptr<const Journey> journey;

protected:
    void OnCreated() override;

private:
    bool m_stoodItsTime = false;
    bool m_gone = false;
};

} // namespace korvun::game
