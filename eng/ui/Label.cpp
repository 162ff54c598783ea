/*
 * Turns a label's text into glyph quads and draw items. Its fields are gathered into settings in
 * interface units, scaled to canvas pixels for the layout, and the result is scaled back and kept
 * in m_laid; the mesh built from that has one submesh per atlas page, and each submesh becomes one
 * draw item. Layout and mesh each remember the settings they were made from, so plain field writes
 * are noticed by comparison. The typeface is not among those settings, so changing it has to go
 * through Relayout().
 */
#include "eng/ui/Label.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/TextLayout.h"
#include "eng/text/Typeface.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/TextService.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Scaling position and size by one factor converts between pixels and interface units because the
// layout's origin is the rectangle's corner at zero.
Rect Scaled(Rect rect, float factor)
{
    return { rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor };
}

} // namespace

// The layout, the mesh pages and their remembered settings are left out, so a copy lays its text
// out for itself when first asked. The typeface is shared with the original.
Label::Label(const Label& other)
    : Graphic(other)
    , fontSize(other.fontSize)
    , fontStyle(other.fontStyle)
    , alignment(other.alignment)
    , wrap(other.wrap)
    , verticalOverflow(other.verticalOverflow)
    , richText(other.richText)
    , lineSpacing(other.lineSpacing)
    , bestFit(other.bestFit)
    , bestFitMinSize(other.bestFitMinSize)
    , bestFitMaxSize(other.bestFitMaxSize)
    , direction(other.direction)
    , language(other.language)
    , m_text(other.m_text)
    , m_font(other.m_font)
{
}

Label& Label::operator=(const Label& other)
{
    if (this == &other) return *this;
    Graphic::operator=(other);
    fontSize = other.fontSize;
    fontStyle = other.fontStyle;
    alignment = other.alignment;
    wrap = other.wrap;
    verticalOverflow = other.verticalOverflow;
    richText = other.richText;
    lineSpacing = other.lineSpacing;
    bestFit = other.bestFit;
    bestFitMinSize = other.bestFitMinSize;
    bestFitMaxSize = other.bestFitMaxSize;
    direction = other.direction;
    language = other.language;
    m_text = other.m_text;
    m_font = other.m_font;
    // The copied typeface may differ while every compared setting is equal, so the old layout has
    // to be dropped by hand.
    Relayout();
    return *this;
}

Label::~Label() = default;

void Label::SetText(std::string text)
{
    // No invalidation is needed: Laid() and NeedsRebuild() compare the text with what they last
    // used.
    m_text = std::move(text);
}

void Label::SetFont(std::shared_ptr<Typeface> font)
{
    m_font = std::move(font);
    Relayout();
}

void Label::Relayout()
{
    // Emptying both optionals makes the next Laid() and NeedsRebuild() treat everything as stale,
    // even when the settings themselves compare equal.
    m_laid_settings.reset();
    m_built_settings.reset();
    SetVerticesDirty();
}

TextService& Label::Service() const
{
    return UiSystem::Of(GetEntity().GetScene().GetEngine()).Text();
}

TextFaces& Label::Faces() const
{
    return Service().FacesFor(m_font.get());
}

bool Label::HasFont() const
{
    return Faces().HasFont();
}

float Label::CharacterAdvance(char32_t code) const
{
    float scale = PixelScale();
    // Measured at the rounded pixel size the glyphs are drawn with, then converted back. At scale
    // 1.5 a size of 14 is measured at 21 pixels, and an advance of 12 pixels is answered as 8
    // units.
    return Faces().Fonts().Advance(code, fontStyle, static_cast<float>(PixelSettings(scale).font_size)) / scale;
}

float Label::PixelScale() const
{
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->AppliedScale() : 1.0f;
    // Callers divide by this value, so a missing canvas or a scale that is not positive counts as
    // 1.
    return scale > 0.0f ? scale : 1.0f;
}

TextSettings Label::Settings() const
{
    TextSettings settings;
    settings.text = m_text;
    settings.font_size = fontSize;
    settings.style = fontStyle;
    settings.color = color;
    settings.rich_text = richText;
    UiRect* rect = Rect();
    settings.rect_size = rect ? rect->Size() : Vector2 {};
    settings.wrap = wrap;
    settings.vertical_overflow = verticalOverflow;
    settings.alignment = alignment;
    settings.line_spacing = lineSpacing;
    settings.best_fit = bestFit;
    settings.best_fit_min_size = bestFitMinSize;
    settings.best_fit_max_size = bestFitMaxSize;
    settings.direction = direction;
    settings.language = language;
    return settings;
}

TextSettings Label::PixelSettings(float scale) const
{
    TextSettings settings = Settings();
    // Sizes become whole pixels, rounded to nearest and at least 1: size 14 at scale 1.25 is 17.5,
    // which gives 18.
    auto scaled = [scale](int32_t size) { return std::max(1, static_cast<int32_t>(std::lround(size * scale))); };
    settings.font_size = scaled(fontSize);
    settings.best_fit_min_size = scaled(bestFitMinSize);
    // Keeps the best-fit range ordered: at scale 1, a minimum of 10 with a maximum of 8 is handed
    // on as 10 to 10.
    settings.best_fit_max_size = std::max(settings.best_fit_min_size, scaled(bestFitMaxSize));
    settings.rect_size = settings.rect_size * scale;
    settings.markup_size_scale = scale;
    return settings;
}

bool Label::SameLayoutInput(const TextSettings& a, const TextSettings& b)
{
    // A setting that affects the layout must be compared here, or changing it leaves the old text
    // on screen. Colour belongs in the list because the laid-out glyphs carry their own colours.
    return a.text == b.text && a.font_size == b.font_size && a.style == b.style && a.color == b.color
        && a.rich_text == b.rich_text && a.rect_size == b.rect_size && a.wrap == b.wrap
        && a.vertical_overflow == b.vertical_overflow && a.alignment == b.alignment && a.line_spacing == b.line_spacing
        && a.best_fit == b.best_fit && a.best_fit_min_size == b.best_fit_min_size
        && a.best_fit_max_size == b.best_fit_max_size && a.direction == b.direction && a.language == b.language
        && a.markup_size_scale == b.markup_size_scale;
}

const LaidOutText& Label::Laid()
{
    float scale = PixelScale();
    TextSettings settings = PixelSettings(scale);
    // The returned reference is to m_laid itself, so a later call that lays out again replaces
    // what it shows.
    if (m_laid_settings && scale == m_laid_scale && SameLayoutInput(*m_laid_settings, settings)) return m_laid;
    TextFaces& faces = Faces();
    LaidOutText laid = faces.Layout().Layout(settings, faces.Atlas());
    float back = 1.0f / scale;
    for (GlyphQuad& glyph : laid.glyphs)
        glyph.screen = Scaled(glyph.screen, back);
    for (TextLine& line : laid.lines) {
        line.box = Scaled(line.box, back);
        line.baseline *= back;
    }
    laid.preferred_width *= back;
    laid.preferred_height *= back;
    // Rounding twice can move the reported size: 15 at scale 0.5 is laid out at 8 pixels and comes
    // back as 16.
    laid.font_size = static_cast<int32_t>(std::lround(static_cast<float>(laid.font_size) * back));
    m_laid = std::move(laid);
    m_laid_settings = std::move(settings);
    m_laid_scale = scale;
    return m_laid;
}

float Label::PreferredWidth()
{
    float scale = PixelScale();
    // Measured afresh on each call, without using or replacing the layout kept by Laid().
    return Faces().Layout().PreferredWidth(PixelSettings(scale)) / scale;
}

float Label::PreferredHeight()
{
    float scale = PixelScale();
    TextSettings settings = PixelSettings(scale);
    // The height is wrapped to the rectangle's present width, so the width has to be settled
    // before this is asked.
    return Faces().Layout().PreferredHeight(settings, settings.rect_size.x) / scale;
}

int32_t Label::UsedFontSize()
{
    return Laid().font_size;
}

bool Label::NeedsRebuild() const
{
    return !m_built_settings || !SameLayoutInput(*m_built_settings, PixelSettings(PixelScale()));
}

void Label::BuildMesh(Mesh& mesh)
{
    // Cleared before the early return, so a label without a rectangle has no pages and adds no
    // draw items.
    m_mesh_pages.clear();
    m_built_settings = PixelSettings(PixelScale());
    UiRect* rect = Rect();
    if (!rect) return;
    const LaidOutText& laid = Laid();
    m_mesh_pages = BuildGlyphMesh(laid, Faces().Atlas(), rect->GetRect(), Tint(), GroupAlpha(), mesh);
}

std::vector<int32_t> Label::BuildGlyphMesh(
    const LaidOutText& laid, const GlyphAtlas& atlas, eng::Rect area, Color tint, float alpha, Mesh& mesh)
{
    std::vector<int32_t> pages;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<int32_t>> page_indices;
    for (const GlyphQuad& glyph : laid.glyphs) {
        if (glyph.page < 0 || glyph.screen.width <= 0.0f || glyph.screen.height <= 0.0f) continue;
        // Pages take submesh slots in order of first use: glyphs on pages 2, 0, 2 give pages {2,
        // 0}, with the first and third glyph in submesh 0.
        auto slot = std::find(pages.begin(), pages.end(), glyph.page);
        if (slot == pages.end()) {
            pages.push_back(glyph.page);
            page_indices.emplace_back();
            slot = pages.end() - 1;
        }
        std::vector<int32_t>& indices = page_indices[static_cast<size_t>(slot - pages.begin())];
        const AtlasPage& page = atlas.Page(glyph.page);
        auto page_width = static_cast<float>(page.width);
        auto page_height = static_cast<float>(page.height);
        // The layout's frame runs down from the rectangle's top-left corner; atlas rows run down from the page's
        // top, while texture rows run up from the bottom.
        Vector2 low { area.xMin() + glyph.screen.xMin(), area.yMax() - glyph.screen.yMax() };
        // With an area from y 0 to 100, a glyph at 10 to 30 below the top spans y 70 to 90.
        Vector2 high { area.xMin() + glyph.screen.xMax(), area.yMax() - glyph.screen.yMin() };
        // On a page 256 high, atlas rows 64 to 128 become v 0.5 to 0.75.
        Vector2 uv_low { glyph.atlas.xMin() / page_width, 1.0f - glyph.atlas.yMax() / page_height };
        Vector2 uv_high { glyph.atlas.xMax() / page_width, 1.0f - glyph.atlas.yMin() / page_height };
        Color colour { glyph.color.r * tint.r, glyph.color.g * tint.g, glyph.color.b * tint.b,
            glyph.color.a * tint.a * alpha };
        // The vertex arrays are shared by all pages; only the index lists are separate.
        AddQuad(positions, uvs, colors, indices, low, high, uv_low, uv_high, colour);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    // A text without visible glyphs still gets one submesh, but the returned page list is then
    // empty.
    mesh.SetSubMeshCount(std::max<int>(1, static_cast<int>(page_indices.size())));
    for (size_t i = 0; i < page_indices.size(); ++i)
        mesh.SetTriangles(std::move(page_indices[i]), static_cast<int>(i));
    return pages;
}

void Label::AddDrawItems(std::vector<DrawItem>& items, const GraphicDrawState& state)
{
    // The mesh is fetched before m_mesh_pages is read, since building the mesh is what refills
    // that list.
    std::shared_ptr<const Mesh> mesh = MeshFor(state.groupAlpha);
    if (!mesh || mesh->VertexCount() == 0) return;
    TextFaces& faces = Faces();
    for (size_t i = 0; i < m_mesh_pages.size(); ++i) {
        DrawItem item;
        PrepareItem(item, state);
        item.mesh = mesh;
        item.submesh = static_cast<int>(i);
        // Submesh i holds the glyphs of m_mesh_pages[i], so the two indices must stay in step.
        item.main_texture = faces.PageTexture(m_mesh_pages[i]);
        items.push_back(std::move(item));
    }
}

void Label::Reflect(Fields& fields)
{
    Graphic::Reflect(fields);
    // Goes through the virtual SetText() so that a derived label's transformation also applies to
    // text written through this field. It passes a copy because SetText() moves its argument into
    // m_text.
    fields.Add("text", m_text).OnWrite([this] { SetText(std::string(m_text)); });
    // The settings comparison cannot see the typeface; the fields below need no such hook.
    fields.Add("font", m_font).OnWrite([this] { Relayout(); });
    fields.Add("fontSize", fontSize).Min(1);
    fields.Add("fontStyle", fontStyle);
    fields.Add("alignment", alignment);
    fields.Add("wrap", wrap);
    fields.Add("verticalOverflow", verticalOverflow);
    fields.Add("richText", richText);
    fields.Add("lineSpacing", lineSpacing);
    fields.Add("bestFit", bestFit);
    fields.Add("bestFitMinSize", bestFitMinSize).Min(1);
    fields.Add("bestFitMaxSize", bestFitMaxSize).Min(1);
    fields.Add("direction", direction);
    fields.Add("language", language);
}

} // namespace eng
