#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/Handle.h"

#include <string>

namespace eng {
class Label;
}

namespace korvun::engine {
class FillImage;
}

namespace korvun::game {

class RegionWindow;
class Simulator;
class WorldSimulation;

/// The region window's security card: the insurgents' presence, capability and fighters, and the state of the
/// peace negotiations with the time a deal needs, each with its bar.
class SecurityCard final : public korvun::engine::Card<RegionWindow> {
    ENG_SCRIPT(SecurityCard, 0)

public:
    /// What the card shows, worked out from the region alone.
    struct Texts {
        float rebelStrengthFill = 0.0f;
        std::string rebelPresence;
        std::string rebelStrength;
        std::string rebelActive;
        std::string rebelDefeated;
        float peaceFill = 0.0f;
        float peaceAlpha = 0.35f;
        std::string expectedTime;
        std::string peaceStatus;
        std::string negotiationProgress;
    };

    static Texts Describe(const WorldSimulation& global, Simulator& clock);
    static void DescribeRebels(const WorldSimulation& global, Texts& texts);
    static void DescribeDiplomacy(const WorldSimulation& global, Simulator& clock, Texts& texts);

    void OnReload() override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::FillImage> peaceFillImage;
    eng::Handle<korvun::engine::FillImage> rebelStrengthFill;
    eng::Handle<eng::Label> peaceStatus;
    eng::Handle<eng::Label> negotiationProgress;
    eng::Handle<eng::Label> expectedTime;
    eng::Handle<eng::Label> rebelPresence;
    eng::Handle<eng::Label> rebelStrength;
    eng::Handle<eng::Label> rebelActive;
    eng::Handle<eng::Label> rebelDefeated;
};

} // namespace korvun::game
