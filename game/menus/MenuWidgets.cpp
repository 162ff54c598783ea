/*
 * Creates the pieces that menu screens are put together from, as entities under a given parent,
 * and returns the component a caller goes on to adjust. AddRect makes the entity and its anchors;
 * labels, panels and buttons add graphics to it, and larger pieces such as AddScreenFrame or
 * ProgressBar combine those. Positions are fractions of the parent, while sizes are in the units
 * of the reference resolution set by AddCanvas. Captions given to the builders are shown as they
 * come, so callers localise them first. No state is kept here: a shield's state, for example,
 * lives in its image and is read back from there.
 */
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchNeighbours.h"

#include "foundation/data/Locale.h"

#include "foundation/view/ErrorBox.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

eng::Canvas& AddCanvas(eng::Scene& scene, const std::string& name, int sortOrder, bool desktop)
{
    eng::Canvas& canvas = scene.CreateEntity(name).Add<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    // Landscape for the desktop, portrait for the phone. Fixed sizes elsewhere, such as a button's
    // 220 by 56, count in these units, and the 0.5 below weighs width and height equally when
    // scaling.
    canvas.referenceResolution = desktop ? eng::Vector2 { 1280, 720 } : eng::Vector2 { 540, 960 };
    canvas.matchWidthOrHeight = 0.5f;
    return canvas;
}

// The anchors are fractions of the parent and sizeDelta is added to the span between them. Where
// both anchors are the same point it is therefore the full size; where they differ, { -16, 0 }
// means 16 units narrower than the span.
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
    // fontSize is the upper limit: a text too long for its rectangle shrinks, down to 10.
    label.bestFit = true;
    label.bestFitMinSize = 10;
    label.bestFitMaxSize = fontSize;
    label.alignment = eng::TextAlignment::MiddleCenter;
    label.color = color;
    // Labels let the pointer through, so a caption lying over a button does not take its clicks.
    label.raycastTarget = false;
    return label;
}

eng::Button& AddButton(eng::Transform& parent, const std::string& name, const std::string& caption, eng::Vector2 anchor,
    eng::Vector2 size, int fontSize)
{
    // Both anchors are one point, so the button keeps its size however large the parent is.
    eng::UiRect& rect = AddRect(parent, name, anchor, anchor, size);
    eng::Image& image = rect.GetEntity().Add<eng::Image>();
    // The image is added directly and not through AddPanel, which would switch off the raycast
    // target the button needs for clicks.
    image.color = MenuLook::kButton;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &image;
    // SetCaption and CopyButton look for a label among the children; another label placed before
    // this one could be found in its stead.
    eng::Label& text = AddLabel(rect.GetTransform(), "Text", caption, fontSize, { 0, 0 }, { 1, 1 });
    text.fontStyle = eng::FontStyle::Bold;
    return button;
}

void SetCaption(eng::Button* button, const std::string& caption)
{
    if (button == nullptr) return;
    // A caption is often set while its screen is still hidden.
    if (eng::Label* label = button->GetEntity().GetInChildren<eng::Label>(true)) label->SetText(caption);
}

eng::Button& CopyButton(
    const eng::Button& pattern, eng::Transform& parent, const std::string& name, const std::string& caption)
{
    eng::Entity& copy = eng::Instantiate(pattern.GetEntity(), &parent);
    copy.name = name;
    // The pattern may be a hidden entity, and its copy would then start hidden too.
    copy.SetActive(true);
    if (eng::Label* label = copy.GetInChildren<eng::Label>(true)) label->SetText(caption);
    // The pattern is passed as a Button, so its entity has one and the copy does as well.
    return *copy.Get<eng::Button>();
}

eng::ScrollRect& AddScrollArea(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, eng::Vector2 sizeDelta)
{
    eng::UiRect& viewport = AddRect(parent, name, anchorMin, anchorMax, sizeDelta);
    viewport.GetEntity().Add<eng::RectMask2D>();
    // The content hangs from the top edge with its pivot there, so it grows downwards when its
    // height is set. The caller sets that height to fit what it adds.
    eng::UiRect& content = AddRect(viewport.GetTransform(), "Content", { 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1 });
    eng::ScrollRect& scroll = viewport.GetEntity().Add<eng::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    // Clamped movement stops at the ends of the content instead of letting it be pulled past them.
    scroll.movementType = eng::ScrollMovementType::Clamped;
    return scroll;
}

eng::RecyclingScrollList& AddScrollList(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, eng::Vector2 sizeDelta)
{
    eng::ScrollRect& scroll = AddScrollArea(parent, name, anchorMin, anchorMax, sizeDelta);
    auto& list = scroll.GetEntity().Add<eng::RecyclingScrollList>();
    // The recycling list sits on the same entity as the ScrollRect and works through it.
    list.scrollRect = scroll;
    return list;
}

eng::Image& AddPanel(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax, sizeDelta);
    eng::Image& image = rect.GetEntity().Add<eng::Image>();
    image.color = color;
    // Panels do not catch the pointer, so a decoration over a control leaves it usable. A caller
    // that wants a panel to take clicks has to turn this on again.
    image.raycastTarget = false;
    return image;
}

eng::Image& AddBackdrop(eng::Transform& parent)
{
    // Covers the whole parent, and later siblings are drawn over it, so add it before the screen's
    // other content.
    return AddPanel(parent, "Backdrop", { 0, 0 }, { 1, 1 }, MenuLook::kVeil);
}

eng::Image& AddDesktopBackdrop(eng::Transform& canvas)
{
    eng::Image& picture = AddPanel(canvas, "Backdrop", { 0, 0 }, { 1, 1 }, eng::Color::White());
    picture.sprite = eng::Resources::LoadSprite("sprites/menu/Backdrop3d");
    // Moved to the first place among the children, so it is drawn behind screens that were added
    // to the canvas earlier.
    picture.GetTransform().SetSiblingIndex(0);
    return picture;
}

eng::Image& AddCard(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta)
{
    eng::Image& card = AddPanel(parent, name, anchorMin, anchorMax, color, sizeDelta);
    card.sprite = eng::Resources::LoadSprite("sprites/ui/Panel");
    // Slicing stretches the middle of the sprite and keeps its corners in shape, so cards of
    // different sizes can share one picture.
    card.type = eng::ImageType::Sliced;
    return card;
}

eng::Image& AddPicture(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& sprite, eng::Color color)
{
    eng::Image& image = AddPanel(parent, name, anchorMin, anchorMax, color);
    image.sprite = eng::Resources::LoadSprite(sprite);
    image.preserveAspect = true;
    return image;
}

korvun::engine::StateSprite& AddStatePicture(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, const std::string& folder, const std::vector<std::string>& idents)
{
    eng::Image& image = AddPanel(parent, name, anchorMin, anchorMax, eng::Color::White());
    image.preserveAspect = true;
    image.raycastTarget = false;
    korvun::engine::StateSprite& pictures = image.GetEntity().Add<korvun::engine::StateSprite>();
    // The ident is both the state's name and the file's name. The folder is joined as it stands
    // and must end in a slash: "ui/tutorials/" and "Military" give "ui/tutorials/Military".
    // Choosing the state to show is left to the caller.
    for (const std::string& ident : idents)
        pictures.AddState(korvun::engine::StateSprite::Bundle(ident, eng::Resources::LoadSprite(folder + ident)));
    return pictures;
}

eng::Image& AddMark(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& sprite)
{
    eng::Image& plate = AddPanel(parent, name, anchorMin, anchorMax, MenuLook::kLocked);
    // The picture is a child of the plate, inset by a tenth on each side. The plate is what is
    // returned, so switching its entity off hides both.
    AddPicture(plate.GetTransform(), "Picture", { 0.1f, 0.1f }, { 0.9f, 0.9f }, sprite);
    return plate;
}

eng::Image& AddPadlock(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    return AddMark(parent, name, anchorMin, anchorMax, "sprites/hud/Padlock");
}

eng::Image& AddBlockedMark(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    return AddMark(parent, name, anchorMin, anchorMax, "sprites/hud/Blocked");
}

eng::Image& AddStamp(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& word, int fontSize, eng::Color ink)
{
    eng::Image& plate = AddPanel(parent, name, anchorMin, anchorMax, ink);
    // The word is placed between markup tags unescaped, so tags inside it would count as markup
    // too.
    AddLabel(plate.GetTransform(), "Word", "<b>" + word + "</b>", fontSize, { 0.05f, 0.1f }, { 0.95f, 0.9f },
        MenuLook::kText);
    return plate;
}

eng::ScrollRect& AddRowList(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, bool wheelSteps)
{
    eng::UiRect& viewport = AddRect(parent, name, anchorMin, anchorMax);
    viewport.GetEntity().Add<eng::RectMask2D>();
    viewport.GetEntity().Add<eng::Image>().color = { 0.07f, 0.09f, 0.13f, 1.0f };
    eng::UiRect& content = AddRect(viewport.GetTransform(), "Content", { 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1 });
    // Rows find this group through the content entity, as MenuTutorial3d::InitBundle does; moving
    // it elsewhere would leave them without one.
    content.GetEntity().Add<eng::ToggleGroup>();
    eng::ScrollRect& scroll = viewport.GetEntity().Add<eng::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = eng::ScrollMovementType::Clamped;
    // With a sensitivity of 0 the wheel does not move the list, and without inertia no leftover
    // glide works against a position set from code.
    if (wheelSteps) {
        scroll.inertia = false;
        scroll.scrollSensitivity = 0;
    }
    return scroll;
}

eng::Toggle& AddSwitch(eng::Transform& parent, const std::string& name, const std::string& caption,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    // The toggle is placed on the box and not on the row, so a caller that wants to hide or move
    // the whole switch, caption included, needs the box's parent.
    eng::UiRect& row = AddRect(parent, name, anchorMin, anchorMax);
    AddLabel(row.GetTransform(), "Caption", caption, 26, { 0, 0 }, { 0.72f, 1 }).alignment
        = eng::TextAlignment::MiddleLeft;
    eng::Image& box = AddPanel(row.GetTransform(), "Box", { 0.78f, 0.1f }, { 1, 0.9f }, MenuLook::kButton);
    eng::Image& mark = AddPanel(box.GetTransform(), "Mark", { 0.12f, 0.15f }, { 0.88f, 0.85f }, MenuLook::kShieldOn);
    mark.raycastTarget = false;
    eng::Toggle& toggle = box.GetEntity().Add<eng::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &mark;
    return toggle;
}

// Estimates the height from a character count, without measuring glyphs. The count is in bytes, so
// a UTF-8 letter of two bytes counts twice.
float TextBlockHeight(const std::string& text, size_t charactersPerLine, float lineHeight)
{
    // An empty text still takes one line.
    size_t lines = 1;
    size_t run = 0;
    for (char c : text) {
        // A line break or a full line starts the next one. With 4 per line, "ab\ncd" gives 2
        // lines, while "abcdefgh" gives 3, because filling a line exactly already opens another.
        if (c == '\n' || ++run >= charactersPerLine) {
            ++lines;
            run = 0;
        }
    }
    return static_cast<float>(lines) * lineHeight;
}

eng::TextField& AddTextField(eng::Transform& parent, const std::string& name, const std::string& hint, int fontSize,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax);
    eng::Image& background = rect.GetEntity().Add<eng::Image>();
    background.color = { 0.96f, 0.94f, 0.88f, 1.0f };
    eng::TextField& field = rect.GetEntity().Add<eng::TextField>();
    field.targetGraphic = &background;
    // A dark ink is passed explicitly because the field's background is light.
    constexpr eng::Color kInk { 0.12f, 0.12f, 0.14f, 1.0f };
    eng::Label& text = AddLabel(rect.GetTransform(), "Text", "", fontSize, { 0.04f, 0 }, { 0.96f, 1 }, kInk);
    // The hint has the same anchors as the text, so it stands where the typed words will appear.
    eng::Label& placeholder = AddLabel(
        rect.GetTransform(), "Placeholder", hint, fontSize, { 0.04f, 0 }, { 0.96f, 1 }, { 0.45f, 0.45f, 0.48f, 1 });
    field.textComponent = &text;
    field.placeholder = &placeholder;
    return field;
}

// Builds the full-size base of a screen: veil first, then title. The caller adds its own component
// to the returned entity and places its widgets over the veil.
eng::UiRect& AddScreenFrame(eng::Transform& canvas, const std::string& name, const std::string& title, bool desktop)
{
    eng::UiRect& rect = AddRect(canvas, name, { 0, 0 }, { 1, 1 });
    // A veil over the menus' painted backdrop: the scene shows through, the screen's own text stays readable.
    AddBackdrop(rect.GetTransform());
    // The desktop title is aligned left and ends at 0.6 of the width; the phone title is centred
    // across nearly all of it.
    if (desktop)
        AddLabel(rect.GetTransform(), "Title", title, 44, { 0.04f, 0.86f }, { 0.6f, 0.96f }, MenuLook::kTitle).alignment
            = eng::TextAlignment::MiddleLeft;
    else
        AddLabel(rect.GetTransform(), "Title", title, 44, { 0.05f, 0.84f }, { 0.95f, 0.94f }, MenuLook::kTitle);
    return rect;
}

ProgressBar ProgressBar::Add(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    ProgressBar bar;
    // The heading takes 70% of the bar's width and the count the rest: for a bar from 0.1 to 0.9
    // they meet at 0.1 + 0.8 * 0.7 = 0.66.
    const float middle = anchorMin.x + (anchorMax.x - anchorMin.x) * 0.7f;
    // Both texts stand above the bar, so it needs 0.06 of the parent's height free over its upper
    // edge.
    const float top = anchorMax.y + 0.06f;
    bar.title = &AddLabel(parent, "Progress Title", "", 20, { anchorMin.x, anchorMax.y + 0.005f }, { middle, top });
    bar.title->alignment = eng::TextAlignment::MiddleLeft;
    bar.text = &AddLabel(parent, "Progress Text", "", 20, { middle, anchorMax.y + 0.005f }, { anchorMax.x, top });
    bar.text->alignment = eng::TextAlignment::MiddleRight;
    eng::Image& back = AddPanel(parent, "Progress", anchorMin, anchorMax, MenuLook::kShieldOff);
    // Starts with no width; Show widens it by moving its right anchor.
    eng::Image& filled = AddPanel(back.GetTransform(), "Fill", { 0, 0 }, { 0, 1 }, MenuLook::kShieldOn);
    bar.fill = filled.GetEntity().Get<eng::UiRect>();
    return bar;
}

void ProgressBar::Show(const std::string& heading, float share, const std::string& count) const
{
    // The parts are tested one by one, so a bar that lacks one still updates the others.
    if (title != nullptr) title->SetText(heading);
    if (text != nullptr) text->SetText(count);
    // The anchor is a fraction of the bar's background, so a share of 0.25 fills the left quarter.
    // Clamping keeps the fill inside the bar for shares below 0 or above 1.
    if (fill != nullptr) fill->SetAnchors({ 0, 0 }, { std::clamp(share, 0.0f, 1.0f), 1 });
}

bool ProgressBar::ShowCampaign(const Campaign* campaign, const std::string& operationName) const
{
    // The empty test also keeps the division below from dividing by zero. On false nothing is
    // written and the bar keeps its earlier content, so the caller decides whether to hide it.
    if (campaign == nullptr || campaign->gauntlets.empty()) return false;
    const int32_t number = campaign->GetMapNumber();
    const auto maps = static_cast<int32_t>(campaign->gauntlets.size());
    Show(korvun::engine::Locale::Text("{0} Progress", operationName),
        static_cast<float>(number) / static_cast<float>(maps), korvun::engine::Locale::Text("{0}/{1}", number, maps));
    return true;
}

std::string InCapitals(std::string text)
{
    // std::toupper is undefined for negative values, which a plain char can hold, hence the
    // unsigned char. It works byte by byte, so in the default C locale accented letters in UTF-8
    // stay as they are.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::shared_ptr<eng::Sprite> LoadPortrait(const std::string& path)
{
    static constexpr std::string_view kPictures[] { ".png" };
    // The path comes without its extension. An empty path or a missing picture gives null, which
    // the caller has to handle.
    if (path.empty() || !eng::Resources::FindFile(path, kPictures)) return nullptr;
    return eng::Resources::LoadSprite(path);
}

void SetShieldState(eng::Image* shield, const std::string& state)
{
    if (shield == nullptr) return;
    // "none" hides the shield, "on" lights it, and any other word counts as off.
    shield->GetEntity().SetActive(state != "none");
    shield->color = state == "on" ? MenuLook::kShieldOn : MenuLook::kShieldOff;
}

std::string ShieldStateOf(const eng::Image* shield)
{
    // Asks for the shield's own active flag, so a shield on a screen that is hidden as a whole
    // still reports its colour.
    if (shield == nullptr || !shield->GetEntity().ActiveSelf()) return "none";
    // The colour is the stored state, so tinting a shield by other means would make it read as
    // "off".
    return shield->color == MenuLook::kShieldOn ? "on" : "off";
}

std::string RecordShield(int32_t realistic, int32_t arcade, int32_t d)
{
    // One record reaching d is enough: realistic 1 and arcade 3 light the shield for d = 2.
    return realistic >= d || arcade >= d ? "on" : "off";
}

std::string RecordPip(int32_t realistic, int32_t arcade, int32_t d)
{
    // Lit when the arcade record alone reaches d. For d = 2, realistic 1 and arcade 3 give "on";
    // with realistic 2 the pip goes off while RecordShield stays "on".
    return arcade >= d && realistic < d ? "on" : "off";
}

eng::Dropdown& AddDropdown(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax);
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = MenuLook::kButton;
    eng::Dropdown& list = rect.GetEntity().Add<eng::Dropdown>();
    list.targetGraphic = &face;
    list.captionText = &AddLabel(rect.GetTransform(), "Caption", "", 22, { 0.04f, 0 }, { 0.96f, 1 });
    // Hangs from the lower edge of the face and opens downwards; 176 units leave room for four
    // items of 44.
    eng::UiRect& options = AddRect(rect.GetTransform(), "List", { 0, 0 }, { 1, 0 }, { 0, 176 });
    options.SetPivot({ 0.5f, 1 });
    options.GetEntity().Add<eng::Image>().color = MenuLook::kPanel;
    eng::UiRect& item = AddRect(options.GetTransform(), "Item", { 0, 1 }, { 1, 1 }, { 0, 44 });
    item.SetPivot({ 0.5f, 1 });
    eng::Image& itemFace = item.GetEntity().Add<eng::Image>();
    itemFace.color = MenuLook::kButton;
    item.GetEntity().Add<eng::Toggle>().targetGraphic = &itemFace;
    // This item and the list around it are patterns for the dropdown, so changing them changes how
    // its options look.
    list.itemTemplate = &item;
    list.itemText = &AddLabel(item.GetTransform(), "Text", "", 20, { 0.04f, 0 }, { 0.96f, 1 });
    list.listTemplate = &options;
    // The pattern list is hidden last, once its parts are in place, so it does not show under the
    // closed dropdown.
    options.GetEntity().SetActive(false);
    return list;
}

korvun::engine::ErrorBox* AddDesktopErrorBox(eng::Transform& parent)
{
    static constexpr const char* kLayout = "PC/prefabs/hud/ErrorBox";
    static constexpr std::string_view kLayoutFile[] = { ".json" };
    // Checked first because the loaded template is dereferenced on the next line. Callers must be
    // ready for null when the layout is absent.
    if (!eng::Resources::FindFile(kLayout, kLayoutFile)) return nullptr;
    return eng::Copy(*eng::Resources::LoadTemplate(kLayout), &parent).Get<korvun::engine::ErrorBox>();
}

korvun::engine::StateSprite& AddPlatformIcon(eng::Button& button)
{
    // Both anchors lie at the middle of the button's left edge, so the icon stays 28 by 28 and
    // follows that edge when the button is resized.
    eng::Image& logo = AddPanel(
        button.GetEntity().GetTransform(), "Platform Icon", { 0, 0.5f }, { 0, 0.5f }, MenuLook::kTitle, { 28, 28 });
    // Beside the caption, just outside the button.
    logo.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ -24, 0 });
    logo.preserveAspect = true;
    auto& icon = logo.GetEntity().Add<korvun::engine::StateSprite>();
    // "games_services" is the one state added here; a caller that wants another name has to add it
    // first.
    korvun::engine::StateSprite::Bundle look("games_services", eng::Resources::LoadSprite("sprites/hud/Notice"));
    look.color = MenuLook::kTitle;
    icon.AddState(look);
    return icon;
}

} // namespace korvun::game
