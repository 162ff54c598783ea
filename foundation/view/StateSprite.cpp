/*
 * Switches one display between named bundles of picture, colour and material. A switch by name
 * finds the bundle and hands it to the pointer overload, which records the name in currentState
 * and lets Show write to the display chosen by mode. Until OnCreated has set isPrepared, a switch
 * by name only moves initialStateIndex, and OnCreated then shows that look. Changes of tint or
 * picture force the active look to be shown again, since its name alone would count as already
 * current.
 */
#include "foundation/view/StateSprite.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/FillSprite.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::engine {

namespace {

eng::Color Times(eng::Color p, eng::Color q)
{
    return { p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a };
}

// A value outside the enum is given as its number, so 9 reads "9".
std::string ModeName(StateSprite::Mode mode)
{
    const std::optional<std::string_view> name
        = EngEnumInfo(eng::EnumTag<StateSprite::Mode> {}).NameOf(static_cast<int64_t>(mode));
    return name ? std::string(*name) : std::to_string(static_cast<int32_t>(mode));
}

/// Shows a picture on an interface image: none hides it.
void ShowOnImage(eng::Image& display, const std::shared_ptr<eng::Sprite>& picture, const eng::Color* colour,
    const std::shared_ptr<eng::Material>& material)
{
    if (picture == nullptr) {
        display.SetEnabled(false);
        return;
    }
    display.SetEnabled(true);
    display.sprite = picture;
    // A null colour or material leaves the image's present one in place.
    if (colour != nullptr) display.color = *colour;
    if (material != nullptr) display.material = material;
    display.SetVerticesDirty();
}

// Does nothing without a display, a picture or a rect; a 64 by 32 picture gives a rect 64 wide and
// 32 high.
void SizeToPicture(eng::Image* display)
{
    if (display == nullptr || display->sprite == nullptr) return;
    eng::UiRect* rect = display->GetEntity().Get<eng::UiRect>();
    if (rect == nullptr) return;
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, display->sprite->rect.width);
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, display->sprite->rect.height);
}

} // namespace

void StateSprite::Bundle::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("sprite", sprite);
    f.Add("svg", svg);
    f.Add("color", color);
    f.Add("material", material);
}

void StateSprite::OnCreated()
{
    // Set before the switch at the end, which would otherwise only store the index and show
    // nothing.
    isPrepared = true;
    if (mode != Mode::None) {
        if (mode == Mode::VectorImage) {
            if (!svgImage.Get()) svgImage = GetEntity().Get<eng::Image>();
        } else if (mode == Mode::WorldSprite) {
            if (!worldSprite.Get()) worldSprite = GetEntity().Get<eng::SpriteRenderer>();
            if (defaultMaterial == nullptr)
                defaultMaterial = std::make_shared<eng::Material>(eng::Shader::Find("Sprites/Default"));
        } else if (!image.Get()) {
            image = GetEntity().Get<eng::Image>();
        }
    }
    // Runs before the first look is shown, so the display receives the copies. Each bundle is
    // copied separately: two bundles that shared a material no longer do afterwards.
    if (!shareMaterials && defaultMaterial != nullptr) {
        defaultMaterial = std::make_shared<eng::Material>(*defaultMaterial);
        for (Bundle& bundle : images)
            if (bundle.material != nullptr) bundle.material = std::make_shared<eng::Material>(*bundle.material);
    }
    // Forced, because SetColor may have made this look current before the materials above were
    // ready. The switch goes by name, so among bundles with equal names the first is shown.
    if (initialStateIndex >= 0 && initialStateIndex < static_cast<int32_t>(images.size()))
        SwitchState(images[static_cast<size_t>(initialStateIndex)].ident, true);
}

bool StateSprite::SwitchState(std::string_view state, bool forceReload)
{
    // In mode None any name succeeds, even one that is not in the list.
    if (mode == Mode::None || (!forceReload && currentState && *currentState == state)) return true;
    const auto found
        = std::find_if(images.begin(), images.end(), [state](const Bundle& bundle) { return bundle.ident == state; });
    if (found != images.end()) {
        if (isPrepared)
            SwitchState(&*found, forceReload);
        else
            initialStateIndex = static_cast<int32_t>(found - images.begin());
        return true;
    }
    std::string names;
    for (const Bundle& bundle : images)
        names += bundle.ident + ", ";
    // The joined names lose the blanks and commas at either end.
    const size_t first = names.find_first_not_of(" ,");
    names = first == std::string::npos ? std::string {} : names.substr(first, names.find_last_not_of(" ,") - first + 1);
    Log::Warning("StateSprite '{0}' has no preset state for statename '{1}'. Try one of these: '{2}'",
        Utils::GetObjectPath(&GetEntity()), std::string(state), names);
    return false;
}

// Does not look at isPrepared, so a bundle passed here is shown at once. The bundle need not be in
// the list, but GetCurrentOrDefault later finds it only by its name.
bool StateSprite::SwitchState(const Bundle* bundle, bool forceReload)
{
    if (bundle == nullptr) return false;
    if (!forceReload && currentState && *currentState == bundle->ident) return true;
    currentState = bundle->ident;
    Show(*bundle);
    return true;
}

void StateSprite::Show(const Bundle& bundle)
{
    // Channels are multiplied, alpha included: a tint alpha of 0.5 on a bundle alpha of 0.5 shows
    // 0.25.
    const eng::Color shown = Times(m_tint, bundle.color);
    const std::shared_ptr<eng::Material>& material = bundle.material ? bundle.material : defaultMaterial;
    switch (mode) {
    case Mode::UIImage:
        if (eng::Image* display = image.Get()) ShowOnImage(*display, bundle.sprite, &shown, material);
        break;
    case Mode::WorldSprite:
        if (eng::SpriteRenderer* display = worldSprite.Get()) {
            // A look without a picture switches the renderer off and leaves its old sprite and
            // colour; the next look with a picture switches it on again.
            display->enabled = bundle.sprite != nullptr;
            if (bundle.sprite == nullptr) break;
            display->sprite = bundle.sprite;
            display->color = shown;
            display->SetSharedMaterial(material);
        }
        break;
    case Mode::FillImage:
    case Mode::FillSprite: {
        // The same component is taken twice: as FillObject to set its sprites, and as Script to
        // enable or disable it.
        FillObject* fill = mode == Mode::FillImage ? static_cast<FillObject*>(fillImage.Get())
                                                   : static_cast<FillObject*>(fillSprite.Get());
        if (fill == nullptr) break;
        eng::Script* display = mode == Mode::FillImage ? static_cast<eng::Script*>(fillImage.Get())
                                                       : static_cast<eng::Script*>(fillSprite.Get());
        if (bundle.sprite == nullptr) {
            display->SetEnabled(false);
            break;
        }
        display->SetEnabled(true);
        if (changeFromSprite) fill->SetFromSprite(bundle.sprite);
        if (changeToSprite) fill->SetToSprite(bundle.sprite);
        if (mode == Mode::FillImage) {
            fillImage->color = shown;
            fillImage->SetVerticesDirty();
        } else if (eng::SpriteRenderer* drawn = fillSprite->worldSprite.Get()) {
            drawn->color = shown;
        }
        // The look has already been applied by now; only its material is left out.
        if (bundle.material != nullptr)
            Log::Warning("StateSprite '{0}' has a custom material for state '{1}'. This is not supported for {2}.",
                Utils::GetObjectPath(&GetEntity()), bundle.ident, ModeName(mode));
        break;
    }
    case Mode::VectorImage:
        // Only the picture is passed on, so neither the tint nor the bundle's colour reaches a
        // vector image.
        if (eng::Image* display = svgImage.Get()) ShowOnImage(*display, bundle.svg, nullptr, nullptr);
        break;
    case Mode::None:
        break;
    }
}

const StateSprite::Bundle* StateSprite::GetState(std::string_view ident) const
{
    const auto found
        = std::find_if(images.begin(), images.end(), [ident](const Bundle& bundle) { return bundle.ident == ident; });
    return found != images.end() ? &*found : nullptr;
}

// Replacing the current look does not redraw it; that takes a forced switch. Appending may
// reallocate the list, so Bundle pointers obtained earlier must not be kept across this call.
void StateSprite::AddState(Bundle bundle)
{
    const auto found = std::find_if(
        images.begin(), images.end(), [&bundle](const Bundle& own) { return own.ident == bundle.ident; });
    if (found != images.end())
        *found = std::move(bundle);
    else
        images.push_back(std::move(bundle));
}

std::string StateSprite::GetRandomState() const
{
    if (images.empty()) return {};
    // The drawn index is used unchecked and relies on Rand::Int leaving out its upper bound.
    return images[static_cast<size_t>(Rand::Int(0, static_cast<int32_t>(images.size())))].ident;
}

std::string StateSprite::SetRandomState()
{
    const std::string drawn = GetRandomState();
    // An empty name can belong to a real bundle, so only an empty list skips the switch. Drawing
    // the look already shown changes nothing.
    if (!drawn.empty() || !images.empty()) SwitchState(drawn, false);
    return drawn;
}

const StateSprite::Bundle* StateSprite::GetCurrentOrDefault() const
{
    // Once a look is current, a name no longer in the list gives null; the initial look is not
    // used instead.
    if (currentState) return GetState(*currentState);
    if (initialStateIndex >= 0 && initialStateIndex < static_cast<int32_t>(images.size()))
        return &images[static_cast<size_t>(initialStateIndex)];
    return nullptr;
}

void StateSprite::SetSpriteForAllStates(std::shared_ptr<eng::Sprite> picture)
{
    // Bundles without a picture stay without one, so looks that hide the display still hide it.
    // Passing null empties them all, and a later call then finds nothing to replace.
    for (Bundle& bundle : images)
        if (bundle.sprite != nullptr) bundle.sprite = picture;
    SwitchState(GetCurrentOrDefault(), true);
}

void StateSprite::SetNativeSize()
{
    switch (mode) {
    case Mode::UIImage:
        SizeToPicture(image.Get());
        break;
    case Mode::FillImage:
        SizeToPicture(fillImage.Get());
        break;
    case Mode::VectorImage:
        SizeToPicture(svgImage.Get());
        break;
    case Mode::WorldSprite:
        Log::Warning("SetNativeSize() is not available for {0}.", ModeName(mode));
        break;
    case Mode::FillSprite:
        Log::Warning("SetNativeSize() is not implemented for {0}.", ModeName(mode));
        break;
    case Mode::None:
        break;
    }
}

const StateSprite::Bundle* StateSprite::ActiveBundle() const
{
    return GetCurrentOrDefault();
}

void StateSprite::SetColor(eng::Color tint)
{
    if (FillObject::SameColor(tint, m_tint)) return;
    m_tint = tint;
    // Forced because the name stays the same. If no look has been shown yet, this shows the
    // initial one and makes it current.
    if (const Bundle* active = ActiveBundle()) SwitchState(active, true);
}

void StateSprite::SetAlpha(float value)
{
    if (value != m_tint.a) SetColor({ m_tint.r, m_tint.g, m_tint.b, value });
}

// The pointer is borrowed, not owned, and is null when the display is missing. Every mode but
// UIImage reads worldSprite.
eng::Material* StateSprite::material() const
{
    if (mode == Mode::UIImage) {
        const eng::Image* display = image.Get();
        return display != nullptr ? display->material.get() : nullptr;
    }
    eng::SpriteRenderer* display = worldSprite.Get();
    return display != nullptr ? &display->GetMaterial() : nullptr;
}

// currentState and isPrepared are not listed; the look to begin with comes from initialStateIndex.
void StateSprite::Reflect(eng::Fields& f)
{
    f.Add("worldSprite", worldSprite);
    f.Add("image", image);
    f.Add("svgImage", svgImage);
    f.Add("fillImage", fillImage);
    f.Add("fillSprite", fillSprite);
    f.Add("mode", mode);
    f.Add("images", images);
    f.Add("defaultMaterial", defaultMaterial);
    f.Add("initialStateIndex", initialStateIndex);
    f.Add("shareMaterials", shareMaterials);
    f.Add("changeToSprite", changeToSprite);
    f.Add("changeFromSprite", changeFromSprite);
    f.Add("color", m_tint);
}

} // namespace korvun::engine
