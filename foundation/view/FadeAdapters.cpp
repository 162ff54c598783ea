/*
 * Translates the fader's alpha, activity and interactable calls into whatever each kind of target
 * offers. Adapters of scene objects hold handles and look the target up on every call, so once it
 * is gone writes do nothing and the alpha reads 0. The inverse and group adapters own other
 * adapters and forward to them, which lets one fader drive several visuals or a cross-fade.
 */
#include "foundation/view/FadeAdapters.h"

#include "foundation/core/Utils.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <stdexcept>
#include <utility>

namespace korvun::engine {

Fader::FadePanelGroup::FadePanelGroup(eng::PanelGroup& group)
    : m_group(group)
{
}

void Fader::FadePanelGroup::SetAlpha(float a)
{
    if (eng::PanelGroup* group = m_group.Get()) group->alpha = a;
}

float Fader::FadePanelGroup::GetAlpha() const
{
    const eng::PanelGroup* group = m_group.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

void Fader::FadePanelGroup::SetActive(bool state)
{
    if (eng::PanelGroup* group = m_group.Get()) group->GetEntity().SetActive(state);
}

void Fader::FadePanelGroup::SetInteractable(bool state)
{
    if (eng::PanelGroup* group = m_group.Get()) group->interactable = state;
}

std::string Fader::FadePanelGroup::GetDebugName() const
{
    const eng::PanelGroup* group = m_group.Get();
    return group != nullptr ? group->GetEntity().name : std::string("null");
}

// The path is looked up on each call, so it follows the object if that is renamed or moved.
std::string Fader::FadeGraphic::GetDebugName() const
{
    return Utils::GetObjectPath(m_visual.Get());
}

Fader::FadeImage::FadeImage(eng::Image& image)
    : FadeGraphic(image)
{
}

std::string Fader::FadeWorldSprite::GetDebugName() const
{
    const eng::SpriteRenderer* sprite = m_visual.Get();
    return sprite != nullptr ? sprite->GetEntity().name : std::string("null");
}

// The property id is looked up once here, because SetAlpha runs on every step of a fade.
Fader::FadeMeshColor::FadeMeshColor(eng::MeshRenderer& renderer)
    : m_renderer(renderer)
    , m_color_id(eng::Shader::PropertyToID("_Color"))
{
}

// The colour is read whole and written back with only its alpha changed, since the material takes
// a full colour.
void Fader::FadeMeshColor::SetAlpha(float a)
{
    eng::MeshRenderer* renderer = m_renderer.Get();
    if (renderer == nullptr) return;
    eng::Material& material = renderer->GetMaterial();
    eng::Color colour = material.MainColor();
    colour.a = a;
    material.SetColor(m_color_id, colour);
}

float Fader::FadeMeshColor::GetAlpha() const
{
    eng::MeshRenderer* renderer = m_renderer.Get();
    return renderer != nullptr ? renderer->GetMaterial().MainColor().a : 0.0f;
}

void Fader::FadeMeshColor::SetActive(bool state)
{
    if (eng::MeshRenderer* renderer = m_renderer.Get()) renderer->enabled = state;
}

std::string Fader::FadeMeshColor::GetDebugName() const
{
    const eng::MeshRenderer* renderer = m_renderer.Get();
    return renderer != nullptr ? renderer->GetEntity().name : std::string("null");
}

Fader::FadeMaterial::FadeMaterial(std::shared_ptr<eng::Material> material)
    : m_material(std::move(material))
    , m_fill_id(eng::Shader::PropertyToID("_Fill"))
{
}

// The alpha goes in as a plain float property, so the material's colour is untouched. Everything
// sharing the material changes with it.
void Fader::FadeMaterial::SetAlpha(float a)
{
    if (m_material) m_material->SetFloat(m_fill_id, a);
}

float Fader::FadeMaterial::GetAlpha() const
{
    return m_material ? m_material->GetFloat(m_fill_id) : 0.0f;
}

std::string Fader::FadeMaterial::GetDebugName() const
{
    return m_material ? m_material->name : std::string("null");
}

Fader::FadeStateSprite::FadeStateSprite(StateSprite& sprite)
    : m_sprite(sprite)
{
}

void Fader::FadeStateSprite::SetAlpha(float a)
{
    if (StateSprite* sprite = m_sprite.Get()) sprite->SetAlpha(a);
}

float Fader::FadeStateSprite::GetAlpha() const
{
    const StateSprite* sprite = m_sprite.Get();
    return sprite != nullptr ? sprite->alpha() : 0.0f;
}

void Fader::FadeStateSprite::SetActive(bool state)
{
    if (StateSprite* sprite = m_sprite.Get()) sprite->GetEntity().SetActive(state);
}

std::string Fader::FadeStateSprite::GetDebugName() const
{
    const StateSprite* sprite = m_sprite.Get();
    return sprite != nullptr ? sprite->GetEntity().name : std::string("null");
}

Fader::InverseAdapter::InverseAdapter(std::unique_ptr<IFadeAdapter> inner)
    : m_inner(std::move(inner))
{
    // Tests the member, as the parameter has already been moved from. Throwing here lets the other
    // methods use m_inner without a null check.
    if (!m_inner) throw std::invalid_argument("an inverse fade adapter needs the adapter it inverts");
}

void Fader::InverseAdapter::SetAlpha(float a)
{
    // Activity and interactability are derived here because the direct calls are ignored. An alpha
    // of 0.25 gives the inner visual 0.75, active but not interactable; 0 gives 1, active and
    // interactable; 1 gives 0, which switches it off.
    const float inner = 1.0f - a;
    m_inner->SetAlpha(inner);
    m_inner->SetActive(inner > 0.0f);
    m_inner->SetInteractable(inner >= 1.0f);
}

float Fader::InverseAdapter::GetAlpha() const
{
    // Mirrors SetAlpha, so a fader that reads the alpha back and adds a step keeps moving in its
    // own direction.
    return 1.0f - m_inner->GetAlpha();
}

std::string Fader::InverseAdapter::GetDebugName() const
{
    return m_inner->GetDebugName();
}

Fader::GroupAdapter::GroupAdapter(Adapters members)
    : m_members(std::move(members))
{
    // Only the first member must exist, since the name and alpha come from it; a null further on
    // is skipped by the loops below. The emptiness test has to come first, as front() on an empty
    // vector is undefined.
    if (m_members.empty() || !m_members.front()) throw std::invalid_argument("a fade group needs at least one member");
    m_name = m_members.front()->GetDebugName();
}

void Fader::GroupAdapter::SetAlpha(float a)
{
    // Each member gets the same value, so members that started at another alpha snap to the first
    // one's on the first write.
    for (const std::unique_ptr<IFadeAdapter>& member : m_members)
        if (member) member->SetAlpha(a);
}

float Fader::GroupAdapter::GetAlpha() const
{
    return m_members.front()->GetAlpha();
}

void Fader::GroupAdapter::SetActive(bool state)
{
    for (const std::unique_ptr<IFadeAdapter>& member : m_members)
        if (member) member->SetActive(state);
}

void Fader::GroupAdapter::SetInteractable(bool state)
{
    for (const std::unique_ptr<IFadeAdapter>& member : m_members)
        if (member) member->SetInteractable(state);
}

} // namespace korvun::engine
