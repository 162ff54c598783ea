/*
 * Builds a demo scene in two halves: a world with a coloured zone, its border and a token, and an
 * interface with a button, a slider and a dial. The pictures and the mesh are computed here rather
 * than loaded. The interface is built first and then handed to a DemoReactions script, which
 * listens to the button and the slider and updates the labels and the dial.
 */
#include "DemoScene.h"

#include "eng/core/Entity.h"
#include "eng/core/Event.h"
#include "eng/core/Scene.h"
#include "eng/core/Script.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// The slider, its label and the dial all start from this one value, so they agree before anything
// has moved.
constexpr float kStartValue = 0.35f;

/// The zone's outline in world units around its centre: an uneven hexagon, as map zones are.
const std::vector<Vector2>& ZoneOutline()
{
    // The points run counterclockwise and the first is not repeated at the end; ZoneMesh and the
    // border each close the shape themselves. The mesh fans out from the centre, so every edge
    // must be visible from { 0, 0 }.
    static const std::vector<Vector2> outline { { 1.6f, 0.1f }, { 0.9f, 1.3f }, { -0.6f, 1.2f }, { -1.7f, 0.2f },
        { -1.1f, -1.1f }, { 0.5f, -1.3f } };
    return outline;
}

/// A round token picture: a filled disc with a darker ring, transparent outside.
std::shared_ptr<eng::Texture> TokenTexture()
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<eng::Texture>(kSize, kSize);
    texture->name = "Demo token";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Takes the pixel's centre and maps the picture to -1..1. Column 0 gives 0.5 / 64 * 2
            // - 1 = -0.984 and column 63 gives 0.984, so the disc is symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            Color colour = Color::Clear();
            // The radius is in halves of the picture, 32 pixels each: the disc ends near pixel 25
            // and the ring near pixel 30, which leaves a clear margin at the edge.
            if (r < 0.78f)
                colour = { 0.93f, 0.76f, 0.25f, 1.0f };
            else if (r < 0.95f)
                colour = { 0.45f, 0.28f, 0.08f, 1.0f };
            texture->SetPixel(x, y, colour);
        }
    texture->Apply();
    return texture;
}

/// A white disc with a soft edge, for round interface pictures tinted by their image's colour.
std::shared_ptr<eng::Texture> DiscTexture()
{
    constexpr int kSize = 128;
    auto texture = std::make_shared<eng::Texture>(kSize, kSize);
    texture->name = "Demo disc";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) - kSize * 0.5f;
            float dy = (static_cast<float>(y) + 0.5f) - kSize * 0.5f;
            // Distances stay in pixels here, so the edge fades over exactly one pixel: 63 from the
            // centre gives 1, 63.5 gives 0.5, and 64 or more gives 0.
            float coverage = std::clamp(kSize * 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, { 1, 1, 1, coverage });
        }
    texture->Apply();
    return texture;
}

// Makes a fan of triangles around a centre vertex. Vertex 0 is the centre and outline point i is
// vertex i + 1; the colours are pushed in the same order and must stay one per vertex. The lighter
// centre shades into the darker rim.
std::shared_ptr<eng::Mesh> ZoneMesh()
{
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Demo zone";
    std::vector<Vector3> vertices { { 0, 0, 0 } };
    std::vector<Color> colours { { 0.42f, 0.70f, 0.38f, 1.0f } };
    std::vector<int32_t> triangles;
    const std::vector<Vector2>& outline = ZoneOutline();
    for (size_t i = 0; i < outline.size(); ++i) {
        vertices.push_back({ outline[i].x, outline[i].y, 0 });
        colours.push_back({ 0.20f, 0.45f, 0.22f, 1.0f });
        // Wraps the last triangle back to the first outline point: with six points, i = 0 gives 2,
        // and i = 5 gives (5 + 1) % 6 + 1 = 1. The added 1 skips the centre vertex.
        auto next = static_cast<int32_t>((i + 1) % outline.size() + 1);
        triangles.insert(triangles.end(), { 0, static_cast<int32_t>(i + 1), next });
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// With both anchors equal, size_delta is the rect's size. With the anchors apart, it is added to
// the stretch between them, so { -20, 0 } over a full parent is 20 narrower than the parent.
eng::UiRect& AddRect(eng::Scene& scene, const std::string& name, eng::UiRect& parent, Vector2 anchor_min,
    Vector2 anchor_max, Vector2 position, Vector2 size_delta, Vector2 pivot = { 0.5f, 0.5f })
{
    eng::Entity& entity = scene.CreateEntity(name, &parent.GetTransform());
    eng::UiRect& rect = entity.Add<eng::UiRect>();
    rect.SetAnchors(anchor_min, anchor_max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size_delta);
    return rect;
}

eng::Label& AddLabel(eng::Scene& scene, const std::string& name, eng::UiRect& parent, Vector2 anchor, Vector2 position,
    Vector2 size, const std::string& text, int32_t font_size)
{
    eng::Label& label = AddRect(scene, name, parent, anchor, anchor, position, size).GetEntity().Add<eng::Label>();
    label.SetText(text);
    label.fontSize = font_size;
    label.alignment = eng::TextAlignment::MiddleCenter;
    // Labels take no touches, so the one lying over the button leaves the click to the button's
    // image.
    label.raycastTarget = false;
    return label;
}

std::string ClickText(int clicks)
{
    // Only 1 takes the singular; the starting text is "Clicked 0 times".
    return "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

std::string ValueText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "Value: %.2f", static_cast<double>(value));
    return text;
}

/// Keeps the demo's reactions: the click counter and the slider's followers.
class DemoReactions final : public eng::Script {
public:
    // Each handle may be empty; only the reaction that needs it is then dropped.
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Label> counter;
    eng::Handle<eng::Slider> slider;
    eng::Handle<eng::Label> value_label;
    eng::Handle<eng::Image> dial;

    DemoReactions() = default;
    /// A copy follows the same controls; its subscriptions are its own, made when it is enabled.
    DemoReactions(const DemoReactions& other)
        : Script(other)
        , button(other.button)
        , counter(other.counter)
        , slider(other.slider)
        , value_label(other.value_label)
        , dial(other.dial)
    {
    }

protected:
    void OnEnabled() override
    {
        // The callback captures this script, so the connection is kept in a member for OnDisabled
        // to cut.
        if (button)
            m_clicked = button->onClick.Connect([this] {
                ++m_clicks;
                if (counter) counter->SetText(ClickText(m_clicks));
            });
        if (slider) m_moved = slider->onValueChanged.Connect([this](float value) { Show(value); });
        // Shows the present value at once, since the signal tells only of later changes and the
        // slider may have moved while this script was disabled.
        if (slider) Show(slider->Value());
    }
    // Cuts both callbacks but keeps the count: after three clicks, disabling and enabling again,
    // the next click shows 4.
    void OnDisabled() override
    {
        m_clicked.Disconnect();
        m_moved.Disconnect();
    }

private:
    void Show(float value)
    {
        if (value_label) value_label->SetText(ValueText(value));
        // The value is passed on unscaled, so the slider's range has to match the fill's.
        if (dial) dial->fillAmount = value;
    }

    // The copy constructor leaves this out, so a copy counts from 0.
    int m_clicks = 0;
    eng::Connection m_clicked;
    eng::Connection m_moved;
};

void BuildWorld(eng::Scene& scene)
{
    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 4.8f;
    camera.backgroundColor = { 0.10f, 0.13f, 0.19f, 1.0f };

    eng::Entity& zone = scene.CreateEntity("Zone");
    // The border and the token are children of the zone and move with it. Raised by 2.1, the
    // outline spans y from 0.8 to 3.4, clear of the panel in the lower half.
    zone.GetTransform().SetLocalPosition({ 0, 2.1f, 0 });
    zone.Add<eng::MeshFilter>().mesh = ZoneMesh();
    zone.Add<eng::MeshRenderer>();

    eng::Entity& border = scene.CreateEntity("Zone Border", &zone.GetTransform());
    eng::LineRenderer& line = border.Add<eng::LineRenderer>();
    std::vector<Vector3> points;
    for (Vector2 point : ZoneOutline())
        points.push_back({ point.x, point.y, 0 });
    line.SetPositions(std::move(points));
    // The points are relative to the zone's centre; taken as world positions, the border would lie
    // 2.1 below the fill.
    line.useWorldSpace = false;
    // Draws the closing edge from the sixth point back to the first.
    line.loop = true;
    line.startWidth = line.endWidth = 0.06f;
    line.startColor = { 0.95f, 0.92f, 0.70f, 1.0f };
    line.endColor = { 0.95f, 0.55f, 0.30f, 1.0f };
    line.sortingOrder = 1;

    eng::Entity& token = scene.CreateEntity("Token", &zone.GetTransform());
    token.GetTransform().SetLocalPosition({ 0.2f, 0.1f, 0 });
    eng::SpriteRenderer& sprite = token.Add<eng::SpriteRenderer>();
    sprite.sprite = eng::Sprite::Create(TokenTexture(), { 0.5f, 0.5f }, 64.0f);
    // Above the border's order of 1, so the token is drawn over the line.
    sprite.sortingOrder = 2;
}

void BuildInterface(eng::Scene& scene)
{
    eng::Entity& canvas_entity = scene.CreateEntity("Canvas");
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    // The sizes below are in these units: a window 1920 high shows them doubled, whatever its
    // width.
    canvas.referenceResolution = { 540, 960 };
    // Scaled by the height, so a landscape window keeps the world between the titles and the panel.
    canvas.matchWidthOrHeight = 1.0f;
    eng::UiRect& root = canvas.Rect();

    AddLabel(scene, "Title", root, { 0.5f, 1 }, { 0, -40 }, { 500, 50 }, "<b>Vesko</b> interface demo", 30);
    AddLabel(scene, "Arabic Title", root, { 0.5f, 1 }, { 0, -90 }, { 500, 50 },
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", 28)
        .color
        = { 0.85f, 0.90f, 1.0f, 1.0f };

    // The panel the controls sit on, in the lower half.
    eng::UiRect& panel = AddRect(scene, "Panel", root, { 0.5f, 0 }, { 0.5f, 0 }, { 0, 230 }, { 440, 400 });
    eng::Image& panel_image = panel.GetEntity().Add<eng::Image>();
    panel_image.color = { 0.16f, 0.19f, 0.27f, 0.92f };

    // Placed from the panel's top edge: 64 high around -60, the button ends at -92, and the
    // counter, 40 high around -125, begins at -105.
    eng::UiRect& button_rect = AddRect(scene, "Button", panel, { 0.5f, 1 }, { 0.5f, 1 }, { 0, -60 }, { 240, 64 });
    eng::Image& button_image = button_rect.GetEntity().Add<eng::Image>();
    button_image.color = { 0.27f, 0.55f, 0.86f, 1.0f };
    eng::Button& button = button_rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &button_image;
    button.colors.highlightedColor = { 1.15f, 1.15f, 1.15f, 1.0f };
    button.colors.pressedColor = { 0.65f, 0.65f, 0.65f, 1.0f };
    eng::Label& button_label = AddLabel(scene, "Text", button_rect, { 0.5f, 0.5f }, {}, { 240, 64 }, "Click me", 24);
    button_label.fontStyle = eng::FontStyle::Bold;
    eng::Label& counter = AddLabel(scene, "Counter", panel, { 0.5f, 1 }, { 0, -125 }, { 400, 40 }, ClickText(0), 22);

    eng::UiRect& slider_rect = AddRect(scene, "Slider", panel, { 0.5f, 0 }, { 0.5f, 0 }, { -40, 150 }, { 300, 24 });
    eng::Image& track = slider_rect.GetEntity().Add<eng::Image>();
    track.color = { 0.35f, 0.38f, 0.46f, 1.0f };
    eng::UiRect& fill_area = AddRect(scene, "Fill Area", slider_rect, { 0, 0 }, { 1, 1 }, {}, {});
    // The fill has no width of its own; the slider stretches it through fillRect.
    eng::UiRect& fill = AddRect(scene, "Fill", fill_area, { 0, 0 }, { 0, 1 }, {}, {});
    eng::Image& fill_image = fill.GetEntity().Add<eng::Image>();
    fill_image.color = { 0.95f, 0.68f, 0.26f, 1.0f };
    // Lets touches on the filled part reach the track beneath.
    fill_image.raycastTarget = false;
    // Narrower than the track by the handle's width of 20, so the handle's middle travels 280 of
    // the 300 units and its edges stop at the track's ends.
    eng::UiRect& handle_area = AddRect(scene, "Handle Area", slider_rect, { 0, 0 }, { 1, 1 }, {}, { -20, 0 });
    eng::UiRect& handle = AddRect(scene, "Handle", handle_area, { 0, 0 }, { 0, 1 }, {}, { 20, 16 });
    handle.GetEntity().Add<eng::Image>().color = { 0.98f, 0.96f, 0.90f, 1.0f };
    eng::Slider& slider = slider_rect.GetEntity().Add<eng::Slider>();
    slider.targetGraphic = &track;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // Nothing needs notifying yet: the label and the dial below are given the same value directly.
    slider.SetValueWithoutNotify(kStartValue);
    eng::Label& value_label
        = AddLabel(scene, "Value", panel, { 0.5f, 0 }, { -40, 100 }, { 300, 40 }, ValueText(kStartValue), 22);

    // A dial beside the slider: a radial fill that follows its value.
    eng::UiRect& dial_rect = AddRect(scene, "Dial", panel, { 0.5f, 0 }, { 0.5f, 0 }, { 170, 130 }, { 90, 90 });
    // Both dial images share this white disc and differ only in colour and fill.
    std::shared_ptr<eng::Sprite> disc = eng::Sprite::Create(DiscTexture());
    eng::Image& dial_back = dial_rect.GetEntity().Add<eng::Image>();
    dial_back.sprite = disc;
    dial_back.color = { 0.30f, 0.33f, 0.40f, 1.0f };
    // 10 smaller than the 90 of the back, so a rim 5 wide shows all round.
    eng::UiRect& dial_fill_rect = AddRect(scene, "Dial Fill", dial_rect, { 0, 0 }, { 1, 1 }, {}, { -10, -10 });
    eng::Image& dial = dial_fill_rect.GetEntity().Add<eng::Image>();
    dial.sprite = disc;
    dial.type = eng::ImageType::Filled;
    dial.fillMethod = eng::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.fillAmount = kStartValue;
    dial.color = { 0.42f, 0.78f, 0.45f, 1.0f };
    dial.raycastTarget = false;

    // Added last, once every control it points to exists.
    DemoReactions& reactions = canvas_entity.Add<DemoReactions>();
    reactions.button = &button;
    reactions.counter = &counter;
    reactions.slider = &slider;
    reactions.value_label = &value_label;
    reactions.dial = &dial;
}

} // namespace

void BuildDemoScene(eng::Scene& scene)
{
    BuildWorld(scene);
    BuildInterface(scene);
}
