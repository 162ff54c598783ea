#pragma once

#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Canvas;
class Material;
class Mesh;
class Texture;
class UiRect;
struct DrawItem;

/// What the interface's walk over the canvases already knows about a graphic when it draws it.
struct GraphicDrawState {
    float groupAlpha = 1.0f; ///< The panel groups' alpha above the graphic.
    Matrix4x4 world; ///< The graphic's local-to-screen matrix.
};

/// Something an interface element draws: it builds its own mesh on request (local to its UiRect, vertex
/// colours already tinted and faded) and decides whether a pointer inside its rectangle hits it.
///
/// The mesh is rebuilt when the rectangle's layout, the colour, the tint, the panel groups' alpha or anything a
/// subclass reports through SetVerticesDirty changes; each rebuild makes a new mesh, so a draw list kept from an
/// earlier frame still shows what it showed.
class Graphic : public Script {
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    Graphic& operator=(const Graphic& other);
    ~Graphic() override;

    Color color = Color::White();
    /// Takes the pointer (where HitTest agrees); off lets the pointer through to what lies below.
    bool raycastTarget = true;
    /// Null draws with the default shader (texture times vertex colour). Give an image its own copy to change
    /// properties of that image alone.
    std::shared_ptr<Material> material;

    /// A second colour controls multiply in (a button's hover and pressed looks) without touching `color`.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }

    /// Called for pointers inside the rectangle: whether the pointer hits this graphic. Every graphic that
    /// covers its rectangle answers true.
    virtual bool HitTest(Vector2 screen_point) const;

    /// The graphic's rectangle (null when its entity has none: such a graphic draws and hits nothing).
    UiRect* Rect() const;
    /// The nearest canvas above (or on) this graphic's entity.
    Canvas* GetCanvas() const;
    /// Asks for a rebuild of the mesh before the next draw.
    void SetVerticesDirty() { m_vertices_dirty = true; }

    /// The mesh as it will be drawn (rebuilding it when needed), in the local space of the rectangle.
    std::shared_ptr<const Mesh> GetMesh();
    /// The draw list's items for this graphic as it stands now: screen-space meshes with their materials and
    /// textures.
    void AppendDrawItems(std::vector<DrawItem>& items);
    /// The same, with the panel groups' alpha and the world matrix given (the interface's draw step).
    virtual void AddDrawItems(std::vector<DrawItem>& items, const GraphicDrawState& state);

    /// The panel groups' alpha the last draw used.
    float GroupAlpha() const { return m_group_alpha; }

    void Reflect(Fields& fields) override;

protected:
    /// Fills the mesh with this graphic's geometry in its rectangle's local space. The default is the
    /// rectangle as one quad in VertexColor().
    virtual void BuildMesh(Mesh& mesh);
    /// The texture the mesh is drawn with ("_MainTex"); null for plain colour.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    /// A subclass's own reason to rebuild, checked before each draw (say, a sprite that changed).
    virtual bool NeedsRebuild() const { return false; }
    /// color x tint, with the panel groups' alpha: what vertex colours carry.
    Color VertexColor() const;
    /// Appends one counter-clockwise quad with UVs across uv_min..uv_max; its indices count on from the
    /// vertices already there.
    static void AddQuad(std::vector<Vector3>& positions, std::vector<Vector2>& uvs, std::vector<Color>& colors,
        std::vector<int32_t>& indices, Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max, Color colour);
    /// The mesh for that panel groups' alpha, rebuilt when anything it shows changed.
    std::shared_ptr<const Mesh> MeshFor(float group_alpha);
    /// Fills an item with this graphic's ids, world matrix and material.
    void PrepareItem(DrawItem& item, const GraphicDrawState& state) const;

private:
    void Rebuild();

    Color m_tint = Color::White();
    float m_group_alpha = 1.0f;
    bool m_vertices_dirty = true;
    std::shared_ptr<const Mesh> m_mesh;
    uint64_t m_built_layout = ~uint64_t { 0 };
    Color m_built_color;
};

} // namespace eng
