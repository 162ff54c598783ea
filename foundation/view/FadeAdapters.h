#pragma once

#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Graphic.h"

#include <memory>
#include <string>

namespace korvun::engine {

/// A panel group: the group's alpha, its object's activity and its interactable flag.
class Fader::FadePanelGroup final : public Fader::IFadeAdapter {
public:
    explicit FadePanelGroup(eng::PanelGroup& group);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool state) override;
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::PanelGroup> m_group;
};

/// A visual whose colour carries the alpha, red, green and blue kept, and whose object is switched on and off.
template <class Visual> class ColourAlphaFade : public Fader::IFadeAdapter {
public:
    explicit ColourAlphaFade(Visual& visual)
        : m_visual(visual)
    {
    }
    void SetAlpha(float a) override
    {
        if (Visual* visual = m_visual.Get()) visual->color.a = a;
    }
    float GetAlpha() const override
    {
        const Visual* visual = m_visual.Get();
        return visual != nullptr ? visual->color.a : 0.0f;
    }
    void SetActive(bool state) override
    {
        if (Visual* visual = m_visual.Get()) visual->GetEntity().SetActive(state);
    }
    void SetInteractable(bool) override { }

protected:
    eng::Handle<Visual> m_visual;
};

/// Any interface graphic (image, text, mesh graphic), named by its scene path.
class Fader::FadeGraphic : public ColourAlphaFade<eng::Graphic> {
public:
    using ColourAlphaFade::ColourAlphaFade;
    std::string GetDebugName() const override;
};

/// An interface image, faded as any graphic is.
class Fader::FadeImage final : public Fader::FadeGraphic {
public:
    explicit FadeImage(eng::Image& image);
};

/// A sprite drawn in the scene, named by its object.
class Fader::FadeWorldSprite final : public ColourAlphaFade<eng::SpriteRenderer> {
public:
    using ColourAlphaFade::ColourAlphaFade;
    std::string GetDebugName() const override;
};

/// A mesh renderer's own material copy: "_Color" with the main colour's red, green and blue. Deactivating
/// switches the renderer off and leaves its object active.
class Fader::FadeMeshColor final : public Fader::IFadeAdapter {
public:
    explicit FadeMeshColor(eng::MeshRenderer& renderer);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    eng::Handle<eng::MeshRenderer> m_renderer;
    int m_color_id;
};

/// A material's "_Fill", shared by everything that draws with it.
class Fader::FadeMaterial final : public Fader::IFadeAdapter {
public:
    explicit FadeMaterial(std::shared_ptr<eng::Material> material);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    std::shared_ptr<eng::Material> m_material;
    int m_fill_id;
};

/// A state sprite's tint alpha, which every look it shows carries; named by its object.
class Fader::FadeStateSprite final : public Fader::IFadeAdapter {
public:
    explicit FadeStateSprite(StateSprite& sprite);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    eng::Handle<StateSprite> m_sprite;
};

/// Another adapter seen upside down: a cross-fade is a group of one panel and the inverse of the other. The
/// inner visual is active while its own alpha is above 0 and interactable only when it is fully shown; the
/// fader's own activity and interactable calls do not reach it.
class Fader::InverseAdapter final : public Fader::IFadeAdapter {
public:
    explicit InverseAdapter(std::unique_ptr<IFadeAdapter> inner);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override;

private:
    std::unique_ptr<IFadeAdapter> m_inner;
};

/// Several adapters together, in order; the first gives the alpha and, taken at construction, the name.
class Fader::GroupAdapter final : public Fader::IFadeAdapter {
public:
    explicit GroupAdapter(Adapters members);
    void SetAlpha(float a) override;
    float GetAlpha() const override;
    void SetActive(bool state) override;
    void SetInteractable(bool state) override;
    std::string GetDebugName() const override { return m_name; }

private:
    Adapters m_members;
    std::string m_name;
};

/// Fades nothing.
class Fader::NullAdapter final : public Fader::IFadeAdapter {
public:
    void SetAlpha(float) override { }
    float GetAlpha() const override { return 0.0f; }
    void SetActive(bool) override { }
    void SetInteractable(bool) override { }
    std::string GetDebugName() const override { return "null adapter"; }
};

} // namespace korvun::engine
