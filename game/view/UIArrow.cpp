/*
 * Draws a straight shaft as one quad from the object's own origin towards a target and places an
 * optional head image on the target. PointAt stores the target and UpdatePosition converts it to
 * screen and then local coordinates, moves the head and marks the vertices dirty. BuildMesh works
 * from that local position, so it must be up to date before the mesh is built.
 */
#include "game/view/UIArrow.h"

#include "game/view/ScreenSpace.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <cmath>
#include <vector>

namespace korvun::ui {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

void UIArrow::Reflect(eng::Fields& f)
{
    eng::Graphic::Reflect(f);
    f.Add("camera", camera);
    f.Add("thickness", thickness);
    f.Add("trimStart", trimStart);
    f.Add("trimEnd", trimEnd);
    f.Add("pointAt", pointAt);
    f.Add("pointInWorldSpace", pointInWorldSpace);
    f.Add("arrowhead", arrowhead);
    f.Add("rotateArrowhead", rotateArrowhead);
    f.Add("arrowRotation", arrowRotation);
}

void UIArrow::OnFirstFrame()
{
    Init(camera.Get(), nullptr);
    UpdatePosition();
}

void UIArrow::OnDestroyed()
{
    m_listening.Stop();
}

// A null material keeps the one already set, which is how OnFirstFrame subscribes to the camera
// without changing the look.
void UIArrow::Init(korvun::game::GameCamera* gameCamera, std::shared_ptr<eng::Material> drawMaterial)
{
    camera = eng::Handle<korvun::game::GameCamera>(gameCamera);
    if (gameCamera != nullptr) m_listening.Listen(gameCamera, [this](korvun::game::GameCamera&) { OnCameraChange(); });
    if (drawMaterial) material = std::move(drawMaterial);
}

void UIArrow::PointAt(eng::Vector3 location)
{
    pointAt = location;
    UpdatePosition();
}

// Converts a copy and leaves pointAt in world space, so the same target can be converted again
// after the view moves. With neither a ScreenSpace nor a main camera the point is taken as screen
// coordinates unchanged.
void UIArrow::UpdatePosition()
{
    eng::Vector3 target = pointAt;
    if (pointInWorldSpace) {
        if (const korvun::engine::ScreenSpace* service = korvun::engine::ScreenSpace::sharedInstance())
            target = service->WorldToScreenSpace(pointAt);
        else if (const eng::Camera* main = eng::Camera::Main())
            target = main->WorldToScreenPoint(pointAt);
    }
    absolutePosition = { target.x, target.y };
    if (const eng::UiRect* rect = Rect())
        localPosition = rect->WorldToLocal(absolutePosition);
    else {
        const eng::Vector3 local
            = GetEntity().GetTransform().InverseTransformPoint({ absolutePosition.x, absolutePosition.y, 0.0f });
        localPosition = { local.x, local.y };
    }
    if (eng::Image* head = arrowhead.Get()) {
        if (eng::UiRect* headRect = head->Rect()) headRect->SetAnchoredPosition(localPosition);
        if (rotateArrowhead) {
            // A local target of (100, 100) gives 45 degrees, and an arrowRotation of -90 turns the
            // head to -45.
            const float degrees = std::atan2(localPosition.y, localPosition.x) * kDegreesPerRadian + arrowRotation;
            head->GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, degrees });
        }
    }
    if (material) material->SetColor("_Color", color);
    SetVerticesDirty();
}

eng::Vector2 UIArrow::start() const
{
    const eng::Vector3 own = GetEntity().GetTransform().Position();
    return { own.x, own.y };
}

float UIArrow::angle() const
{
    const eng::Vector2 to = end() - start();
    return std::atan2(to.y, to.x);
}

// For a local target of (100, 0), thickness 4, trimStart 10 and trimEnd 20, the corners are (10,
// -4), (10, 4), (80, 4) and (80, -4): thickness is half the shaft's width.
void UIArrow::BuildMesh(eng::Mesh& mesh)
{
    const float reach = localPosition.Magnitude();
    // A target on the origin has no direction; zero avoids the division and collapses the quad to
    // almost a point.
    const eng::Vector2 d
        = reach > 1e-5f ? eng::Vector2 { localPosition.x / reach, localPosition.y / reach } : eng::Vector2 {};
    const eng::Vector2 p { d.y * thickness, -d.x * thickness };
    const eng::Vector2 s { d.x * trimStart, d.y * trimStart };
    const eng::Vector2 e { localPosition.x - d.x * trimEnd, localPosition.y - d.y * trimEnd };
    mesh.SetVertices({ { s.x + p.x, s.y + p.y, 0.0f }, { s.x - p.x, s.y - p.y, 0.0f }, { e.x - p.x, e.y - p.y, 0.0f },
        { e.x + p.x, e.y + p.y, 0.0f } });
    mesh.SetUVs(0, { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } });
    const eng::Color tint = VertexColor();
    mesh.SetColors({ tint, tint, tint, tint });
    mesh.SetTriangles({ 0, 1, 2, 2, 3, 0 });
}

} // namespace korvun::ui
