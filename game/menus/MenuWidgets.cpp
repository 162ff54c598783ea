#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

eng::Canvas& AddCanvas(eng::Scene& scene, const std::string& name, int sortOrder, bool desktop)
{
    eng::Canvas& canvas = scene.CreateEntity(name).Add<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = desktop ? eng::Vector2 { 1280, 720 } : eng::Vector2 { 540, 960 };
    canvas.matchWidthOrHeight = 0.5f;
    return canvas;
}

eng::UiRect& AddRect(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Vector2 sizeDelta)
{
    eng::Entity& entity = parent.GetEntity().GetScene().CreateEntity(name, &parent);
    eng::UiRect& rect = entity.Add<eng::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    return rect;
}

eng::Label& AddLabel(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Color color)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax);
    eng::Label& label = rect.GetEntity().Add<eng::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.bestFit = true;
    label.bestFitMinSize = 10;
    label.bestFitMaxSize = fontSize;
    label.alignment = eng::TextAlignment::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

eng::Button& AddButton(eng::Transform& parent, const std::string& name, const std::string& caption, eng::Vector2 anchor,
    eng::Vector2 size, int fontSize)
{
    eng::UiRect& rect = AddRect(parent, name, anchor, anchor, size);
    eng::Image& image = rect.GetEntity().Add<eng::Image>();
    image.color = MenuLook::kButton;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &image;
    eng::Label& text = AddLabel(rect.GetTransform(), "Text", caption, fontSize, { 0, 0 }, { 1, 1 });
    text.fontStyle = eng::FontStyle::Bold;
    return button;
}

eng::Image& AddPanel(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax, sizeDelta);
    eng::Image& image = rect.GetEntity().Add<eng::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

} // namespace korvun::game
