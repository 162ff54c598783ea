#pragma once

#include "game/view/PerkIconProcessor.h"
#include "game/world/Timer.h"

#include "foundation/geometry/BlendBundle.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Material;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

/// A perk as a 3D tile of the campaign's perk menu: its composed icon, overlay and corner badge on three quads
/// that fade in when the screen shows and out when it hides, a star badge by the perk's stars, and a seal that is
/// stamped on the tile (with a thud) when the player picks the perk and lifted when the choice is taken back.
class PerkMesh final : public eng::Script {
    ENG_SCRIPT(PerkMesh, 0)

public:
    static constexpr float kFadeSpeed = 2.5f;
    static constexpr float kStampSpeed = 2.5f; ///< The seal coming down.
    static constexpr float kLiftSpeed = 1.0f; ///< The seal lifted by a reload.
    static constexpr float kHideStampSpeed = 2.0f;
    /// Seconds the stamped seal holds before the pick goes on.
    static constexpr float kStallSeconds = 0.25f;
    static constexpr const char* kStampSound = "audio/ImpactAndTool_mixdown";
    /// The pictures are composed with this glow blur.
    static constexpr float kBlurRadius = 1.75f;
    static constexpr int32_t kBlurIterations = 1;

    PerkMesh() = default;
    /// A copy (a tile made from a template) takes the scene values; a running seal and its callback stay behind.
    PerkMesh(const PerkMesh& other);
    PerkMesh& operator=(const PerkMesh&) = delete;

    eng::Handle<eng::MeshRenderer> tech;
    eng::Handle<eng::MeshRenderer> overlay;
    eng::Handle<eng::MeshRenderer> corner;
    eng::Handle<eng::MeshRenderer> star;
    eng::Handle<eng::MeshRenderer> seal;
    /// The star badge's look by star count: the first for one star (and none), the second for two, ...
    std::vector<std::shared_ptr<eng::Material>> starMaterials;

    /// Tech, corner and overlay, in that order: from their colour at alpha 0 to their colour.
    std::vector<korvun::engine::Interpolator<eng::Color>> perkAlpha;
    /// The seal's blend while it runs.
    std::unique_ptr<korvun::engine::BlendBundle> stampBlend;
    std::optional<Timer> stallTimer;
    std::function<void()> onComplete;

    /// The perk's pictures on the three quads (each on its own copy of its material); a missing picture hides its
    /// quad. The star badge takes its own copy of the material for the perk's stars.
    void Init(const Perk& perk, PerkIconProcessor& iconProcessor);
    void OnDidBecomeVisible();
    void HidePerk();
    /// The seal fades off the tile.
    void HideStamps();
    /// Stamps the seal; `done` runs a quarter of a second after it is fully down.
    void OnSelect(std::function<void()> done);
    /// Lifts the seal; `done` runs when it is off.
    void OnReload(std::function<void()> done);
    /// How far the seal is down: 0 off the tile, 1 stamped.
    float SealShown() const;
    /// Whether the tile's look changed since the last call (a fade or the seal moved, new pictures): whoever films
    /// the tile draws it again only then. True at first.
    bool TakeLookChange();

    void Reflect(eng::Fields& fields) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    std::array<eng::MeshRenderer*, 3> FadedRenderers() const;
    /// A seal blend on the seal's material, from `from` to `to`; `drop`: the blend goes when it ends.
    void StartStamp(float from, float to, float speed, bool drop, std::function<void()> whenDone);

    /// Set by a seal's end: the blend is dropped after its step, not from inside it.
    bool m_drop_stamp = false;
    bool m_look_changed = true;
};

} // namespace korvun::game
