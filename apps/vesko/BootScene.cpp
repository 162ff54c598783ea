#include "BootScene.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

void BuildBootScene(eng::Scene& scene)
{
    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = { 0.10f, 0.13f, 0.19f, 1.0f };

    eng::Entity& canvas_entity = scene.CreateEntity("Canvas");
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = { 540, 960 };
    canvas.matchWidthOrHeight = 0.5f;

    // The title sits in the upper third, where the menus will put the game's name.
    eng::Entity& title_entity = scene.CreateEntity("Title", &canvas.Rect().GetTransform());
    eng::UiRect& title_rect = title_entity.Add<eng::UiRect>();
    title_rect.SetAnchors({ 0.1f, 0.6f }, { 0.9f, 0.8f });
    title_rect.SetSizeDelta({ 0, 0 });
    eng::Label& title = title_entity.Add<eng::Label>();
    title.SetText("<b>Vesko</b>");
    title.fontSize = 96;
    title.bestFit = true;
    title.bestFitMinSize = 12;
    title.bestFitMaxSize = 96;
    title.alignment = eng::TextAlignment::MiddleCenter;
    title.color = { 0.95f, 0.92f, 0.80f, 1.0f };
    title.raycastTarget = false;
}
