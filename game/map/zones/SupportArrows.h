#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/view/Fader.h"
#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

class SupportArrow;
class WorldController;

/// The pool of the map's support arrows, from a soldier or specialist to the zone it supports. Tokens ask for
/// their arrows every turn; an arrow asked for again under the same key is reused, and every arrow nobody asked
/// for in a turn dissolves at the start of the next one.
class SupportArrows : public eng::Script, public ISimulateQ0 {
    ENG_SCRIPT(SupportArrows, 0)

public:
    struct Bundle {
        std::string hash;
        eng::Handle<SupportArrow> arrow;
        int32_t generation = -1;
        /// Dissolves the bundle's arrow.
        void Destroy();
    };
    static constexpr const char* kTemplate = "prefabs/SupportArrow";
    /// The desktop's arrows lie in the interface over the map.
    static constexpr const char* kDesktopTemplate = "prefabs/SupportArrow3d";
    static constexpr const char* kSupportKey = "support";
    /// The arrows' place in the world's order of systems.
    static constexpr const char* kPendingKind = "SupportArrows";
    /// The world's arrows; none for a world without its map's looks (a headless game).
    static SupportArrows* Of(const WorldController& world);
    /// The lines from insurgent-held zones to the fights they feed, each keyed after its two zones.
    static constexpr const char* kRebelSupportKey = "rebel_support";

    /// Shows an arrow for this turn, reusing one of the key not yet shown this turn; none without a template.
    SupportArrow* ShowArrow(std::string_view hash, eng::Color color, eng::Vector3 from, eng::Vector3 to,
        std::optional<eng::Vector2> fromOffset = std::nullopt, std::optional<eng::Vector2> toOffset = std::nullopt);
    /// Dissolves and forgets every arrow of the key; answers how many.
    int32_t RemoveArrow(std::string_view hash);
    /// Dissolves the arrows nobody asked for in the turn gone, then starts the next generation.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    int32_t generation = 0;
    std::vector<Bundle> arrows;
    /// The template each arrow is made from, the layout's.
    std::string arrowTemplate = kTemplate;
    /// How far before the map the arrows are drawn (negative: towards the camera), so that the desktop's hills
    /// never hide them.
    float depth = 0.0f;
    static constexpr float kDesktopDepth = -60.0f;
};

/// The pool of the world, made once and put in the turn clock's place for it.
SupportArrows& AddSupportArrows(WorldController& world);

/// One animated arrow: a coloured background line with a white pulse sweeping over it, fading in and out
/// together; a dissolved arrow destroys itself once faded out.
class SupportArrow : public eng::Script {
public:
    virtual void Show(eng::Color color, eng::Color pulseColor, eng::Vector3 from, eng::Vector3 to,
        std::optional<eng::Vector2> fromOffset, std::optional<eng::Vector2> toOffset)
        = 0;
    /// Hides for good: the arrow goes once its fade-out ends.
    virtual void DissipateAndDestroy();
    virtual void UpdatePosition() = 0;
    virtual void Hide();
    virtual bool IsShown() const;

    bool destroyOnHide = false;
    /// Fades both lines together, from hidden.
    korvun::engine::OwnedFader fader;

protected:
    /// Builds the fader over the lines' looks; the arrow's object goes when a dissolving fade-out ends.
    void FadeTogether(korvun::engine::Fader::Adapters looks);
    void OnDestroyed() override;
    /// Fades in to the colour's alpha.
    void FadeIn(eng::Color color);

private:
    eng::Connection m_gone;
};

} // namespace korvun::game
