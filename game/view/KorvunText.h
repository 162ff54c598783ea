#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/text/LaidOutText.h"
#include "eng/text/TextSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Material;
class MeshFilter;
class MeshRenderer;
class TextFaces;
struct Typeface;
} // namespace eng

namespace korvun::ui {

/// A text drawn into a mesh of its own, for places outside the interface canvas such as the map's 3D scene.
class KorvunText final : public eng::Script {
    ENG_SCRIPT(KorvunText, 0)

public:
    enum class HorizontalWrap : int32_t { Wrap = 0, Overflow = 1 };
    enum class VerticalWrap : int32_t { Truncate = 0, Overflow = 1 };

    /// Where authors pick the font from; the game reads only `font`.
    static constexpr std::string_view defaultFont = "fonts/Headline";

    /// Stores a different text and draws it; the text already shown draws nothing again.
    void Text(std::string_view value);
    const std::string& Text() const { return text; }
    /// Lays the text out and rebuilds the mesh.
    void Draw();
    /// Lays the text out in its box, centred on the object.
    void UpdateText();
    /// The laid-out glyphs as the object's mesh: two triangles a character quad, in the font's material.
    void UpdateMesh();

    /// The layout of the last draw, in the object's units (origin top-left of the box, y downwards).
    const eng::LaidOutText& Laid() const { return m_laid; }

    void Reflect(eng::Fields& fields) override;

    std::string text = "Hello from Korvun!";
    std::shared_ptr<eng::Typeface> font;
    int32_t fontSize = 22;
    eng::FontStyle style = eng::FontStyle::Bold;
    eng::Color color { 0.0f, 0.0f, 0.0f, 1.0f };
    eng::TextAlignment anchor = eng::TextAlignment::MiddleCenter;
    HorizontalWrap horizontalWrap = HorizontalWrap::Overflow;
    VerticalWrap verticalWrap = VerticalWrap::Overflow;
    float wrappedWidth = 50.0f;
    float wrappedHeight = 100.0f;
    /// The faces, atlas and layout the text is generated with; found at creation.
    eng::TextFaces* generator = nullptr;
    eng::TextSettings genSettings; ///< Kept for authors; generation builds its own settings.
    eng::Handle<eng::MeshFilter> meshHolder;
    eng::Handle<eng::MeshRenderer> meshDrawer;
    std::shared_ptr<eng::Material> fontMaterial;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::TextFaces* Faces() const;

    eng::LaidOutText m_laid;
    std::vector<int32_t> m_pages; ///< The atlas pages the mesh draws from, one a submesh.
    eng::Connection m_atlasRebuilt;
    bool m_ready = false;
};

ENG_ENUM(KorvunText::HorizontalWrap, "KorvunText.HorizontalWrap", { "Wrap", 0 }, { "Overflow", 1 })
ENG_ENUM(KorvunText::VerticalWrap, "KorvunText.VerticalWrap", { "Truncate", 0 }, { "Overflow", 1 })

} // namespace korvun::ui
