#pragma once

#include "eng/core/ComponentType.h"
#include "eng/text/LaidOutText.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class GlyphAtlas;
class TextFaces;
class TextService;
struct Typeface;

/// Text in an element's rectangle, laid out by the engine's shared text service: a size and style, nine
/// alignments, wrapping, best fit, the rich-text tags <b> and <color=#..>, and right-to-left paragraphs, in the
/// engine's faces or in the typeface its font field names.
///
/// Sizes are interface units. The label lays out at the canvas's pixel scale, so glyphs are rasterised at the
/// size they are shown, and reports positions and measurements back in interface units. `color` is the colour
/// of text outside <color> tags.
class Label : public Graphic {
    ENG_SCRIPT(Label, 0)

public:
    Label() = default;
    Label(const Label& other);
    Label& operator=(const Label& other);
    ~Label() override;

    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true; ///< Break lines at spaces to stay inside the rectangle's width.
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool bestFit = false; ///< Take the largest size in [bestFitMinSize, bestFitMaxSize] that fits.
    int32_t bestFitMinSize = 10;
    int32_t bestFitMaxSize = 40;
    /// FirstStrong follows each paragraph's first letter; RightToLeft forces right-to-left paragraphs; Visual
    /// takes a text already in display order (reversed and shaped by its caller) and lays it out as given.
    TextDirection direction = TextDirection::FirstStrong;
    std::string language = "en";

    /// The typeface drawing the label; null: the engine's faces. Setting another lays the text out again.
    const std::shared_ptr<Typeface>& Font() const { return m_font; }
    void SetFont(std::shared_ptr<Typeface> font);

    const std::string& Text() const { return m_text; }
    /// Derived labels may transform what they are given (localisation, right-to-left order) before it shows.
    virtual void SetText(std::string text);

    /// The layout for the current rectangle and settings, in interface units: origin at the rectangle's
    /// top-left corner, y downwards (as the text layout reports it). Laid out again only when something changed.
    const LaidOutText& Laid();
    /// Width on one line per paragraph, and height when wrapped to the rectangle's width, at fontSize.
    float PreferredWidth();
    float PreferredHeight();
    /// The size the last layout used (the best-fit choice with bestFit).
    int32_t UsedFontSize();
    /// Whether the text service could open any font.
    bool HasFont() const;
    /// Unshaped advance of one character at this label's size and style, in interface units: what code that
    /// measures or breaks text character by character adds up.
    float CharacterAdvance(char32_t code) const;
    /// The engine's text service this label lays out with.
    TextService& Service() const;
    /// The faces, atlas and layout of this label's typeface.
    TextFaces& Faces() const;
    /// The settings handed to the text layout, in interface units.
    TextSettings Settings() const;

    void AddDrawItems(std::vector<DrawItem>& items, const GraphicDrawState& state) override;
    void Reflect(Fields& fields) override;

    /// Fills a mesh with the glyph quads of a layout made for `area` (local units, y up; the layout's frame
    /// starts at its top-left corner), one submesh per atlas page, colours multiplied by tint and alpha. Answers
    /// the atlas page of each submesh. Labels and the immediate-mode pass draw text through this.
    static std::vector<int32_t> BuildGlyphMesh(
        const LaidOutText& laid, const GlyphAtlas& atlas, eng::Rect area, Color tint, float alpha, Mesh& mesh);

protected:
    void BuildMesh(Mesh& mesh) override;
    bool NeedsRebuild() const override;

private:
    /// Pixels per interface unit for this label's canvas.
    float PixelScale() const;
    TextSettings PixelSettings(float scale) const;
    static bool SameLayoutInput(const TextSettings& a, const TextSettings& b);

    /// Forgets the layout and mesh made for what was set before.
    void Relayout();

    std::string m_text;
    std::shared_ptr<Typeface> m_font;
    LaidOutText m_laid; ///< In interface units.
    std::optional<TextSettings> m_laid_settings; ///< Pixel settings of m_laid.
    float m_laid_scale = 1.0f;
    uint64_t m_atlas_pages_used = 0;
    std::vector<int32_t> m_mesh_pages; ///< Atlas page of each submesh of the built mesh.
    std::optional<TextSettings> m_built_settings;
};

} // namespace eng
