#pragma once

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/text/TextSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Camera;
class Engine;
class TextService;
class DrawList;
struct DrawItem;

/// How an immediate label looks: its size in pixels, style, colour of text outside <color> tags, place in its
/// rectangle.
struct ImmediateTextStyle {
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Regular;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool richText = true;
};

/// One vertex of an immediate triangle strip: screen pixels from the bottom-left.
struct ImmediateVertex {
    Vector2 position;
    Color color = Color::White();
};

/// Drawing that lasts one frame: debug lines, cubes and spheres in the world, seen through a camera, and labels
/// and coloured triangle strips in screen pixels. Everything asked for before the frame's draw-list stage is
/// drawn that frame over the cameras and the interface, in the order asked, then forgotten; code that draws
/// every frame asks again every frame (or listens to Drawing, raised at the draw-list stage just before).
///
/// World shapes use the drawing colour and go through the camera set with SetCamera (the main camera when
/// none is set); without a camera to draw them through they are dropped. They are projected to the screen and
/// clipped to the camera's viewport, so they always lie on top of the scene.
class ImmediateDraw {
public:
    ImmediateDraw() = default;
    ImmediateDraw(const ImmediateDraw&) = delete;
    ImmediateDraw& operator=(const ImmediateDraw&) = delete;
    ~ImmediateDraw();

    /// The running engine's pass (made with its interface system).
    static ImmediateDraw& Current();

    /// The colour of the world shapes asked for from now on.
    Color color = Color::White();
    /// The camera world shapes are seen through from now on; null: the main camera.
    void SetCamera(Camera* camera);

    /// A straight line between two world points, `width` screen pixels wide.
    void Line(Vector3 from, Vector3 to, float width = 1.0f);
    /// A filled box of that world size, axis-aligned.
    void SolidCube(Vector3 center, Vector3 size);
    /// A filled disc where a sphere of that world radius shows.
    void Sphere(Vector3 center, float radius);

    /// Text in a screen rectangle (pixels from the bottom-left).
    void Label(Rect screen_rect, std::string_view text, const ImmediateTextStyle& style = {});
    /// Triangles of a strip: vertices 0-1-2, 1-2-3, 2-3-4...; fewer than three draw nothing.
    void TriangleStrip(std::span<const ImmediateVertex> vertices);
    /// A line between two screen points.
    void ScreenLine(Vector2 from, Vector2 to, float width, Color colour);

    /// Raised at the draw-list stage before the frame's immediate drawing is turned into draw items.
    Event<ImmediateDraw&>& Drawing() { return m_drawing; }

    /// Whether anything waits to be drawn.
    bool IsEmpty() const { return m_commands.empty(); }
    /// Turns what was asked for into overlay items of the list (in pixels of the list's screen) and forgets it.
    void AppendTo(DrawList& list, TextService& text);

private:
    enum class Kind { Line, Cube, Sphere, Label, Strip };
    struct Command {
        Kind kind = Kind::Line;
        Handle<Camera> camera; ///< World shapes: the camera set when asked (empty: the main camera).
        bool main_camera = true;
        Color colour;
        Vector3 a;
        Vector3 b;
        float width = 1.0f;
        Rect rect;
        std::string text;
        ImmediateTextStyle style;
        std::vector<ImmediateVertex> strip;
    };
    struct Batch;

    Command& Add(Kind kind);
    /// Screen-space triangles of a world shape, through its camera; false when it cannot be seen.
    bool ProjectWorld(const Command& command, Batch& batch) const;

    std::vector<Command> m_commands;
    Handle<Camera> m_camera;
    bool m_camera_set = false;
    Event<ImmediateDraw&> m_drawing;
};

} // namespace eng
