#pragma once

#include "game/view/MinimapBundle.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/ui/Graphic.h"

#include <vector>

namespace korvun::game {

class MinimapGraphic;
class ShadingProfile;

/// One drawing layer of the region minimap: its mesh is its bundles one after the other. With a profile, every
/// fill colours each bundle by it first, so a layer of zone fills follows the zones' state. The layer lies over
/// the minimap's rectangle; the layers' order among the minimap's children is the order they are drawn in.
class MinimapLayer final : public eng::Graphic {
    ENG_SCRIPT(MinimapLayer, 0)

public:
    MinimapLayer();

    /// Room for size bundles, none added yet.
    void Init(size_t size);
    /// No bundles and no room.
    void Clear();
    /// The bundle after those added; the room grows by one when full.
    void Add(MinimapBundle bundle);
    /// Fills the mesh afresh before the next frame is drawn.
    void Draw() { SetVerticesDirty(); }
    size_t Count() const { return m_count; }

    void Reflect(eng::Fields& fields) override;

    std::vector<MinimapBundle> renderData;
    const ShadingProfile* shadingProfile = nullptr;
    float alpha = 1.0f; ///< Times every vertex's alpha: a layer over a picture lets it show through.
    /// The minimap whose space the bundles are in; given when the minimap builds its features.
    eng::Handle<MinimapGraphic> minimap;

protected:
    void BuildMesh(eng::Mesh& mesh) override;

private:
    size_t m_count = 0;
    bool m_told_missing = false;
};

} // namespace korvun::game
