/*
 * Records debug shapes under tags and repaints them in each immediate-mode pass. The static Draw
 * methods settle the colour, build a gizmo and hand it to Record, which files it in the shared
 * instance. While that instance is enabled, its connection to the drawing event runs DrawAll,
 * through the painter member if one is set and otherwise through an ImmediatePainter. Without a
 * shared instance the static calls do nothing.
 */
#include "foundation/core/DebugGizmos.h"

#include "foundation/core/Utils.h"

#include "eng/render/Camera.h"
#include "eng/ui/ImmediateDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::engine {

namespace {

// Returns a reference to the pointer so that the constructors and the destructor can change it.
DebugGizmos*& Shared()
{
    static DebugGizmos* s_shared = nullptr;
    return s_shared;
}

/// Draws through the running engine's immediate-mode pass; texts are placed where the main camera shows them.
class ImmediatePainter final : public IGizmoPainter {
public:
    eng::Color DrawingColor() const override { return eng::ImmediateDraw::Current().color; }
    void SetDrawingColor(eng::Color color) override { eng::ImmediateDraw::Current().color = color; }
    void Line(eng::Vector3 a, eng::Vector3 b) override { eng::ImmediateDraw::Current().Line(a, b); }
    void SolidCube(eng::Vector3 center, float edge) override
    {
        eng::ImmediateDraw::Current().SolidCube(center, { edge, edge, edge });
    }
    void Sphere(eng::Vector3 center, float radius) override { eng::ImmediateDraw::Current().Sphere(center, radius); }
    void Text(eng::Vector3 position, std::string_view text, int32_t fontSize) override
    {
        const eng::Camera* camera = eng::Camera::Main();
        // Without a main camera there is no screen position, so neither the halo nor the label is
        // drawn.
        if (!camera) return;
        const eng::Vector3 screen = camera->WorldToScreenPoint(position);
        eng::ImmediateTextStyle style;
        style.fontSize = fontSize;
        style.alignment = eng::TextAlignment::MiddleCenter;
        // The box is a square centred on the point, and the style centres the text in it. Font
        // size 12 gives a side of 240, so the corner lies 120 left of and 120 above the point.
        const float box = static_cast<float>(fontSize) * 20;
        const eng::Color colour = DrawingColor();
        // A halo of the opposite lightness first, so a label reads on dark roads and light fields alike.
        const float lightness = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
        // White has lightness 1 and gets a black halo; pure red has 0.299 and gets a white one.
        // The halo keeps the alpha of the text.
        style.color = lightness > 0.5f ? eng::Color { 0, 0, 0, colour.a } : eng::Color { 1, 1, 1, colour.a };
        // The halo offset grows with the font: size 24 gives 2, and size 12 or less gives 1.
        const float reach = std::max(1.0f, static_cast<float>(fontSize) / 12.0f);
        for (const auto& [dx, dy] :
            { std::pair { -1, -1 }, { 0, -1 }, { 1, -1 }, { -1, 0 }, { 1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 } })
            eng::ImmediateDraw::Current().Label({ screen.x - box * 0.5f + static_cast<float>(dx) * reach,
                                                    screen.y - box * 0.5f + static_cast<float>(dy) * reach, box, box },
                text, style);
        // The label itself comes last so that it covers the eight halo copies.
        style.color = colour;
        eng::ImmediateDraw::Current().Label({ screen.x - box * 0.5f, screen.y - box * 0.5f, box, box }, text, style);
    }
};

} // namespace

int32_t DebugGizmos::GizmoText::FontSize() const
{
    // The DPI-scaled size is cut to a whole number before scale is applied, and the product is
    // then rounded. A scaled size of 18.7 becomes 18, and with scale 0.5 the result is 9.
    const float scaled = std::trunc(korvun::Utils::ScaleWithDPI(defaultFontSize, maxFontSize));
    return static_cast<int32_t>(std::nearbyint(scale * scaled));
}

// The instance constructed last becomes the shared one, replacing any earlier one.
DebugGizmos::DebugGizmos()
{
    Shared() = this;
}

// Beyond the base part only the default colour is copied: the new instance starts without the
// other's recorded gizmos, and it becomes the shared one.
DebugGizmos::DebugGizmos(const DebugGizmos& other)
    : eng::Script(other)
    , defaultColor(other.defaultColor)
{
    Shared() = this;
}

// Assignment leaves both the target's recorded gizmos and the choice of shared instance as they
// are.
DebugGizmos& DebugGizmos::operator=(const DebugGizmos& other)
{
    eng::Script::operator=(other);
    defaultColor = other.defaultColor;
    return *this;
}

DebugGizmos::~DebugGizmos()
{
    // An instance that a later one has replaced must not clear the pointer to its successor.
    if (Shared() == this) Shared() = nullptr;
}

DebugGizmos* DebugGizmos::sharedInstance()
{
    return Shared();
}

void DebugGizmos::OnEnabled()
{
    // The callback captures this, so the connection must not outlive the object; OnDisabled ends
    // it. The painter is looked up in each pass, so a change of painter takes effect at the next
    // one.
    m_drawing = eng::ImmediateDraw::Current().Drawing().Connect([this](eng::ImmediateDraw&) {
        if (painter) {
            DrawAll(*painter);
            return;
        }
        ImmediatePainter immediate;
        DrawAll(immediate);
    });
}

void DebugGizmos::OnDisabled()
{
    m_drawing.Disconnect();
}

DebugGizmos::IGizmoData* DebugGizmos::Find(std::string_view tag)
{
    for (auto& [name, data] : gizmos)
        if (name == tag) return &data;
    return nullptr;
}

void DebugGizmos::Changed()
{
    if (OnChange.ListenerCount() > 0) OnChange.Invoke(*this);
}

void DebugGizmos::Record(std::string_view tag, std::unique_ptr<IGizmo> gizmo)
{
    DebugGizmos* instance = sharedInstance();
    if (!instance) return;
    IGizmoData* data = instance->Find(tag);
    // A new tag goes to the end, so DrawAll paints tags in order of first use and, within a tag,
    // gizmos in the order they were recorded.
    if (!data) data = &instance->gizmos.emplace_back(std::string(tag), IGizmoData {}).second;
    data->gizmos.push_back(std::move(gizmo));
    instance->Changed();
}

// The colour is fixed when the gizmo is recorded, so a later change of the painter's colour does
// not affect it.
eng::Color DebugGizmos::ColorOrCurrent(std::optional<eng::Color> color)
{
    if (color) return *color;
    DebugGizmos* instance = sharedInstance();
    if (instance && instance->painter) return instance->painter->DrawingColor();
    return ImmediatePainter().DrawingColor();
}

void DebugGizmos::DrawLine(std::string_view tag, eng::Vector3 a, eng::Vector3 b, std::optional<eng::Color> color)
{
    // Checked before anything is built, so that without an instance no painter is asked for its
    // colour.
    if (!sharedInstance()) return;
    auto gizmo = std::make_unique<GizmoLine>();
    gizmo->color = ColorOrCurrent(color);
    gizmo->a = a;
    gizmo->b = b;
    Record(tag, std::move(gizmo));
}

void DebugGizmos::DrawLine(
    std::string_view tag, eng::Vector2 a, eng::Vector2 b, std::optional<eng::Color> color, float z)
{
    DrawLine(tag, eng::Vector3 { a.x, a.y, z }, eng::Vector3 { b.x, b.y, z }, color);
}

void DebugGizmos::DrawCube(std::string_view tag, eng::Vector3 position, std::optional<eng::Color> color, float scale)
{
    if (!sharedInstance()) return;
    auto gizmo = std::make_unique<GizmoCube>();
    gizmo->color = ColorOrCurrent(color);
    gizmo->position = position;
    gizmo->scale = scale;
    Record(tag, std::move(gizmo));
}

void DebugGizmos::DrawText(
    std::string_view tag, std::string text, eng::Vector3 position, std::optional<eng::Color> color, float scale)
{
    if (!sharedInstance()) return;
    auto gizmo = std::make_unique<GizmoText>();
    gizmo->color = ColorOrCurrent(color);
    gizmo->position = position;
    gizmo->text = std::move(text);
    gizmo->scale = scale;
    Record(tag, std::move(gizmo));
}

void DebugGizmos::DrawList(
    std::string_view tag, std::span<const eng::Vector3> vertices, eng::Color color, bool withLabels)
{
    if (vertices.empty()) return;
    for (size_t i = 1; i < vertices.size(); ++i) {
        DrawLine(tag, vertices[i - 1], vertices[i], color);
        if (withLabels) DrawText(tag, std::to_string(i), vertices[i], color, 1);
    }
    DrawLine(tag, vertices.back(), vertices.front(), color);
    if (withLabels) DrawText(tag, "0", vertices.front(), color, 1);
}

void DebugGizmos::DrawList(
    std::string_view tag, std::span<const eng::Vector2> vertices, eng::Color color, bool withLabels, float z)
{
    std::vector<eng::Vector3> points;
    for (const eng::Vector2& v : vertices)
        points.push_back({ v.x, v.y, z });
    DrawList(tag, std::span<const eng::Vector3>(points), color, withLabels);
}

// The answer tells whether listeners were notified: removing a tag while nobody listens gives
// false as well.
bool DebugGizmos::Clear(std::string_view tag)
{
    DebugGizmos* instance = sharedInstance();
    if (!instance) return false;
    for (auto it = instance->gizmos.begin(); it != instance->gizmos.end(); ++it) {
        if (it->first != tag) continue;
        // Erasing invalidates the iterator, so each path from here returns without going on with
        // the loop.
        instance->gizmos.erase(it);
        if (instance->OnChange.ListenerCount() == 0) return false;
        instance->OnChange.Invoke(*instance);
        return true;
    }
    return false;
}

bool DebugGizmos::SetEnabled(std::string_view tag, bool doEnable)
{
    DebugGizmos* instance = sharedInstance();
    if (!instance) return false;
    IGizmoData* data = instance->Find(tag);
    if (!data) return false;
    // Disabling hides the tag but keeps its gizmos, and new ones can still be recorded under it.
    data->enabled = doEnable;
    instance->Changed();
    return true;
}

void DebugGizmos::Clear()
{
    DebugGizmos* instance = sharedInstance();
    if (!instance) return;
    instance->gizmos.clear();
    instance->Changed();
}

void DebugGizmos::DrawAll(IGizmoPainter& target)
{
    // Each pass starts from the default colour, whatever was set before. Every drawn gizmo then
    // sets its own, and the last one's colour stays set afterwards.
    target.SetDrawingColor(defaultColor);
    for (auto& [tag, data] : gizmos) {
        if (!data.enabled) continue;
        for (const std::unique_ptr<IGizmo>& gizmo : data.gizmos) {
            target.SetDrawingColor(gizmo->color);
            gizmo->Draw(target);
        }
    }
}

// One counter serves all prefixes: if the first two ids use "road" and "sign", they are "road_0"
// and "sign_1".
DebugId::DebugId(std::string_view prefix)
    : id(std::string(prefix) + "_" + std::to_string(++lastGeneratedId()))
{
}

int& DebugId::lastGeneratedId()
{
    static int s_last = -1;
    return s_last;
}

} // namespace korvun::engine
