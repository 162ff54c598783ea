#pragma once

#include "eng/core/Component.h"
#include "eng/render/PropertyBlock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Material;
class Mesh;
struct DrawItem;
enum class DrawSource;

/// Base of everything that draws: the materials (one per submesh), a per-renderer property block, sorting
/// layer and order. A disabled renderer, or one on an inactive entity, draws nothing.
class Renderer : public Component {
public:
    Renderer() = default;
    /// A copy shares the original's materials; an instance the original owned becomes shared with the copy,
    /// which makes its own at its first GetMaterial.
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer& other);

    bool enabled = true;
    int sortingLayer = 0; ///< Drawn in order of this value first (2D and interface).
    int sortingOrder = 0; ///< Then in order of this one.
    /// What it draws changes only when its own values do (the land, zone shapes, roads, fields): a screen camera
    /// may keep a run of such items in a picture of their own, redrawn when any of them changes, and draws them
    /// even beside its view, so that the run stays the same while the view moves.
    bool drawsStill = false;

    /// The first material; null draws with the default shader.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material, made at the first call (named "<name> (Instance)");
    /// changes to it reach no other renderer.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return m_owns_instance; }

    void GetPropertyBlock(PropertyBlock& block) const { block = m_block; }
    void SetPropertyBlock(const PropertyBlock& block) { m_block = block; }
    bool HasPropertyBlock() const { return !m_block.IsEmpty(); }

    /// Draws this frame: enabled and on an entity active in its hierarchy.
    bool IsDrawn() const;
    /// Adds this renderer's items (one per material) with the world matrix, materials, block and sorting set.
    void AppendDrawItems(std::vector<DrawItem>& items) const;

    /// enabled, sortingLayer, sortingOrder and "materials" (paths of material files).
    void Reflect(Fields& fields) override;

protected:
    virtual DrawSource Source() const = 0;
    /// The geometry to draw; null draws nothing.
    virtual std::shared_ptr<const Mesh> DrawMesh() const = 0;
    virtual std::shared_ptr<Texture> DrawTexture() const { return nullptr; }
    /// Geometry already in world space (lines by default).
    virtual bool DrawsInWorldSpace() const { return false; }
    virtual bool Billboard() const { return false; }

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    PropertyBlock m_block;
    bool m_owns_instance = false;
};

} // namespace eng
