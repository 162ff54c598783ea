/*
 * Draws debugging lines and texts over the scene through static calls. A call with a key stores
 * its shapes in tables shared by the whole program, and the live instance draws the enabled groups
 * again every late frame until Clear removes them; a line with an empty key goes straight to the
 * renderer and is not kept. The shape methods all break down into DrawLine, so they inherit its
 * key rule and its need for a live instance. OnCreated must have run with a linked renderer before
 * anything can be drawn. Bubbles have no key and expire by themselves.
 */
#include "game/view/DebugLines.h"

#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/PathSearch.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/Triangle.h"
#include "foundation/geometry/UIAnchors.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvun::engine {

using eng::Vector2;

namespace {

// 30 degrees: each barb of an arrow head leaves the shaft by this angle, so the head opens to 60
// degrees.
constexpr float kHeadAngle = std::numbers::pi_v<float> / 6.0f;

Vector2 Flat(eng::Vector3 point)
{
    return { point.x, point.y };
}

} // namespace

// A function-local static is built on first use, so the table is ready whatever the order of
// static initialisation, and it belongs to no single instance. The two tables below work the same
// way.
std::map<std::string, DebugLines::EnableBundles<DebugLines::LineBundle>>& DebugLines::permalines()
{
    static std::map<std::string, EnableBundles<LineBundle>> s_lines;
    return s_lines;
}

std::map<std::string, DebugLines::EnableBundles<DebugLines::TextBundle>>& DebugLines::permatexts()
{
    static std::map<std::string, EnableBundles<TextBundle>> s_texts;
    return s_texts;
}

std::vector<DebugLines::TextBundle>& DebugLines::textbubbles()
{
    static std::vector<TextBundle> s_bubbles;
    return s_bubbles;
}

// The renderer's thickness, used as a size factor for arrow heads, circles and squares. Without a
// live instance or renderer it falls back to 1, so it can be called at any time.
float DebugLines::scale()
{
    const DebugLines* live = s_sharedInstance;
    const Lines2D* renderer = live ? live->lines2d.Get() : nullptr;
    return renderer ? renderer->thickness : 1.0f;
}

// Gate for keyed lines: gives the instance only when it also has its renderer, and otherwise logs
// the key and returns null, in which case the caller drops the line.
DebugLines* DebugLines::Live(const std::string& key)
{
    DebugLines* live = s_sharedInstance;
    if (!live || !live->lines2d.Get()) {
        Log::Error("Drawing DebugLine with key: '{0}' without adding DebugLines instance to scene.", key);
        return nullptr;
    }
    return live;
}

// Tells listeners that the stored shapes changed. It runs once per stored line, so an arrow with a
// key raises it three times.
void DebugLines::Changed()
{
    if (DebugLines* live = s_sharedInstance) live->OnChange.Invoke(*live);
}

// ---- Lines ----

void DebugLines::DrawLine(const std::string& key, Vector2 from, Vector2 to, eng::Color colour, float thickness)
{
    DebugLines* live = Live(key);
    if (!live) return;
    const LineBundle bundle = Lines2D::MakeBundle(from, to, colour, thickness);
    if (key.empty()) {
        live->lines2d.Get()->DrawBundle(bundle);
        return;
    }
    // Lines add to what the key already holds. Code that draws under the same key each frame must
    // clear it first, or the group grows without end.
    permalines()[key].bundles.push_back(bundle);
    Changed();
}

void DebugLines::DrawLine(const std::string& key, Vector2 from, Vector2 to)
{
    DrawLine(key, from, to, kBlack, 2.0f);
}

void DebugLines::DrawLine(const std::string& key, Points points, eng::Color colour, float thickness)
{
    // Starting at 1 makes an empty or single-point list draw nothing and avoids size() - 1
    // wrapping round on an empty one. Four points give three segments.
    for (size_t i = 1; i < points.size(); ++i)
        DrawLine(key, points[i - 1], points[i], colour, thickness);
}

void DebugLines::DrawLine(Vector2 from, Vector2 to, eng::Color colour, float thickness)
{
    DebugLines* live = s_sharedInstance;
    Lines2D* renderer = live ? live->lines2d.Get() : nullptr;
    if (!renderer) {
        Log::Error("Drawing DebugLine without adding instance to scene.");
        return;
    }
    renderer->DrawBundle(Lines2D::MakeBundle(from, to, colour, thickness));
}

void DebugLines::DrawLine(Vector2 from, Vector2 to)
{
    DrawLine(from, to, kBlack, 2.0f);
}

void DebugLines::DrawArrow(const std::string& key, Vector2 from, Vector2 to, eng::Color colour, float thickness)
{
    DrawLine(key, from, to, colour, thickness);
    const Vector2 along = to - from;
    // For a zero-length arrow atan2(0, 0) is 0, so the head is still drawn, as if the arrow
    // pointed along positive x.
    const float a = std::atan2(along.y, along.x);
    // A quarter of the shaft, held between 8 and 15 before scaling: length 20 gives 8, length 40
    // gives 10 and length 100 gives 15.
    const float head = std::clamp(along.Magnitude() / 4.0f, 8.0f, 15.0f) * scale();
    DrawLine(key, to, to - Vector2 { std::cos(a - kHeadAngle), std::sin(a - kHeadAngle) } * head, colour, thickness);
    DrawLine(key, to, to - Vector2 { std::cos(a + kHeadAngle), std::sin(a + kHeadAngle) } * head, colour, thickness);
}

void DebugLines::DrawArrow(const std::string& key, Vector2 from, Vector2 to)
{
    DrawArrow(key, from, to, kBlack, 2.0f);
}

void DebugLines::DrawCircle(const std::string& key, Vector2 centre, float radius, eng::Color colour, float thickness)
{
    // Arcs of about 3 units of the radius; a radius that gives no step draws nothing rather than looping.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    // An arc of length 3 spans 3 / radius radians: radius 30 gives 0.1 and 63 segments. The step
    // comes from the unscaled radius, so a larger scale() makes longer segments, not more of them.
    const float step = 3.0f / radius;
    const float r = radius * scale();
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // The last segment may run past the full turn and overlap the first, which closes the circle
    // without a gap.
    for (float t = 0.0f; t < kTurn; t += step)
        DrawLine(key, centre + Vector2 { std::cos(t), std::sin(t) } * r,
            centre + Vector2 { std::cos(t + step), std::sin(t + step) } * r, colour, thickness);
}

void DebugLines::DrawCircle(const std::string& key, Vector2 centre, float radius, float thickness)
{
    DrawCircle(key, centre, radius, Colors::Cornflowerblue, thickness);
}

void DebugLines::DrawFunction(
    const std::string& key, const std::function<Vector2(float)>& generator, eng::Color colour, float thickness)
{
    // Replaces the key's earlier lines but keeps its texts, so the curve can be redrawn each frame
    // under one key.
    Clear(key, false, true);
    const Vector2 start = generator(0.0f);
    // The sample count follows the straight distance between the ends, one step for each 10 units
    // begun: 95 units give n = 10. A strongly bent curve gets no extra samples.
    const float distance = (generator(1.0f) - start).Magnitude();
    // A generator that ends where it starts (or nowhere) still gets one sample.
    const int n = std::isfinite(distance) ? std::max(1, static_cast<int>(std::ceil(distance / 10.0f))) : 1;
    Vector2 previous = start;
    for (int i = 0; i <= n; ++i) {
        // The parameter runs from 0 to 1 with both ends included. The ends were already asked for
        // above, so the generator must give the same point for the same value.
        const Vector2 sample = generator(static_cast<float>(i) / static_cast<float>(n));
        DrawLine(key, previous, sample, colour, thickness);
        previous = sample;
    }
}

void DebugLines::DrawPath(const std::string& key, Points points, eng::Color colour, float thickness)
{
    // Unlike DrawRoute and DrawList, a path replaces the lines stored under its key; those two add
    // to them.
    Clear(key, false, true);
    DrawLine(key, points, colour, thickness);
}

void DebugLines::DrawRoute(const std::string& key, Points waypoints, eng::Color colour, float thickness)
{
    DrawLine(key, waypoints, colour, thickness);
}

namespace {

template <class T> std::vector<Vector2> WaypointPositions(const korvun::game::PathRoute<T>& route)
{
    std::vector<Vector2> points;
    for (const auto& waypoint : route.waypoints)
        if (waypoint.hex) points.push_back(waypoint.hex->position());
    return points;
}

} // namespace

void DebugLines::DrawRoute(const std::string& key, const korvun::game::PathRoute<korvun::game::ZoneController>& route,
    eng::Color colour, float thickness)
{
    DrawRoute(key, WaypointPositions(route), colour, thickness);
}

void DebugLines::DrawRoute(
    const std::string& key, const korvun::game::PathRoute<korvun::game::Hex>& route, eng::Color colour, float thickness)
{
    DrawRoute(key, WaypointPositions(route), colour, thickness);
}

void DebugLines::DrawList(const std::string& key, Points points, eng::Color colour, float thickness, bool closedLoop)
{
    DrawLine(key, points, colour, thickness);
    // A lone point has no closing line. With two points the closing line runs back over the first.
    if (closedLoop && points.size() > 1) DrawLine(key, points.back(), points.front(), colour, thickness);
}

void DebugLines::DrawList(const std::string& key, Points points, float thickness, bool closedLoop)
{
    DrawList(key, points, kBlack, thickness, closedLoop);
}

void DebugLines::DrawList(
    const std::string& key, std::span<const std::shared_ptr<Triangle>> triangles, eng::Color colour, float thickness)
{
    // Empty pointers are skipped. Each triangle draws its own three sides, so an edge shared by
    // two triangles is drawn twice.
    for (const std::shared_ptr<Triangle>& triangle : triangles) {
        if (!triangle) continue;
        const Vector2 a = Flat(triangle->a()->position);
        const Vector2 b = Flat(triangle->b()->position);
        const Vector2 c = Flat(triangle->c()->position);
        DrawLine(key, a, b, colour, thickness);
        DrawLine(key, b, c, colour, thickness);
        DrawLine(key, c, a, colour, thickness);
    }
}

void DebugLines::DrawList(const std::string& key, std::span<const std::shared_ptr<Triangle>> triangles, float thickness)
{
    DrawList(key, triangles, kBlack, thickness);
}

void DebugLines::DrawPolygon(const std::string& key, const SvgPolygon& polygon, eng::Color colour, float thickness)
{
    std::vector<Vector2> points;
    points.reserve(polygon.coordinates.size());
    for (const Vector2& point : polygon.coordinates)
        points.push_back(point + polygon.position);
    DrawList(key, points, colour, thickness, true);
}

void DebugLines::DrawPolygon(const std::string& key, const SvgPolygon& polygon, float thickness)
{
    DrawPolygon(key, polygon, kBlack, thickness);
}

void DebugLines::DrawHex(const std::string& key, Vector2 centre, eng::Color colour, float radius)
{
    // The corners come without a centre, so they are moved to the given one; the outline's
    // thickness is fixed at 2.
    std::vector<Vector2> corners = korvun::game::Lattice::CreateHexCoordinates(radius);
    for (Vector2& corner : corners)
        corner = corner + centre;
    DrawList(key, corners, colour, 2.0f, true);
}

void DebugLines::DrawRectangle(const std::string& key, eng::Rect rectangle, eng::Color colour, float thickness)
{
    // Horizontal sides reach half a thickness outward and vertical ones stop half a thickness
    // short, so each corner is covered once and translucent colours do not darken there. With
    // thickness 4 on a square from 0 to 100, the horizontals run from -2 to 102 and the verticals
    // from 2 to 98.
    const float h = thickness / 2.0f;
    const float x0 = rectangle.xMin(), y0 = rectangle.yMin(), x1 = rectangle.xMax(), y1 = rectangle.yMax();
    DrawLine(key, { x0 - h, y0 }, { x1 + h, y0 }, colour, thickness);
    DrawLine(key, { x0 - h, y1 }, { x1 + h, y1 }, colour, thickness);
    DrawLine(key, { x0, y0 + h }, { x0, y1 - h }, colour, thickness);
    DrawLine(key, { x1, y0 + h }, { x1, y1 - h }, colour, thickness);
}

void DebugLines::DrawRectangle(const std::string& key, eng::Rect rectangle, float thickness)
{
    DrawRectangle(key, rectangle, kBlue, thickness);
}

void DebugLines::DrawRectangle(const std::string& key, Vector2 centre, Vector2 size, eng::Color colour, float thickness)
{
    // Goes through DrawMinMax, whose sides end exactly at the corners, without the half-thickness
    // adjustment of the overload that takes a Rect.
    DrawMinMax(key, centre - size / 2.0f, centre + size / 2.0f, colour, thickness);
}

void DebugLines::DrawBounds(const std::string& key, eng::Rect rectangle, eng::Color colour, float thickness, float size)
{
    const float h = thickness / 2.0f;
    const float x0 = rectangle.xMin(), y0 = rectangle.yMin(), x1 = rectangle.xMax(), y1 = rectangle.yMax();
    // Only the corners are drawn, two arms each. An arm ends size units from the corner, so with
    // size 30 a side of 100 keeps a gap of 40 in the middle; a side shorter than 60 has its arms
    // overlap.
    DrawLine(key, { x0 - h, y0 }, { x0 + size, y0 }, colour, thickness);
    DrawLine(key, { x1 + h, y0 }, { x1 - size, y0 }, colour, thickness);
    DrawLine(key, { x0 - h, y1 }, { x0 + size, y1 }, colour, thickness);
    DrawLine(key, { x1 + h, y1 }, { x1 - size, y1 }, colour, thickness);
    DrawLine(key, { x0, y0 + h }, { x0, y0 + size }, colour, thickness);
    DrawLine(key, { x0, y1 - h }, { x0, y1 - size }, colour, thickness);
    DrawLine(key, { x1, y0 + h }, { x1, y0 + size }, colour, thickness);
    DrawLine(key, { x1, y1 - h }, { x1, y1 - size }, colour, thickness);
}

void DebugLines::DrawBounds(const std::string& key, eng::Rect rectangle, float thickness)
{
    DrawBounds(key, rectangle, kBlue, thickness, 30.0f);
}

void DebugLines::DrawMinMax(const std::string& key, Vector2 min, Vector2 max, eng::Color colour, float thickness)
{
    DrawLine(key, { min.x, min.y }, { max.x, min.y }, colour, thickness);
    DrawLine(key, { min.x, max.y }, { max.x, max.y }, colour, thickness);
    DrawLine(key, { max.x, min.y }, { max.x, max.y }, colour, thickness);
    DrawLine(key, { min.x, min.y }, { min.x, max.y }, colour, thickness);
}

void DebugLines::DrawWorldSprite(
    const std::string& key, const eng::SpriteRenderer& sprite, eng::Color colour, float thickness)
{
    const eng::Sprite* picture = sprite.sprite.get();
    const eng::Texture* texture = picture ? picture->texture.get() : nullptr;
    // A renderer without a picture or texture draws nothing and logs nothing.
    if (!texture) return;
    const eng::Transform& transform = sprite.GetTransform();
    const eng::Vector3 half { static_cast<float>(texture->Width()) / 2.0f, static_cast<float>(texture->Height()) / 2.0f,
        0 };
    // Subtracting the transformed origin removes the translation and leaves rotation and scale;
    // the position comes back in through centre.
    const eng::Vector3 turned = transform.TransformPoint(half) - transform.TransformPoint({});
    const Vector2 centre = Flat(transform.Position());
    DrawMinMax(key, centre - Flat(turned), centre + Flat(turned), colour, thickness);
}

void DebugLines::DrawCorners(const std::string& key, Vector2 c1, Vector2 c2, Vector2 c3, Vector2 c4, eng::Color colour)
{
    // The corners are joined in the order given and back to the first, so they must follow the
    // outline; a crossed order draws a bow tie.
    DrawLine(key, c1, c2, colour, 2.0f);
    DrawLine(key, c2, c3, colour, 2.0f);
    DrawLine(key, c3, c4, colour, 2.0f);
    DrawLine(key, c4, c1, colour, 2.0f);
}

void DebugLines::DrawSquare(const std::string& key, Vector2 position, eng::Color colour, float size)
{
    const float half = size * scale() / 2.0f;
    // One line as thick as it is long makes the square: size 4 at scale 1 is 4 long and 4 thick,
    // centred on the position.
    DrawLine(key, position - Vector2 { half, 0 }, position + Vector2 { half, 0 }, colour, size);
}

void DebugLines::DrawSquare(const std::string& key, Vector2 position, float size)
{
    DrawSquare(key, position, kBlack, size);
}

void DebugLines::DrawAnchors(const std::string& key, const UIAnchors& anchors, eng::Color colour, float thickness)
{
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) {
        Log::Error("Drawing anchors with key: '{0}' needs a main camera.", key);
        return;
    }
    // The anchors are screen points and the lines want world points, so each goes through the main
    // camera at depth 0; without that camera nothing can be drawn.
    auto world = [&](eng::Vector3 screen) { return Flat(camera->ScreenToWorldPoint({ screen.x, screen.y, 0.0f })); };
    const Vector2 top = world(anchors.top), right = world(anchors.right), bottom = world(anchors.bottom),
                  left = world(anchors.left);
    for (const Vector2 point : { top, right, bottom, left })
        DrawSquare(key, point, colour, 4.0f * thickness);
    // The box takes x from the left and right anchors and y from the bottom and top ones; the
    // other coordinate of each shows only in its square.
    DrawMinMax(key, { left.x, bottom.y }, { right.x, top.y }, colour, thickness);
}

// ---- Texts ----

void DebugLines::DrawText(
    const std::string& key, const std::string& text, Vector2 position, eng::Color colour, float fontscale)
{
    if (!s_sharedInstance) {
        Log::Error("Drawing DebugString with key: '{0}' without adding DebugLines instance to scene.", key);
        return;
    }
    // The -1 fills the hide time, which is read only for bubbles; a text with a key stays until it
    // is cleared. An empty key is stored like any other here, unlike with lines.
    permatexts()[key].bundles.push_back({ true, text, colour, position, fontscale, -1.0f });
    Changed();
}

void DebugLines::DrawText(const std::string& key, const std::string& text, Vector2 position)
{
    DrawText(key, text, position, kRed, 1.0f);
}

void DebugLines::DrawBubble(const std::string& text, Vector2 position, eng::Color colour, float ttl)
{
    if (!s_sharedInstance) {
        Log::Error("Drawing bubble with text: '{0}' without adding DebugLines instance to scene.", text);
        return;
    }
    // The bubble stands still at full strength for ttl in real time and only then begins to fade,
    // so it is visible longer than ttl.
    textbubbles().push_back(
        { true, text, colour, position, 1.0f, korvun::game::Simulator::realtimeSinceStartup() + ttl });
}

// ---- Clearing ----

void DebugLines::Clear(const std::string& key, bool textOnly, bool linesOnly)
{
    // Each flag spares the other kind: textOnly keeps the lines, linesOnly keeps the texts, both
    // false clears both and both true clears nothing. Listeners are told even if the key held
    // nothing.
    if (!textOnly) permalines().erase(key);
    if (!linesOnly) permatexts().erase(key);
    Changed();
}

void DebugLines::Clear(bool textOnly, bool linesOnly)
{
    if (!textOnly) permalines().clear();
    if (!linesOnly) {
        permatexts().clear();
        // Bubbles count as texts here. They have no key, so the keyed Clear never touches them.
        textbubbles().clear();
    }
    Changed();
}

// ---- Drawing each frame ----

int DebugLines::FontSizeOf(float fontscale) const
{
    // In the default rounding mode nearbyint takes halves to the even number: scale 1.5 on size 15
    // is 22.5 and gives 22, with fontScale at 1.
    return static_cast<int>(std::nearbyint(fontscale * static_cast<float>(fontsize) * fontScale));
}

// Gives the rise and the alpha for the given moment, or nothing once the fade is over. Halfway
// through the fade, t = 0.5 gives half of kBubbleRise and alpha 0.5.
std::optional<std::pair<float, float>> DebugLines::BubbleAt(const TextBundle& bubble, float now)
{
    if (now <= bubble.beginHideTime) return std::pair { 0.0f, 1.0f };
    const float t = (now - bubble.beginHideTime) * kBubbleFade;
    if (t > 1.0f) return std::nullopt;
    return std::pair { kBubbleRise * t, 1.0f - t };
}

void DebugLines::OnCreated()
{
    // Only an instance with a renderer becomes the shared one, so the static calls keep reporting
    // an error when the link is absent. A later instance with a renderer takes over.
    if (lines2d.Get())
        s_sharedInstance = this;
    else
        Log::Error("The DebugLines instance is not linked against a Line2D renderer in the editor.");
    textStyle.alignment = eng::TextAlignment::MiddleCenter;
    textStyle.wrap = false;
    fontsize
        = static_cast<int>(Utils::ScaleWithDPI(static_cast<float>(defaultFontSize), static_cast<float>(maxFontSize)));
    textStyle.fontSize = fontsize;
}

void DebugLines::OnLateFrame()
{
    if (Lines2D* renderer = lines2d.Get())
        for (const auto& [key, group] : permalines())
            if (group.enabled)
                for (const LineBundle& bundle : group.bundles)
                    renderer->DrawBundle(bundle);
    DrawTexts();
}

void DebugLines::DrawTextAt(const TextBundle& text, float rise, float alpha, const eng::Camera& camera)
{
    const eng::Vector3 screen = camera.WorldToScreenPoint({ text.position.x, text.position.y, 0.0f });
    // A copy, so that one text's colour and size do not carry over to the next.
    eng::ImmediateTextStyle style = textStyle;
    style.color = text.color;
    // The fade multiplies the text's own alpha: a colour at 0.5 faded to 0.4 is shown at 0.2.
    style.color.a *= alpha;
    // Small scales can round to 0, so the size is held at 1 or more.
    style.fontSize = std::max(1, FontSizeOf(text.fontscale));
    const float half = kTextBox / 2.0f;
    // The box is centred on the point and the style centres the text in it, so the text's middle
    // sits on the position; rise shifts the box vertically.
    eng::ImmediateDraw::Current().Label(
        { screen.x - half, screen.y - half + rise, kTextBox, kTextBox }, text.text, style);
}

void DebugLines::DrawTexts()
{
    const eng::Camera* camera = eng::Camera::Main();
    // Without a main camera the bubbles are not aged out either; finished ones stay in the list
    // until a frame has a camera.
    if (!camera) return;
    for (const auto& [key, group] : permatexts())
        if (group.enabled)
            for (const TextBundle& text : group.bundles)
                DrawTextAt(text, 0.0f, 1.0f, *camera);
    std::vector<TextBundle>& bubbles = textbubbles();
    const float now = korvun::game::Simulator::realtimeSinceStartup();
    for (size_t i = 0; i < bubbles.size();) {
        const std::optional<std::pair<float, float>> shown = BubbleAt(bubbles[i], now);
        if (!shown) {
            // The last bubble fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put so that the moved bubble is examined too.
            bubbles[i] = bubbles.back();
            bubbles.pop_back();
            continue;
        }
        DrawTextAt(bubbles[i], shown->first, shown->second, *camera);
        ++i;
    }
}

void DebugLines::OnDestroyed()
{
    Log::Info("Destroying DebugLines. Also clearing all drawn lines and text.");
    // Has to come before the shared pointer is reset, since the change is announced through that
    // pointer.
    Clear(false, false);
    if (Lines2D* renderer = lines2d.Get()) eng::Destroy(*renderer);
    lines2d = {};
    // Reset only if it still points here, so that an instance which has taken over stays in use.
    if (s_sharedInstance == this) s_sharedInstance = nullptr;
}

void DebugLines::Reflect(eng::Fields& f)
{
    // The working fontsize is not listed, because OnCreated derives it from the default and
    // maximum sizes.
    f.Add("fontScale", fontScale);
    f.Add("lines2d", lines2d);
    f.Add("defaultFontSize", defaultFontSize);
    f.Add("maxFontSize", maxFontSize);
}

} // namespace korvun::engine
