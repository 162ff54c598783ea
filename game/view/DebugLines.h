#pragma once

#include "foundation/view/Lines2D.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/ImmediateDraw.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SpriteRenderer;
}

namespace korvun::game {
class Hex;
class ZoneController;
template <typename T> class PathRoute;
} // namespace korvun::game

namespace korvun::engine {

class SvgPolygon;
class Triangle;
struct UIAnchors;

/// The scene's debug drawing: lines, arrows, circles, hexes, rectangles, polygons, routes, triangulations and
/// texts over the map, either for one frame (an empty key) or kept under a key until that key is cleared.
/// Timed bubbles show a message at a map point that rises and fades after its time. Lines go through the scene's
/// Lines2D renderer, texts through the interface's immediate pass. Nothing of this is part of normal play.
class DebugLines final : public eng::Script {
    ENG_SCRIPT(DebugLines, 0)

public:
    template <class T> struct EnableBundles {
        bool enabled = true; ///< A disabled group is not drawn.
        std::vector<T> bundles;
    };
    struct TextBundle {
        bool enabled = true;
        std::string text;
        eng::Color color;
        eng::Vector2 position; ///< A world point of the map's flat layer.
        float fontscale = 1.0f;
        float beginHideTime = -1.0f; ///< When a bubble starts to fade; -1 for kept texts.
    };
    using LineBundle = Lines2D::LineBundle;
    using Event = eng::Event<DebugLines&>;
    using Points = std::span<const eng::Vector2>;

    static constexpr eng::Color kBlack { 0, 0, 0, 1 };
    static constexpr eng::Color kBlue { 0, 0, 1, 1 };
    static constexpr eng::Color kRed { 1, 0, 0, 1 };
    static constexpr float kBubbleFade = 0.4f; ///< Of a bubble's fade per second: it goes in 2.5 s.
    static constexpr float kBubbleRise = 30.0f; ///< Interface units a bubble rises while it fades.
    static constexpr float kTextBox = 50.0f;

    // ---- The live instance and the kept drawings (they outlive instances) ----
    static DebugLines* sharedInstance() { return s_sharedInstance; }
    static std::map<std::string, EnableBundles<LineBundle>>& permalines();
    static std::map<std::string, EnableBundles<TextBundle>>& permatexts();
    static std::vector<TextBundle>& textbubbles();
    /// The renderer's thickness: what scales arrow heads, circles and squares.
    static float scale();

    // ---- Lines ----
    static void DrawLine(
        const std::string& key, eng::Vector2 from, eng::Vector2 to, eng::Color colour, float thickness);
    static void DrawLine(const std::string& key, eng::Vector2 from, eng::Vector2 to);
    static void DrawLine(const std::string& key, Points points, eng::Color colour, float thickness);
    static void DrawLine(eng::Vector2 from, eng::Vector2 to, eng::Color colour, float thickness);
    static void DrawLine(eng::Vector2 from, eng::Vector2 to);
    static void DrawArrow(
        const std::string& key, eng::Vector2 from, eng::Vector2 to, eng::Color colour, float thickness);
    static void DrawArrow(const std::string& key, eng::Vector2 from, eng::Vector2 to);
    static void DrawCircle(
        const std::string& key, eng::Vector2 centre, float radius, eng::Color colour, float thickness);
    static void DrawCircle(const std::string& key, eng::Vector2 centre, float radius, float thickness);
    /// Clears the key's lines, then samples the generator (0..1 to a point) about every 10 units.
    static void DrawFunction(const std::string& key, const std::function<eng::Vector2(float)>& generator,
        eng::Color colour, float thickness);
    /// Clears the key's lines, then the polyline through the points.
    static void DrawPath(const std::string& key, Points points, eng::Color colour, float thickness);
    /// Lines between consecutive waypoints' positions.
    static void DrawRoute(const std::string& key, Points waypoints, eng::Color colour, float thickness);
    static void DrawRoute(const std::string& key, const korvun::game::PathRoute<korvun::game::ZoneController>& route,
        eng::Color colour, float thickness);
    static void DrawRoute(const std::string& key, const korvun::game::PathRoute<korvun::game::Hex>& route,
        eng::Color colour, float thickness);
    static void DrawList(const std::string& key, Points points, eng::Color colour, float thickness, bool closedLoop);
    static void DrawList(const std::string& key, Points points, float thickness, bool closedLoop);
    /// The three edges of each triangle.
    static void DrawList(const std::string& key, std::span<const std::shared_ptr<Triangle>> triangles,
        eng::Color colour, float thickness);
    static void DrawList(const std::string& key, std::span<const std::shared_ptr<Triangle>> triangles, float thickness);
    static void DrawPolygon(const std::string& key, const SvgPolygon& polygon, eng::Color colour, float thickness);
    static void DrawPolygon(const std::string& key, const SvgPolygon& polygon, float thickness);
    static void DrawHex(const std::string& key, eng::Vector2 centre, eng::Color colour, float radius);
    /// Four edges; the horizontal ones reach over the corners by half a thickness, the vertical ones stop short.
    static void DrawRectangle(const std::string& key, eng::Rect rectangle, eng::Color colour, float thickness);
    static void DrawRectangle(const std::string& key, eng::Rect rectangle, float thickness);
    static void DrawRectangle(
        const std::string& key, eng::Vector2 centre, eng::Vector2 size, eng::Color colour, float thickness);
    /// Corner brackets of that length.
    static void DrawBounds(const std::string& key, eng::Rect rectangle, eng::Color colour, float thickness, float size);
    static void DrawBounds(const std::string& key, eng::Rect rectangle, float thickness);
    static void DrawMinMax(
        const std::string& key, eng::Vector2 min, eng::Vector2 max, eng::Color colour, float thickness);
    static void DrawWorldSprite(
        const std::string& key, const eng::SpriteRenderer& sprite, eng::Color colour, float thickness);
    static void DrawCorners(
        const std::string& key, eng::Vector2 c1, eng::Vector2 c2, eng::Vector2 c3, eng::Vector2 c4, eng::Color colour);
    /// A marker: a horizontal line of length size x scale, size thick.
    static void DrawSquare(const std::string& key, eng::Vector2 position, eng::Color colour, float size);
    static void DrawSquare(const std::string& key, eng::Vector2 position, float size);
    /// Squares at an interface element's four side anchors and the box through them, taken into the world.
    static void DrawAnchors(const std::string& key, const UIAnchors& anchors, eng::Color colour, float thickness);

    // ---- Texts ----
    static void DrawText(
        const std::string& key, const std::string& text, eng::Vector2 position, eng::Color colour, float fontscale);
    static void DrawText(const std::string& key, const std::string& text, eng::Vector2 position);
    /// Shown for ttl seconds of the real-time clock, then rising and fading for 2.5 s.
    static void DrawBubble(const std::string& text, eng::Vector2 position, eng::Color colour, float ttl);

    // ---- Clearing ----
    static void Clear(const std::string& key, bool textOnly, bool linesOnly);
    /// Every key; clearing texts clears the bubbles too.
    static void Clear(bool textOnly, bool linesOnly);

    /// The pixel size of a text: fontscale x fontsize x fontScale, to the nearest whole number (halves to even).
    int FontSizeOf(float fontscale) const;
    /// Where a bubble stands at `now`: its rise (interface units) and alpha factor, or none once it has gone.
    static std::optional<std::pair<float, float>> BubbleAt(const TextBundle& bubble, float now);

    void Reflect(eng::Fields& fields) override;

    Event OnChange; ///< Raised after a kept drawing changes.
    float fontScale = 1.0f;
    eng::Handle<Lines2D> lines2d;
    eng::ImmediateTextStyle textStyle;
    int defaultFontSize = 11;
    int maxFontSize = 32;
    int fontsize = 11;

protected:
    void OnCreated() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    static DebugLines* Live(const std::string& key);
    static void Changed();
    void DrawTexts();
    void DrawTextAt(const TextBundle& text, float rise, float alpha, const eng::Camera& camera);

    static inline DebugLines* s_sharedInstance = nullptr;
};

} // namespace korvun::engine
