#include "BootScene.h"

#include "BootMenus.h"

#include "game/app/settings/InterfaceScaler.h"
#include "game/hud/FeatureToggles.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Screen.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

void BuildBootScene(eng::Scene& scene, OpenScreen openAtStart, Layout layout)
{
    // The maker's remote values are fetched once a run, from the title screen on; offline the stored ones hold.
    korvun::game::FeatureToggles::sharedInstance();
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

    // The Settings button just below the title; the lower half stays free for the menus to come.
    eng::Entity& button_entity = scene.CreateEntity("Settings", &canvas.Rect().GetTransform());
    eng::UiRect& button_rect = button_entity.Add<eng::UiRect>();
    button_rect.SetAnchors({ 0.5f, 0.57f }, { 0.5f, 0.57f });
    button_rect.SetSizeDelta({ 260, 64 });
    eng::Image& button_image = button_entity.Add<eng::Image>();
    button_image.color = { 0.27f, 0.31f, 0.40f, 1.0f };
    eng::Button& button = button_entity.Add<eng::Button>();
    button.targetGraphic = &button_image;
    eng::Entity& text_entity = scene.CreateEntity("Text", &button_rect.GetTransform());
    eng::UiRect& text_rect = text_entity.Add<eng::UiRect>();
    text_rect.SetAnchors({ 0, 0 }, { 1, 1 });
    text_rect.SetSizeDelta({ 0, 0 });
    eng::Label& text = text_entity.Add<eng::Label>();
    text.SetText("Settings");
    text.fontSize = 28;
    text.fontStyle = eng::FontStyle::Bold;
    text.alignment = eng::TextAlignment::MiddleCenter;
    text.color = { 0.93f, 0.91f, 0.84f, 1.0f };
    text.raycastTarget = false;

    // The desktop screens are laid out for 1280 x 720; an upright window fits them by its width.
    eng::Entity& menus_entity = scene.CreateEntity("Menus");
    eng::Canvas& menus = menus_entity.Add<eng::Canvas>();
    menus.sortOrder = 10;
    menus.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    menus.referenceResolution = { 1280, 720 };
    menus.matchWidthOrHeight = eng::Screen::Height() > eng::Screen::Width() ? 0.0f : 0.5f;
    // The desktop's menus take the interface scaling of the chosen screen resolution.
    if (layout == Layout::Desktop)
        menus_entity.Add<korvun::game::InterfaceScaler>().root = korvun::game::InterfaceRoot::Menus;
    BootMenus& boot_menus = menus_entity.Add<BootMenus>();
    boot_menus.openAtStart = openAtStart;
    boot_menus.layout = layout;
    boot_menus.root = &menus.Rect();
    boot_menus.settingsButton = &button;
    if (layout == Layout::Phone) {
        // The phone pause menu is laid out for the phone's 540 x 960.
        eng::Entity& pause_entity = scene.CreateEntity("Pause Menu");
        eng::Canvas& pause = pause_entity.Add<eng::Canvas>();
        pause.sortOrder = 11;
        pause.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
        pause.referenceResolution = { 540, 960 };
        pause.matchWidthOrHeight = 0.5f;
        boot_menus.pauseRoot = &pause.Rect();
    }
}
