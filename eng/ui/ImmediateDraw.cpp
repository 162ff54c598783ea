/*
 * Records drawing calls as commands and turns them into overlay draw items once per AppendTo. Each
 * recording method goes through Add, which stamps the command with the current colour and camera,
 * so later changes to those affect only later commands. AppendTo first invokes m_drawing, then
 * takes the whole list and works through it in order. World shapes pass through ProjectWorld to
 * become screen triangles; they and strips gather in a Batch, while labels get a glyph mesh of
 * their own. The batch is flushed whenever the clip rectangle changes or a label comes, which
 * keeps the items in command order.
 */
#include "eng/ui/ImmediateDraw.h"

#include "eng/core/Engine.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/text/TextLayout.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextService.h"
#include "eng/ui/UiSystem.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace eng {

namespace {

// Each segment of the disc spans 11.25 degrees.
constexpr int kSphereSegments = 32;

/// A line's end moved so that a line of a whole number of pixels covers whole pixel rows or columns: with
/// multisampling a one-pixel line between two rows would show as two half-bright ones.
Vector2 SnapForWidth(Vector2 point, float width)
{
    // At width 1, 10.7 goes to 10.5 and the line covers 10 to 11; at width 2 it goes to 11 and
    // covers 10 to 12.
    bool odd = static_cast<int>(std::lround(width)) % 2 == 1;
    auto snap = [odd](float v) { return odd ? std::floor(v) + 0.5f : std::round(v); };
    return { snap(point.x), snap(point.y) };
}

} // namespace

/// Untextured triangles in screen pixels that share one clip rectangle: one draw item.
struct ImmediateDraw::Batch {
    // Empty means no clipping, as for strips; world shapes carry their camera's pixel rectangle.
    std::optional<Rect> clip;
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<int32_t> indices;

    // Vertices are not shared between triangles, so batches can be joined by shifting the indices
    // alone.
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color colour)
    {
        auto start = static_cast<int32_t>(positions.size());
        for (Vector2 p : { a, b, c }) {
            positions.push_back({ p.x, p.y, 0.0f });
            colors.push_back(colour);
        }
        indices.insert(indices.end(), { start, start + 1, start + 2 });
    }
    // The corners must run round the outline, because the split is along the diagonal from a to c.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color colour)
    {
        Triangle(a, b, c, colour);
        Triangle(a, c, d, colour);
    }
    void Segment(Vector2 from, Vector2 to, float width, Color colour)
    {
        from = SnapForWidth(from, width);
        to = SnapForWidth(to, width);
        Vector2 along = to - from;
        float length = along.Magnitude();
        // Tested after snapping: a line whose ends land on the same point vanishes, and the
        // division below never sees a zero length.
        if (length <= 0.0f || width <= 0.0f) return;
        // A perpendicular of half the width: along (10, 0) with width 2 gives (0, 1), so the quad
        // reaches one pixel to each side.
        Vector2 side = Vector2 { -along.y, along.x } * (0.5f * width / length);
        Quad(from - side, to - side, to + side, from + side, colour);
    }
    bool Empty() const { return indices.empty(); }
};

ImmediateDraw::~ImmediateDraw() = default;

ImmediateDraw& ImmediateDraw::Current()
{
    return UiSystem::Of(Engine::Current()).Immediate();
}

// Null returns to the main camera. The separate flag keeps that case apart from a chosen camera
// whose handle no longer yields one: such commands are skipped, not moved to the main camera.
void ImmediateDraw::SetCamera(Camera* camera)
{
    m_camera = camera ? Handle<Camera>(camera) : Handle<Camera> {};
    m_camera_set = camera != nullptr;
}

// The reference points into m_commands and may dangle after the next Add, so callers fill in the
// command at once.
ImmediateDraw::Command& ImmediateDraw::Add(Kind kind)
{
    Command& command = m_commands.emplace_back();
    command.kind = kind;
    command.camera = m_camera;
    command.main_camera = !m_camera_set;
    command.colour = color;
    return command;
}

void ImmediateDraw::Line(Vector3 from, Vector3 to, float width)
{
    Command& command = Add(Kind::Line);
    command.a = from;
    command.b = to;
    command.width = width;
}

void ImmediateDraw::SolidCube(Vector3 center, Vector3 size)
{
    Command& command = Add(Kind::Cube);
    command.a = center;
    command.b = size;
}

void ImmediateDraw::Sphere(Vector3 center, float radius)
{
    Command& command = Add(Kind::Sphere);
    command.a = center;
    // The width field holds the radius here, in world units rather than pixels.
    command.width = radius;
}

void ImmediateDraw::Label(Rect screen_rect, std::string_view text, const ImmediateTextStyle& style)
{
    Command& command = Add(Kind::Label);
    command.rect = screen_rect;
    // The text is copied because the command is drawn later, when the caller's view may be gone.
    command.text = std::string(text);
    command.style = style;
}

void ImmediateDraw::TriangleStrip(std::span<const ImmediateVertex> vertices)
{
    // Fewer than three vertices make no triangle, so no command is recorded.
    if (vertices.size() < 3) return;
    Command& command = Add(Kind::Strip);
    command.strip.assign(vertices.begin(), vertices.end());
}

void ImmediateDraw::ScreenLine(Vector2 from, Vector2 to, float width, Color colour)
{
    from = SnapForWidth(from, width);
    to = SnapForWidth(to, width);
    Vector2 along = to - from;
    float length = along.Magnitude();
    if (length <= 0.0f || width <= 0.0f) return;
    Vector2 side = Vector2 { -along.y, along.x } * (0.5f * width / length);
    // The strip order zigzags across the line, so its two triangles, 0-1-2 and 1-2-3, together
    // fill the rectangle.
    const ImmediateVertex strip[]
        = { { from - side, colour }, { from + side, colour }, { to - side, colour }, { to + side, colour } };
    TriangleStrip(strip);
}

// Projects one world command into screen triangles. False means there is no usable camera or the
// kind is not a world shape; true with an empty batch means the shape was dropped for lying behind
// the camera. AppendTo treats both as nothing to draw.
bool ImmediateDraw::ProjectWorld(const Command& command, Batch& batch) const
{
    // The main camera is looked up when drawing, not when the command was recorded.
    const Camera* camera = command.main_camera ? Camera::Main() : command.camera.Get();
    if (!camera || !camera->IsDrawing() || camera->targetTexture) return false;
    batch.clip = camera->PixelRect();
    // Behind the camera a perspective projection flips; such points are not drawn.
    auto visible = [&](Vector3 screen) { return camera->orthographic || screen.z > 0.0f; };
    auto flat = [](Vector3 screen) { return Vector2 { screen.x, screen.y }; };
    switch (command.kind) {
    case Kind::Line: {
        Vector3 from = camera->WorldToScreenPoint(command.a);
        Vector3 to = camera->WorldToScreenPoint(command.b);
        // Lines are not cut at the camera: one end behind it drops the whole line.
        if (!visible(from) || !visible(to)) return true;
        batch.Segment(flat(from), flat(to), command.width, command.colour);
        return true;
    }
    case Kind::Cube: {
        std::array<Vector2, 8> corners;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose the high side in x, y and z: corner 5 is high x, low y,
            // high z. The size is halved because the offsets run from the centre.
            Vector3 offset { (i & 1 ? 0.5f : -0.5f) * command.b.x, (i & 2 ? 0.5f : -0.5f) * command.b.y,
                (i & 4 ? 0.5f : -0.5f) * command.b.z };
            Vector3 screen = camera->WorldToScreenPoint(command.a + offset);
            if (!visible(screen)) return true;
            corners[static_cast<size_t>(i)] = flat(screen);
        }
        // Each face lists its corners round the outline, as Quad needs; 0, 1, 2, 3 would fold the
        // first face into a bow tie.
        static constexpr int faces[6][4]
            = { { 0, 1, 3, 2 }, { 4, 5, 7, 6 }, { 0, 1, 5, 4 }, { 2, 3, 7, 6 }, { 0, 2, 6, 4 }, { 1, 3, 7, 5 } };
        for (const auto& face : faces)
            batch.Quad(corners[static_cast<size_t>(face[0])], corners[static_cast<size_t>(face[1])],
                corners[static_cast<size_t>(face[2])], corners[static_cast<size_t>(face[3])], command.colour);
        return true;
    }
    // A sphere is drawn as a flat disc, a fan of triangles around its projected centre.
    case Kind::Sphere: {
        Vector3 centre = camera->WorldToScreenPoint(command.a);
        if (!visible(centre)) return true;
        // The radius as it shows at the centre's distance, measured along the camera's right axis.
        Vector3 right = camera->GetTransform().TransformDirection({ 1.0f, 0.0f, 0.0f });
        Vector3 edge = camera->WorldToScreenPoint(command.a + right * command.width);
        float radius = (flat(edge) - flat(centre)).Magnitude();
        Vector2 middle = flat(centre);
        for (int i = 0; i < kSphereSegments; ++i) {
            float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSphereSegments;
            float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSphereSegments;
            batch.Triangle(middle, middle + Vector2 { std::cos(a0), std::sin(a0) } * radius,
                middle + Vector2 { std::cos(a1), std::sin(a1) } * radius, command.colour);
        }
        return true;
    }
    default:
        return false;
    }
}

void ImmediateDraw::AppendTo(DrawList& list, TextService& text)
{
    // Invoked before the list is taken, so commands recorded during the call are drawn in this
    // same pass.
    m_drawing.Invoke(*this);
    std::vector<Command> commands = std::move(m_commands);
    // A moved-from vector has no promised contents; clearing it makes sure no command is drawn
    // twice.
    m_commands.clear();

    Batch batch;
    // Turns the gathered triangles into one draw item and starts a fresh batch without a clip. An
    // empty batch adds nothing.
    auto flush = [&] {
        if (batch.Empty()) return;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Immediate";
        mesh->SetVertices(std::move(batch.positions));
        mesh->SetColors(std::move(batch.colors));
        mesh->SetTriangles(std::move(batch.indices));
        DrawItem item;
        item.source = DrawSource::Immediate;
        item.mesh = std::move(mesh);
        item.clip_rect = batch.clip;
        list.AddOverlay(std::move(item));
        batch = Batch {};
    };

    for (const Command& command : commands) {
        switch (command.kind) {
        case Kind::Line:
        case Kind::Cube:
        case Kind::Sphere: {
            Batch shape;
            // Leaving before the clip comparison means a shape that draws nothing does not split
            // the batch.
            if (!ProjectWorld(command, shape) || shape.Empty()) break;
            // Shapes with equal clip rectangles share an item. Two lines, a strip and another line
            // through one camera give three items.
            if (batch.clip != shape.clip) flush();
            batch.clip = shape.clip;
            auto start = static_cast<int32_t>(batch.positions.size());
            batch.positions.insert(batch.positions.end(), shape.positions.begin(), shape.positions.end());
            batch.colors.insert(batch.colors.end(), shape.colors.begin(), shape.colors.end());
            // The shape's indices start at 0, so they are shifted past the vertices already there:
            // after six vertices, index 0 becomes 6.
            for (int32_t index : shape.indices)
                batch.indices.push_back(start + index);
            break;
        }
        case Kind::Strip: {
            // Strips are already in screen pixels and take no clip. A set clip means the batch
            // holds triangles, so this flush also clears it.
            if (batch.clip) flush();
            // Each vertex from the third on forms a triangle with the two before it, so four
            // vertices give two triangles.
            for (size_t i = 2; i < command.strip.size(); ++i) {
                const ImmediateVertex& a = command.strip[i - 2];
                const ImmediateVertex& b = command.strip[i - 1];
                const ImmediateVertex& c = command.strip[i];
                auto start = static_cast<int32_t>(batch.positions.size());
                for (const ImmediateVertex* v : { &a, &b, &c }) {
                    batch.positions.push_back({ v->position.x, v->position.y, 0.0f });
                    batch.colors.push_back(v->color);
                }
                batch.indices.insert(batch.indices.end(), { start, start + 1, start + 2 });
            }
            break;
        }
        case Kind::Label: {
            // Triangles recorded earlier must enter the list before the glyphs to keep the command
            // order.
            flush();
            TextSettings settings;
            settings.text = command.text;
            settings.font_size = command.style.fontSize;
            settings.style = command.style.fontStyle;
            // The label's colour comes from its style; the colour that Add stored is not read for
            // labels.
            settings.color = command.style.color;
            settings.rich_text = command.style.richText;
            settings.rect_size = { command.rect.width, command.rect.height };
            settings.wrap = command.style.wrap;
            settings.alignment = command.style.alignment;
            LaidOutText laid = text.Layout().Layout(settings, text.Atlas());
            auto mesh = std::make_shared<Mesh>();
            mesh->name = "Immediate label";
            std::vector<int32_t> pages
                = Label::BuildGlyphMesh(laid, text.Atlas(), command.rect, Color::White(), 1.0f, *mesh);
            // The glyphs may lie on several atlas pages, and an item has one main texture, so each
            // page gets its own item and submesh of the shared mesh.
            for (size_t i = 0; i < pages.size(); ++i) {
                DrawItem item;
                item.source = DrawSource::Immediate;
                item.mesh = mesh;
                item.submesh = static_cast<int>(i);
                item.main_texture = text.PageTexture(pages[i]);
                list.AddOverlay(std::move(item));
            }
            break;
        }
        }
    }
    // Emits the triangles gathered since the last flush, which no later command would push out.
    flush();
}

} // namespace eng
