/*
 * Draws rich text as a mesh in the scene, one quad per glyph, grouped by the atlas page each glyph
 * lies on. A new text goes through Draw, where UpdateText stores the layout in m_laid and
 * UpdateMesh turns it into vertices, submeshes and materials. Submesh, page and material share one
 * index, so all three lists must keep the same order. Draw does nothing until OnCreated has found
 * the mesh components and set m_ready, so a text given earlier is only stored and appears at
 * creation.
 */
#include "game/view/KorvunText.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/TextLayout.h"
#include "eng/text/Typeface.h"
#include "eng/ui/TextService.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>
#include <vector>

namespace korvun::ui {

using korvun::engine::Log;

void KorvunText::OnCreated()
{
    eng::TextService& service = eng::UiSystem::Of(GetEntity().GetScene().GetEngine()).Text();
    // Glyphs never move in the atlas, so the mesh stands; the pages it draws from take their new pixels.
    m_atlasRebuilt = service.AtlasRebuilt().Connect([this] {
        if (generator != nullptr)
            for (const int32_t page : m_pages)
                generator->PageTexture(page);
    });
    // A holder or drawer set in the scene is kept; only an empty handle is filled from the
    // object's own components.
    if (meshHolder.Get() == nullptr)
        if (eng::MeshFilter* holder = GetEntity().Get<eng::MeshFilter>()) meshHolder = *holder;
    if (meshDrawer.Get() == nullptr)
        if (eng::MeshRenderer* drawer = GetEntity().Get<eng::MeshRenderer>()) meshDrawer = *drawer;
    generator = Faces();
    m_ready = true;
    // A text placed in a scene shows what it was authored with, not only what it is later told.
    Draw();
}

void KorvunText::OnDestroyed()
{
    // The callback captured this object, so it must not stay connected after the object is gone.
    m_atlasRebuilt.Disconnect();
}

eng::TextFaces* KorvunText::Faces() const
{
    return &eng::UiSystem::Of(GetEntity().GetScene().GetEngine()).Text().FacesFor(font.get());
}

void KorvunText::Text(std::string_view value)
{
    // The same text costs no layout or mesh. It also means that setting it again does not bring a
    // changed size or colour to the screen.
    if (value == text) return;
    text = std::string(value);
    Draw();
}

void KorvunText::Draw()
{
    // Before creation the object has no holders yet; creation draws.
    if (!m_ready) return;
    generator = Faces(); // the font may have changed since
    // Changes the field itself, so the width of 1 also counts when the mesh is centred and in
    // later draws.
    if (horizontalWrap == HorizontalWrap::Wrap && wrappedWidth == 0.0f) wrappedWidth = 1.0f;
    // Made once and then reused. UpdateMesh relies on it: past its font check it uses the material
    // without testing for null.
    if (font != nullptr && fontMaterial == nullptr)
        fontMaterial = std::make_shared<eng::Material>(nullptr, "KorvunText " + font->name);
    // The layout must come first, because the mesh is built from the glyphs it leaves in m_laid.
    UpdateText();
    UpdateMesh();
}

void KorvunText::UpdateText()
{
    if (generator == nullptr) return;
    eng::TextSettings settings;
    settings.text = text;
    settings.font_size = fontSize;
    settings.style = style;
    settings.color = color;
    settings.rich_text = true;
    settings.rect_size = { wrappedWidth, wrappedHeight };
    settings.wrap = horizontalWrap == HorizontalWrap::Wrap;
    settings.vertical_overflow
        = verticalWrap == VerticalWrap::Truncate ? eng::VerticalOverflow::Truncate : eng::VerticalOverflow::Overflow;
    settings.alignment = anchor;
    settings.line_spacing = 1.0f;
    settings.best_fit = false;
    m_laid = generator->Layout().Layout(settings, generator->Atlas());
}

void KorvunText::UpdateMesh()
{
    if (generator == nullptr) return;
    // The box is centred on the object; the layout's frame runs down from the box's top-left corner, atlas rows
    // down from a page's top and texture rows up from its bottom.
    const float left = -wrappedWidth * 0.5f;
    // A box 10 wide and 4 high has its left edge at -5 and its top at 2.
    const float top = wrappedHeight * 0.5f;
    std::vector<eng::Vector3> positions;
    std::vector<eng::Color32> colours;
    std::vector<eng::Vector2> uvs;
    std::vector<int32_t> pages;
    std::vector<std::vector<int32_t>> triangles;
    for (const eng::GlyphQuad& glyph : m_laid.glyphs) {
        // Glyphs without a page or without area add no vertices, so a page used only by them gets
        // no submesh.
        if (glyph.page < 0 || glyph.screen.width <= 0.0f || glyph.screen.height <= 0.0f) continue;
        // Pages are listed in the order the text first uses them, and a page's place in the list
        // is its submesh number.
        auto slot = std::find(pages.begin(), pages.end(), glyph.page);
        if (slot == pages.end()) {
            pages.push_back(glyph.page);
            triangles.emplace_back();
            // Adding to the vector can move its storage, so the iterator is taken again and not
            // reused.
            slot = pages.end() - 1;
        }
        const eng::AtlasPage& page = generator->Atlas().Page(glyph.page);
        const auto width = static_cast<float>(page.width);
        const auto height = static_cast<float>(page.height);
        const float x0 = left + glyph.screen.xMin(), x1 = left + glyph.screen.xMax();
        // The layout's larger y is lower on screen, so yMax gives the bottom edge: with top at 2,
        // a glyph from 1 to 3 spans y -1 to 1.
        const float y0 = top - glyph.screen.yMax(), y1 = top - glyph.screen.yMin();
        const float u0 = glyph.atlas.xMin() / width, u1 = glyph.atlas.xMax() / width;
        // The same flip for the texture: on a page 512 high, atlas rows 0 to 64 become v 0.875 to
        // 1.
        const float v0 = 1.0f - glyph.atlas.yMax() / height, v1 = 1.0f - glyph.atlas.yMin() / height;
        // Read before the corners are added, so it is the index of this glyph's first one. The
        // second glyph starts at 4 and gets triangles 4 5 6 and 4 6 7.
        const auto q = static_cast<int32_t>(positions.size());
        // Corners counter-clockwise from the lower left, so both triangles face the camera as labels do.
        positions.insert(positions.end(), { { x0, y0, 0.0f }, { x1, y0, 0.0f }, { x1, y1, 0.0f }, { x0, y1, 0.0f } });
        uvs.insert(uvs.end(), { { u0, v0 }, { u1, v0 }, { u1, v1 }, { u0, v1 } });
        colours.insert(colours.end(), 4, eng::Color32::From(glyph.color));
        std::vector<int32_t>& indices = triangles[static_cast<size_t>(slot - pages.begin())];
        indices.insert(indices.end(), { q, q + 1, q + 2, q, q + 2, q + 3 });
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = GetEntity().name;
    mesh->SetVertices(std::move(positions));
    mesh->SetColors32(colours);
    mesh->SetUVs(0, std::move(uvs));
    // At least one submesh even without glyphs, to go with the one material that is always in the
    // list.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(triangles.size())));
    for (size_t i = 0; i < triangles.size(); ++i)
        mesh->SetTriangles(std::move(triangles[i]), static_cast<int>(i));
    mesh->RecalculateBounds();
    // Handed over before the font check, so a text without a font still replaces its old mesh.
    if (eng::MeshFilter* holder = meshHolder.Get()) holder->mesh = mesh;
    // Kept for the atlas callback, which asks again for the textures of just these pages.
    m_pages = pages;
    if (font == nullptr) {
        Log::Debug("No font set for KorvunText {0}", GetEntity().name);
        return;
    }
    // Each atlas page the text uses is drawn with the font's material over that page's texture.
    std::vector<std::shared_ptr<eng::Material>> materials { fontMaterial };
    // The font's own material serves the first page; a text without glyphs falls back to page 0.
    fontMaterial->SetMainTexture(generator->PageTexture(pages.empty() ? 0 : pages.front()));
    // Starts at 1 since the first page is covered. Each further page gets its own copy of the
    // material, so setting its texture leaves the others unchanged.
    for (size_t i = 1; i < pages.size(); ++i) {
        materials.push_back(std::make_shared<eng::Material>(*fontMaterial));
        materials.back()->SetMainTexture(generator->PageTexture(pages[i]));
    }
    if (eng::MeshRenderer* drawer = meshDrawer.Get()) drawer->SetSharedMaterials(std::move(materials));
}

void KorvunText::Reflect(eng::Fields& f)
{
    // Of these fields only the text redraws when written; new values of the others show at the
    // next draw.
    f.Add("text", text).OnWrite([this] { Draw(); });
    f.Add("font", font);
    f.Add("fontSize", fontSize).Min(1);
    f.Add("style", style);
    f.Add("color", color);
    f.Add("anchor", anchor);
    f.Add("horizontalWrap", horizontalWrap);
    f.Add("verticalWrap", verticalWrap);
    f.Add("wrappedWidth", wrappedWidth);
    f.Add("wrappedHeight", wrappedHeight);
    f.Add("meshHolder", meshHolder);
    f.Add("meshDrawer", meshDrawer);
}

} // namespace korvun::ui
